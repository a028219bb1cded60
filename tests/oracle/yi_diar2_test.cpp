// The diary viewer driven headless on a fixture diary: the oracle read and written back, the
// pictures, the views, moving between oracles, the menu's states, the notes and query panels,
// the options, the bookmark and reference hand-offs, the selections and closing.
#include <sqlite3.h>

#include "frame/cmdreference.h"
#include "frame/handoff_bookmark.h"
#include "frame/handoff_diary.h"
#include "frame/handoff_divination.h"
#include "oracle/cntyao.h"
#include "reader/bkmkres.h"
#include "yi_diar2_fixture.h"

using namespace diarytest;
using frame::Press;
using oracle::yi_diar2;

namespace {

// Page texts separate their lines with a bare carriage return, so expected strings are built from
// this. A line feed here would make each exact text comparison fail.
const std::string CR = "\r";

std::string shown_values(oracle::cntyao& c) {
    std::string s;
    for (int p = 1; p <= 6; ++p) s += static_cast<char>('0' + c.shown(p));
    return s;
}

// Builds one character per menu button in the order of menu_buttons(), '1' for enabled. The tests
// compare whole eleven-character strings, so adding or reordering a button shifts the positions in
// each expected string. Visibility does not enter into it.
std::string on_states(yi_diar2& v) {
    std::string s;
    for (auto* b : v.menu_buttons()) s += b->isEnabled() ? '1' : '0';
    return s;
}

// Converts label text to UTF-8 so that it compares with, and prints beside, the std::string values
// read from the tables.
std::string t(const QString& s) { return s.toStdString(); }

}  // namespace

// Oracle 1 is cast as 978866. Reading 9 and 7 as 7, and 6 and 8 as 8, gives the hexagram key
// 778888, under which the expected names and texts are looked up. The pictures are checked against
// the raw cast values instead, since those still show which lines move.
TEST_F(Diary, OpensOnTheOracleWithItsTextPicturesAndLabels) {
    standard_diary();
    view(1, [&](yi_diar2& v) {
        const auto& d = *frame::oapp().diary().dia;
        EXPECT_EQ(t(v.lblPageHeading->text()), "Oracles Diary - the cast hexagram");
        EXPECT_EQ(t(v.lblIdxHeader->text()), "All oracles");
        EXPECT_EQ(t(v.lblDate->text()), "Sunday 20 December 2026");
        EXPECT_EQ(t(v.lblQuestion->text()), "Shall I move to the coast?");
        const auto g = gua_row("778888");
        EXPECT_EQ(t(v.lblHchname->text()), store::alltrim(g.text("hchname")));
        EXPECT_EQ(t(v.lblHexno->text()), "[KW" + store::alltrim(g.text("hexno")) + "]");
        EXPECT_EQ(shown_values(*v.Cntyao1), "978866");
        EXPECT_TRUE(v.Cntyao1->clplacetips);
        // Page text: the Judgement and the three moving lines, written into the row at once.
        const std::string page = stored(1).text("ortexts");
        // stored() opens the table afresh, so this compares what another reader of the file would
        // get with the text the viewer holds in memory.
        EXPECT_EQ(page, d.lc_diary_texts);
        // rfind with position 0 is a starts-with test: the judgement, an empty line, then the
        // heading of the first moving line. The whole page is not spelled out because the other
        // two moving-line texts follow.
        EXPECT_EQ(page.rfind(store::alltrim(g.text("gs2tuan")) + CR + CR + "  Nine at the beginning." + CR, 0), 0u);
        EXPECT_NE(page.find("  Six in the fifth place" + CR + store::alltrim(g.text("gs2ml5"))), std::string::npos);
        EXPECT_EQ(frame::oapp().diary().gcnotesimport.value_or(""), page);
        EXPECT_EQ(t(v.text2->text()).rfind("Page 1 of ", 0), 0u);
        // Buttons that depend on the moving lines.
        const bool lines[6] = {true, false, false, false, true, true};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(v.Textviewer1->buttons()[size_t(4 + i)]->isEnabled(), lines[i]) << i;
        EXPECT_FALSE(v.Textviewer1->cmdLineAll->isEnabled());
        EXPECT_TRUE(v.CmdHex2->isEnabled());
        EXPECT_TRUE(v.cmd_phase->isEnabled());
        EXPECT_EQ(t(v.Cmdcontents1->text()), "&Contents");
        EXPECT_EQ(frame::oapp().edtwidth, 70);
        EXPECT_EQ(frame::oapp().edtheight, 25);
        platform::save_screenshot(v, "yi_diar2_cast");
    });
    EXPECT_EQ(after_close_recno, 1);  // headless close: the row last shown
}

