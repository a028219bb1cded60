// The lexicon book over a small lexicon of its own: the entries it shows, the word search and
// the letters, the four picture slots, Def and Conc, the two pagers' labels, the search panel's
// disabling, the bookmark; and the supplied lexicon in the screenshots.
#include <QApplication>
#include <QTest>

#include <array>
#include <filesystem>

#include "frame/handoff_bookmark.h"
#include "frame/upgrades.h"
#include "library/lexicon.h"
#include "library/yi_lex1.h"
#include "library_fixture.h"

using namespace librarytest;
using frame::oapp;
using frame::Press;
using library::yi_lex1;
using platform::Form;
using platform::ModalRunner;

namespace {

// Valid only for the form handed to a script of "yi_lex1", since static_cast checks nothing at run
// time.
yi_lex1& lex(Form& f) { return static_cast<yi_lex1&>(f); }

// Each line carries its own number, counted from 1, so a test can tell from the text which page is
// shown: at 15 lines a page, "gold 16" opens page 2.
std::string many_lines(const std::string& word, int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += word + " " + std::to_string(i) + "\r";
    return s;
}

struct FixtureEntry {
    const char* pmgs;
    const char* pinyin;
    const char* wgiles;
    const char* ideogram;
    const char* dicval;
};
// Record order; `num` is the record number. Hidden: 4 (no character), 6 (blank dicval).
const FixtureEntry fixture_entries[] = {
    {"gold", "jīn", "chin1", "金", "T"},                           // 1
    {"go", "qù", "ch'ü4", "去", "T"},                              // 2
    {"good", "hǎo", "hao3", "好", "T"},                            // 3
    {"gone", "qù", "ch'ü4", "NF", "T"},                            // 4
    {"100% pure", "chún", "ch'un2", "純", "T"},                    // 5
    {"goat", "yáng", "yang2", "羊", " "},                          // 6
    {"1x", "yī", "i1", "一", "T"},                                 // 7
    {"heaven", "qián", "ch'ien2", "乾", "T"},                      // 8
    {"small restraint", "xiǎo chù", "hsiao3 ch'u4", "小畜", "T"},  // 9: a phrase
    {"grain", "gǔ", "ku3", "穀", "F"},                             // 10: hidden
};

class Lexicon : public Library {
protected:
    void SetUp() override {
        Library::SetUp();
        auto& a = oapp();
        frame::alter_yiuser();  // the user's lexicon columns
        store::Table::open(root / "data" / "yiuser.db")
            ->replace(a.gn_usernumber, {{"deflex", "yidic"}, {"deflexnm", "Test Lexicon"}});
        a.gllexicon = true;
        fs::remove(root / "data" / "yidic.lex");
        auto t = store::Table::create(root / "data" / "yidic.lex", library::yidic_table_def());
        long long n = 0;
        for (const auto& e : fixture_entries) {
            ++n;
            store::Values v = {{"num", n},
                               {"pmgs", e.pmgs},
                               {"pinyin", e.pinyin},
                               {"wgiles", e.wgiles},
                               {"ideogram", e.ideogram},
                               {"dicval", e.dicval},
                               {"idbmp", "bmps\\yid000" + std::to_string(n % 10) + ".gif"},
                               {"mean", std::string("The sense of ") + e.pmgs},
                               {"concord", std::string("Where ") + e.pmgs + " stands"}};
            if (n == 1) v.emplace_back("mean", many_lines("gold", 40));  // three pages of 15 lines
            if (n == 9) {
                v.emplace_back("phrase", true);
                v.emplace_back("ph2", 3);
                v.emplace_back("idbmp2", "bmps\\yid0003.gif");
                v.emplace_back("idbmp3", "bmps\\yid0004.gif");  // ph3 is 0: not shown
            }
            t->append(v);
        }
    }
    // Opens the lexicon and runs `body` in it.
    void open_lexicon(std::function<void(yi_lex1&)> body) {
        ModalRunner::script("yi_lex1", [body](Form& f) { body(lex(f)); });
        ASSERT_TRUE(ModalRunner::open("yi_lex1"));
    }
    static long long num(yi_lex1& l) { return static_cast<long long>(l.yidic().number("num")); }
    // BkMk, then Find in the dialog, whose header reads `header`.
    static void find_bookmark(yi_lex1& l, const char* header) {
        ModalRunner::script("bkmkres", [header](Form& f) {
            EXPECT_EQ(f.findChild<QLabel*>("lblHeader")->text(), QString::fromUtf8(header));
            f.findChild<QToolButton*>("cmdFind")->click();
        });
        l.cmdbkmk->click();
    }
};

}  // namespace

