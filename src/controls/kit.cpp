#include "controls/kit.h"

#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>

namespace controls {

namespace kit_detail {

QCursor hand_cursor() { return platform::cursor("bmps\\hand.cur", Qt::PointingHandCursor); }

void place(QWidget* w, const std::string& name, const QRect& r, const std::string& tip) {
    if (!name.empty()) w->setObjectName(QString::fromStdString(name));
    // No place at all leaves the control where it is: a control described after it was made.
    if (r != QRect()) {
        if (r.isEmpty()) w->move(r.topLeft());
        else w->setGeometry(r);
    }
    if (!tip.empty()) w->setToolTip(QString::fromStdString(tip));
}

void apply(QLabel* l, const LabelSpec& s) {
    Q_ASSERT_X(!s.on_click && !s.on_right_click, "controls::label", "only a menu label takes a click");
    place(l, s.name, s.place, s.tip);
    l->setText(QString::fromStdString(s.text));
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

void apply(xlblmenu* l, const LabelSpec& s) {
    LabelSpec look = s;
    look.on_click = look.on_right_click = {};
    apply(static_cast<QLabel*>(l), look);
    if (s.on_click) l->onclick = s.on_click;
    if (s.on_right_click) l->onrightclick = s.on_right_click;
}

void apply(xlblclick* l, const LabelSpec& s) {
    Q_ASSERT_X(!s.on_right_click, "controls::label", "only a menu label takes a right click");
    LabelSpec look = s;
    look.on_click = {};
    apply(static_cast<QLabel*>(l), look);
    if (s.on_click) l->onclick = s.on_click;
}

void apply(xcmd* b, const ButtonSpec& s) {
    place(b, s.name, s.place, s.tip);
    if (s.caption) b->set_caption(QString::fromStdString(*s.caption));
    if (!s.picture.empty()) b->set_picture(s.picture);
    if (s.on_click) QObject::connect(b, &QToolButton::clicked, b, [f = s.on_click] { f(); });
}

void apply(xpct* p, const PictureSpec& s) {
    place(p, s.name, s.place, s.tip);
    if (!s.picture.empty()) p->set_picture(s.picture, s.fit);
    if (s.hand) p->setCursor(hand_cursor());
    if (s.on_click) p->onclick = s.on_click;
}

void apply(QPlainTextEdit* e, const BoxSpec& s) {
    place(e, s.name, s.place, s.tip);
    if (s.read_only) e->setReadOnly(true);
}

void apply(QLineEdit* e, const BoxSpec& s) {
    place(e, s.name, s.place, s.tip);
    if (s.read_only) e->setReadOnly(true);
    if (s.max_length > 0) e->setMaxLength(s.max_length);
    if (s.one_line) {
        static const QRegularExpression no_break(QStringLiteral("[^\\r\\n\\x{2028}\\x{2029}]*"));
        e->setValidator(new QRegularExpressionValidator(no_break, e));
    }
    if (s.on_return) QObject::connect(e, &QLineEdit::returnPressed, e, [f = s.on_return] { f(); });
}

void apply(xchk* c, const CheckSpec& s) {
    place(c, s.name, s.place, s.tip);
    c->setText(QString::fromStdString(s.caption));
    if (s.hand) c->setCursor(hand_cursor());
    if (s.on_change) c->InteractiveChange = s.on_change;
}

void apply(QFrame* f, const ShapeSpec& s) {
    place(f, s.name, s.place, s.tip);
    if (s.style >= 0 && (s.style & QFrame::Shadow_Mask)) f->setFrameStyle(s.style);
    else if (s.style >= 0) f->setFrameShape(QFrame::Shape(s.style));
    if (s.line_width > 0) f->setLineWidth(s.line_width);
    if (s.color.isValid() || s.fill.isValid()) {
        QPalette p = f->palette();
        if (s.color.isValid()) p.setColor(QPalette::WindowText, s.color);
        if (s.fill.isValid()) p.setColor(QPalette::Window, s.fill);
        f->setPalette(p);
    }
    if (s.fill.isValid()) f->setAutoFillBackground(true);
    if (s.clicks_through) f->setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace kit_detail

QRect button_row(QWidget* parent, const RowSpec& row, const std::vector<RowButton>& buttons) {
    QRect taken;
    QPoint at = row.at;
    for (const RowButton& b : buttons) {
        ButtonSpec spec = b.spec;
        const QSize own = spec.place.size();
        spec.place = QRect(at, QSize(own.width() > 0 ? own.width() : row.size.width(),
                                     own.height() > 0 ? own.height() : row.size.height()));
        if (b.made) describe(b.button, spec);
        else b.button = button(parent, spec);
        taken |= spec.place;
        if (row.column) at.ry() += spec.place.height() + row.gap;
        else at.rx() += spec.place.width() + row.gap;
    }
    return taken;
}

void buttons(QWidget* parent, const std::vector<RowButton>& buttons) {
    for (const RowButton& b : buttons) b.button = button(parent, b.spec);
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
    // Either callback replaces the whole standard wiring. A host that gives only on_back gets no
    // handler from here for cmdForward and must connect it through the returned turner.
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
    // Undoes the hide() in the strip's constructor.
    n->show();
    const std::pair<xcmdstd*, NavMove> moves[] = {{n->cmdFirst, NavMove::First},
                                                  {n->cmdLast, NavMove::Last},
                                                  {n->cmdPrevious, NavMove::Previous},
                                                  {n->cmdNext, NavMove::Next}};
    // Each button holds its own copy of on_move, which is called unchecked and so must not be
    // empty.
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
