/*
 * Walks the widgets under a form and turns each layout rule they break into a line of text, so an
 * empty result means the form passes. Callers usually build a LayoutRules with frame_rules, add
 * exemptions if they need them, and hand it to layout_faults. That walk checks each visible widget
 * against the frame and passes it to text_faults, then compares the click targets it has gathered
 * pair by pair. The helpers share no state: faults collect in a vector passed down by reference,
 * and positions are compared in form coordinates.
 */
#include "forms/layout_check.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <QTreeView>

#include "controls/base.h"
#include "controls/forms.h"

namespace formtest {

namespace {

// An unnamed widget goes by its class name, so a rule that says "QLabel" matches every unnamed
// plain QLabel on the form.
std::string name_of(const QWidget* w) {
    const QString n = w->objectName();
    return n.isEmpty() ? std::string(w->metaObject()->className()) : n.toStdString();
}

// The path of names from the form down, so a fault names where the control sits.
std::string path_of(const QWidget* w, const QWidget* form) {
    std::string p = name_of(w);
    // The form's own name is left out: a label lblName inside a container fraTop gives
    // "fraTop/lblName".
    for (const QWidget* a = w->parentWidget(); a && a != form; a = a->parentWidget()) p = name_of(a) + "/" + p;
    return p;
}

// The text as drawn, without mnemonic marks. "&&" stands for a literal ampersand, so it is parked
// as \x01 before the single marks go: "Save && &Go" becomes "Save \x01 Go", then "Save & Go".
// Removing the marks first would lose both kinds.
QString caption(QString t) {
    t.replace("&&", "\x01");
    t.remove('&');
    t.replace("\x01", "&");
    return t;
}

// The first cast that matches decides, so order matters: a scroll bar is also a QAbstractSlider
// and has to be turned away before the last test. A disabled button still counts while it has a
// focus policy, a menu label or picture counts only with a click handler set, and a text box only
// when enabled and editable.
bool takes_clicks(const QWidget* w) {
    if (qobject_cast<const QScrollBar*>(w)) return false;  // part of its view
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->focusPolicy() != Qt::NoFocus || b->isEnabled();
    if (auto* m = dynamic_cast<const controls::xlblmenu*>(w)) return bool(m->onclick) || bool(m->onrightclick);
    if (auto* p = dynamic_cast<const controls::xpct*>(w)) return bool(p->onclick);
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->isEnabled() && !e->isReadOnly();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return e->isEnabled() && !e->isReadOnly();
    if (auto* e = qobject_cast<const QTextEdit*>(w)) return e->isEnabled() && !e->isReadOnly();
    return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w);
}

// The control is named `name`, or lies inside a container of that name; "*" names any, and
// "pct_guach*" every name that begins with "pct_guach".
bool named(const QWidget* w, const QWidget* form, const std::string& name) {
    if (name == "*") return true;
    // The size test is met by any longer name with a trailing star; the bare "*" has already
    // returned. Matching starts at the widget itself and climbs, stopping short of the form, so
    // the form's own name never matches.
    const bool prefix = name.size() > 1 && name.back() == '*';
    const std::string stem = prefix ? name.substr(0, name.size() - 1) : name;
    for (const QWidget* a = w; a && a != form; a = a->parentWidget())
        if (prefix ? name_of(a).rfind(stem, 0) == 0 : name_of(a) == name) return true;
    return false;
}

bool related(const QWidget* a, const QWidget* b) { return a->isAncestorOf(b) || b->isAncestorOf(a); }

// Inside a control that is itself one click target (a list's viewport, a spin box's editor).
bool inside_compound(const QWidget* w, const QWidget* form) {
    // Starts at the parent, so the list or combo box itself remains a click target and only its
    // inner parts are dropped.
    for (const QWidget* a = w->parentWidget(); a && a != form; a = a->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(a) || qobject_cast<const QComboBox*>(a) ||
            qobject_cast<const QAbstractSlider*>(a))
            return true;
    return false;
}

// A line of a word-wrapped label that runs past its width (a word longer than the line), as
// the label lays its lines out; empty when every line fits.
QString wider_wrapped_line(const QLabel& l, int width) {
    QTextOption option(l.alignment());
    option.setWrapMode(dynamic_cast<const controls::word_breaking_label*>(&l) ? controls::word_breaking_label::wrap_mode
                                                                              : QTextOption::WordWrap);
    // QTextLayout lays out one paragraph and does not break at '\n', so each paragraph gets a
    // layout of its own.
    for (const QString& para : l.text().split('\n')) {
        QTextLayout layout(para, l.font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // The half pixel absorbs fractional text widths: at width 100, a line of 100.4 passes
            // and one of 100.6 is returned.
            if (line.naturalTextWidth() > width + 0.5) return para.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
    }
    return {};
}

void text_faults(const QWidget* w, const QWidget* form, std::vector<std::string>& out) {
    const QFontMetrics fm(w->font());
    auto report = [&](const QString& text, const char* what) {
        out.push_back(path_of(w, form) + ": " + what + " \"" + text.toStdString() + "\"");
    };
    if (auto* page = dynamic_cast<const controls::edtpage*>(w)) {
        for (const std::string& fault : page_faults(*page)) out.push_back(path_of(w, form) + ": " + fault);
        return;
    }
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        // Font metrics measure plain characters, so a label showing a picture or markup can't be
        // judged this way.
        if (l->text().isEmpty() || !l->pixmap().isNull() || Qt::mightBeRichText(l->text())) return;
        const QRect box = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (!l->wordWrap()) {
            const QStringList lines = l->text().split('\n');
            for (const QString& line : lines)
                if (fm.horizontalAdvance(caption(line)) > box.width()) report(line, "text wider than its label");
            // Two pixels of slack: three lines spaced 16 apart need 48, which passes in a box 46
            // high and is reported at 45.
            if (lines.size() > 1 && lines.size() * fm.lineSpacing() > box.height() + 2)
                report(l->text().left(40), "text taller than its label");
        } else if (const int need = l->heightForWidth(l->width()); need > l->height() + 2) {
            const std::string what = "wrapped text taller than its label (" + std::to_string(need) + " pixels in " +
                                     std::to_string(l->height()) + ")";
            report(l->text().left(40), what.c_str());
        } else if (const QString line = wider_wrapped_line(*l, box.width()); !line.isEmpty()) {
            report(line, "wrapped line wider than its label");
        }
        return;
    }
    // Check boxes and radio buttons are QAbstractButtons too, so they come before the general
    // case. Their size hint also counts the indicator beside the text, which the font metrics
    // alone would miss.
    if (auto* c = qobject_cast<const QCheckBox*>(w)) {
        if (!c->text().isEmpty() && c->sizeHint().width() > c->width()) report(caption(c->text()), "caption clipped");
        return;
    }
    if (auto* r = qobject_cast<const QRadioButton*>(w)) {
        if (!r->text().isEmpty() && r->sizeHint().width() > r->width()) report(caption(r->text()), "caption clipped");
        return;
    }
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        const QStringList lines = b->text().split('\n');
        for (const QString& line : lines)
            if (!line.isEmpty() && fm.horizontalAdvance(caption(line)) + 8 > b->width())
                report(caption(line), "caption clipped");
        // A caption of several lines, under its picture when it has one.
        int tall = lines.size() * fm.lineSpacing() + 4;
        if (auto* t = qobject_cast<const QToolButton*>(b);
            t && !t->icon().isNull() && t->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
            tall += t->iconSize().height();
        if (lines.size() > 1 && tall > b->height())
            report(caption(b->text()).left(40), "caption taller than its button");
        return;
    }
    if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        if (!e->text().isEmpty() && fm.horizontalAdvance(e->text()) + 6 > e->width())
            report(e->text(), "text wider than its box");
    }
    // A list's columns stay within it: nothing to scroll sideways to.
    if (auto* v = qobject_cast<const QTreeView*>(w)) {
        int columns = 0;
        // A view without a model adds up to 0 columns. The scroll bar test below can only succeed
        // once the form is on screen, while the sum works on a form never shown.
        for (int c = 0; v->model() && c < v->model()->columnCount(); ++c)
            if (!v->isColumnHidden(c)) columns += v->columnWidth(c);
        if (columns > v->viewport()->width() || v->horizontalScrollBar()->isVisible())
            out.push_back(path_of(w, form) + ": columns wider than the list (" + std::to_string(columns) + " in " +
                          std::to_string(v->viewport()->width()) + ")");
    }
}

}  // namespace

