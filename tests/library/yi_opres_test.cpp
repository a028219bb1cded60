// The Essays & Articles on the supplied table: the contents walked through its three levels,
// the bookmark label and its Find, the reader with its headings, pages, bookmark, printing and
// Reference line, and BooKshelf.
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <cmath>

#include "bagua_fixture.h"
#include "frame/handoff_essays.h"
#include "library/yi_opres.h"
#include "library/yi_res.h"
#include "reader/bkmkres.h"

using frame::Press;
using library::yi_opres;
using library::yi_res;
using platform::Form;
using platform::ModalRunner;

namespace {

// The cast is unchecked, so the script's form name is what makes it right: use this only in a
// script queued for yi_opres. A script queued under another name would end in undefined behaviour,
// not in a failed test.
yi_opres& contents(Form& f) { return static_cast<yi_opres&>(f); }
yi_res& reader_of(Form& f) { return static_cast<yi_res&>(f); }
reader::bkmkres& dialog(Form& f) { return static_cast<reader::bkmkres&>(f); }

// The captions of the enabled items, in order.
std::vector<std::string> items(const yi_opres& c) {
    // Disabled entries are left out and the order of lblmen is kept. An index in this list
    // therefore matches the number given to choose(), less one, as long as no disabled item stands
    // before an enabled one.
    std::vector<std::string> out;
    for (auto* l : c.lblmen)
        if (l->isEnabled()) out.push_back(l->text().toStdString());
    return out;
}

// What a reader showed.
struct Seen {
    std::string t1, t2, t3, page, label;
};
Seen seen(yi_res& r) {
    // The braces fill Seen by position, so this order must follow the order of its members; two
    // swapped strings would still compile. The texts are copied out, and can be compared after the
    // reader has gone.
    return {r.lbltit1->text().toStdString(), r.lbltit2->text().toStdString(), r.lbtit3->text().toStdString(),
            r.Edtpage->value(), r.Text2->value()};
}

}  // namespace

// A test first queues what is to happen in each modal form, then opens the contents; the queued
// scripts run nested inside that one call. Scripts for the same form are used in the order they
// were queued, so reader(), find_in_dialog() and the answers must be set up before run_contents()
// in the order the clicks will need them.
class Essays : public baguatest::Bagua {  // no printer: printouts go to PDF files
protected:
    void SetUp() override {
        // The base comes first because the lines below rely on what it prepares, such as the root
        // folder the table is opened under.
        Bagua::SetUp();
        frame::oapp().glessays = true;
        res = store::Table::open(root / "data" / "yi_res1.db");
    }
    void TearDown() override {
        // The table handle is let go before the base tears down. The clipboard belongs to the
        // whole process, so it is emptied here lest one test's text reach the next.
        res.reset();
        QGuiApplication::clipboard()->clear();
        Bagua::TearDown();
    }
    // The record whose title is `title`.
    long long rec(const std::string& title) const {
        // Record numbers start at 1 and reccount() is itself a valid one. Stored titles may carry
        // trailing blanks, hence the trim; the first match wins if a title occurs twice.
        for (long long n = 1; n <= res->reccount(); ++n)
            if (store::rtrim(res->read(n).text("title1")) == title) return n;
        // ADD_FAILURE is used because a fatal assertion can't stand in a function that returns a
        // value. The test goes on with 0, which as a bookmark means none.
        ADD_FAILURE() << "no essay " << title;
        return 0;
    }
    // The bookmark is kept in the user's own record as the record number of an essay in res, not
    // as a title. Set it before the contents opens, since the label is read on level 1.
    void set_bookmark(long long n) { store::Table::open(yiuser_file())->replace(user, {{"resbkmk", n}}); }
    // The field is read as a floating number and rounded, so that tests can compare it with whole
    // record numbers.
    long long bookmark() const { return std::llround(store::Table::open(yiuser_file())->read(user).number("resbkmk")); }
    // Item n of the contents, clicked as the user does.
    static void choose(yi_opres& c, int n) { QTest::mouseClick(c.lblmen[static_cast<size_t>(n - 1)], Qt::LeftButton); }
    // Queues a reader that records what it shows, then runs `body` in it.
    void reader(std::vector<Seen>& log, const std::function<void(yi_res&)>& body = {}) {
        // The script runs after this function has returned, so body is captured by value. The log
        // is captured by reference and has to outlive run_contents().
        ModalRunner::script("yi_res", [&log, body](Form& f) {
            // The entry is made before body clicks anything, so the log stays in the order the
            // readers opened, even when body leads on to a bookmark dialog or another reader.
            log.push_back(seen(reader_of(f)));
            if (body) body(reader_of(f));
        });
    }
    // Queues a bookmark dialog that clicks Find.
    static void find_in_dialog() {
        ModalRunner::script("bkmkres", [](Form& f) { dialog(f).cmdFind->click(); });
    }
    void run_contents(const std::function<void(yi_opres&)>& body) {
        ModalRunner::script("yi_opres", [body](Form& f) { body(contents(f)); });
        // A fatal assertion leaves only the function it stands in: here run_contents(), in a body
        // only that lambda. The test itself carries on, which is why the tests check log.size()
        // again before they index the log.
        ASSERT_TRUE(ModalRunner::open("yi_opres"));
    }