TEST(LexiconRules, TheBookShowsEntriesWithACharacterAndATrueValue) {
    struct Case {
        const char* ideogram;
        const char* dicval;
        bool shown;
    };
    const Case cases[] = {
        {"金", "T", true},  {"NF", "T", false}, {" NF ", "T", false}, {"NFX", "T", true}, {"金", "F", false},
        {"金", " ", false}, {"金", "", false},  {"金", "TRUE", true}, {"nf", "T", true},
    };
    store::TableDef def = library::yidic_table_def();
    auto t = store::Table::create_cursor(def);
    for (const auto& c : cases) t->append({{"ideogram", c.ideogram}, {"dicval", c.dicval}});
    for (long long r = 1; r <= t->reccount(); ++r) {
        const auto& c = cases[r - 1];
        EXPECT_EQ(library::lexicon_shows(t->read(r)), c.shown) << c.ideogram << "|" << c.dicval;
    }
}

TEST(LexiconRules, PhraseSlotsFollowTheirNumbers) {
    struct Case {
        bool phrase;
        int ph2, ph3, ph4;
        std::array<const char*, 4> pictures;
    };
    const Case cases[] = {
        {false, 5, 6, 7, {"a", "-", "-", "-"}},  // not a phrase: the other pictures are never shown
        {true, 5, 0, 0, {"a", "b", "-", "-"}},  {true, 5, 6, 0, {"a", "b", "c", "-"}},
        {true, 0, 6, 7, {"a", "-", "c", "d"}},  // three independent tests
        {true, 0, 0, 0, {"a", "-", "-", "-"}},
    };
    auto t = store::Table::create_cursor(library::yidic_table_def());
    for (const auto& c : cases)
        t->append({{"idbmp", "a"},
                   {"idbmp2", "b"},
                   {"idbmp3", "c"},
                   {"idbmp4", "d"},
                   {"phrase", c.phrase},
                   {"ph2", c.ph2},
                   {"ph3", c.ph3},
                   {"ph4", c.ph4}});
    for (long long r = 1; r <= t->reccount(); ++r) {
        const auto got = library::entry_pictures(t->read(r), "-");
        const auto& want = cases[r - 1].pictures;
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(got[i], want[i]) << "case " << r << " slot " << i + 1;
    }
}

