// The reader's Chinese readings: the character strip filled from a segment's list, the
// lexicon panel of the Lexical Chinese reading with Def and Conc, and the Lexicon command.
#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>
#include <memory>

#include "frame/app.h"
#include "frame/handoff_reader.h"
#include "frame/messages.h"
#include "frame/upgrades.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "platform/screenshot.h"
#include "reader/charstrip.h"
#include "reader/gua_form.h"
#include "support.h"

namespace fs = std::filesystem;
using namespace reader;
using namespace gua;
using frame::oapp;

TEST(CharacterStrip, SlotsFromAList) {
    std::string forty_five;
    // Gives the numbers 101 to 145, five more than the strip has slots.
    for (int i = 1; i <= 45; ++i) forty_five += std::to_string(100 + i) + "\r";
    struct Case {
        std::string list;
        std::vector<long long> first;  // the first slots; every later slot empty
    };
    // A skipped line takes no slot, while a line without digits takes one and leaves it 0:
    // "12x\rabc\r9" gives 12, 0, 9. In the second list 0001 and 0004 are skipped but 0010 counts
    // as 10. An empty or blank line stops the reading, so the 789 and the 6 behind one are never
    // reached.
    const Case cases[] = {
        {"0003\r125\r456\r\r789", {125, 456}},  // a skipped line, then an empty line ends the list
        {"0001\r0004\r0010\r7", {10, 7}},
        {"5\r   \r6", {5}},           // blanks only count as empty
        {"12x\rabc\r9", {12, 0, 9}},  // leading digits; none gives an empty slot that counts
        {" 33\n\r44", {33, 44}},      // blanks and a stray line feed around the number
        {"", {}},
        {forty_five, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.substr(0, 30));
        const auto filled = strip_entries(c.list);
        // Checked apart from the others, as its expected list is left empty: slot 1 holds 101,
        // slot 40 holds 140, and 141 to 145 find no place.
        if (c.list == forty_five) {
            EXPECT_EQ(filled[0], 101);
            EXPECT_EQ(filled[39], 140);  // the first forty
            continue;
        }
        // Runs over all the slots and not just the expected ones, so a stray number after the end
        // of the list fails too.
        for (size_t i = 0; i < filled.size(); ++i)
            EXPECT_EQ(filled[i], i < c.first.size() ? c.first[i] : 0) << "slot " << i + 1;
    }
}

namespace {

std::unique_ptr<zdtest::TempInstallation> g_installation;
fs::path g_root;
std::string g_list24;  // the Judgement list of hexagram 24 as supplied

class ReaderStrip : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the user row and the changed hexagram 23 are there for
    // every test. Hexagram 24 is only read, and g_list24 is what the tests compare the strip with.
    static void SetUpTestSuite() {
        g_installation = std::make_unique<zdtest::TempInstallation>();
        g_root = g_installation->root();
        platform::Paths::set_root(g_root);
        frame::alter_gua();
        frame::alter_yiuser();
        store::Table::open(g_root / "data" / "yiuser.db")
            ->append({{"pass1", "ANNE"}, {"deflex", "yidic"}, {"deflexnm", "Korvale Lexicon"}});
        auto gua = store::Table::open(g_root / "data" / "gua.db");
        g_list24 = gua->read(24).text("tuan");
        // Hexagram 23's Image: a skipped line, two characters, a number no entry has, then the end.
        gua->replace(23, {{"hsuan", std::string("0003\r1\r2\r99999\r\r3")}});
    }
    static void TearDownTestSuite() { g_installation.reset(); }
    // The application object outlives each test, and the tests change its reading, hexagram and
    // lexicon switch, so these are set again every time. A test that wants other values sets them
    // after this and before run(), since the form takes them up when it opens.
    void SetUp() override {
        zdtest::use_root(g_root);
        auto& app = oapp();
        app.gc_guaseq = 1;
        // Reading 5 is the Chinese English one and 6 the Lexical Chinese one, as the page titles
        // checked below show.
        app.gn_gua_ed = 5;
        app.gn_usernumber = 1;
        app.gc_username = "ANNE";
        app.gcdatefmt = "DMY";
        app.reader().gc_guanum = "24";
        app.reader().gl_guagroup = false;
        app.gllexicon = true;
        app.reader().gc_gua_footer = "The 64 Hexagrams in the King Wen Sequence";
    }
    // Queues body as the script of the next "gua" form and then opens that form. Without the ran
    // flag, a script that was never called would let all the checks inside body pass unnoticed.
    // The ASSERT here leaves only run(), not the test that called it.
    void run(const std::function<void(reader::gua&)>& body) {
        bool ran = false;
        platform::ModalRunner::script("gua", [&](platform::Form& f) {
            ran = true;
            body(static_cast<reader::gua&>(f));
        });
        ASSERT_TRUE(platform::ModalRunner::open("gua"));
        EXPECT_TRUE(ran);
    }
    // A number in a character list is the record number of its entry in yidic.lex.
    static store::Row entry(long long num) { return store::Table::open(g_root / "data" / "yidic.lex")->read(num); }
    static std::string picture(long long num) { return store::alltrim(entry(num).text("idbmp")); }
};

}  // namespace

