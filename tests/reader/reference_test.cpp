// Notebook references: the line of every host, its writing on the page of the day, and the
// Reference button on a host form (confirmation, the strip hidden, right-click to the notebook).
#include <QLabel>
#include <QTest>

#include "frame/cmdreference.h"
#include "frame/handoff_diary.h"
#include "frame/handoff_essays.h"
#include "frame/handoff_reader.h"
#include "frame/reference.h"
#include "guaop00_fixture.h"
#include "reader/gua_form.h"

using namespace contentstest;
using frame::Press;
using platform::Form;
using platform::ModalRunner;

namespace {

// Makes a row in memory, with no table behind it, for the functions that build a line from a row
// alone.
store::Row row(const store::Values& v) {
    store::Row r;
    r.recno = 1;
    for (const auto& [k, val] : v) r.values[k] = val;
    return r;
}

// Opens the table afresh and copies out its rows in table order, so a test sees what was stored in
// the notebook file.
std::vector<store::Row> pages(const fs::path& file) {
    auto t = store::Table::open(file);
    std::vector<store::Row> out;
    t->for_each([&](const store::Row& r) { out.push_back(r); });
    return out;
}

}  // namespace

TEST(ReferenceLines, EveryCallerExactly) {
    // The blanks around the values are deliberate: they show in the expected lines which ends each
    // caller trims.
    const auto gua = row({{"hchname", std::string("Fu          ")},
                          {"henname", std::string("Return       ")},
                          {"hexno", std::string("24")}});
    const auto misc = row({{"title1", std::string("  The Ze Doza Introduction  ")}});
    const auto yidic = row({{"pmgs", std::string("  to change   ")}, {"pinyin", std::string("yi    ")}});
    const auto tri = row({{"tchname1", std::string("Qian   ")}, {"tattrib1", std::string(" Heaven, strong  ")}});
    // Trimming differs by caller. The article title loses the blanks at both ends, but "  to
    // change   " loses only those behind it, so three blanks follow "entry:". In the essay line
    // the blank middle title still counts: separator, blank, separator make the three blanks
    // before "Chapter Two".
    const std::pair<std::string, std::string> cases[] = {
        {frame::gua_reference(" The Translation ", "The 64 Hexagrams in the King Wen Sequence ", gua),
         "# The Ze Doza, The Translation,  The 64 Hexagrams in the King Wen Sequence.   Looking at Hexagram : Fu, "
         "Return, number 24 in the King Wen sequence."},
        {frame::basic_reference(misc), "# Looking at the Article: The Ze Doza Introduction"},
        {frame::diary_reference(7, "Tuesday 5 March 2024", "  Shall I go?  ", "Fu", "Return"),
         "# Reading my Oracles Diary.  Looking at oracle number 7, Tuesday 5 March 2024, 'Shall I go?'.  The oracle "
         "received was Fu, Return"},
        {frame::lexicon_reference(yidic), "# Looking at Lexicon entry:   to change : yi"},
        {frame::essay_reference("Section One", " ", "Chapter Two"),
         "# Reading the Volume of Essays: Section One   Chapter Two"},
        {frame::triess_reference(tri), "# Looking at the Trigram essays and attributes: Qian :  Heaven, strong"},
        {frame::tridiag_reference(tri), "# Looking at the Trigram diagrams and arrangements:  Qian :  Heaven, strong"},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

TEST(ReferenceLines, CallersConfirmationsAndTooltips) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"GUA", 46, "Insert a reference to this gua into your study diary"},
        {"BASIC", 42, "Insert a reference to this text in your Notebook"},
        {"DIARY", 45, "Place a reference to this oracle in your Study Diary"},
        {"LEXICON", 40, "Insert a reference to this entry in your notebook"},
        {"ESSAY", 41, "Insert a Reference to this Essay in your NoteBook"},
        {"TRIESS", 43, "Insert a Reference to this trigram in your NoteBook"},
        {"TRIDIAG", 44, "Insert a Reference to this diagram in your NoteBook"},
    };
    // The code is turned into a caller first, and the caller then gives both the number of the
    // confirmation and the tooltip. EXPECT_STREQ compares the characters of C strings, where
    // EXPECT_EQ would compare pointers.
    for (const auto& [code, id, tip] : cases) {
        const auto c = frame::ref_caller(code);
        EXPECT_EQ(frame::reference_confirmation(c), id) << code;
        EXPECT_STREQ(frame::reference_tooltip(c), tip);
    }
    // One code is longer than a known one and one is shorter; both must come out as Unknown and
    // not as the nearest match.
    EXPECT_EQ(frame::ref_caller("GUAX"), frame::RefCaller::Unknown);
    EXPECT_EQ(frame::ref_caller("TRI"), frame::RefCaller::Unknown);  // compared whole
}