// Covers the two extremes. 787878 has no 6 or 9, so there is no second hexagram and no line text
// to offer. 999999 moves in every line, and the single text for all lines takes the place of the
// six separate ones.
TEST_F(Diary, StaticAndAllNinesOracles) {
    standard_diary();
    view(2, [&](yi_diar2& v) {
        EXPECT_FALSE(v.CmdHex2->isEnabled());
        EXPECT_FALSE(v.cmd_phase->isEnabled());
        EXPECT_FALSE(v.cmdPhaseYin->isEnabled());
        for (size_t i = 4; i < 11; ++i) EXPECT_FALSE(v.Textviewer1->buttons()[i]->isEnabled());
        // With no moving line the page ends after the judgement and its empty line, so equality is
        // tested here and not just the beginning.
        EXPECT_EQ(stored(2).text("ortexts"), store::alltrim(gua_row("787878").text("gs2tuan")) + CR + CR);
        v.Navigate->cmdNext->click();  // on to six nines
        EXPECT_EQ(shown_values(*v.Cntyao1), "999999");
        for (size_t i = 4; i < 10; ++i) EXPECT_FALSE(v.Textviewer1->buttons()[i]->isEnabled());
        EXPECT_TRUE(v.Textviewer1->cmdLineAll->isEnabled());
        const std::string page = stored(3).text("ortexts");
        // The heading inside the composed page is indented and reads "All nines", while the page
        // opened by the button below starts at the margin with "All Nines". Both have a space
        // before the carriage return, and the comparisons depend on these differences.
        const std::string all = "  All nines " + CR + store::alltrim(gua_row("777777").text("gs2ml7")) + CR + CR;
        EXPECT_EQ(page.substr(page.size() - all.size()), all);
        v.Textviewer1->cmdLineAll->click();
        EXPECT_EQ(frame::oapp().diary().dia->lc_diary_texts.rfind("All Nines " + CR, 0), 0u);
        EXPECT_EQ(stored(3).text("ortexts"), frame::oapp().diary().dia->lc_diary_texts);
        // Each nine turns into an 8, so 999999 leads to 888888. The second hexagram has no moving
        // lines of its own, which is why its pictures equal its key.
        v.CmdHex2->click();
        EXPECT_EQ(frame::oapp().diary().dia->lc_thisentry_gua, "888888");
        EXPECT_EQ(shown_values(*v.Cntyao1), "888888");
    });
}

// A move past either end leaves the record where it is, without wrapping round or running off the
// table. Row 4 must also have its page text by then, as arriving at an oracle is what writes it.
TEST_F(Diary, MovingBetweenOraclesStaysAtTheEnds) {
    standard_diary();
    view(1, [&](yi_diar2& v) {
        auto& d = v.session().area("diary");
        v.Navigate->cmdPrevious->click();
        EXPECT_EQ(d.recno(), 1);
        v.Navigate->cmdLast->click();
        EXPECT_EQ(d.recno(), 4);
        EXPECT_EQ(t(v.lblQuestion->text()), "The garden");
        v.Navigate->cmdNext->click();
        EXPECT_EQ(d.recno(), 4);
        EXPECT_FALSE(stored(4).text("ortexts").empty());
        v.Navigate->cmdFirst->click();
        EXPECT_EQ(d.recno(), 1);
    });
    // Within a selection the moves keep to it.
    view(
        3,
        [&](yi_diar2& v) {
            auto& d = v.session().area("diary");
            v.Navigate->cmdNext->click();
            EXPECT_EQ(d.recno(), 3);
            v.Navigate->cmdPrevious->click();
            EXPECT_EQ(d.recno(), 1);
        },
        [](const store::Row& r) { return r.recno != 2 && r.recno != 4; });
}