    // This handle serves for looking up titles and also for changing or adding essays before a
    // form is opened.
    std::shared_ptr<store::Table> res;
};

TEST_F(Essays, ContentsWalksTheThreeLevelsOfTheSuppliedTree) {
    run_contents([&](yi_opres& c) {
        EXPECT_EQ(c.lbltitle1->text(), "Articles & Essays on the Ze Doza");
        EXPECT_EQ(c.lbltitle2->text(), "Main Contents");
        // An unused title line holds a single blank, not an empty string; the reader's lines do
        // the same.
        EXPECT_EQ(c.lbltitle3->text(), " ");
        EXPECT_FALSE(c.lblbkmk->isVisible());
        const auto main = items(c);
        ASSERT_EQ(main.size(), 6u);  // the Sections, no back item
        EXPECT_EQ(main[0], "Section I    -  How to Use This Collection");
        EXPECT_EQ(main[2], "Section III  -  Orders and Families");
        platform::save_screenshot(c, "yi_opres_level1");

        // The same number means different things by level: 3 is Section III here and Part III.3 at
        // the next call.
        choose(c, 3);
        EXPECT_EQ(c.ln_menulevel, 2);
        // The title line has three blanks after the dash where the item that was clicked has two.
        // The comparisons are exact, so the two spellings can't be exchanged.
        EXPECT_EQ(c.lbltitle2->text(), "Section III  -   Orders and Families");
        EXPECT_EQ(items(c), (std::vector<std::string>{
                                "Part III.1  -  The Received Sequence", "Part III.2  -  Other Orders of the Figures",
                                "Part III.3  -  The Eight Houses", "Part III.4  -  Families of Character",
                                "Turn back to Main Headings"}));
        platform::save_screenshot(c, "yi_opres_level2");

        choose(c, 3);  // seven Chapters and the back item
        EXPECT_EQ(c.ln_menulevel, 3);
        // mresno counts the Chapters alone; with the back item the list shows eight.
        EXPECT_EQ(c.mresno, 7);
        EXPECT_EQ(c.lbltitle3->text(), "Part III.3  -   The Eight Houses");
        const auto chapters = items(c);
        ASSERT_EQ(chapters.size(), 8u);
        EXPECT_EQ(chapters[0], "Chapter III.3.1  -  What a House Is");
        EXPECT_EQ(chapters[6], "Chapter III.3.7  -  Using the Houses When Reading");
        EXPECT_EQ(chapters[7], "Turn back to Main Headings");
        platform::save_screenshot(c, "yi_opres_level3");
    });
}

