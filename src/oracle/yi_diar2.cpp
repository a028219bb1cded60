/*
 * Takes one diary row into application-wide variables and six line values, then draws the
 * hexagram, picks its text and shows it in pages. diary_oracle_read runs this whole path for a new
 * row; the second, nuclear and phase views reuse its later steps after putting another code into
 * lc_thisentry_gua. Meanwhile the cast code waits in lc_first_gua, and values_ goes on holding the
 * cast lines. store_reading writes the text to the row's ortexts field and pageturner_methods
 * reads it back, so the two must run in that order. The session, index and lines selections work
 * on the same diary area, which belongs to the opener's session.
 */
#include "oracle/yi_diar2.h"
#include "controls/util.h"

#include "frame/dates.h"

#include <QMouseEvent>
#include <QPalette>

#include "frame/app.h"
#include "frame/cmdreference.h"
#include "frame/handoff_diary.h"
#include "frame/handoff_divination.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "gua/gua_table.h"
#include "oracle/cntyao.h"
#include "oracle/diary_queries.h"
#include "platform/form.h"
#include "platform/hotkeys.h"
#include "platform/notice.h"
#include "platform/paths.h"

// These numbers are the ones handed to frame::ask below, 146 to 148 by way of clear_selection, so
// an id has to change in both places.
ZD_RAISES_MESSAGE(62, Confirmation, "diary viewer, Divination (close) inside a divination session");
ZD_RAISES_MESSAGE(63, Confirmation, "diary viewer, Contents (close)");
ZD_RAISES_MESSAGE(143, Notice, "diary viewer, Index or Lines with fewer than 20 oracles");
ZD_RAISES_MESSAGE(146, Confirmation, "diary viewer, right-click on Index");
ZD_RAISES_MESSAGE(147, Confirmation, "diary viewer, right-click on Session");
ZD_RAISES_MESSAGE(148, Confirmation, "diary viewer, right-click on Lines");