TEST_F(Diary, ComingBackToAnOracleWritesNothing) {
    standard_diary();
    // Commits by any other opening of the file show in this connection's data version.
    sqlite3* watch = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(platform::Paths::table("diary\\JOHN1.dbf").c_str(), &watch, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    // SQLite's data_version changes on a connection only when some other connection commits, so
    // the numbers mean something only when compared with each other on this same handle. The
    // statement is finalized on each call so that no read stays open against the viewer's writes
    // and the handle can be closed at the end.
    auto version = [watch] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(watch, "PRAGMA data_version", -1, &st, nullptr);
        sqlite3_step(st);
        const long long v = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return v;
    };
    view(1, [&](yi_diar2& v) {
        // Taken inside the body because opening the viewer already writes the text of oracle 1. A
        // reading taken before that would count this commit as well.
        const long long opened = version();
        v.Navigate->cmdNext->click();  // oracle 2 gets its text
        const long long second = version();
        EXPECT_NE(second, opened);
        v.Navigate->cmdPrevious->click();  // oracle 1 holds its text already
        v.Navigate->cmdNext->click();
        // Going back to oracle 1 and forward to 2 shows two pages that are already stored, so the
        // version must not move. A viewer that wrote on every display would fail here even though
        // the stored text came out the same.
        EXPECT_EQ(version(), second);
        EXPECT_EQ(stored(2).text("ortexts"), frame::oapp().diary().dia->lc_diary_texts);
        v.Textviewer1->cmdTuan->click();  // another text: written
        EXPECT_NE(version(), second);
        EXPECT_EQ(stored(2).text("ortexts"), frame::oapp().diary().dia->lc_diary_texts);
    });
    sqlite3_close(watch);
}

TEST_F(Diary, ViewsHeadingsCaptionsAndRestrictedState) {
    standard_diary();
    view(1, [&](yi_diar2& v) {
        const auto& d = *frame::oapp().diary().dia;
        struct Step {
            std::function<void()> act;
            const char* heading;
            const char* caption;
            const char* gua;
            const char* pictures;
            bool nav;
        };
        const Step steps[] = {
            {[&] { v.CmdHex2->click(); }, "Oracles Diary - the second hexagram", "&=1st Gua", "878877", "878877",
             false},
            {[&] { v.cmd_nuclear->click(); }, "Oracles Diary - the nuclear (second) hexagram", "&=2nd Gua", "788887",
             "788887", false},
            {[&] { v.CmdHex2->click(); }, "Oracles Diary - the second hexagram", "&=1st Gua", "878877", "878877",
             false},
            {[&] { v.CmdHex2->click(); }, "Oracles Diary - the cast hexagram", "&=2nd Gua", "778888", "978866", true},
            {[&] { v.cmd_nuclear->click(); }, "Oracles Diary - the nuclear (cast) hexagram", "&=1st Gua", "788888",
             "788888", false},
            {[&] { v.CmdHex2->click(); }, "Oracles Diary - the cast hexagram", "&=2nd Gua", "778888", "978866", true},
            {[&] { v.cmd_phase->click(); }, "Oracles Diary - the YANG phase (cast) hexagram", "&=1st Gua", "788877",
             "788877", false},
            {[&] { v.CmdHex2->click(); }, "Oracles Diary - the cast hexagram", "&=2nd Gua", "778888", "978866", true},
            {[&] { v.cmdPhaseYin->click(); }, "Oracles Diary - the YIN phase (cast) hexagram", "&=1st Gua", "877788",
             "877788", false},
            {[&] { v.CmdHex2->click(); }, "Oracles Diary - the cast hexagram", "&=2nd Gua", "778888", "978866", true},
        };
        int n = 0;
        for (const auto& s : steps) {
            SCOPED_TRACE(n++);
            s.act();
            EXPECT_EQ(t(v.lblPageHeading->text()), s.heading);
            EXPECT_EQ(t(v.CmdHex2->text()), s.caption);
            EXPECT_EQ(d.lc_thisentry_gua, s.gua);
            EXPECT_EQ(shown_values(*v.Cntyao1), s.pictures);
            EXPECT_EQ(v.Navigate->cmdNext->isEnabled(), s.nav);
            EXPECT_EQ(v.Cmdcontents1->isEnabled(), s.nav);
            EXPECT_EQ(v.Textviewer1->cmdLine1->isEnabled(), s.nav);
            const auto& nv = *frame::oapp().diary().nuc;
            const bool derived = std::string(s.heading).find("nuclear") != std::string::npos ||
                                 std::string(s.heading).find("phase") != std::string::npos;
            // The flag belongs to views derived from the cast hexagram. The nuclear view of the
            // second hexagram is derived too, but gn_whichgua is not 1 there, so the flag must
            // stay off.
            EXPECT_EQ(nv.gl_guanuc1, derived && frame::oapp().diary().gn_whichgua == 1);
            // Each view's text is in the row at once: the cast view with its moving lines.
            const auto g = gua_row(s.gua);
            const std::string judgement = store::alltrim(g.text("gs2tuan"));
            EXPECT_EQ(stored(1).text("ortexts").rfind(judgement, 0), 0u);
            // Away from the cast view no line texts follow, so the stored page can be compared
            // whole: the judgement, an empty line and the gs2hsuan text.
            if (!s.nav) {
                EXPECT_EQ(stored(1).text("ortexts"), judgement + CR + CR + store::alltrim(g.text("gs2hsuan")));
            }
            EXPECT_EQ(t(v.lblHchname->text()), store::alltrim(g.text("hchname")));
            // n has already been raised at the top of the loop, so 2 means the second step, the
            // nuclear view of the second hexagram.
            if (n == 2) platform::save_screenshot(v, "yi_diar2_nuclear_second");
        }
    });
}