namespace {
// The last inked column of an item's heading as it is drawn on its own, in the item's place.
int heading_end(library::essay_item& item, int heading_length) {
    // Measuring a separate item that holds nothing but the heading keeps the title's ink out of
    // the picture. Being a local object, it is destroyed and detached from its parent on return,
    // so the contents is left as it was.
    library::essay_item probe(item.parentWidget());  // the same face and colours
    probe.setFont(item.font());
    probe.setGeometry(item.geometry());
    probe.hide();
    // The text is cut to the same length that is passed as the heading length, so nothing remains
    // to be drawn as a title.
    probe.set_item(item.text().left(heading_length), heading_length);
    const QImage heading = probe.grab().toImage();
    // The corner pixel stands for the background, which holds as long as no letter reaches it.
    const QRgb ground = heading.pixel(0, 0);
    // A picture without ink gives -1, which the caller rejects with its check for more than 0.
    int end = -1;
    // Columns are scanned from left to right and each inked one overwrites end, so the rightmost
    // remains: ink in columns 3 to 40 gives 40.
    for (int x = 0; x < heading.width(); ++x)
        for (int y = 0; y < heading.height(); ++y)
            if (heading.pixel(x, y) != ground) end = x;
    return end;
}
}  // namespace

// On every level the headings' dashes stand one under the other, and the titles after them.
TEST_F(Essays, TheItemsOfALevelLineUpTheirDashesAndTitles) {
    run_contents([&](yi_opres& c) {
        // The 0 measures the level the contents opens on, without a click; each 3 then goes one
        // level down before measuring.
        for (int choice : {0, 3, 3}) {  // the Sections, Section III's Parts, Part III.3's Chapters
            if (choice) choose(c, choice);
            SCOPED_TRACE("level " + std::to_string(c.ln_menulevel));
            // The list is built from the form's own level and keys, so entry i here describes
            // lblmen[i]. The labels alone don't tell where a heading ends.
            const auto listed = library::level_items(*res, {c.ln_menulevel, c.mkey1, c.mkey2});
            // Sets keep distinct values only, so a size of 1 means that all the items agree. It
            // also fails if no item was measured, as the set would then be empty.
            std::set<int> dashes, titles;
            for (size_t i = 0; i < listed.size() && i < c.lblmen.size(); ++i) {
                if (!listed[i].heading_length) continue;  // the back item
                const int end = heading_end(*c.lblmen[i], static_cast<int>(listed[i].heading_length));
                ASSERT_GT(end, 0);
                dashes.insert(end);
                titles.insert(c.lblmen[i]->title_left());
            }
            EXPECT_EQ(dashes.size(), 1u);
            EXPECT_EQ(titles.size(), 1u);
        }
        platform::save_screenshot(c, "yi_opres_chapters_aligned");
    });
}

TEST_F(Essays, TheBackItemGoesUpOneLevelAndListsTheSectionAgain) {
    run_contents([&](yi_opres& c) {
        choose(c, 2);  // Section II: four Parts and the back item
        choose(c, 4);  // Part II.4: four Chapters and the back item
        ASSERT_EQ(items(c).size(), 5u);
        EXPECT_EQ(items(c)[4], "Turn back to Main Headings");
        // Four Chapters come first, so the back item is the fifth. Despite its caption it leads
        // from level 3 to level 2, and only a second use reaches the main contents.
        choose(c, 5);
        EXPECT_EQ(c.ln_menulevel, 2);
        EXPECT_EQ(c.lbltitle2->text(), "Section II   -   Lines and Figures");
        EXPECT_EQ(c.lbltitle3->text(), " ");
        EXPECT_EQ(items(c)[3], "Part II.4  -  Places, Partners and Rulers");
        choose(c, 5);
        EXPECT_EQ(c.ln_menulevel, 1);
        EXPECT_EQ(c.lbltitle2->text(), "Main Contents");
        EXPECT_EQ(items(c).size(), 6u);
    });
}

