// The diary viewer's catalogue of earlier occasions of the hexagram in view, and its printout
// of the oracle in view through `dia011`.
#include <QToolButton>

#include "frame/app.h"
#include "frame/handoff_diary.h"
#include "frame/handoff_divination.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "frame/presence.h"
#include "frame/report_rules.h"
#include "gua/gua_table.h"
#include "oracle/diamenucat.h"
#include "oracle/diary_books.h"
#include "oracle/diary_queries.h"
#include "oracle/yi_diar2.h"
#include "platform/notice.h"

// Declares for this file the message number that cmd_print_Click passes to frame::ask, so a change
// to either 105 has to be made in both places.
ZD_RAISES_MESSAGE(105, Confirmation, "diary viewer, Print");

namespace oracle {

using frame::oapp;
using store::alltrim;

namespace {
// Stops repainting for as long as the object lives. The destructor runs on each way out of the
// scope, early return included, so the widget is not left frozen.
class ScreenHold {
public:
    // The earlier state is kept and put back rather than simply switching updates on, so a hold
    // inside another hold does not let the screen repaint too soon.
    explicit ScreenHold(QWidget* w) : w_(w), was_(w->updatesEnabled()) { w_->setUpdatesEnabled(false); }
    ~ScreenHold() { w_->setUpdatesEnabled(was_); }

private:
    QWidget* w_;
    bool was_;
};
}  // namespace

// Has to run after build_panels, which makes the edt_dia_catal used here. The strip knows nothing
// of the viewer beyond the two callbacks: one runs a search, the other closes the panel.
void yi_diar2::build_catalogue() {
    Diamenucat = new diamenucat(this);
    Diamenucat->move(kMarginPlace.topLeft());
    Diamenucat->hide();
    Diamenucat->set_catalogue = [this] { set_catalogue(); };
    Diamenucat->onclose = [this] { catalogue_close(); };
    edt_dia_catal->setEnabled(false);
    controls::keep_text_black_when_disabled(edt_dia_catal);  // its explanation is read before any search
}

void yi_diar2::cmd_catal_Click() {
    dia().gl_view_trigger = false;
    set_panel(Panel::Catalogue);
    hide_main_menu();
    Diamenurelate->hide();
    Diamenucat->move(kMarginPlace.topLeft());
    Diamenucat->show();
    Diamenucat->raise();
    Edtpage->hide();
    memo_header->setText("Catalogue of Previous Oracles with this Hexagram");
    memo_header->show();
    shp_edtborder->show();
    edt_dia_catal->set_value(catalogue_explanation());
    edt_dia_catal->show();
    edt_dia_catal->raise();
}

// Runs when the strip calls back with a choice in gcthisname. With no search for that name, no
// diary or no oracle in view, the box keeps the text it had.
void yi_diar2::set_catalogue() {
    const auto search = catalogue_search(Diamenucat->gcthisname);
    auto* d = diary();
    if (!search || !d || !on_oracle()) return;
    ScreenHold hold(this);
    // The position and both codes are read before the search goes through the diary table. Going
    // back to this record afterwards keeps the viewer on the oracle in view.
    const long long at = d->recno();
    const std::string x = d->text("kua"), e = d->text("kua3");
    std::vector<std::string> entries;
    for (const auto& r : catalogue_rows(d->table(), *search, x, e))
        entries.push_back(catalogue_entry(r, oapp().point, oapp().gcdatefmt));
    d->go(at);
    edt_dia_catal->setEnabled(true);
    edt_dia_catal->set_value(catalogue_text(*search, entries));
}

// Callers that have already set the flag of the next panel pass false, as show_panel_boxes does;
// clearing here would wipe out that new flag.
void yi_diar2::catalogue_close(bool clear_flags) {
    Diamenucat->hide();
    Edtpage->show();
    memo_header->setText("");
    memo_header->hide();
    shp_edtborder->hide();
    edt_dia_catal->hide();
    if (clear_flags) {
        auto& f = flags();
        f.gl_noteson = f.gl_queryon = f.gl_catalogueon = f.gl_optionson = false;
    }
}

void yi_diar2::cmd_print_Click() {
    auto* d = diary();
    auto* g = gua();
    // The question comes last in the test, so the user is not asked to confirm a print that cannot
    // be made.
    if (!d || !g || !on_oracle() || !frame::ask(105)) return;
    auto& app = oapp();
    auto& v = dia();
    hide_main_menu();
    ScreenHold hold(this);
    const store::Row oracle = d->row();
    // Keyed by the trimmed code, so an oracle whose kua and kua2 are equal is looked up once. A
    // code that is not found gets no entry.
    std::map<std::string, store::Row> rows;  // the cast and second hexagrams' rows of `gua`
    for (const std::string& code : {alltrim(oracle.text("kua")), alltrim(oracle.text("kua2"))})
        if (!rows.count(code) && gua::locate_kua(*g, code)) rows.emplace(code, g->row());
    const store::Row blank = g->table().blank_row();
    // Hands back a reference into `rows` or to `blank`. Both live to the end of the method and
    // `rows` is not changed after this point, so the references stay valid.
    const auto row_of = [&](const std::string& code) -> const store::Row& {
        const auto it = rows.find(alltrim(code));
        return it == rows.end() ? blank : it->second;
    };
    const store::Row& cast_row = row_of(oracle.text("kua"));
    const store::Row& second_row = row_of(oracle.text("kua2"));
    const std::array<bool, 6> moves = {v.ll_dl1move, v.ll_dl2move, v.ll_dl3move,
                                       v.ll_dl4move, v.ll_dl5move, v.ll_dl6move};
    const OraclePrint p =
        oracle_print(oracle, gua::fields_of(cast_row), gua::fields_of(second_row), moves, app.gn_dia_ed, app.point);
    write_current({{"ortexts", p.ortexts}, {"or2texts", p.or2texts}});
    // The printout is made only when the texts were stored. The fields are read again from the
    // diary's current row after the write, not from the copy taken earlier. A failed write skips
    // the printing, but the page is still reset below.
    if (last_error.empty()) {
        auto fields = platform::report_fields(d->row());
        fields["date"] = frame::date_text(d->date("date"), app.gcdatefmt);
        last_print = frame::print_layout(
            "dia011", fields, {{"mtrans", p.mtrans}, {"mhch1", p.mhch1}, {"mhch2", p.mhch2}, {"mhch3", p.mhch3}}, this);
        if (last_print.status == platform::PrintResult::Status::Error)
            platform::Notices::warning("The oracle could not be printed: " + last_print.error);
    }
    // The page shows the reading again, from its first page.
    gua::locate_kua(*g, oracle.text("kua"));
    // The look-ups for the print may have left `gua` on the second hexagram, so it is put back on
    // the cast one before the reading is stored and paged.
    lcreader = "WITHMOVER";
    store_reading();
    pageturner_methods();
    set_page_labels();
    lblPageHeading->setText("Oracles Diary - the cast hexagram");
    lblIdxHeader->setText(QString::fromStdString(app.divination().gc_idxheader.value_or("All oracles")));
    refresh_form();
}

}  // namespace oracle