TEST_F(Lexicon, OpensOnTheFirstEnglishEntryOfAWithItsDefinitions) {
    fs::permissions(root / "data" / "yidic.lex",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto before = fs::last_write_time(root / "data" / "yidic.lex");
    open_lexicon([&](yi_lex1& l) {
        // no entry begins with "a": the first shown English key in order is "100% pure"
        EXPECT_EQ(l.lblLexName->text(), "Test Lexicon");
        EXPECT_EQ(l.txtindex->value(), "English - Chinese");
        EXPECT_EQ(l.ln_lexindex, 1);
        EXPECT_EQ(l.lc_lexletter, "a");
        EXPECT_EQ(oapp().edtwidth, 90);
        EXPECT_EQ(oapp().edtheight, 15);
        EXPECT_EQ(l.lbldefconc->text(), "Definitions, associated meanings and notes");
        EXPECT_EQ(l.Text2->value(), "Page 1 of 1");
        // the short lexicon has no record 1081: the blank picture is the file of its own
        EXPECT_EQ(l.yichar0, "bmps\\yid1081.gif");
        EXPECT_FALSE(l.bmp_char[1]->is_placeholder());
        l.release();
    });
    EXPECT_EQ(fs::last_write_time(root / "data" / "yidic.lex"), before);  // a read-only lexicon serves
}

TEST_F(Lexicon, OnlyShownEntriesAreReachedInEveryIndex) {
    open_lexicon([&](yi_lex1& l) {
        // never 4 (no character), 6 (blank value) or 10 ("F"), in the order of each index
        const std::vector<long long> orders[3] = {
            {5, 7, 2, 1, 3, 8, 9},  // 100% pure, 1x, go, gold, good, heaven, small restraint
            {5, 3, 1, 8, 2, 9, 7},  // chun, hao, jin, qian, qu, xiao chu, yi
            {8, 2, 5, 1, 3, 9, 7},  // ch'ien, ch'u, ch'un, chin, hao, hsiao ch'u, i
        };
        // In the third order the apostrophe sorts before the letters, so ch'ien, ch'u and ch'un
        // all come ahead of chin. In the first, "100% pure" precedes "1x" because a digit sorts
        // before a letter.
        for (int index = 1; index <= 3; ++index) {
            SCOPED_TRACE(index);
            // A change of index keeps the current entry, so First has to be clicked afterwards to
            // start at the head of the new order.
            l.set_index(index);
            std::vector<long long> seen;
            l.Navigate->cmdFirst->click();
            // Twenty steps are more than the seven shown entries need. The limit ends the loop if
            // Next should ever go round in circles instead of stopping at the end.
            for (int i = 0; i < 20; ++i) {
                seen.push_back(num(l));
                l.Navigate->cmdNext->click();
                // The entry is noted before the click, so when Next stays where it is the loop
                // ends without noting the last entry twice.
                if (num(l) == seen.back()) break;  // Next on the last entry stays
            }
            EXPECT_EQ(seen, orders[index - 1]);
        }
        l.set_index(2);
        l.Navigate->cmdFirst->click();
        EXPECT_EQ(num(l), 5);  // chun comes first among the folded pinyin keys
        l.Navigate->cmdPrevious->click();
        EXPECT_EQ(num(l), 5);  // preV on the first entry stays
        l.Navigate->cmdLast->click();
        EXPECT_EQ(num(l), 7);  // yi
        l.release();
    });
}

TEST_F(Lexicon, SearchWordsAgainstTheKeysOfEachIndex) {
    struct Case {
        int index;
        const char* word;
        long long found;  // 0: not found, the entry stays
    };
    const Case cases[] = {
        {1, " go ", 2},  {1, "GO", 2},   // blanks and case do not count
        {1, "go", 2},    {1, "gol", 1},  // the exact key before longer keys that begin with it
        {1, "gon", 0},                   // "gone" has no character
        {1, "goa", 0},                   // "goat" has a blank value
        {1, "grain", 0},                 // hidden by its "F"
        {1, "100%", 5},  {1, "10%", 0},  // "%" is only itself
        {1, "1x", 7},    {1, "1_", 0},   // and so is "_"
        {1, "zebra", 0}, {1, "********", 0}, {2, "qian", 8},    {2, "QIÁN", 8},     {2, "qu", 2},    {2, "xiao chu", 9},
        {2, "xiao3", 9}, {3, "ch'ien", 8},   {3, "ch'ien2", 8}, {3, "hsiao ch", 9}, {3, "chien", 0},
    };
    open_lexicon([&](yi_lex1& l) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.index) + " '" + c.word + "'");
            l.set_index(c.index);
            l.Navigate->cmdFirst->click();
            const long long before = num(l);
            l.cmdsearch->click();
            l.Lexsearch1->txt_sch_input->setText(QString::fromUtf8(c.word));
            QTest::keyClick(l.Lexsearch1->txt_sch_input, Qt::Key_Return);
            if (c.found) {
                EXPECT_EQ(num(l), c.found);
                EXPECT_FALSE(l.Lexsearch1->isVisible());
            } else {
                EXPECT_EQ(num(l), before);
                ASSERT_TRUE(l.Lexsearch1->isVisible());
                EXPECT_EQ(l.Lexsearch1->lbl_sch_nofind->text().toStdString(),
                          "Unable to find \"" + store::lower(store::alltrim(c.word)) + "\"");
                EXPECT_EQ(l.Lexsearch1->txt_sch_input->text(), "********");
                l.cmd_sch_cancel->click();
            }
        }
        l.release();
    });
}