TEST_F(Contents, ReferenceOnADayWithAndWithoutAPage) {
    const fs::path file = root / "diary" / "JOHN2.db";
    // The day is passed in, so the test does not depend on the clock.
    const store::Date today{2024, 5, 6}, before{2024, 5, 5};
    frame::reference_in_notebook(file, "# first", today);  // empty notebook
    ASSERT_EQ(pages(file).size(), 1u);
    EXPECT_EQ(pages(file)[0].date("date"), today);
    EXPECT_EQ(pages(file)[0].text("entry"), "# first");

    // The last page already has this date, so the line joins it after a carriage return and no
    // page is added.
    frame::reference_in_notebook(file, "# second", today);
    ASSERT_EQ(pages(file).size(), 1u);
    EXPECT_EQ(pages(file)[0].text("entry"), "# first\r# second");

    // The last page has another date, so a new page is begun.
    frame::reference_in_notebook(file, "# next day", store::Date{2024, 5, 7});
    ASSERT_EQ(pages(file).size(), 2u);
    EXPECT_EQ(pages(file)[1].text("entry"), "# next day");

    // Only the last page counts; its text is trimmed before the line; an empty page today.
    notebook->append({{"date", before}, {"entry", std::string("old")}});
    // The pages are now dated 6, 7, 5 and 6 May. The line for 6 May goes to the fourth, because it
    // is the last, and not to the first, which has the same date.
    notebook->append({{"date", today}, {"entry", std::string("  my own note  ")}});
    frame::reference_in_notebook(file, "# third", today);
    auto all = pages(file);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[3].text("entry"), "my own note\r# third");
    notebook->append({{"date", today}, {"entry", std::string("")}});
    // The separator is written even when the page is empty, so the entry starts with a carriage
    // return.
    frame::reference_in_notebook(file, "# fourth", today);
    all = pages(file);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[4].text("entry"), "\r# fourth");
    EXPECT_EQ(all[0].text("entry"), "# first\r# second");  // earlier pages untouched
}

TEST_F(Contents, ReferenceToAMissingNotebookChangesNothingAndSaysSo) {
    // A notebook file that does not exist raises a StoreError.
    EXPECT_THROW(frame::reference_in_notebook(root / "diary" / "NOBODY2.db", "# x"), store::StoreError);
}

