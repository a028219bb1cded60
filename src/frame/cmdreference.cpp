/*
 * Turns a click on the button into one line of text about what the host form is showing. The
 * caller name set through set_gcrefcaller decides the tooltip, the question asked and the source
 * compose() reads: labels, the current row of a work area or application variables. The line then
 * passes through oapp().lc_referencetext to the notebook writer. Both click paths remember the
 * session's selected work area and select it again at the end, so the host carries on where it
 * was.
 */
#include "frame/cmdreference.h"

#include <QLabel>

#include "controls/kit.h"
#include "frame/accounts.h"
#include "frame/app.h"
#include "frame/handoff_diary.h"
#include "frame/handoff_essays.h"
#include "frame/messages.h"
#include "platform/form.h"
#include "platform/notice.h"
#include "platform/paths.h"

namespace frame {

cmdreference::cmdreference(QWidget* parent) : controls::xcmdstd(parent) {
    controls::describe(
        this,
        controls::ButtonSpec{
            .caption = "&Reference",
            .picture = "icon\\ref.bmp",
            .tip = "Left-click to place a reference in your Study Notebook, right-click to open the Notebook .....",
            .on_click = [this] { onclick(); }});
}

void cmdreference::set_gcrefcaller(const std::string& caller) {
    gcrefcaller = caller;
    // A caller with an empty tooltip text keeps the general tip given in the constructor.
    const char* tip = reference_tooltip(ref_caller(caller));
    if (*tip) setToolTip(tip);
}

// The nearest Form among the parents wins. With none, the form currently run by ModalRunner is
// used, and callers still test the result for null.
platform::Form* cmdreference::host() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* f = dynamic_cast<platform::Form*>(w)) return f;
    return platform::ModalRunner::current();
}

std::filesystem::path cmdreference::notebook_file() { return signed_in_table(2); }

std::optional<std::string> cmdreference::compose() const {
    platform::Form* form = host();
    if (!form) return std::nullopt;
    store::DataSession& s = form->session();
    // A label the form lacks gives an empty text, so it does not stop the reference from being
    // composed.
    auto label = [form](const char* name) -> std::string {
        QLabel* l = form->findChild<QLabel*>(name);
        return l ? l->text().toStdString() : std::string();
    };
    // Null when the work area is not open or stands before the first or past the last record; the
    // case then falls through to the nullopt at the end.
    auto row = [&s](const char* alias) -> const store::Row* {
        store::WorkArea* a = s.find(alias);
        if (!a || a->eof() || a->bof()) return nullptr;
        return &a->row();
    };
    switch (ref_caller(gcrefcaller)) {
        case RefCaller::Gua:
            if (const auto* r = row("gua")) return gua_reference(label("lbl_pagetitle"), label("lbl_gua_footer"), *r);
            break;
        case RefCaller::Basic:
            if (const auto* r = row("misc")) return basic_reference(*r);
            break;
        case RefCaller::Diary:
            if (const auto* r = row("diary")) {
                // The row alone is enough for a diary line: without the diary work variables, date
                // and query go in as empty strings.
                const auto& d = oapp().diary().dia;
                return diary_reference(r->recno, d ? d->lc_thisentry_date : "", d ? d->lc_thisentry_query : "",
                                       label("lblHchname"), label("lblHenname"));
            }
            break;
        case RefCaller::Lexicon:
            if (const auto* r = row("yidic")) return lexicon_reference(*r);
            break;
        // Needs no work area, so with a form present this case gives a line every time; a title
        // not yet declared counts as one space.
        case RefCaller::Essay: {
            const auto& a = oapp();
            return essay_reference(a.essays().lc_title1.value_or(" "), a.essays().lc_title2.value_or(" "),
                                   a.essays().lc_title3.value_or(" "));
        }
        case RefCaller::Triess:
            if (const auto* r = row("tri")) return triess_reference(*r);
            break;
        case RefCaller::Tridiag:
            if (const auto* r = row("tri")) return tridiag_reference(*r);
            break;
        case RefCaller::Unknown: break;
    }
    return std::nullopt;
}

void cmdreference::onclick() {
    const RefCaller caller = ref_caller(gcrefcaller);
    if (caller == RefCaller::Unknown) return;
    platform::Form* form = host();
    const std::string selected = form ? form->session().selected_alias() : std::string();
    if (ask(reference_confirmation(caller))) {
        // Composed before the hook below runs, because the line is read from the host's labels and
        // rows as they stand. The hook runs after a Yes even when no line came out.
        const auto line = compose();
        if (caller == RefCaller::Gua && gua_view_deactivate) gua_view_deactivate();
        if (line) {
            oapp().lc_referencetext = *line;
            reference_in_notebook();
        }
    }
    // The area may have been closed meanwhile, hence the used() test before selecting it.
    if (form && !selected.empty() && form->session().used(selected)) form->session().select(selected);
}

void cmdreference::reference_in_notebook() {
    try {
        // The qualifier is needed: inside the class the plain name finds this member, which takes
        // no arguments, and not the free function.
        frame::reference_in_notebook(notebook_file(), oapp().lc_referencetext);
    } catch (const store::StoreError& e) {
        // The notebook is left as it was; say so once.
        platform::Notices::warning(std::string("The reference could not be written in your Study Notebook: ") +
                                   e.what());
    }
}

void cmdreference::RightClick() {
    platform::Form* form = host();
    const std::string selected = form ? form->session().selected_alias() : std::string();
    oapp().gcnotebookcaller = "VOLUME";
    platform::ModalRunner::open("yi_dnote");
    if (form && !selected.empty() && form->session().used(selected)) form->session().select(selected);
}

// The right button is handled entirely here and never reaches the base class. Releasing it outside
// the button cancels the action, though the event is still accepted.
void cmdreference::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) {
        if (rect().contains(e->position().toPoint())) RightClick();
        e->accept();
        return;
    }
    controls::xcmdstd::mouseReleaseEvent(e);
}

}  // namespace frame