TEST_F(Lexicon, SearchPanelHoldsTheOtherControlsAndOnlyEnterSearches) {
    open_lexicon([&](yi_lex1& l) {
        l.Navigate->cmdFirst->click();
        l.Navigate->cmdNext->click();
        l.Navigate->cmdNext->click();
        l.Navigate->cmdNext->click();  // gold: three pages
        ASSERT_EQ(num(l), 1);
        EXPECT_FALSE(l.Pageturner->cmdBack->isEnabled());
        EXPECT_TRUE(l.Pageturner->cmdForward->isEnabled());
        l.set_index(2);
        l.cmdsearch->click();
        EXPECT_EQ(l.Lexsearch1->txt_sch_index->text().toStdString(), library::search_prompt(2));
        EXPECT_NE(library::search_prompt(2).find("pinyin"), std::string::npos);
        EXPECT_EQ(l.Lexsearch1->txt_sch_input->text(), "********");
        EXPECT_TRUE(l.cmd_sch_cancel->isVisible());
        for (QWidget* w : std::initializer_list<QWidget*>{
                 l.cmdsearch, l.cmdbkmk, l.Cmdreference1, l.cmd_goto, l.Navigate->cmdNext, l.Lexdefconc->cmdConc,
                 l.Pageturner->cmdForward, l.cmdEngl, l.cmdPinyin, l.cmdWgiles})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(l.Cmdclose->isEnabled());
        platform::save_screenshot(l, "yi_lex1_search");

        l.Lexsearch1->txt_sch_input->setText("   ");
        QTest::keyClick(l.Lexsearch1->txt_sch_input, Qt::Key_Return);
        EXPECT_EQ(l.Lexsearch1->lbl_sch_nofind->text(), "You need to enter a word");
        EXPECT_TRUE(l.Lexsearch1->lbl_sch_nofind->isVisible());

        // A word typed and left by Cancel is never searched for.
        l.Lexsearch1->txt_sch_input->setText("qian");
        l.cmd_sch_cancel->click();
        EXPECT_EQ(num(l), 1);
        EXPECT_FALSE(l.Lexsearch1->isVisible());
        EXPECT_FALSE(l.Pageturner->cmdBack->isEnabled());  // as before Search
        EXPECT_TRUE(l.Pageturner->cmdForward->isEnabled());
        EXPECT_TRUE(l.Navigate->cmdNext->isEnabled());

        // A found word shows its entry from its definitions, with the page turner set by it.
        l.cmdsearch->click();
        l.Lexsearch1->txt_sch_input->setText("hao");
        QTest::keyClick(l.Lexsearch1->txt_sch_input, Qt::Key_Return);
        EXPECT_EQ(num(l), 3);
        EXPECT_FALSE(l.Pageturner->cmdForward->isEnabled());  // one page
        EXPECT_TRUE(l.cmdsearch->isEnabled());
        EXPECT_EQ(l.Text2->value(), "Page 1");
        l.release();
    });
}

// After "Unable to find" the reset text is selected: the next word typed replaces it.
TEST_F(Lexicon, AfterAFailedSearchTheBoxTakesTheNextWord) {
    open_lexicon([&](yi_lex1& l) {
        l.cmdsearch->click();
        QLineEdit* box = l.Lexsearch1->txt_sch_input;
        QTest::keyClicks(box, "zebra");
        EXPECT_EQ(box->text(), "zebra");  // the opening "********" is replaced as well
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_TRUE(l.Lexsearch1->lbl_sch_nofind->isVisible());
        EXPECT_EQ(box->text(), "********");
        QTest::keyClicks(box, "heav");
        EXPECT_EQ(box->text(), "heav");
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(num(l), 8);
        EXPECT_FALSE(l.Lexsearch1->isVisible());
        l.release();
    });
}

// Closing the panel, by a word found or by Cancel, leaves the focus on the page, where Enter
// does nothing, not on BooKshelf, the one control the panel left enabled.
TEST_F(Lexicon, TheClosedSearchPanelLeavesTheFocusOnThePage) {
    open_lexicon([&](yi_lex1& l) {
        for (const bool found : {true, false}) {
            SCOPED_TRACE(found ? "found" : "Cancel");
            l.cmdsearch->click();
            ASSERT_EQ(l.focusWidget(), l.Lexsearch1->txt_sch_input);
            if (found) {
                l.Lexsearch1->txt_sch_input->setText("gold");
                QTest::keyClick(l.Lexsearch1->txt_sch_input, Qt::Key_Return);
                ASSERT_EQ(num(l), 1);
            } else {
                l.cmd_sch_cancel->click();
            }
            EXPECT_EQ(l.focusWidget(), &l);
            QTest::keyClick(l.focusWidget(), Qt::Key_Return);
            EXPECT_FALSE(l.released());
        }
        l.release();
    });
    EXPECT_TRUE(messages().empty());
}