TEST_F(Contents, ReferenceButtonOnTheReaderWritesTodaysLine) {
    // A bare form stands in for the reader. The labels carry the object names lbl_pagetitle and
    // lbl_gua_footer, and their texts turn up in the line that is written. The host is the parent
    // of labels and button, so Qt deletes them along with it.
    Form host("gua", platform::SessionKind::Own);
    auto* title = new QLabel("The Translation", &host);
    title->setObjectName("lbl_pagetitle");
    auto* footer = new QLabel("The 64 Hexagrams in the King Wen Sequence", &host);
    footer->setObjectName("lbl_gua_footer");
    auto* button = new frame::cmdreference(&host);
    button->set_gcrefcaller("GUA");
    int strip_hidden = 0;
    button->gua_view_deactivate = [&] { ++strip_hidden; };
    EXPECT_EQ(button->toolTip(), "Insert a reference to this gua into your study diary");
    EXPECT_EQ(button->text(), "&Reference");

    // Used in this order: No for the first click, Yes for the second.
    answer({Press::No, Press::Yes});
    ModalRunner::script("gua", [&](Form& f) {
        store::WorkArea& gua = f.session().use(platform::Paths::table("gua"), "gua");
        f.session().use(notebook, "other");
        // Another table is selected on purpose: the button has to find the hexagram under its
        // alias "gua" and leave the selection as it was, which is checked after the second click.
        f.session().select("other");
        gua.go(24);
        button->click();  // No: nothing written
        EXPECT_TRUE(pages(root / "diary" / "JOHN2.db").empty());
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(f.session().selected_alias(), "other");
    });
    ModalRunner::run(host);
    const auto gua = store::Table::open(root / "data" / "gua.db");
    const auto r = gua->read(24);
    // The names come from the stored record 24, so the expected line follows the data and not a
    // copy of it written here.
    const std::string want =
        "# The Ze Doza, The Translation,  The 64 Hexagrams in the King Wen Sequence.   Looking at "
        "Hexagram : " +
        store::alltrim(r.text("hchname")) + ", " + store::alltrim(r.text("henname")) +
        ", number 24 in the King Wen sequence.";
    const auto all = pages(root / "diary" / "JOHN2.db");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].text("entry"), want);
    EXPECT_EQ(all[0].date("date"), store::Date::today());
    EXPECT_EQ(frame::oapp().lc_referencetext, want);
    // Two clicks but one call: the strip is not hidden for both of them.
    EXPECT_EQ(strip_hidden, 1);
    // The question is put at each click, whatever was answered before.
    EXPECT_EQ(messages(), std::vector<int>({46, 46}));
}

// Puts six kinds of caller on one form, each with its source in place: an open table under the
// expected alias, labels on the form, or fields of the application object.
TEST_F(Contents, ReferenceButtonsOfTheOtherHostsFromFixtureRows) {
    Form host("host", platform::SessionKind::Own);
    // The diary line ends with the hexagram's two names, and these labels are where the form holds
    // "Fu" and "Return".
    auto* hch = new QLabel("Fu", &host);
    hch->setObjectName("lblHchname");
    auto* hen = new QLabel("Return", &host);
    hen->setObjectName("lblHenname");
    std::map<std::string, frame::cmdreference*> buttons;
    for (const char* c : {"BASIC", "DIARY", "LEXICON", "ESSAY", "TRIESS", "TRIDIAG"}) {
        buttons[c] = new frame::cmdreference(&host);
        buttons[c]->set_gcrefcaller(c);
    }
    // Cursors with just the fields that the lines quote take the place of the full tables.
    auto misc = store::Table::create_cursor({{FieldDef::chr("title1", 40)}, {}});
    misc->append({{"title1", std::string("The Introduction")}});
    auto yidic = store::Table::create_cursor({{FieldDef::chr("pmgs", 20), FieldDef::chr("pinyin", 20)}, {}});
    yidic->append({{"pmgs", std::string("change")}, {"pinyin", std::string("yi")}});
    auto tri = store::Table::create_cursor({{FieldDef::chr("tchname1", 20), FieldDef::chr("tattrib1", 30)}, {}});
    tri->append({{"tchname1", std::string("Kan")}, {"tattrib1", std::string("Water")}});
    diary->append({{"date", store::Date{2024, 1, 1}}, {"oracleid", 1}});
    diary->append({{"date", store::Date{2024, 1, 2}}, {"oracleid", 2}});
    auto& a = frame::oapp();
    // Comes before the diary fields are filled, since they are reached through the pointer dia.
    a.dia_mems_init();
    a.diary().dia->lc_thisentry_date = "Tuesday 2 January 2024";
    a.diary().dia->lc_thisentry_query = "Which way?";
    a.essays().lc_title1 = "Section One";
    // The titles are a single blank, not empty. Each adds its blank and a separator, which makes
    // the four blanks at the end of the essay line.
    a.essays().lc_title2 = " ";
    a.essays().lc_title3 = " ";

    answer({Press::Yes, Press::Yes, Press::Yes, Press::Yes, Press::Yes, Press::Yes});
    ModalRunner::script("host", [&](Form& f) {
        f.session().use(misc, "misc");
        f.session().use(yidic, "yidic");
        f.session().use(tri, "tri");
        // Moves to the second oracle, so the line must say number 2 and not the first row's 1.
        f.session().use(diary, "diary").go(2);
        // The order of the clicks, with ESSAY last, fixes the order of the lines and of the
        // message numbers expected below; the order in which the buttons were made has no effect.
        for (const char* c : {"BASIC", "DIARY", "LEXICON", "TRIESS", "TRIDIAG", "ESSAY"}) buttons[c]->click();
    });
    ModalRunner::run(host);
    const auto all = pages(root / "diary" / "JOHN2.db");
    // All six references fall on one day, so they share a page and are separated by carriage
    // returns.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].text("entry"),
              "# Looking at the Article: The Introduction\r"
              "# Reading my Oracles Diary.  Looking at oracle number 2, Tuesday 2 January 2024, 'Which way?'.  The "
              "oracle received was Fu, Return\r"
              "# Looking at Lexicon entry: change : yi\r"
              "# Looking at the Trigram essays and attributes: Kan : Water\r"
              "# Looking at the Trigram diagrams and arrangements:  Kan : Water\r"
              "# Reading the Volume of Essays: Section One    ");
    EXPECT_EQ(messages(), std::vector<int>({42, 45, 40, 43, 44, 41}));
}