std::vector<std::string> page_faults(const controls::edtpage& page) {
    std::vector<std::string> out;
    // Without this a page with no columns or lines would be measured against a rectangle it
    // doesn't use.
    if (page.columns() < 1 || page.lines() < 1) return out;  // not drawn as a page
    const QFontMetricsF fm(page.current_font().font);
    const int room = page.page_rect().width();
    for (const QString& line : page.toPlainText().split('\n'))
        if (fm.horizontalAdvance(line) > room)
            out.push_back("page line wider than its box (" + std::to_string(int(fm.horizontalAdvance(line))) + " > " +
                          std::to_string(room) + ") \"" + line.toStdString() + "\"");
    return out;
}

// The first listed background that equals the form's gives the inset; any other form keeps its
// whole rectangle. At 800 by 600 with an inset of 20, the frame runs from 20,20 to 779,579, both
// ends included.
QRect inner_frame(const QWidget& form) {
    // Inside the line drawn round the page of each background, from its artwork.
    static const std::pair<const char*, int> lines[] = {{"bmps\\bkpgr02.gif", 20},
                                                        {"bmps\\bkpgrbg.gif", 20},
                                                        {"bmps\\bkpgdiv.gif", 20},
                                                        {"bmps\\yi_pass3.gif", 50},
                                                        {"bmps\\yilin0.gif", 50}};
    if (auto* f = dynamic_cast<const controls::yifrm1*>(&form))
        for (const auto& [bg, line] : lines)
            if (f->background() == bg) return form.rect().adjusted(line, line, -line, -line);
    return form.rect();
}