TEST_F(Lexicon, LettersSeekAmongShownEntriesAndNothingFoundLeavesTheEntry) {
    open_lexicon([&](yi_lex1& l) {
        l.cmd_goto->click();
        EXPECT_TRUE(l.Lexa1->isVisible());
        EXPECT_TRUE(l.cmdcancel->isVisible());
        // While the strips show, their letters win the keys they share with the other controls.
        EXPECT_EQ(l.Lexa1->cmd[2]->text(), "&E");
        EXPECT_EQ(l.cmdEngl->text(), "English");
        EXPECT_EQ(l.Lexa2->cmd[2]->text(), "&F");
        EXPECT_EQ(l.Navigate->cmdFirst->text(), "First");
        platform::save_screenshot(l, "yi_lex1_letters");
        // This strip holds every second letter starting with A, as its buttons used here show: 2
        // is E, 3 is G and 12 is Y. The letters between them, such as F, are on the other strip.
        l.Lexa1->cmd[3]->click();  // G
        EXPECT_EQ(num(l), 2);      // go
        EXPECT_FALSE(l.Lexa1->isVisible());
        EXPECT_EQ(l.cmdEngl->text(), "&English");
        l.cmd_goto->click();
        l.Lexa1->cmd[12]->click();  // Y: nothing in English
        EXPECT_EQ(num(l), 2);
        // The letter is remembered even though nothing was found and the entry stayed at "go".
        EXPECT_EQ(l.lc_lexletter, "y");
        l.set_index(2);
        l.cmd_goto->click();
        l.Lexa1->cmd[12]->click();  // Y among the pinyin keys: yi
        EXPECT_EQ(num(l), 7);
        l.release();
    });
}

TEST_F(Lexicon, DefConcAndAMoveBackToTheDefinitionsOnPageOne) {
    open_lexicon([&](yi_lex1& l) {
        l.set_index(1);
        // seek_prefix() moves the table without drawing anything, so show_entry() has to follow
        // before the text and labels can be checked.
        ASSERT_TRUE(l.seek_prefix("gold"));
        l.show_entry();
        EXPECT_EQ(l.Text2->value(), "Page 1");  // the older pager's label
        l.Pageturner->cmdForward->click();
        EXPECT_EQ(l.Text2->value(), "Page 2 of 3");
        EXPECT_NE(l.Edtpage->value().find("gold 16"), std::string::npos);
        l.Lexdefconc->cmdConc->click();
        EXPECT_EQ(l.lbldefconc->text(), "Concordance, instances of the word in the text");
        EXPECT_NE(l.Edtpage->value().find("Where gold stands"), std::string::npos);
        // Changing to the concordance starts again at page 1, although the definitions had been
        // turned to page 2.
        EXPECT_EQ(l.Text2->value(), "Page 1");
        // An index change keeps the entry and the text shown, from page 1.
        l.set_index(3);
        EXPECT_EQ(num(l), 1);
        EXPECT_EQ(l.txtentry1->value(), "chin1");
        EXPECT_EQ(l.txtentry2->value(), "gold");
        EXPECT_EQ(l.txtentry3->value(), "jīn");
        EXPECT_EQ(l.txtentry1->toolTip(), "romanisation according to the Wade-Giles system");
        EXPECT_NE(l.Edtpage->value().find("Where gold stands"), std::string::npos);
        l.Navigate->cmdNext->click();
        EXPECT_EQ(l.lbldefconc->text(), "Definitions, associated meanings and notes");
        EXPECT_NE(l.Edtpage->value().find("The sense of"), std::string::npos);
        EXPECT_EQ(l.Text2->value(), "Page 1");
        l.Lexdefconc->cmdDef->click();
        EXPECT_EQ(l.lbldefconc->text(), "Definitions, associated meanings and notes");
        l.release();
    });
}

TEST_F(Lexicon, PicturesOfAPhraseAndOfACharacter) {
    open_lexicon([&](yi_lex1& l) {
        ASSERT_TRUE(l.seek_prefix("small"));
        l.show_entry();
        EXPECT_EQ(l.bmp_char[0]->picture_name(), "bmps\\yid0009.gif");
        EXPECT_EQ(l.bmp_char[1]->picture_name(), "bmps\\yid0003.gif");
        // Entry 9 has a name in `idbmp3`, but its number is not set, so the slot shows the blank
        // picture all the same.
        EXPECT_EQ(l.bmp_char[2]->picture_name(), l.yichar0);
        EXPECT_EQ(l.bmp_char[3]->picture_name(), l.yichar0);
        // Going from a phrase to a single character has to clear the second slot, or yid0003 would
        // be left standing beside the new character.
        ASSERT_TRUE(l.seek_prefix("heaven"));
        l.show_entry();
        EXPECT_EQ(l.bmp_char[0]->picture_name(), "bmps\\yid0008.gif");
        EXPECT_EQ(l.bmp_char[1]->picture_name(), l.yichar0);
        l.release();
    });
}