TEST_F(ReaderStrip, ChineseEnglishShowsTheSegmentsCharactersAndNoneReacts) {
    const auto filled = strip_entries(g_list24);
    run([&](reader::gua& g) {
        EXPECT_EQ(g.lbl_pagetitle->text(), "The Chinese English Reading");
        EXPECT_EQ(g.gc_whichtext, 3);
        EXPECT_EQ(g.guach0, "bmps\\yid1081.gif");
        EXPECT_EQ(g.gn_lexentry, filled);
        // Makes sure the list gave a character, so the loop compares at least one real picture and
        // not just the blank one, guach0.
        ASSERT_NE(filled[0], 0);
        for (size_t i = 0; i < 40; ++i) {
            EXPECT_TRUE(g.pct_guach[i]->isVisible());
            EXPECT_FALSE(g.pct_guach[i]->isEnabled());
            EXPECT_EQ(g.pct_guach[i]->picture_name(), filled[i] ? picture(filled[i]) : g.guach0) << i;
        }
        EXPECT_FALSE(g.pct_lexideoentry->isVisible());
        EXPECT_FALSE(g.Lexdefconc->isVisible());
        EXPECT_NE(g.gc_texts.find("The Transliteration of the Text"), std::string::npos);
        EXPECT_EQ(oapp().edtwidth, 60);
        g.Shape2_MouseMove();
        EXPECT_FALSE(g.Gua_menu->cmd_print->isEnabled());
        EXPECT_FALSE(g.Gua_menu->cmd_lexicon->isEnabled());
        g.Shape1_MouseMove();
        platform::save_screenshot(g, "reader_reading5");
        const std::string before = g.gc_texts;
        // Calls the handler directly, since a disabled picture would not pass on a mouse click.
        // Its argument counts from 1, so 1 means pct_guach[0].
        g.pct_guach_Click(1);
        EXPECT_EQ(g.gc_texts, before);
        // A segment button refills the strip from its own list.
        g.Textviewer1->cmdLine1->click();
        EXPECT_EQ(g.gn_lexentry, strip_entries(g.current().text("ml1")));
        EXPECT_EQ(g.lbl_texttitle->text(), "The First Line");
        // Other readings hide the strip.
        g.Guamenureading->cmd_readtrans->click();
        EXPECT_FALSE(g.pct_guach[0]->isVisible());
    });
}