namespace oracle {

using controls::q;
using frame::oapp;
using store::alltrim;
using store::equals_whole;

namespace {

const std::string CR = "\r";

// show_view uses the number of the DiaryView value as the index, so the order here must follow
// that enum.
const char* const kHeadings[6] = {"Oracles Diary - the cast hexagram",
                                  "Oracles Diary - the second hexagram",
                                  "Oracles Diary - the nuclear (cast) hexagram",
                                  "Oracles Diary - the YANG phase (cast) hexagram",
                                  "Oracles Diary - the YIN phase (cast) hexagram",
                                  "Oracles Diary - the nuclear (second) hexagram"};

const char* const kAllOracles = "All oracles";

}  // namespace

// ---------------------------------------------------------------- the form

frame::DiaryVars& yi_diar2::dia() {
    auto& a = oapp();
    // The variables belong to the application, not to the form, and are made on first use; values
    // left from an earlier viewer stay until Init or a read replaces them.
    if (!a.diary().dia) a.dia_mems_init();
    return *a.diary().dia;
}
frame::NuclearVars& yi_diar2::nuc() {
    auto& a = oapp();
    if (!a.diary().nuc) a.diary().nuc.emplace();
    return *a.diary().nuc;
}
frame::DiaryMenuFlags& yi_diar2::flags() {
    auto& a = oapp();
    if (!a.diary().diamenu) a.diary().diamenu.emplace();
    return *a.diary().diamenu;
}

yi_diar2::yi_diar2() : controls::yidia("yi_diar2", platform::SessionKind::Opener) { build_controls(); }
yi_diar2::~yi_diar2() = default;

// ---------------------------------------------------------------- tables

store::WorkArea* yi_diar2::diary() { return session().find("diary"); }
store::WorkArea* yi_diar2::gua() { return session().find("gua"); }
bool yi_diar2::on_oracle() {
    // A missing area, either end of the file and a record number below 1 all count as no oracle.
    // Code that touches the row asks this first, because an empty selection is a normal state
    // here.
    auto* d = diary();
    return d && !d->eof() && !d->bof() && d->recno() >= 1;
}

void yi_diar2::write_current(const store::Values& v) {
    if (!on_oracle()) return;  // never into another row
    try {
        diary()->replace(v);
        last_error.clear();
    } catch (const store::StoreError& e) {
        // The failure is kept and shown but not thrown on, so a caller such as store_reading still
        // finishes the page.
        last_error = e.what();
        platform::Notices::warning(e.what());
    }
}

// Coming back to an oracle shows the text it already holds: no write then.
void yi_diar2::write_ortexts(const std::string& text) {
    // Flipping between views calls this each time, so the comparison also clears last_error: an
    // unchanged text counts as a successful write.
    if (on_oracle() && diary()->text("ortexts") == text) {
        last_error.clear();
        return;
    }
    write_current({{"ortexts", text}});
}

// Writes one field into the current user's row of yiuser and returns false if the row can't be
// confirmed or the store fails. A failed check gives no message; a store error gives a warning and
// fills last_error.
bool yi_diar2::write_user_field(const std::string& field, const store::Value& v) {
    auto& app = oapp();
    try {
        std::shared_ptr<store::Table> t;
        // An area already open in the session lends its table; otherwise the table is opened just
        // for this call and let go with the shared pointer.
        if (auto* u = session().find("yiuser")) t = u->table_ptr();
        else t = store::Table::open(platform::Paths::table("yiuser"));
        // The user number serves directly as the record number, so it must lie in 1 to reccount
        // before the row is read.
        if (app.gn_usernumber < 1 || app.gn_usernumber > t->reccount()) return false;
        // The number alone isn't enough: the name held in that row must also match the current
        // user in full, or the write would land in somebody else's row.
        if (!equals_whole(alltrim(t->read(app.gn_usernumber).text("pass1")), alltrim(app.gc_username))) return false;
        t->replace(app.gn_usernumber, {{field, v}});
        // The write went through the table, not the area, so an area standing on this row is
        // refreshed to show the new value.
        if (auto* u = session().find("yiuser"); u && u->recno() == app.gn_usernumber) u->refresh();
        return true;
    } catch (const store::StoreError& e) {
        last_error = e.what();
        platform::Notices::warning(e.what());
        return false;
    }
}

// ---------------------------------------------------------------- life cycle

bool yi_diar2::Load() {
    controls::yidia::Load();
    auto& s = session();
    try {
        if (!s.used("gua")) {
            s.use(platform::Paths::table("gua"), "gua");
            // Remembers that this form opened the area, so that Unload closes it then and leaves
            // an area the opener already had.
            opened_gua_ = true;
        }
    } catch (const store::StoreError& e) {
        platform::Notices::warning(e.what());
        return false;
    }
    return true;
}

bool yi_diar2::Init() {
    auto& app = oapp();
    app.gcyaostylecaller = "DIARY";
    Cntyao1->setdefaultlinestyle();
    auto& f = flags();
    // No panel is open at the start. The flags outlive the form, so values from an earlier viewer
    // would otherwise make panel() report one.
    f.gl_noteson = f.gl_queryon = f.gl_catalogueon = f.gl_optionson = false;
    app.edtheight = 25;
    app.edtwidth = 70;
    // Cast view to begin with: gn_whichgua 1 together with gl_guanuc1 false is what store_reading
    // takes as the cast hexagram.
    app.diary().gn_whichgua = 1;
    app.diary().lc_first_gua = " ";
    nuc().lc_guaphyang = " ";
    nuc().lc_guaphyin = " ";
    nuc().gl_guanuc1 = false;
    dia().gl_view_trigger = false;
    app.diary().gcnotesimport = std::string();
    // Inside a divination session the reading comes from the user's own row, through the open area
    // if it stands there, else straight from the table. Outside a session the reading in force is
    // kept.
    if (app.divination().gl_indivsession) {
        try {
            if (auto* u = session().find("yiuser"); u && u->recno() == app.gn_usernumber && !u->eof())
                app.gn_dia_ed = static_cast<int>(u->number("dia_ed"));
            else {
                auto t = store::Table::open(platform::Paths::table("yiuser"));
                if (app.gn_usernumber >= 1 && app.gn_usernumber <= t->reccount())
                    app.gn_dia_ed = static_cast<int>(t->read(app.gn_usernumber).number("dia_ed"));
            }
        } catch (const store::StoreError&) {
            // the reading in force stays
        }
    }
    // The number picks a case in store_reading and, less 2, a field name, so it must be 1 to 5; 0
    // or 6 becomes 1.
    if (app.gn_dia_ed < 1 || app.gn_dia_ed > 5) app.gn_dia_ed = 1;
    if (!app.divination().gcprefreading) app.divination().gcprefreading = std::string();
    // Record 0 without end of file means that the area isn't on a row yet, so it moves to the
    // first one before the read.
    if (auto* d = diary(); d && d->recno() == 0 && !d->eof()) d->go_top();
    diary_oracle_read();
    lblPageHeading->setText(kHeadings[0]);
    lblIdxHeader->setText(q(app.divination().gc_idxheader.value_or(kAllOracles)));
    // Runs after the read because, in a divination session, it replaces the reading name that
    // set_page_labels has just shown with the name of the reading in force.
    in_divsession();
    show_view(DiaryView::Cast);
    return true;
}

void yi_diar2::Activate() {
    // The handler captures this form, so Unload must disarm the key before the form goes away.
    platform::HotKeys::arm(Qt::Key_F5, [this] { F5_KeyPress(); });
}

void yi_diar2::Unload() {
    platform::HotKeys::disarm(Qt::Key_F5);
    oapp().diary().gcnotesimport.reset();
    if (opened_gua_ && session().used("gua")) session().close("gua");
    // The session goes on in the opener's hands, so diary is left as the selected area.
    if (session().used("diary")) session().select("diary");
}

// ---------------------------------------------------------------- reading an oracle

void yi_diar2::diary_oracle_read() {
    // The steps below depend on each other. The codes and values come first, the nuclear and phase
    // codes are worked out from them, dia_lines_moving sets the line buttons before store_reading
    // may switch them off again, and the page and labels come last.
    controls::ScreenHold hold(this);
    auto& d = dia();
    auto& n = nuc();
    if (on_oracle()) {
        const store::Row& r = diary()->row();
        d.lc_thisentry_date = entry_date(r.date("date"));
        d.lc_thisentry_query = r.text("question");
        d.lc_thisentry_gua = alltrim(r.text("kua"));
        d.lc_thisentry_gua2 = alltrim(r.text("kua2"));
        d.lc_thisentry_gua3 = alltrim(r.text("kua3"));
        // Fields l1 to l6 go to indexes 0 to 5, so line p of a picture is values_[p - 1].
        for (size_t i = 0; i < 6; ++i) values_[i] = line_value(r.text("l" + std::to_string(i + 1)));
    } else {
        // An empty selection: nothing to show, nothing to write.
        d.lc_thisentry_date.clear();
        d.lc_thisentry_query.clear();
        d.lc_thisentry_gua.clear();
        d.lc_thisentry_gua2.clear();
        d.lc_thisentry_gua3.clear();
        // A value of 0 means no line, and the picture methods skip it, so an empty selection shows
        // no hexagram.
        values_.fill(0);
    }
    // Worked out while lc_thisentry_gua still holds the cast code; the derived views overwrite
    // that variable later.
    n.lc_guanuc1 = nuclear_code(d.lc_thisentry_gua);
    n.lc_guanuc2 = nuclear_code(d.lc_thisentry_gua2);
    dia_phase_gua();
    dia_lines_moving();
    dia_lines_graphic();
    lcreader = "WITHMOVER";
    store_reading();
    pageturner_methods();
    set_page_labels();
}

void yi_diar2::dia_phase_gua() {
    if (!on_oracle()) {
        // A single blank stands for no phase, the same value that Init sets.
        nuc().lc_guaphyang = nuc().lc_guaphyin = " ";
        return;
    }
    nuc().lc_guaphyang = yang_phase(values_);
    nuc().lc_guaphyin = yin_phase(values_);
}

// Sets the moving-line flags and the line buttons. It also compares lc_thisentry_gua with the
// second code, so the cast code must be back in that variable before the call.
void yi_diar2::dia_lines_moving() {
    auto& d = dia();
    bool* move[6] = {&d.ll_dl1move, &d.ll_dl2move, &d.ll_dl3move, &d.ll_dl4move, &d.ll_dl5move, &d.ll_dl6move};
    controls::xcmdstd* line[6] = {Textviewer1->cmdLine1, Textviewer1->cmdLine2, Textviewer1->cmdLine3,
                                  Textviewer1->cmdLine4, Textviewer1->cmdLine5, Textviewer1->cmdLine6};
    for (size_t i = 0; i < 6; ++i) {
        *move[i] = false;
        line[i]->setEnabled(false);
    }
    Textviewer1->cmdLineAll->setEnabled(false);
    const Movers m = movers_of(values_, d.lc_thisentry_gua3);
    // When all six lines are nines or all are sixes, the button for all lines takes the place of
    // the six single ones, and the single flags stay false.
    if (m.all_nines || m.all_sixes) {
        Textviewer1->cmdLineAll->setEnabled(true);
    } else {
        for (size_t i = 0; i < 6; ++i)
            if (m.moves[i]) {
                *move[i] = true;
                line[i]->setEnabled(true);
            }
    }
    // With no change between the two hexagrams there is no second one to turn to.
    CmdHex2->setEnabled(on_oracle() && d.lc_thisentry_gua != d.lc_thisentry_gua2);
    // The phases need at least one moving line: a kua3 of 778978 enables both buttons, 778878
    // neither.
    const bool moving = d.lc_thisentry_gua3.find_first_of("69") != std::string::npos;
    cmd_phase->setEnabled(moving);
    cmdPhaseYin->setEnabled(moving);
}

// Finds the text for the hexagram in lc_thisentry_gua, stores it and sets the names. Callers must
// first set lcreader, gn_whichgua and gl_guanuc1, which decide whether moving lines are included
// and which header is shown.
void yi_diar2::store_reading() {
    auto& app = oapp();
    auto& d = dia();
    for (auto* b : {Textviewer1->cmdStructure, Textviewer1->cmdTuan, Textviewer1->cmdImage, Textviewer1->cmdTexts})
        b->setEnabled(true);
    std::string text;
    d.lc_hchname.clear();
    d.lc_henname.clear();
    d.lc_hexno.clear();
    store::WorkArea* g = gua();
    // The search leaves gua standing on the hexagram's row, and onclick later takes its segments
    // from that row. If nothing is found, the names and the text stay empty.
    if (g && !d.lc_thisentry_gua.empty() && gua::locate_kua(*g, d.lc_thisentry_gua)) {
        const store::Row& row = g->row();
        const gua::Fields f = gua::fields_of(row);
        d.lc_hchname = alltrim(row.text("hchname"));
        d.lc_henname = alltrim(row.text("henname"));
        // A hexno of 11 is shown as [KW11].
        d.lc_hexno = "[KW" + alltrim(row.text("hexno")) + "]";
        const bool with = lcreader == "WITHMOVER";
        const Movers m = movers_of(values_, d.lc_thisentry_gua3);
        switch (app.gn_dia_ed) {
            case 1: text = with ? diary_translation(f, m, app.point) : diary_trans2(f); break;
            case 2: text = with ? diary_transliteration(f, m, app.point) : diary_translit2(f); break;
            default:
                // Readings 3 to 5 map to numbers 1 to 3, so reading 4 takes text number 2 and its
                // name from the field ed2hen.
                text = diary_persed(f, app.gn_dia_ed - 2);
                d.lc_henname = alltrim(row.text("ed" + std::to_string(app.gn_dia_ed - 2) + "hen"));
                break;
        }
    }
    d.lc_diary_texts = text;
    // The row's ortexts follows the text in view, so turning to a derived hexagram replaces the
    // stored text as well.
    write_ortexts(text);
    app.diary().gcnotesimport = text;
    cntPersed->hide();
    if (app.gn_dia_ed >= 3) {
        // Readings 3 to 5 have no separate segments, so the text viewer's buttons go off here,
        // after the loop above and dia_lines_moving may have switched some on.
        for (auto* b : Textviewer1->buttons()) b->setEnabled(false);
        const bool cast = app.diary().gn_whichgua == 1 && !nuc().gl_guanuc1;
        cntPersed->EditHeader->setText(cast && d.lc_thisentry_gua3.find_first_of("69") != std::string::npos
                                           ? "You should read only those lines texts which are designated as \"moving\""
                                           : "No moving lines texts are to be considered ");
        cntPersed->show();
    }
}

void yi_diar2::pageturner_methods() {
    auto& app = oapp();
    // On an oracle the page comes from the row and not from memory, so after a failed write it
    // shows what the row still holds.
    app.textfield = on_oracle() ? diary()->text("ortexts") : dia().lc_diary_texts;
    Pageturner->open_text(Edtpage);
}

void yi_diar2::set_page_labels() {
    const auto& app = oapp();
    const auto& d = dia();
    text2->set_value(app.gc_current_pagenum);
    lblHchname->setText(q(d.lc_hchname));
    lblHenname->setText(q(d.lc_henname));
    lblHexno->setText(q(d.lc_hexno));
    lblDate->setText(q(d.lc_thisentry_date));
    lblQuestion->setText(q(alltrim(d.lc_thisentry_query)));
    lblReading->setText(q(app.divination().gcprefreading.value_or("")));
}

void yi_diar2::default_reading() {
    auto& app = oapp();
    app.divination().gcprefreading = diary_reading_name(app.gn_dia_ed);
    lblReading->setText(q(*app.divination().gcprefreading));
}

void yi_diar2::in_divsession() {
    // The same flag chooses between questions 62 and 63 in Cmdcontents1_Click, so the caption and
    // the question agree.
    if (oapp().divination().gl_indivsession) {
        Cmdcontents1->set_caption("&Divination");
        Cmdcontents1->setToolTip("Return to your divination session");
        default_reading();
    } else {
        Cmdcontents1->set_caption("&Contents");
        Cmdcontents1->setToolTip("Close your diary");
    }
}

// ---------------------------------------------------------------- pictures

void yi_diar2::yao_graphic_invisible() { Cntyao1->hide_all(); }

// Draws the cast lines with their own values, so moving ones keep their 6 or 9.
void yi_diar2::dia_lines_graphic() {
    yao_graphic_invisible();
    for (int p = 1; p <= 6; ++p)
        if (int v = values_[static_cast<size_t>(p - 1)]) Cntyao1->show_line(p, v);
}
void yi_diar2::dia_lines_graphic2() {
    yao_graphic_invisible();
    // The moving lines are changed here: 6 becomes 7, 9 becomes 8, and 7 and 8 stay. Cast values 9
    // 8 7 6 7 8 are drawn as 8 8 7 7 7 8.
    for (int p = 1; p <= 6; ++p)
        if (int v = values_[static_cast<size_t>(p - 1)]) Cntyao1->show_line(p, v == 6 || v == 7 ? 7 : 8);
}
void yi_diar2::dia_nuc1_graphic() {
    yao_graphic_invisible();
    static const int from[6] = {2, 3, 4, 3, 4, 5};
    for (int p = 1; p <= 6; ++p)
        if (int v = values_[static_cast<size_t>(from[p - 1] - 1)]) Cntyao1->show_line(p, v == 6 || v == 8 ? 8 : 7);
}
void yi_diar2::dia_nuc2_graphic() {
    yao_graphic_invisible();
    const std::string& code = nuc().lc_guanuc2;
    // values_ holds the cast lines, so this picture is drawn from the code instead; a code that
    // isn't six characters long leaves it blank.
    for (int p = 1; p <= 6 && code.size() == 6; ++p) Cntyao1->show_line(p, code[size_t(p - 1)] == '8' ? 8 : 7);
}
void yi_diar2::dia_phase_graphic() {
    yao_graphic_invisible();
    // Moving lines are drawn as 7 and resting ones as 8; dia_phaseyin_graphic does the reverse.
    for (int p = 1; p <= 6; ++p)
        if (int v = values_[static_cast<size_t>(p - 1)]) Cntyao1->show_line(p, value_moves(v) ? 7 : 8);
}
void yi_diar2::dia_phaseyin_graphic() {
    yao_graphic_invisible();
    for (int p = 1; p <= 6; ++p)
        if (int v = values_[static_cast<size_t>(p - 1)]) Cntyao1->show_line(p, value_moves(v) ? 8 : 7);
}

// ---------------------------------------------------------------- views

DiaryView yi_diar2::view() const { return derived_; }

// Closes off what belongs to the cast oracle while a derived hexagram is in view. Moving to
// another row or closing has to wait until CmdHex2_Click has brought the cast hexagram back.
void yi_diar2::dia_gua2cmdactivate() {
    for (auto* b : {Textviewer1->cmdLine1, Textviewer1->cmdLine2, Textviewer1->cmdLine3, Textviewer1->cmdLine4,
                    Textviewer1->cmdLine5, Textviewer1->cmdLine6, Textviewer1->cmdLineAll})
        b->setEnabled(false);
    for (auto* b : {static_cast<QWidget*>(cmd_sess), static_cast<QWidget*>(cmd_catal), static_cast<QWidget*>(cmd_index),
                    static_cast<QWidget*>(cmd_query), static_cast<QWidget*>(cmd_print), static_cast<QWidget*>(cmdbkmk),
                    static_cast<QWidget*>(Cmdreference1)})
        b->setEnabled(false);
    for (auto* b : {Navigate->cmdFirst, Navigate->cmdPrevious, Navigate->cmdNext, Navigate->cmdLast})
        b->setEnabled(false);
    Cmdcontents1->setEnabled(false);
    cmd_nuclear->setEnabled(true);
    cmd_phase->setEnabled(false);
    cmdPhaseYin->setEnabled(false);
}

// Doesn't restore the line and phase buttons; dia_lines_moving does that, and must have run
// before.
void yi_diar2::dia_gua2cmddeactivate() {
    for (auto* b : {Navigate->cmdFirst, Navigate->cmdPrevious, Navigate->cmdNext, Navigate->cmdLast})
        b->setEnabled(true);
    Cmdcontents1->setEnabled(true);
    cmd_nuclear->setEnabled(true);
}

void yi_diar2::show_view(DiaryView v) {
    derived_ = v;
    lblPageHeading->setText(kHeadings[static_cast<int>(v)]);
    // The caption names where the button leads: the cast hexagram and the second one's nuclear
    // lead to the second, the others back to the cast.
    switch (v) {
        case DiaryView::Cast:
            CmdHex2->set_caption("&=2nd Gua");
            CmdHex2->setToolTip("Turn to the second hexagram");
            break;
        case DiaryView::Nuclear2:
            CmdHex2->set_caption("&=2nd Gua");
            CmdHex2->setToolTip("Return to the second hexagram");
            break;
        default:
            CmdHex2->set_caption("&=1st Gua");
            CmdHex2->setToolTip("Return to the cast hexagram");
            break;
    }
}

void yi_diar2::CmdHex2_Click() {
    controls::ScreenHold hold(this);
    auto& app = oapp();
    auto& d = dia();
    auto& n = nuc();
    const DiaryView v = view();
    if (v == DiaryView::Cast) {
        app.diary().gn_whichgua = 2;
        // Keeps the cast code for the way back, before the next line overwrites it.
        app.diary().lc_first_gua = d.lc_thisentry_gua;
        d.lc_thisentry_gua = d.lc_thisentry_gua2;
        dia_lines_graphic2();
        lcreader = "NOMOVER";
        store_reading();
        dia_gua2cmdactivate();
        show_view(DiaryView::Second);
    } else if (v == DiaryView::Nuclear2) {
        d.lc_thisentry_gua = d.lc_thisentry_gua2;
        dia_lines_graphic2();
        lcreader = "NOMOVER";
        store_reading();
        show_view(DiaryView::Second);
    } else {
        // Reached from the second hexagram, the cast nuclear and both phases. The marks and the
        // code are restored first, because dia_lines_moving and store_reading depend on them.
        app.diary().gn_whichgua = 1;
        n.gl_guanuc1 = false;
        d.lc_thisentry_gua = app.diary().lc_first_gua;
        dia_lines_moving();
        dia_lines_graphic();
        lcreader = "WITHMOVER";
        derived_ = DiaryView::Cast;
        store_reading();
        dia_gua2cmddeactivate();
        show_view(DiaryView::Cast);
    }
    // In a derived view the button is the way back and stays on; in the cast view it needs a
    // second hexagram that differs.
    CmdHex2->setEnabled(view() != DiaryView::Cast || d.lc_thisentry_gua != d.lc_thisentry_gua2);
    pageturner_methods();
    set_page_labels();
}

void yi_diar2::cmd_nuclear_Click() {
    controls::ScreenHold hold(this);
    auto& app = oapp();
    auto& d = dia();
    auto& n = nuc();
    Diamenurelate->hide();
    hide_main_menu();
    if (app.diary().gn_whichgua == 2) {
        // lc_first_gua isn't touched here: it has held the cast code since the turn to the second
        // hexagram, and saving now would lose it.
        d.lc_thisentry_gua = n.lc_guanuc2;
        show_view(DiaryView::Nuclear2);
        dia_nuc2_graphic();
    } else {
        n.gl_guanuc1 = true;
        // Right only from the cast view, where lc_thisentry_gua is still the cast code.
        app.diary().lc_first_gua = d.lc_thisentry_gua;
        d.lc_thisentry_gua = n.lc_guanuc1;
        dia_gua2cmdactivate();
        show_view(DiaryView::Nuclear1);
        dia_nuc1_graphic();
    }
    lcreader = "NOMOVER";
    store_reading();
    CmdHex2->setEnabled(true);
    pageturner_methods();
    set_page_labels();
}

void yi_diar2::cmd_phase_Click() { show_phase(nuc().lc_guaphyang, DiaryView::YangPhase, &yi_diar2::dia_phase_graphic); }

void yi_diar2::cmdPhaseYin_Click() {
    show_phase(nuc().lc_guaphyin, DiaryView::YinPhase, &yi_diar2::dia_phaseyin_graphic);
}

// The yang and yin phases: the phase hexagram in view, read without moving lines.
void yi_diar2::show_phase(const std::string& code, DiaryView view, void (yi_diar2::*graphic)()) {
    controls::ScreenHold hold(this);
    auto& d = dia();
    Diamenurelate->hide();
    hide_main_menu();
    nuc().gl_guanuc1 = true;
    oapp().diary().lc_first_gua = d.lc_thisentry_gua;
    d.lc_thisentry_gua = code;
    dia_gua2cmdactivate();
    show_view(view);
    (this->*graphic)();
    lcreader = "NOMOVER";
    store_reading();
    CmdHex2->setEnabled(true);
    pageturner_methods();
    set_page_labels();
}

// ---------------------------------------------------------------- segments

void yi_diar2::onclick(const std::string& lcclickname) {
    auto& app = oapp();
    auto& d = dia();
    store::WorkArea* g = gua();
    // The segments come from the row that store_reading last found, so they belong to the hexagram
    // in view.
    if (!g || g->eof()) return;
    std::string text;
    if (lcclickname == "CMDTEXTS") {
        const gua::Fields f = gua::fields_of(g->row());
        const bool cast = view() == DiaryView::Cast;
        const Movers m = movers_of(values_, d.lc_thisentry_gua3);
        // Moving lines are included for the cast hexagram alone. Readings 3 to 5 leave the page as
        // it is.
        if (app.gn_dia_ed == 1) text = cast ? diary_translation(f, m, app.point) : diary_trans2(f);
        else if (app.gn_dia_ed == 2) text = cast ? diary_transliteration(f, m, app.point) : diary_translit2(f);
        else return;
    } else {
        const auto t = diary_segment_text(gua::fields_of(g->row()), app.gn_dia_ed, lcclickname, values_, app.point);
        if (!t) return;
        text = *t;
    }
    controls::ScreenHold hold(this);
    d.lc_diary_texts = text;
    // Stored before the page opens, because pageturner_methods prefers the row's text.
    write_ortexts(text);
    app.diary().gcnotesimport = text;
    pageturner_methods();
}

// ---------------------------------------------------------------- the main menu

Selection yi_diar2::selection() const {
    const auto& app = oapp();
    // The first flag that is set wins, in the order session, index, lines. The optional flags are
    // read without creating them, and an absent one counts as off.
    if (app.diary().diamenu && app.diary().diamenu->gl_sessionon) return Selection::Session;
    if (app.divination().gl_diaryidx.value_or(false)) return Selection::Index;
    if (app.diary().gllineset) return Selection::Lines;
    return Selection::Whole;
}

Panel yi_diar2::panel() const {
    const auto& f = oapp().diary().diamenu;
    if (!f) return Panel::None;
    if (f->gl_noteson) return Panel::Notes;
    if (f->gl_queryon) return Panel::Query;
    if (f->gl_catalogueon) return Panel::Catalogue;
    if (f->gl_optionson) return Panel::Options;
    return Panel::None;
}

void yi_diar2::cntmenumain_activate() {
    const auto on = menu_states(view(), selection(), oapp().divination().gl_indivsession, panel());
    const auto buttons = menu_buttons();
    // States and buttons are paired by position, so menu_states and menu_buttons must keep the
    // same order.
    for (size_t i = 0; i < buttons.size(); ++i) buttons[i]->setEnabled(on[i]);
    cmdopttext->hide();
}

void yi_diar2::Shape7_MouseMove() {
    const DiaryView v = view();
    if (v != DiaryView::Cast && v != DiaryView::Second) return;
    // Mouse moves arrive in a stream; once the menu is open, further ones change nothing.
    if (dia().gl_view_trigger && cntMenuMain->isVisible()) return;
    cntMenuMain->move(kMarginPlace.topLeft());
    cntmenumain_activate();
    cntMenuMain->show();
    cntMenuMain->raise();
    dia().gl_view_trigger = true;
}

void yi_diar2::Shape1_MouseMove() {
    if (!cntMenuMain->isVisible() && !Diamenurelate->isVisible()) return;
    hide_main_menu();
    Diamenurelate->hide();
}

void yi_diar2::hide_main_menu() {
    cntMenuMain->hide();
    // The flag goes down with the strip; Shape7_MouseMove checks both before it opens the menu
    // again.
    dia().gl_view_trigger = false;
}

void yi_diar2::Navigate_Click(controls::NavMove move) {
    // In a derived view lc_thisentry_gua isn't the row's cast code, so the row must not change
    // under it.
    if (view() != DiaryView::Cast) return;
    auto* d = diary();
    if (!d) return;
    controls::ScreenHold hold(this);
    controls::navigate_move(*d, move);
    diary_oracle_read();
    refresh_form();
}

void yi_diar2::cmdBack_Click() {
    Pageturner->edtpgback();
    // The turner moves and stores its page before the shared page text and number are copied into
    // the controls; cmdForward_Click keeps the same order.
    Pageturner->edtpgstore();
    Edtpage->set_value(oapp().gc_current_page);
    text2->set_value(oapp().gc_current_pagenum);
    Pageturner->edtpgrefresh();
}

void yi_diar2::cmdForward_Click() {
    Pageturner->edtpgforward();
    Pageturner->edtpgstore();
    Edtpage->set_value(oapp().gc_current_page);
    text2->set_value(oapp().gc_current_pagenum);
    Pageturner->edtpgrefresh();
}

void yi_diar2::Cmdcontents1_Click() {
    if (view() != DiaryView::Cast) return;
    if (!frame::ask(oapp().divination().gl_indivsession ? 62 : 63)) return;
    if (auto* d = diary()) {
        // Noted before the filter is cleared, so the opener gets diary back on the oracle that was
        // in view. With no oracle there is nothing to go back to.
        const long long at = on_oracle() ? d->recno() : 0;
        d->clear_filter();
        if (at > 0) d->go(at);
    }
    release();
}

// ---------------------------------------------------------------- selections

void yi_diar2::after_selection_form(bool chosen, long long back_to) {
    auto* d = diary();
    if (chosen) {
        if (d && d->recno() == 0) d->go_top();
        diary_oracle_read();
        lblIdxHeader->setText(q(oapp().divination().gc_idxheader.value_or(kAllOracles)));
        refresh_form();
        return;
    }
    lblIdxHeader->setText(kAllOracles);
    if (d) {
        d->clear_filter();
        if (back_to >= 1 && back_to <= d->table().reccount()) d->go(back_to);
    }
}

void yi_diar2::cmd_sess_Click() {
    auto* d = diary();
    if (!d) return;
    auto& app = oapp();
    auto& v = dia();
    hide_main_menu();
    flags().gl_sessionon = true;
    v.ld_sessiondate = on_oracle() ? d->date("date") : store::Date{};
    const store::Date day = v.ld_sessiondate;
    const long long at = on_oracle() ? d->recno() : 0;
    // The filter keeps the oracles with the date of the one in view, so that oracle is among them
    // and can be returned to.
    d->set_filter(diary_filters::date_is(day));
    if (at > 0) d->go(at);
    v.ln_presentry = static_cast<double>(at);
    // Starts as false, so leaving the form without a choice counts as a cancel.
    v.ll_sessionselect = false;
    app.diary().gl_sessindiary = true;
    platform::ModalRunner::open("divsess");
    app.diary().gl_sessindiary = false;
    flags().gl_sessionon = dia().ll_sessionselect;
    after_selection_form(dia().ll_sessionselect, at);
}

void yi_diar2::cmd_index_Click() {
    open_selection_form("dia_idx", [this] {
        oapp().divination().gl_diaryidx = true;
        dia_setindex();
    });
}

void yi_diar2::dia_setindex() {
    auto* d = diary();
    auto* idx = session().find("dindex");
    // Does nothing unless the index area dindex is open in the session as well as diary.
    if (d && idx) apply_index(*d, *idx);
}

void yi_diar2::diasetline_Click() {
    open_selection_form("dialines", [this] {
        oapp().diary().gllineset = true;
        // Not tested for null, because open_selection_form returns before this callback when there
        // is no diary.
        auto* d = diary();
        d->set_filter(diary_filters::line_flagged());
        d->go_top();
    });
}

// The indexes and the moving-lines forms: each needs 20 oracles, opens on the oracle in view
// and, when the user chose View, applies its selection.
void yi_diar2::open_selection_form(const char* form, const std::function<void()>& on_view) {
    auto& app = oapp();
    // With 19 oracles the notice appears and no form opens; 20 is enough.
    if (dia().gn_oracles < 20) {
        frame::ask(143);
        return;
    }
    auto* d = diary();
    if (!d) return;
    app.diary().gl_idxindiary = true;
    // Cleared before the form opens, so that a true value afterwards can only mean View was chosen
    // in it. The index flag is dropped too, and the index callback sets it again.
    app.diary().gl_opendiary = false;
    app.divination().gl_diaryidx = false;
    app.diary().gn_thisdiaentry = on_oracle() ? d->recno() : 0;
    hide_main_menu();
    platform::ModalRunner::open(form);
    app.diary().gl_idxindiary = false;
    const bool view_chosen = app.diary().gl_opendiary.value_or(false);
    // The selection is applied first, because after_selection_form then reads the row on which it
    // left the diary.
    if (view_chosen) on_view();
    after_selection_form(view_chosen, app.diary().gn_thisdiaentry);
}

void yi_diar2::clear_selection(Selection kind, int confirmation) {
    // If this kind of selection isn't in force, no question is asked and the filter stays as it
    // is.
    if (selection() != kind) {
        lblIdxHeader->setText(kAllOracles);
        return;
    }
    if (!frame::ask(confirmation)) return;
    auto& app = oapp();
    if (auto* d = diary()) {
        const long long at = on_oracle() ? d->recno() : 0;
        d->clear_filter();
        if (at > 0) d->go(at);
    }
    lblIdxHeader->setText(kAllOracles);
    switch (kind) {
        case Selection::Session: flags().gl_sessionon = false; break;
        case Selection::Index: app.divination().gl_diaryidx = false; break;
        case Selection::Lines: app.diary().gllineset = false; break;
        case Selection::Whole: break;
    }
    // The button states depend on selection(), so an open menu is worked out again once the flag
    // has been cleared.
    if (cntMenuMain->isVisible()) cntmenumain_activate();
}

void yi_diar2::cmd_sess_RightClick() { clear_selection(Selection::Session, 147); }
void yi_diar2::cmd_index_RightClick() { clear_selection(Selection::Index, 146); }
void yi_diar2::diasetline_RightClick() { clear_selection(Selection::Lines, 148); }

}  // namespace oracle