TEST_F(Lexicon, BookmarkInsertedAndFoundByItsNumber) {
    open_lexicon([&](yi_lex1& l) {
        ASSERT_TRUE(l.seek_prefix("heaven"));
        l.show_entry();
        ModalRunner::script("bkmkres", [](Form& f) { f.findChild<QToolButton*>("cmdInsert")->click(); });
        answer({Press::Yes});
        l.cmdbkmk->click();
        EXPECT_EQ(store::Table::open(root / "data" / "yiuser.db")->read(oapp().gn_usernumber).number("lexbkmk"), 8);
        l.Navigate->cmdFirst->click();
        ASSERT_NE(num(l), 8);
        find_bookmark(l, "qián, ch'ien2, heaven");
        EXPECT_EQ(num(l), 8);
        EXPECT_EQ(l.txtentry1->value(), "heaven");
        EXPECT_FALSE(oapp().bookmark().gl_bkmk_find.has_value());
        l.release();
    });
}

// Find reads the bookmark by record position, past the visibility rule: a hidden entry is shown,
// and the moves go on from it among the shown entries.
TEST_F(Lexicon, BookmarkFindShowsAnEntryTheRuleHides) {
    store::Table::open(root / "data" / "yiuser.db")->replace(oapp().gn_usernumber, {{"lexbkmk", 10}});  // grain: "F"
    open_lexicon([&](yi_lex1& l) {
        find_bookmark(l, "gǔ, ku3, grain");
        EXPECT_EQ(num(l), 10);
        EXPECT_EQ(l.txtentry1->value(), "grain");
        EXPECT_NE(l.Edtpage->value().find("The sense of grain"), std::string::npos);
        l.Navigate->cmdNext->click();
        EXPECT_EQ(num(l), 8);  // heaven, the next shown English key
        l.yidic().go(10);
        l.Navigate->cmdPrevious->click();
        EXPECT_EQ(num(l), 3);  // good
        l.release();
    });
}

TEST_F(Lexicon, BookshelfAsksFirst) {
    open_lexicon([&](yi_lex1& l) {
        // No leaves the book open and still usable for the second click. Both questions are
        // logged, which gives the two entries of 50 checked at the end.
        answer({Press::No});
        l.Cmdclose->click();
        EXPECT_FALSE(l.released());
        answer({Press::Yes});
        l.Cmdclose->click();
        EXPECT_TRUE(l.released());
    });
    EXPECT_EQ(messages(), (std::vector<int>{50, 50}));
}

// The supplied lexicon, as the installation builds it.
TEST_F(Library, SuppliedLexiconOpensOnItsFirstEntryOfA) {
    // This test builds on the base fixture so that the supplied lexicon is not replaced by the ten
    // test entries. What the other fixture would have prepared for the user is therefore done
    // here.
    frame::alter_yiuser();
    oapp().gllexicon = true;
    ModalRunner::script("yi_lex1", [](Form& f) {
        yi_lex1& l = lex(f);
        EXPECT_EQ(store::lower(l.txtentry1->value()).rfind("a", 0), 0u);
        EXPECT_EQ(l.yichar0, "bmps\\yid1081.gif");
        platform::save_screenshot(l, "yi_lex1");
        l.set_index(2);
        // The search is called directly, without the panel. The assertion stops the script on a
        // miss, since the lines after it would otherwise describe the wrong entry.
        ASSERT_TRUE(l.search("qian"));
        // Only "qi" is compared, because the next letter of the displayed pinyin may carry a tone
        // mark and then differs from a plain "a".
        EXPECT_EQ(l.txtentry1->value().rfind("qi", 0), 0u);
        l.Lexdefconc->cmdConc->click();
        platform::save_screenshot(l, "yi_lex1_concordance");
        l.release();
    });
    ASSERT_TRUE(ModalRunner::open("yi_lex1"));
}