TEST_F(Contents, RightClickOpensTheNotebookAndWritesNothing) {
    // Has the opening of yi_dnote recorded, so that opened() can tell how the notebook was called.
    record("yi_dnote");
    Form host("host", platform::SessionKind::Own);
    auto* button = new frame::cmdreference(&host);
    button->set_gcrefcaller("GUA");
    ModalRunner::script("host", [&](Form&) { QTest::mouseClick(button, Qt::RightButton); });
    ModalRunner::run(host);
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0].gcnotebookcaller, "VOLUME");
    // No answer was queued and no message may appear: the right click goes to the notebook without
    // the confirmation that a left click brings.
    EXPECT_TRUE(messages().empty());
    // The notebook may write its welcome page into an empty notebook, but no reference line.
    for (const auto& p : pages(root / "diary" / "JOHN2.db")) EXPECT_EQ(p.text("entry").find("# "), std::string::npos);
}

// The same button inside the reader itself, opened by name, so title and footer come from the live
// form and not from labels made by the test.
TEST_F(Contents, ReferenceButtonOnTheRealReaderReadsItsTitleAndFooter) {
    auto& a = frame::oapp();
    a.reader().gc_guanum = "24";
    a.reader().gc_gua_footer = "The 64 Hexagrams in the King Wen Sequence";
    a.reader().gl_guagroup = false;
    // Starts as true, so the final check can pass only if the script ran and found the strip
    // hidden.
    bool strip_showing_after = true;
    answer({Press::Yes});
    ModalRunner::script("gua", [&](Form& f) {
        // A cast to a reference throws std::bad_cast if the form is of another type, instead of
        // going on with a wrong object.
        auto& g = dynamic_cast<reader::gua&>(f);
        frame::cmdreference* button = g.Gua_menu->Cmdreference1;  // the command strip's own
        EXPECT_EQ(button->gcrefcaller, "GUA");
        // Brings the strip up first, so that the click has something to hide.
        g.gua_view_activate();
        button->click();
        strip_showing_after = g.gl_view_trigger;
    });
    ASSERT_TRUE(ModalRunner::open("gua"));
    const auto all = pages(root / "diary" / "JOHN2.db");
    ASSERT_EQ(all.size(), 1u);
    const std::string line = all[0].text("entry");
    // Compares only the start of the line, up to the hexagram's names, which depend on the data;
    // the number behind them is checked separately.
    EXPECT_EQ(line.rfind("# The Ze Doza, The Translation,  The 64 Hexagrams in the King Wen Sequence.   Looking at "
                         "Hexagram : ",
                         0),
              0u)
        << line;
    EXPECT_NE(line.find(", number 24 in the King Wen sequence."), std::string::npos) << line;
    EXPECT_FALSE(strip_showing_after);
}