// The mouse handlers are called directly because there is no pointer in a headless run: Shape7
// brings the menu up and sets its buttons for the current view, and Shape1 takes it away. The
// button states are therefore read after a Shape7 call.
TEST_F(Diary, MenuFollowsViewSelectionAndDivinationSession) {
    standard_diary();
    view(1, [&](yi_diar2& v) {
        v.Shape7_MouseMove();
        EXPECT_TRUE(v.cntMenuMain->isVisible());
        EXPECT_EQ(on_states(v), "11111111111");
        EXPECT_FALSE(v.cmdopttext->isVisible());
        platform::save_screenshot(v, "yi_diar2_menu");
        v.Shape1_MouseMove();
        EXPECT_FALSE(v.cntMenuMain->isVisible());
        v.CmdHex2->click();
        v.Shape7_MouseMove();
        EXPECT_EQ(on_states(v), "10000000100");
        v.cmdRel->click();
        EXPECT_FALSE(v.cntMenuMain->isVisible());
        EXPECT_TRUE(v.Diamenurelate->isVisible());
        v.cmd_nuclear->click();
        v.Shape7_MouseMove();  // no menu in the nuclear views
        EXPECT_FALSE(v.cntMenuMain->isVisible());
    });
    // Set between the two viewers so that the next one opens inside a divination session. There
    // the contents button leads back to that session and the menu is reduced even in the cast
    // view.
    frame::oapp().divination().gl_indivsession = true;
    view(1, [&](yi_diar2& v) {
        EXPECT_EQ(t(v.Cmdcontents1->text()), "&Divination");
        EXPECT_EQ(v.Cmdcontents1->toolTip().toStdString(), "Return to your divination session");
        v.Shape7_MouseMove();
        EXPECT_EQ(on_states(v), "10000011001");
        v.Shape1_MouseMove();
        // A trip to the second hexagram and back must not bring back the full menu. The session's
        // limits have to be applied again along with those of the view.
        v.CmdHex2->click();
        v.CmdHex2->click();
        v.Shape7_MouseMove();
        EXPECT_EQ(on_states(v), "10000011001");
    });
}

// Follows one note through cancel, import, save and closing by key. The row is read back from disk
// after each way out of the edit, and only Save may have changed it.
TEST_F(Diary, NotesAreWrittenAtOnceAndOnlyBySave) {
    standard_diary();
    view(1, [&](yi_diar2& v) {
        v.lblQuestion->click();
        EXPECT_TRUE(frame::oapp().diary().diamenu->gl_noteson);
        EXPECT_EQ(t(v.Diamenuedit->EditHeader->text()), "Personal Oracle Notes");
        EXPECT_EQ(t(v.memo_header->text()), "Personal Notes & Reflections on this Oracle");
        EXPECT_FALSE(v.Edtpage->isVisible());
        EXPECT_EQ(v.edt_diamemo->value(), "First thoughts.");
        EXPECT_TRUE(v.edt_diamemo->isReadOnly());
        platform::save_screenshot(v, "yi_diar2_notes");

        v.cmdEdit->click();
        EXPECT_FALSE(v.cmd_menu2close->isEnabled());
        v.edt_diamemo->set_value("Changed");
        // Cancel has to do two things: put the stored text back in the box and release the close
        // button, which is locked while an edit is open.
        v.cmdCancel->click();
        EXPECT_EQ(v.edt_diamemo->value(), "First thoughts.");
        EXPECT_EQ(stored(1).text("notes"), "First thoughts.");
        EXPECT_TRUE(v.cmd_menu2close->isEnabled());

        v.cmdEdit->click();
        v.edt_diamemo->set_value("Kept");
        v.cmdImport->click();
        v.cmdSave->click();
        // Import adds an empty line and the current page after what is already in the box. The
        // fallback "?" makes a missing page fail the test; an empty fallback would let an import
        // that added nothing but the separators pass.
        const std::string expect = "Kept" + CR + CR + frame::oapp().diary().gcnotesimport.value_or("?");
        EXPECT_EQ(stored(1).text("notes"), expect);  // on disk when Save returns
        EXPECT_TRUE(v.edt_diamemo->isReadOnly());
        EXPECT_EQ(stored(1).text("ortexts"), frame::oapp().diary().gcnotesimport.value_or(""));

        v.cmdEdit->click();
        v.edt_diamemo->set_value("dropped");
        // F5 toggles the panel, also in the middle of an edit. The unsaved text is lost, the page
        // returns in the panel's place, and the next F5 must open the panel ready for a new edit.
        v.F5_KeyPress();  // closes the panel, text not saved
        EXPECT_FALSE(frame::oapp().diary().diamenu->gl_noteson);
        EXPECT_TRUE(v.Edtpage->isVisible());
        EXPECT_EQ(stored(1).text("notes"), expect);
        v.F5_KeyPress();
        EXPECT_TRUE(frame::oapp().diary().diamenu->gl_noteson);
        EXPECT_TRUE(v.cmdEdit->isEnabled());  // not left half-way in an edit
        EXPECT_FALSE(v.cmdSave->isEnabled());
        v.cmd_menu2close->click();
        EXPECT_FALSE(v.Diamenuedit->isVisible());
        EXPECT_FALSE(v.memo_header->isVisible());
    });
}