TEST_F(Essays, EachLevelHandsTheReaderItsLines) {
    std::vector<Seen> log;
    // One reader is queued for each essay opened below. Clicks that only go down a level, such as
    // Section II or Part II.4, use none.
    reader(log);
    reader(log);
    reader(log);
    run_contents([&](yi_opres& c) {
        choose(c, 1);  // a Section that is an article opens from level 1
        EXPECT_EQ(c.ln_menulevel, 1);
        choose(c, 2);
        choose(c, 1);  // Part II.1
        choose(c, 4);
        choose(c, 2);  // Chapter II.4.2
        // The record number handed to the reader is back at 0 once the reader has closed, while
        // the contents is still open.
        EXPECT_EQ(frame::oapp().res_whichtext, 0);
    });
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].t1, "Section I    -  How to Use This Collection");
    EXPECT_EQ(log[0].t2, " ");
    EXPECT_EQ(log[0].t3, " ");
    EXPECT_NE(log[0].page.find("These essays are companions to the Ze Doza"), std::string::npos);
    EXPECT_EQ(log[1].t1, "Section II   -   Lines and Figures");
    // A line that was clicked as an item keeps two blanks after the dash, and one taken from a
    // title line has three. Part II.1 was clicked as the essay itself, whereas Part II.4 below was
    // the title over its Chapters.
    EXPECT_EQ(log[1].t2, "Part II.1  -  The Two Kinds of Line");
    EXPECT_EQ(log[1].t3, " ");
    EXPECT_EQ(log[2].t1, "Section II   -   Lines and Figures");
    EXPECT_EQ(log[2].t2, "Part II.4  -   Places, Partners and Rulers");
    EXPECT_EQ(log[2].t3, "Chapter II.4.2  -  Proper and Improper Places");
    // rfind with position 0 tests only the start of the string, so the number of pages is left
    // open.
    for (const Seen& s : log) EXPECT_EQ(s.label.rfind("Page 1 of ", 0), 0u) << s.label;
}

// The supplied tree lists every level whole; a table grown longer (by the essay editor's
// hand, say) shows its first ten entries, the tenth of them chosen as any other.
TEST_F(Essays, ALevelOfTenOrMoreShowsTenEntriesWithoutTheBackItem) {
    // This count lives outside the loop because added records stay in the table: the first round
    // adds C8, C9 and C10, the second only C11.
    int held = 7;  // the supplied Part III.3
    for (const int chapters : {10, 11}) {
        SCOPED_TRACE(chapters);
        for (; held < chapters; ++held) {
            // The keys S03 and P03 hang the new record under Section III and its Part III.3, where
            // the two clicks below find it.
            const std::string n = std::to_string(held + 1), k = "C" + n;
            res->append({{"key1", k},
                         {"key2", "S03"},
                         {"key3", "P03"},
                         {"key4", "A"},
                         {"heading", "Chapter III.3." + n + "  -  "},
                         {"title1", "Added " + k},
                         {"memo1", "The text of " + k + "."}});
        }
        std::vector<Seen> log;
        reader(log);
        run_contents([&](yi_opres& c) {
            choose(c, 3);
            choose(c, 3);
            // mresno is the full count, 11 in the second round, although no more than ten items
            // are shown.
            EXPECT_EQ(c.mresno, chapters);
            const auto shown = items(c);
            ASSERT_EQ(shown.size(), 10u);
            EXPECT_EQ(shown[9], "Chapter III.3.10  -  Added C10");
            // With ten or more Chapters the tenth place holds an essay, so this click must open a
            // reader and not go up a level.
            choose(c, 10);
        });
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].t3, "Chapter III.3.10  -  Added C10");
        EXPECT_NE(log[0].page.find("The text of C10."), std::string::npos);
    }
}

TEST_F(Essays, ABookmarkPlacedFromLevelOneShowsOnTheLabelAtOnce) {
    // The one Yes is for question 124, which Insert asks.
    answer({Press::Yes});
    ModalRunner::script("yi_res", [](Form& f) { QTest::mouseClick(reader_of(f).cmdBookmark, Qt::LeftButton); });
    ModalRunner::script("bkmkres", [](Form& f) {
        EXPECT_EQ(dialog(f).lblTitle->text(), "Essays & Articles Bookmark");
        // Nothing is bookmarked yet, so there is nothing to find.
        EXPECT_FALSE(dialog(f).cmdFind->isEnabled());
        dialog(f).cmdInsert->click();
    });
    run_contents([&](yi_opres& c) {
        EXPECT_FALSE(c.lblbkmk->isVisible());
        choose(c, 1);
        // No level was changed in between: the label has to be read again when the reader closes.
        EXPECT_TRUE(c.lblbkmk->isVisible());
        // Section, Part and Chapter are joined by blanks. A Section alone therefore ends in two
        // blanks, a Part in one and a Chapter in none, as the captions of the next test show too.
        EXPECT_EQ(c.lblbkmk->text(), "Your bookmark is placed in Section I    -  How to Use This Collection  ");
    });
    EXPECT_EQ(bookmark(), 1);
    EXPECT_EQ(messages(), (std::vector<int>{124}));
}