TEST_F(ReaderStrip, LexicalChinesePanelShowsTheFirstCharacterAndAClickShowsAnother) {
    oapp().gn_gua_ed = 6;
    const auto filled = strip_entries(g_list24);
    run([&](reader::gua& g) {
        EXPECT_EQ(g.lbl_pagetitle->text(), "The Lexical Chinese Reading");
        EXPECT_EQ(g.lbl_texttitle->text(), "The Judgement");
        EXPECT_EQ(g.gn_whichcharacter, 1);
        const store::Row first = entry(filled[0]);
        EXPECT_EQ(g.lbl_lexpmgs->text().toStdString(),
                  "English Transliteration: " + store::alltrim(first.text("pmgs")));
        EXPECT_EQ(g.lbl_lexpinyin->text().toStdString(), "Pinyin: " + store::alltrim(first.text("pinyin")));
        EXPECT_EQ(g.lbl_lexwgiles->text().toStdString(), "Wade Giles: " + store::alltrim(first.text("wgiles")));
        EXPECT_EQ(g.pct_lexideoentry->picture_name(), picture(filled[0]));
        // The meaning is shown exactly as stored, while the labels above show their fields
        // trimmed.
        EXPECT_EQ(g.gc_texts, first.text("mean"));
        EXPECT_EQ(g.lbl_lextitle->text(), "Definitions, associated meanings and notes");
        EXPECT_TRUE(g.Lexdefconc->isVisible());
        EXPECT_EQ(oapp().edtheight, 13);
        // In this reading a slot reacts just when it holds a number; in the Chinese English
        // reading none does.
        for (size_t i = 0; i < 40; ++i) EXPECT_EQ(g.pct_guach[i]->isEnabled(), filled[i] != 0) << i;
        platform::save_screenshot(g, "reader_reading6");

        // A click on slot 2 shows its entry from page 1; the titles stay.
        QTest::mouseClick(g.pct_guach[1], Qt::LeftButton);
        EXPECT_EQ(g.gn_whichcharacter, 2);
        EXPECT_EQ(g.gc_texts, entry(filled[1]).text("mean"));
        EXPECT_EQ(oapp().edtpagecnt, 1);
        EXPECT_EQ(g.lbl_texttitle->text(), "The Judgement");
        QTest::mouseClick(g.pct_guach[39], Qt::LeftButton);  // an empty slot is disabled
        EXPECT_EQ(g.gn_whichcharacter, 2);

        // Conc holds for later clicks and moves, until Def.
        g.Lexdefconc->cmdConc->click();
        EXPECT_EQ(g.gclexdefcon, "CON");
        EXPECT_EQ(g.lbl_lextitle->text(), "Concordance, instances of the word in the text");
        EXPECT_EQ(g.gc_texts, entry(filled[1]).text("concord"));
        // Back to slot 1 by way of the handler: the text must be the concordance of filled[0], not
        // its meaning, because the choice of Conc outlasts the change of character.
        g.pct_guach_Click(1);
        EXPECT_EQ(g.gc_texts, entry(filled[0]).text("concord"));
        g.Navigate->cmdNext->click();  // 25
        // The list is read after the move, so it belongs to the new hexagram. Moving on returns to
        // character 1 but keeps the concordance.
        const auto next = strip_entries(g.current().text("tuan"));
        EXPECT_EQ(g.gn_whichcharacter, 1);
        EXPECT_EQ(g.gc_texts, entry(next[0]).text("concord"));
        platform::save_screenshot(g, "reader_reading6_concordance");
        g.Lexdefconc->cmdDef->click();
        EXPECT_EQ(g.gc_texts, entry(next[0]).text("mean"));
        // The reading strip opens over the character strip.
        g.cmd_reading_Click();
        // Asks which widget lies on top at a point of the character strip. It may be a button
        // inside the reading strip, hence the test for an ancestor as well.
        QWidget* over_slot1 = g.childAt(30, 120);
        EXPECT_TRUE(over_slot1 == g.Guamenureading || g.Guamenureading->isAncestorOf(over_slot1));
        g.Guamenureading->cmd_readchengl->click();
        EXPECT_FALSE(g.Lexdefconc->isVisible());
        EXPECT_FALSE(g.pct_lexideoentry->isVisible());
    });
}