// The query panel shares its Edit and Save buttons with the notes panel. Save must write the field
// of the panel that is open, so the notes are checked to be still empty at the end.
TEST_F(Diary, QueryChangeShowsAtOnce) {
    standard_diary();
    view(2, [&](yi_diar2& v) {
        v.cmd_query->click();
        EXPECT_EQ(t(v.Diamenuedit->EditHeader->text()), "Change Oracle Query");
        // This box only carries the instruction. The question being edited is in txt_diaquery.
        EXPECT_EQ(v.edt_diaquery->value(),
                  "Enter below the amended text of the oracle query.  Include any key words being used in your "
                  "indexes if relevant");
        EXPECT_EQ(v.txt_diaquery->value(), "What of the new work?");
        v.cmdEdit->click();
        v.txt_diaquery->set_value("What of the new work in spring?");
        v.cmdSave->click();
        EXPECT_EQ(store::alltrim(stored(2).text("question")), "What of the new work in spring?");
        EXPECT_EQ(t(v.lblQuestion->text()), "What of the new work in spring?");
        EXPECT_EQ(stored(2).text("notes"), "");
    });
}

TEST_F(Diary, OptionsReadingAndLineStyleWithAndWithoutDefault) {
    standard_diary();
    view(1, [&](yi_diar2& v) {
        v.cmd_options->click();
        EXPECT_TRUE(v.Diamenuoption->isVisible());
        EXPECT_TRUE(frame::oapp().diary().diamenu->gl_optionson);
        // The tick has to be set before the reading is chosen, since the choice itself closes the
        // panel and decides whether the user's row is written. With it, dia_ed goes from 1 to 2,
        // and the page switches at once from the gs2tuan text to gstuan.
        v.chkReadDef->setChecked(true);
        v.cmdTrLit->click();
        EXPECT_FALSE(v.Diamenuoption->isVisible());
        EXPECT_EQ(t(v.lblReading->text()), "The Transliteration of the Ze Doza text");
        const auto g = gua_row("778888");
        EXPECT_EQ(stored(1).text("ortexts").rfind(store::alltrim(g.text("gstuan")) + CR + CR, 0), 0u);
        EXPECT_EQ(user_field("dia_ed"), 2);
        EXPECT_FALSE(frame::oapp().diary().diamenu->gl_optionson);

        v.cmd_options->click();
        // The tick does not carry over to the next opening. Otherwise the following choice would
        // overwrite the stored default unnoticed: here the reading in use becomes 4 while the row
        // keeps 2.
        EXPECT_FALSE(v.chkReadDef->isChecked());
        v.cmdPersed2->click();  // not stored
        EXPECT_EQ(frame::oapp().gn_dia_ed, 4);
        EXPECT_EQ(user_field("dia_ed"), 2);
        EXPECT_TRUE(v.cntPersed->isVisible());
        EXPECT_EQ(t(v.cntPersed->EditHeader->text()),
                  "You should read only those lines texts which are designated as \"moving\"");
        for (auto* b : v.Textviewer1->buttons()) EXPECT_FALSE(b->isEnabled());
        EXPECT_EQ(t(v.lblHenname->text()), store::alltrim(g.text("ed2hen")));
        // The advice follows the view as well as the reading: the cast hexagram has moving lines
        // to read, the second one has none.
        v.CmdHex2->click();
        EXPECT_EQ(t(v.cntPersed->EditHeader->text()), "No moving lines texts are to be considered ");

        v.CmdHex2->click();
        v.cmd_options->click();
        v.Xcmdstd3->click();
        EXPECT_EQ(v.Cntyao1->style(), 3);
        EXPECT_EQ(v.Cntyao1->member(1, 9)->picture_name(), "c:\\ze_doza\\bmps\\oldyang3.bmp");
        EXPECT_EQ(store::alltrim(store::Table::open(root / "data" / "yiuser.db")->read(user).text("dlstyle")), "1");
        v.cmd_options->click();
        v.chkLineDef->setChecked(true);
        v.Xcmdstd4->click();
        EXPECT_EQ(store::alltrim(store::Table::open(root / "data" / "yiuser.db")->read(user).text("dlstyle")), "4");
        // The other user's row is never touched.
        EXPECT_EQ(store::Table::open(root / "data" / "yiuser.db")->read(1).number("dia_ed"), 1);
    });
    // Inside a divination session the viewer starts again from the stored reading.
    frame::oapp().divination().gl_indivsession = true;
    // The first viewer left reading 4 in use without storing it. Opening within a session must
    // drop that and take 2 from the user's row.
    view(1, [&](yi_diar2& v) {
        EXPECT_EQ(frame::oapp().gn_dia_ed, 2);
        EXPECT_EQ(t(v.lblReading->text()), "The Transliteration of the Ze Doza text");
    });
}