TEST_F(Essays, TheBookmarkLabelNamesAChapterOrAPartAndOpensItsEssay) {
    // The lines of an essay opened by its bookmark have two blanks after each dash, unlike those
    // of an essay reached through the lists, whose upper lines have three.
    const struct {
        const char* title;
        const char* caption;
        const char *t1, *t2, *t3;
    } cases[] = {
        {"Using the Houses When Reading",
         "Your bookmark is placed in Section III  -  Orders and Families Part III.3  -  The Eight Houses Chapter "
         "III.3.7  -  "
         "Using the Houses When Reading",
         "Section III  -  Orders and Families", "Part III.3  -  The Eight Houses",
         "Chapter III.3.7  -  Using the Houses When Reading"},
        {"Casting with Stalks",
         "Your bookmark is placed in Section IV   -  Casting an Oracle Part IV.2  -  Casting with Stalks ",
         "Section IV   -  Casting an Oracle", "Part IV.2  -  Casting with Stalks", " "},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.title);
        set_bookmark(rec(k.title));
        std::vector<Seen> log;
        reader(log);
        run_contents([&](yi_opres& c) {
            EXPECT_TRUE(c.lblbkmk->isVisible());
            EXPECT_EQ(c.lblbkmk->text().toStdString(), k.caption);
            if (k.t3[0] != ' ') platform::save_screenshot(c, "yi_opres_bookmark");
            choose(c, 2);  // the label lives on level 1 only
            EXPECT_FALSE(c.lblbkmk->isVisible());
            // Section II lists four Parts, so item 5 is the back item and returns to level 1,
            // where the label shows again.
            choose(c, 5);
            EXPECT_TRUE(c.lblbkmk->isVisible());
            QTest::mouseClick(c.lblbkmk, Qt::LeftButton);  // opens the essay; the menu stays
            EXPECT_EQ(c.ln_menulevel, 1);
            EXPECT_EQ(items(c).size(), 6u);
        });
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].t1, k.t1);
        EXPECT_EQ(log[0].t2, k.t2);
        EXPECT_EQ(log[0].t3, k.t3);
    }
}

TEST_F(Essays, FindInsideTheReaderOpensTheBookmarkAndReturnsToTheSameChapterList) {
    set_bookmark(rec("From Lines to Trigrams"));
    std::vector<Seen> log;
    // Find closes this first reader, and the contents then opens the second one, with the
    // bookmarked essay. That makes three log entries for two clicks on Chapters.
    reader(log, [](yi_res& r) { QTest::mouseClick(r.cmdBookmark, Qt::LeftButton); });
    find_in_dialog();
    reader(log);  // the bookmarked essay, which the contents opens
    reader(log);
    run_contents([&](yi_opres& c) {
        choose(c, 3);
        choose(c, 3);
        choose(c, 2);  // Chapter III.3.2: BooKmark, Find
        // Opening an essay from Section II must not disturb the level, titles or keys of the list
        // on screen; the click on item 7 below proves that the keys still belong to Part III.3.
        EXPECT_EQ(c.ln_menulevel, 3);
        EXPECT_EQ(c.lbltitle2->text(), "Section III  -   Orders and Families");
        EXPECT_EQ(c.lbltitle3->text(), "Part III.3  -   The Eight Houses");
        EXPECT_EQ(items(c).size(), 8u);
        EXPECT_FALSE(c.lblbkmk->isVisible());
        choose(c, 7);  // the list still opens its own Chapters
    });
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].t3, "Chapter III.3.2  -  The Houses of Heaven and Earth");
    EXPECT_EQ(log[1].t1, "Section II   -  Lines and Figures");
    EXPECT_EQ(log[1].t2, "Part II.2  -  From Lines to Trigrams");
    EXPECT_EQ(log[1].t3, " ");
    EXPECT_NE(log[1].page.find("Three lines stacked one above the other"), std::string::npos);
    EXPECT_EQ(log[2].t3, "Chapter III.3.7  -  Using the Houses When Reading");
    EXPECT_TRUE(messages().empty());  // Find asks nothing
}

