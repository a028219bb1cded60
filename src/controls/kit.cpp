#include "controls/kit.h"

#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>

namespace controls {

namespace kit_detail {

QCursor hand_cursor() { return platform::cursor("bmps\\hand.cur", Qt::PointingHandCursor); }

void place(QWidget* w, const char* name, const QRect& r, const char* tip) {
    if (*name) w->setObjectName(name);
    if (r.isEmpty()) w->move(r.topLeft());
    else w->setGeometry(r);
    if (*tip) w->setToolTip(tip);
}

void apply(QLabel* l, const LabelSpec& s) {
    place(l, s.name, s.place, s.tip);
    l->setText(s.text);
    if (s.points > 0 || s.pixels > 0 || s.bold || s.italic) {
        QFont f = l->font();
        if (s.points > 0) f.setPointSize(s.points);
        if (s.pixels > 0) f.setPixelSize(s.pixels);
        f.setBold(s.bold);
        f.setItalic(s.italic);
        l->setFont(f);
    }
    if (s.align) l->setAlignment(s.align);
    if (s.wrap) l->setWordWrap(true);
}

void apply(xcmd* b, const ButtonSpec& s) {
    place(b, s.name, s.place, s.tip);
    b->set_caption(s.caption);
    if (*s.picture) b->set_picture(s.picture);
    if (s.on_click) QObject::connect(b, &QToolButton::clicked, b, [f = s.on_click] { f(); });
}

void apply(xpct* p, const PictureSpec& s) {
    place(p, s.name, s.place, s.tip);
    if (*s.picture) p->set_picture(s.picture, s.fit);
    if (s.hand) p->setCursor(hand_cursor());
    if (s.on_click) p->onclick = s.on_click;
}

void apply(xedtstd* e, const BoxSpec& s) {
    place(e, s.name, s.place, s.tip);
    if (s.read_only) e->setReadOnly(true);
}

void apply(QLineEdit* e, const BoxSpec& s) {
    place(e, s.name, s.place, s.tip);
    if (s.read_only) e->setReadOnly(true);
}

void apply(xchk* c, const CheckSpec& s) {
    place(c, s.name, s.place, s.tip);
    c->setText(s.caption);
    if (s.hand) c->setCursor(hand_cursor());
    if (s.on_change) c->InteractiveChange = s.on_change;
}

}  // namespace kit_detail

void one_line(QLineEdit* box, int max) {
    box->setMaxLength(max);
    static const QRegularExpression no_break(QStringLiteral("[^\\r\\n\\x{2028}\\x{2029}]*"));
    box->setValidator(new QRegularExpressionValidator(no_break, box));
}

PagedText paged_text(QWidget* parent, const PagedTextSpec& s) {
    PagedText t;
    t.page = new edtpage(parent);
    kit_detail::place(t.page, s.page_name, s.page, "");
    if (!s.label.isNull()) {
        t.label = new xtxtlblstd(parent);
        kit_detail::place(t.label, "text2", s.label, "");  // the turner writes its label by this name
    }
    t.turner = new pageturner(parent);
    kit_detail::place(t.turner, s.turner_name, s.turner, "");
    t.turner->clclipenabled = s.clipboard;
    if (!s.opening) t.turner->cmdFirstPage->hide();
    if (s.on_back || s.on_forward) {
        if (s.on_back) QObject::connect(t.turner->cmdBack, &QToolButton::clicked, t.turner, [f = s.on_back] { f(); });
        if (s.on_forward)
            QObject::connect(t.turner->cmdForward, &QToolButton::clicked, t.turner, [f = s.on_forward] { f(); });
    } else {
        t.turner->wire_standard(t.page);
    }
    return t;
}

navigate* navigation(QWidget* parent, QPoint at, std::function<void(NavMove)> on_move) {
    auto* n = new navigate(parent);
    n->move(at);
    n->show();
    const std::pair<xcmdstd*, NavMove> moves[] = {{n->cmdFirst, NavMove::First},
                                                  {n->cmdLast, NavMove::Last},
                                                  {n->cmdPrevious, NavMove::Previous},
                                                  {n->cmdNext, NavMove::Next}};
    for (const auto& [b, move] : moves)
        QObject::connect(b, &QToolButton::clicked, n, [on_move, m = move] { on_move(m); });
    return n;
}

namespace {
class WithinWidth : public QStyledItemDelegate {
public:
    explicit WithinWidth(QListView* list) : QStyledItemDelegate(list), list_(list) {}
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QSize s = QStyledItemDelegate::sizeHint(o, i);
        s.setWidth(std::min(s.width(), list_->viewport()->width()));
        return s;
    }

private:
    QListView* list_;
};
}  // namespace

void rows_within_width(QListView* list) {
    list->setItemDelegate(new WithinWidth(list));
    list->setResizeMode(QListView::Adjust);  // laid out again at the width the list is shown at
    list->setTextElideMode(Qt::ElideRight);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void xtxtselect::select_whole() {
    const int n = static_cast<int>(text().size());
    setSelection(n, -n);
}

void xtxtselect::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    QTimer::singleShot(0, this, [this] { select_whole(); });
}

}  // namespace controls