TEST_F(Diary, BookmarkAndReferenceHandOffs) {
    standard_diary();
    // Replies are used up in the order the messages appear. The log at the end shows 123 answered
    // first and 45 second.
    answer({Press::Yes, Press::Yes});
    view(3, [&](yi_diar2& v) {
        // The script must be in place before the click, because the click opens the form and
        // returns only when it has closed. It is given again before the second click, once for
        // each opening.
        platform::ModalRunner::script("bkmkres", [](platform::Form& f) {
            EXPECT_EQ(frame::oapp().bookmark().gn_whichbkmk, 2);
            dynamic_cast<reader::bkmkres&>(f).cmdInsert->click();
        });
        v.cmdbkmk->click();
        EXPECT_EQ(user_field("diabkmk"), 3);
        EXPECT_FALSE(frame::oapp().bookmark().gl_bkmk_find.has_value());
        // Moves off oracle 3 first, so that finding the bookmark has to change the record and the
        // question shown.
        v.Navigate->cmdFirst->click();
        platform::ModalRunner::script("bkmkres",
                                      [](platform::Form& f) { dynamic_cast<reader::bkmkres&>(f).cmdFind->click(); });
        v.cmdbkmk->click();
        EXPECT_EQ(v.session().area("diary").recno(), 3);
        EXPECT_EQ(t(v.lblQuestion->text()), "How to begin?");

        v.CmdHex2->click();
        v.CmdHex2->click();
        v.Shape7_MouseMove();  // the menu sets its buttons again
        v.Cmdreference1->click();
        EXPECT_TRUE(v.cntMenuMain->isVisible());  // the reference leaves it shown
    });
    EXPECT_EQ(messages(), std::vector<int>({123, 45}));
    auto notebook = store::Table::open(platform::Paths::table("diary\\JOHN2.dbf"));
    ASSERT_EQ(notebook->reccount(), 1);
    // Oracle 3 was cast as six nines, so its entry names hexagram 777777. The reference describes
    // the cast hexagram even after the detour through the second one.
    const auto g = gua_row("777777");
    EXPECT_EQ(notebook->read(1).text("entry"),
              "# Reading my Oracles Diary.  Looking at oracle number 3, Monday 21 December 2026, 'How to begin?'.  "
              "The oracle received was " +
                  store::alltrim(g.text("hchname")) + ", " + store::alltrim(g.text("henname")));
}

// The first answer is No and must leave the viewer open, the second is Yes and releases it. The
// filter is lifted on the way out while the host's diary area stays on row 4, the oracle last
// shown.
TEST_F(Diary, ClosingAsksAndClearsTheFilter) {
    standard_diary();
    answer({Press::No, Press::Yes});
    const auto filter = [](const store::Row& r) { return r.recno >= 3; };
    view(
        3,
        [&](yi_diar2& v) {
            v.Navigate->cmdNext->click();
            v.Cmdcontents1->click();
            EXPECT_FALSE(v.released());
            v.Cmdcontents1->click();
            EXPECT_TRUE(v.released());
        },
        filter);
    EXPECT_EQ(messages(), std::vector<int>({63, 63}));
    EXPECT_EQ(after_close_recno, 4);
    EXPECT_FALSE(after_close_filtered);

    // The log keeps growing across viewers. Without clearing it the two 63s would still stand
    // before the 62 that is asked when closing within a session.
    frame::message_script().log.clear();
    frame::oapp().divination().gl_indivsession = true;
    answer({Press::Yes});
    view(1, [&](yi_diar2& v) { v.Cmdcontents1->click(); });
    EXPECT_EQ(messages(), std::vector<int>({62}));
}