TEST_F(Essays, AFindFollowsABookmarkPlacedBelowLevelOneAndTheBackItemStillLeadsUp) {
    std::vector<Seen> log;
    // The bookmark is placed from this very contents on level 3, where the label is not read
    // again; the Find that follows opens the bookmark as stored, not as the label last read it.
    answer({Press::Yes});
    // Two dialogs are queued for the two readers that click the bookmark button: the first
    // inserts, the second finds. Swapping them would look for a bookmark before there is one.
    reader(log, [](yi_res& r) { QTest::mouseClick(r.cmdBookmark, Qt::LeftButton); });
    ModalRunner::script("bkmkres", [](Form& f) { dialog(f).cmdInsert->click(); });
    reader(log, [](yi_res& r) { QTest::mouseClick(r.cmdBookmark, Qt::LeftButton); });
    find_in_dialog();
    reader(log);
    run_contents([&](yi_opres& c) {
        choose(c, 2);
        choose(c, 4);
        choose(c, 1);  // Chapter II.4.1: Insert
        choose(c, 3);  // Chapter II.4.3: Find
        EXPECT_EQ(c.ln_menulevel, 3);
        EXPECT_EQ(items(c)[2], "Chapter II.4.3  -  Partners That Answer");
        // The Find went to another Chapter of the same Part, and the back item must still lead to
        // Section II's Parts.
        choose(c, 5);
        EXPECT_EQ(c.ln_menulevel, 2);
        EXPECT_EQ(c.lbltitle2->text(), "Section II   -   Lines and Figures");
        EXPECT_EQ(items(c)[0], "Part II.1  -  The Two Kinds of Line");
    });
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].t3, "Chapter II.4.3  -  Partners That Answer");
    EXPECT_EQ(log[2].t1, "Section II   -  Lines and Figures");
    EXPECT_EQ(log[2].t2, "Part II.4  -  Places, Partners and Rulers");
    EXPECT_EQ(log[2].t3, "Chapter II.4.1  -  The Six Places");
    // Only the Insert asked a question; the Find added no message.
    EXPECT_EQ(messages(), (std::vector<int>{124}));
}