LayoutRules frame_rules(const QWidget& form) {
    LayoutRules rules;
    rules.inner = inner_frame(form);
    // With no line drawn the margin stays 0, so a control may sit at 0,0. Overlaps and outside
    // start empty for the caller to fill.
    if (rules.inner != form.rect()) rules.margin = frame_margin;
    return rules;
}

std::vector<std::string> layout_faults(QWidget& form, const LayoutRules& rules) {
    std::vector<std::string> out;
    std::vector<QWidget*> clickable;
    // Continuing the 800 by 600 example, a margin of 3 leaves 23 to 776 across: a control 80 wide
    // fits at x 696 (right edge 775) but not at 699 (778).
    const QRect clear = rules.inner.adjusted(rules.margin, rules.margin, -rules.margin, -rules.margin);
    for (QWidget* w : form.findChildren<QWidget*>()) {
        // isVisibleTo asks whether the widget would show if the form did, so a form that was never
        // shown can be checked. Child windows have their own place on screen and are skipped.
        if (w->isWindow() || !w->isVisibleTo(&form)) continue;
        const QRect r(w->mapTo(&form, QPoint(0, 0)), w->size());
        // Only direct children are held to the frame. Names in outside must match exactly, without
        // the star patterns, and lift this check alone: the text and overlap checks still run.
        if (w->parentWidget() == &form && !clear.contains(r) && !rules.outside.count(name_of(w)))
            out.push_back(path_of(w, &form) + ": " +
                          (rules.inner.contains(r) ? "on the inner frame's line (" : "outside the inner frame (") +
                          std::to_string(r.left()) + "," + std::to_string(r.top()) + " to " +
                          std::to_string(r.right()) + "," + std::to_string(r.bottom()) + ")");
        text_faults(w, &form, out);
        if (takes_clicks(w) && !inside_compound(w, &form)) clickable.push_back(w);
    }
    for (size_t i = 0; i < clickable.size(); ++i)
        for (size_t j = i + 1; j < clickable.size(); ++j) {
            QWidget *a = clickable[i], *b = clickable[j];
            // A control always lies over the container that holds it, so such pairs are no fault.
            if (related(a, b)) continue;
            const QRect ra(a->mapTo(&form, QPoint(0, 0)), a->size()), rb(b->mapTo(&form, QPoint(0, 0)), b->size());
            // Rectangles that merely adjoin don't intersect: one covering x 0 to 79 and the next
            // starting at 80 pass.
            if (!ra.intersects(rb)) continue;
            bool allowed = false;
            // Either order of the names will do, since which control comes first depends on the
            // walk and not on the rule.
            for (const auto& [x, y] : rules.overlaps)
                allowed =
                    allowed || (named(a, &form, x) && named(b, &form, y)) || (named(a, &form, y) && named(b, &form, x));
            if (allowed) continue;
            out.push_back(path_of(a, &form) + " and " + path_of(b, &form) + ": overlap");
        }
    return out;
}

}  // namespace formtest