// Nineteen oracles are one short of what the index and line selections require, so each refuses
// with message 143. The one added later makes twenty and lets the line selection open.
TEST_F(Diary, SelectionsNeedTwentyOraclesAndTheirForms) {
    add_plain(19);
    view(1, [&](yi_diar2& v) {
        v.cmd_index->click();
        v.diasetline->click();
        v.cmd_sess->click();  // no sessions form in this build: nothing happens
        EXPECT_FALSE(frame::oapp().diary().diamenu->gl_sessionon);
        EXPECT_FALSE(v.session().area("diary").has_filter());
    });
    EXPECT_EQ(messages(), std::vector<int>({143, 143}));

    frame::message_script().log.clear();
    add_plain(1);
    bool opened = false;
    const zdtest::FormStandIn stand_in("dialines");
    // Plays the part of the selection form: it marks rows 5 and 7, supplies the header and sets
    // gl_opendiary to report a choice. The viewer must then filter on the marks and show the first
    // match, row 5, although it was opened on row 2.
    platform::ModalRunner::script("dialines", [&](platform::Form&) {
        opened = true;
        EXPECT_TRUE(frame::oapp().diary().gl_idxindiary);
        auto d = store::Table::open(platform::Paths::table("diary\\JOHN1.dbf"));
        d->replace(5, {{"linefilt", true}});
        d->replace(7, {{"linefilt", true}});
        frame::oapp().diary().gl_opendiary = true;
        frame::oapp().divination().gc_idxheader = "oracles with one moving line";
    });
    view(2, [&](yi_diar2& v) {
        v.diasetline->click();
        EXPECT_TRUE(opened);
        EXPECT_TRUE(frame::oapp().diary().gllineset);
        EXPECT_EQ(t(v.lblIdxHeader->text()), "oracles with one moving line");
        EXPECT_EQ(v.session().area("diary").recno(), 5);
        v.Shape7_MouseMove();
        EXPECT_EQ(on_states(v), "10001111111");
        // Right-clicking asks before it drops the selection. No leaves everything as it was; Yes
        // removes filter and header but stays on row 5 instead of jumping to the top.
        answer({Press::No, Press::Yes});
        v.diasetline->rightclick();
        EXPECT_TRUE(frame::oapp().diary().gllineset);
        v.diasetline->rightclick();
        EXPECT_FALSE(frame::oapp().diary().gllineset);
        EXPECT_EQ(t(v.lblIdxHeader->text()), "All oracles");
        EXPECT_FALSE(v.session().area("diary").has_filter());
        EXPECT_EQ(v.session().area("diary").recno(), 5);
        // The menu has been up since before the right click and no mouse handler runs in between,
        // so clearing the selection must itself enable the buttons again.
        EXPECT_EQ(on_states(v), "11111111111");
    });
    EXPECT_EQ(messages(), std::vector<int>({148, 148}));
}

TEST_F(Diary, SessionSelectionChosenAndLeft) {
    standard_diary();
    const zdtest::FormStandIn stand_in("divsess");
    store::Date seen;
    // Two scripts are queued for the same form, one for each click on the session button. The form
    // works on the viewer's own diary area, already filtered to 20 December 2026, which rows 1 and
    // 2 share. Its go_top is why the viewer ends on row 1 after starting from row 2, and
    // ll_sessionselect reports that a choice was made.
    platform::ModalRunner::script("divsess", [&](platform::Form& f) {
        seen = frame::oapp().diary().dia->ld_sessiondate;
        EXPECT_TRUE(frame::oapp().diary().diamenu->gl_sessionon);
        EXPECT_TRUE(frame::oapp().diary().gl_sessindiary);
        auto& d = f.session().area("diary");
        EXPECT_EQ(d.count(), 2);  // filtered to the oracle's date
        d.go_top();
        frame::oapp().diary().dia->ll_sessionselect = true;
        frame::oapp().divination().gc_idxheader = "Session on Sunday 20 December 2026";
    });
    // The second visit lifts the filter and reports no choice. The viewer has to leave the session
    // selection, restore the general header and stay on row 1.
    platform::ModalRunner::script("divsess", [&](platform::Form& f) {
        f.session().area("diary").clear_filter();  // left by its Diary button
    });
    view(2, [&](yi_diar2& v) {
        v.cmd_sess->click();
        EXPECT_EQ(seen, (store::Date{2026, 12, 20}));
        EXPECT_TRUE(frame::oapp().diary().diamenu->gl_sessionon);
        EXPECT_EQ(t(v.lblIdxHeader->text()), "Session on Sunday 20 December 2026");
        EXPECT_EQ(t(v.lblQuestion->text()), "Shall I move to the coast?");
        // Opening and closing the notes resets panel flags, and the session selection must survive
        // that. The menu string is checked afterwards for this reason.
        v.cmd_memo->click();
        v.cmd_menu2close->click();
        v.Shape7_MouseMove();
        EXPECT_EQ(on_states(v), "11001111101");  // still the session
        v.Shape1_MouseMove();
        v.cmd_sess->click();
        EXPECT_FALSE(frame::oapp().diary().diamenu->gl_sessionon);
        EXPECT_EQ(t(v.lblIdxHeader->text()), "All oracles");
        EXPECT_EQ(v.session().area("diary").recno(), 1);
        EXPECT_FALSE(v.session().area("diary").has_filter());
    });
}