TEST_F(Essays, AFindOpenedFromTheBookmarkLabelOnlyClosesTheReader) {
    set_bookmark(rec("Writing the Question"));
    std::vector<Seen> log;
    // No second reader is queued, and a log of one entry shows that this Find did not open the
    // essay again. From a list of Chapters the same click leads to another reader.
    reader(log, [](yi_res& r) { QTest::mouseClick(r.cmdBookmark, Qt::LeftButton); });
    find_in_dialog();
    run_contents([&](yi_opres& c) {
        QTest::mouseClick(c.lblbkmk, Qt::LeftButton);
        EXPECT_TRUE(c.lblbkmk->isVisible());
    });
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Essays, ReaderKeepsItsLinesForTheReferenceAndNeverUsesTheClipboard) {
    frame::oapp().glcliptexton = true;
    QGuiApplication::clipboard()->setText("the user's own text");
    set_bookmark(rec("The Six Places"));
    // One Yes goes to the removal (126) and one to the Reference (41); leaving for the contents
    // uses none.
    answer({Press::Yes, Press::Yes});
    // It starts as true so that the test fails if the reader's script is not run at all.
    bool clip_shown = true;
    std::string clip;
    ModalRunner::script("bkmkres", [](Form& f) {
        // The dialog describes the bookmarked Chapter by its Part, on the supplied table.
        EXPECT_EQ(dialog(f).lblHeader->text(),
                  "Part II.4  -  Places, Partners and Rulers Chapter II.4.1  -  The Six Places");
        dialog(f).cmdRemove->click();
    });
    ModalRunner::script("yi_res", [&](Form& f) {
        auto& r = reader_of(f);
        EXPECT_EQ(frame::oapp().edtheight, 27);
        EXPECT_EQ(frame::oapp().edtwidth, 95);
        clip_shown = r.pctClipText->isVisible();
        clip = QGuiApplication::clipboard()->text().toStdString();
        platform::save_screenshot(f, "yi_res");
        QTest::mouseClick(r.cmdBookmark, Qt::LeftButton);  // Remove (126)
        // Removing the bookmark leaves the reader open; going back to the contents is what
        // releases it.
        EXPECT_FALSE(f.released());
        QTest::mouseClick(r.Cmdreference, Qt::LeftButton);  // 41
        QTest::mouseClick(r.Cmdcontents, Qt::LeftButton);   // no question
        EXPECT_TRUE(f.released());
    });
    run_contents([&](yi_opres& c) {
        choose(c, 3);
        choose(c, 3);
        choose(c, 2);
    });
    EXPECT_FALSE(clip_shown);
    EXPECT_EQ(clip, "the user's own text");
    // A removed bookmark is stored as 0, which is no record number.
    EXPECT_EQ(bookmark(), 0);
    EXPECT_EQ(messages(), (std::vector<int>{126, 41}));
    const auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    // The entry joins the reader's three lines with single blanks. Section and Part show three
    // blanks after the dash because this essay was reached through the lists.
    EXPECT_EQ(p[0].text("entry"),
              "# Reading the Volume of Essays: Section III  -   Orders and Families Part III.3  -   The Eight Houses "
              "Chapter III.3.2  -  The Houses of Heaven and Earth");
}

TEST_F(Essays, ReaderPagesALongEssayIn27LinesOf95) {
    std::string text;
    // Each line ends in a carriage return and is far shorter than 95 characters, so none wraps: 60
    // lines make pages of 27, 27 and 6.
    for (int i = 1; i <= 60; ++i) text += "Line " + std::to_string(i) + "\r";  // 60 lines: 3 pages
    res->replace(2, {{"memo1", text}});
    // The reader takes its essay from this record number, so it can be opened without the
    // contents. It must be set before the form opens.
    frame::oapp().res_whichtext = 2;
    std::vector<std::string> labels;
    std::string first, second;
    ModalRunner::script("yi_res", [&](Form& f) {
        auto& r = reader_of(f);
        labels.push_back(r.Text2->value());
        first = r.Edtpage->value();
        platform::save_screenshot(f, "yi_res_full_page");
        QTest::mouseClick(r.Pageturner->cmdForward, Qt::LeftButton);
        labels.push_back(r.Text2->value());
        second = r.Edtpage->value();
        QTest::mouseClick(r.Pageturner->cmdForward, Qt::LeftButton);
        labels.push_back(r.Text2->value());
        EXPECT_FALSE(r.Pageturner->cmdForward->isEnabled());
        QTest::mouseClick(r.Pageturner->cmdFirstPage, Qt::LeftButton);
        labels.push_back(r.Text2->value());
    });
    ASSERT_TRUE(ModalRunner::open("yi_res"));
    EXPECT_EQ(labels, (std::vector<std::string>{"Page 1 of 3", "Page 2 of 3", "Page 3 of 3", "Page 1 of 3"}));
    EXPECT_NE(first.find("Line 27"), std::string::npos);
    EXPECT_EQ(first.find("Line 28"), std::string::npos);
    EXPECT_EQ(second.find("Line 28"), 1u);
}