// Image list 23 is "0003\r1\r2\r99999\r\r3": the first line is skipped, 1, 2 and 99999 fill slots
// 1 to 3, and the empty line ends the list before the 3.
TEST_F(ReaderStrip, AFixtureSegmentWithASkippedLineAndAnUnknownNumber) {
    oapp().gn_gua_ed = 6;
    oapp().reader().gc_guanum = "23";
    run([&](reader::gua& g) {
        g.Textviewer1->cmdImage->click();
        EXPECT_EQ(g.gn_lexentry[0], 1);
        EXPECT_EQ(g.gn_lexentry[1], 2);
        EXPECT_EQ(g.gn_lexentry[2], 99999);
        EXPECT_EQ(g.gn_lexentry[3], 0);  // entry 3 lies past the empty line
        EXPECT_EQ(g.pct_guach[0]->picture_name(), picture(1));
        EXPECT_EQ(g.pct_guach[2]->picture_name(), "");  // no entry has the number: no picture
        EXPECT_EQ(g.pct_guach[3]->picture_name(), g.guach0);
        // Being enabled depends on the slot's number, not on whether an entry is found for it, so
        // 99999 can still be clicked.
        EXPECT_TRUE(g.pct_guach[2]->isEnabled());
        EXPECT_FALSE(g.pct_guach[3]->isEnabled());
        // Slot 3 leads to the unknown number: the labels keep their captions with nothing after
        // them, and text and picture are empty.
        g.pct_guach_Click(3);
        EXPECT_EQ(g.lbl_lexpmgs->text(), "English Transliteration: ");
        EXPECT_EQ(g.lbl_lexpinyin->text(), "Pinyin: ");
        EXPECT_TRUE(g.gc_texts.empty());
        EXPECT_EQ(g.pct_lexideoentry->picture_name(), "");
    });
}

TEST_F(ReaderStrip, WithoutTheLexiconTheChineseReadingsAnswerNotice164) {
    oapp().gllexicon = false;
    run([&](reader::gua& g) {
        EXPECT_EQ(oapp().reader().gn_guareading, 1);  // the stored default 5 cannot be shown
        // Asking for a Chinese reading by its button is refused as well, and the reader stays on
        // reading 1.
        g.Guamenureading->cmd_readlexchin->click();
        EXPECT_EQ(oapp().reader().gn_guareading, 1);
        EXPECT_EQ(g.guach0, "bmps\\yid1081.gif");
    });
    ASSERT_FALSE(frame::message_script().log.empty());
    EXPECT_EQ(frame::message_script().log.back().id, 164);
}

TEST_F(ReaderStrip, LexiconCommandOpensTheBookAndTheReaderPagesItsOwnTextAgain) {
    oapp().gn_gua_ed = 3;
    // Queued before the reader opens, because the lexicon form comes up while the reader's own
    // script is still running. release() closes it so that control returns to the reader.
    platform::ModalRunner::script("yi_lex1", [](platform::Form& f) {
        EXPECT_EQ(oapp().edtwidth, 90);
        f.release();
    });
    run([&](reader::gua& g) {
        const std::string page = g.Edtpage->value();
        // The command asks a question first, so the answer has to be waiting before the call.
        frame::message_script().answers.push_back(frame::Press::Yes);
        g.cmd_lexicon_Click();
        // The lexicon sets the shared page width to 90. The reader must put back its own 80 by 25,
        // or its text would be paged to the wrong size.
        EXPECT_EQ(oapp().edtwidth, 80);
        EXPECT_EQ(oapp().edtheight, 25);
        EXPECT_EQ(g.Edtpage->value(), page);
        // rfind with position 0 looks only at the start of the text, so this is a test for a
        // prefix.
        EXPECT_EQ(g.Text2->value().rfind("Page 1 of", 0), 0u);
    });
}