// A filter that refuses every row leaves the host with no current oracle. Moving, editing and
// saving must then do nothing. As showing an oracle writes its page text, four empty ortexts
// fields prove that no row was shown or given a page by mistake.
TEST_F(Diary, AnEmptySelectionShowsNothingAndWritesNothing) {
    standard_diary();
    view(
        0,
        [&](yi_diar2& v) {
            EXPECT_EQ(t(v.lblQuestion->text()), "");
            EXPECT_EQ(shown_values(*v.Cntyao1), "000000");
            v.Navigate->cmdNext->click();
            v.cmd_memo->click();
            v.cmdEdit->click();
            v.cmdSave->click();
        },
        [](const store::Row&) { return false; });
    for (long long r = 1; r <= 4; ++r) EXPECT_EQ(stored(r).text("ortexts"), "");
}

TEST_F(Diary, IndexViewAppliesTheChosenIndexAndRightClickClearsIt) {
    standard_diary();
    // Brings the diary to the twenty oracles the index needs. The next one repeats the hexagram of
    // row 4, so the index finds two matches: rows 4 and 21.
    add_plain(16);
    add({{2026, 12, 24}, "Again the garden", "777787", ""});
    const zdtest::FormStandIn stand_in("dia_idx");
    platform::ModalRunner::script("dia_idx", [](platform::Form& f) {
        // The index is added through the form's session, which shares its `dindex` area with the
        // viewer. The viewer takes the header from the title and selects the rows whose cast
        // hexagram is 777787, going to the first of them.
        auto& idx = f.session().area("dindex");
        idx.append({{"title", std::string("Cast hexagram : Xiao Chu, Taming")},
                    {"type", std::string("HEX")},
                    {"subject", std::string("Xiao Chu")},
                    {"kua", std::string("777787")}});
        frame::oapp().diary().gl_opendiary = true;
    });
    platform::ModalRunner::script("dia_idx", [](platform::Form& f) {
        f.session().area("diary").clear_filter();  // left by Contents
    });
    answer({Press::Yes});
    view(2, [&](yi_diar2& v) {
        auto& d = v.session().area("diary");
        v.cmd_index->click();
        EXPECT_TRUE(frame::oapp().divination().gl_diaryidx.value_or(false));
        EXPECT_EQ(t(v.lblIdxHeader->text()), "oracles Cast hexagram : Xiao Chu, Taming");
        EXPECT_EQ(d.recno(), 4);
        EXPECT_EQ(d.count(), 2);
        EXPECT_EQ(t(v.lblQuestion->text()), "The garden");
        v.Shape7_MouseMove();
        EXPECT_EQ(on_states(v), "10011111101");
        v.cmd_index->rightclick();
        EXPECT_FALSE(frame::oapp().divination().gl_diaryidx.value_or(true));
        EXPECT_EQ(t(v.lblIdxHeader->text()), "All oracles");
        EXPECT_EQ(d.recno(), 4);
        EXPECT_EQ(on_states(v), "11111111111");
        // This opening uses the second script, which leaves gl_opendiary alone. The viewer must
        // not reapply the index chosen earlier.
        v.cmd_index->click();  // leaving the form without a choice: the oracle in view stays
        EXPECT_EQ(d.recno(), 4);
        EXPECT_FALSE(d.has_filter());
    });
    EXPECT_EQ(messages(), std::vector<int>({146}));
}