TEST_F(Essays, PrintWritesTheEssayWithItsLinesWhenNoPrinterIsInstalled) {
    answer({Press::No, Press::Yes});
    platform::PrintResult result;
    // Starting as true makes the check after the run fail if the first click never stored a
    // result.
    bool printed_on_no = true;
    ModalRunner::script("yi_res", [&](Form& f) {
        auto& r = reader_of(f);
        QTest::mouseClick(r.cmdPrint, Qt::LeftButton);  // No
        printed_on_no = r.last_print.ok();
        QTest::mouseClick(r.cmdPrint, Qt::LeftButton);
        result = r.last_print;
    });
    run_contents([&](yi_opres& c) {
        choose(c, 4);
        choose(c, 2);  // Part IV.2
    });
    EXPECT_FALSE(printed_on_no);
    EXPECT_EQ(messages(), (std::vector<int>{154, 154}));
    ASSERT_EQ(result.status, platform::PrintResult::Status::Pdf) << result.error;
    // Squeezing reduces runs of white space, since line breaks and spacing in a PDF differ from
    // the stored text. This is why the expected headings below have single blanks around the dash.
    const std::string text = zdtest::squeezed(zdtest::pdf_text(result.pdf));
    EXPECT_NE(text.find("Section IV - Casting an Oracle"), std::string::npos) << text;
    EXPECT_NE(text.find("Part IV.2 - Casting with Stalks"), std::string::npos) << text;
    const std::string essay = res->read(rec("Casting with Stalks")).text("memo1");
    EXPECT_NE(text.find(zdtest::squeezed(essay.substr(0, 80))), std::string::npos) << text;
    // Looking for the end as well as the beginning shows that the whole essay was printed. The
    // essay must have at least 60 characters, or the subtraction would wrap round and substr would
    // throw.
    const std::string last = essay.substr(essay.size() - 60);
    EXPECT_NE(text.find(zdtest::squeezed(last)), std::string::npos) << last;
    // The user has to be told where the file went, so at least one notice must contain its path.
    bool named = false;
    for (const auto& n : platform::Notices::captured())
        named = named || n.find(result.pdf.string()) != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(Essays, AFailedPrintShowsAWarning) {
    // Without its report definition the print can't be made, even though the question is answered
    // with Yes.
    std::filesystem::remove(root / "reports" / "yi_ess1.report");
    answer({Press::Yes});
    frame::oapp().res_whichtext = 2;
    ModalRunner::script("yi_res", [](Form& f) { QTest::mouseClick(reader_of(f).cmdPrint, Qt::LeftButton); });
    ASSERT_TRUE(ModalRunner::open("yi_res"));
    ASSERT_EQ(platform::Notices::captured().size(), 1u);
    // Only the start of the warning is fixed; the reason after the colon may vary.
    EXPECT_EQ(platform::Notices::captured()[0].rfind("warning: The essay could not be printed: ", 0), 0u)
        << platform::Notices::captured()[0];
}

TEST_F(Essays, ReaderOpensNothingForAnEssayThatIsNotThere) {
    bool ran = false;
    // Record numbers start at 1, so 0 lies below the first essay, and 999 stands for a number past
    // the last.
    for (long long n : {0LL, 999LL}) {
        frame::oapp().res_whichtext = n;
        ModalRunner::script("yi_res", [&](Form&) { ran = true; });
        ModalRunner::open("yi_res");
        // A script that did not run is still queued, and has to go before the next round queues
        // its own.
        ModalRunner::clear_scripts();
        ModalRunner::set_headless(true);
    }
    EXPECT_FALSE(ran);
}

TEST_F(Essays, BookshelfAsks51AndTheVariablesGoWithTheContents) {
    answer({Press::No, Press::Yes});
    bool after_no = true;
    run_contents([&](yi_opres& c) {
        // The variable has a value while the contents is open; the checks after the run show that
        // it is gone once the form has closed.
        EXPECT_TRUE(frame::oapp().essays().glfindbkmk.has_value());
        QTest::mouseClick(c.Cmdbookshelf1, Qt::LeftButton);
        // The answer No must leave the contents open, so the state is noted between the two
        // clicks. The second click asks 51 again and, with Yes, releases the form.
        after_no = c.released();
        QTest::mouseClick(c.Cmdbookshelf1, Qt::LeftButton);
        EXPECT_TRUE(c.released());
    });
    EXPECT_FALSE(after_no);
    EXPECT_EQ(messages(), (std::vector<int>{51, 51}));
    EXPECT_FALSE(frame::oapp().essays().lc_title1.has_value());
    EXPECT_FALSE(frame::oapp().essays().glfindbkmk.has_value());
}
