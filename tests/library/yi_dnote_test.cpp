// The Study Notebook: the welcome page of a new notebook, the two callers' ways out, the page
// list, adding and editing (written at once), deleting (gone at once, or nothing changed when
// the table cannot be had alone) and the upgrade of an older notebook without `title`.
#include <QTest>

#include "frame/reference.h"
#include "frame/usertables.h"
#include "library/yi_dnote.h"
#include "library_fixture.h"

using namespace librarytest;
using frame::Press;
using library::yi_dnote;
using platform::Form;
using platform::ModalRunner;

namespace {

// An unchecked cast, valid only inside a script registered for "yi_dnote".
yi_dnote& notebook(Form& f) { return static_cast<yi_dnote&>(f); }
std::string label(const controls::xtxtlblstd* b) { return b->value(); }

}  // namespace

// The cases cover a day without a leading zero, the leap day of a year divisible by 400, both ends
// of a year, and an empty date, which gives an empty text.
TEST(DnoteText, LongDates) {
    const std::pair<store::Date, const char*> cases[] = {
        {{2024, 3, 5}, "Tuesday 5 March 2024"},
        {{2000, 2, 29}, "Tuesday 29 February 2000"},
        {{2025, 12, 31}, "Wednesday 31 December 2025"},
        {{1999, 1, 1}, "Friday 1 January 1999"},
        {{}, ""},
    };
    for (const auto& [d, want] : cases) EXPECT_EQ(library::dnote_long_date(d), want);
}

TEST(DnoteText, FirstLineOfAPage) {
    const std::string long_word(70, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {"First line\rsecond", "First line"},
        {"\r\r\rThe fourth line", "The fourth line"},       // three empty lines first
        {"   \r\r  indented text  \r", "  indented text"},  // kept untrimmed (but cut at the width)
        {"\r\r\r\r", ""},                                   // only empty lines
        {"\r\r\r\r\r\r\r\r\r\rEleventh", ""},               // only the first ten lines count
        {"a\r\nb", "a"},
        {long_word, long_word.substr(0, 60)},                             // cut to 60 characters
        {std::string(85, ' ') + "after the wrap", "    after the wrap"},  // a blank wrapped line is skipped
    };
    // Trailing blanks are taken off before comparing, so padding at the end of the result does not
    // matter, while leading blanks do.
    for (const auto& [entry, want] : cases) EXPECT_EQ(store::rtrim(frame::dnote_first_line(entry)), want) << entry;
}

// The notebook has no pages yet, so opening it writes one, dated today, and shows it. The check of
// the file after closing proves that the welcome text is stored and not merely displayed.
TEST_F(Library, FirstOpeningShowsTheWelcomePageAndBooKshelf) {
    frame::oapp().gcnotebookcaller = "BOOKSHELF";
    std::string page, date, text;
    bool list = true, bookshelf = false, close = true;
    ModalRunner::script("yi_dnote", [&](Form& f) {
        auto& n = notebook(f);
        page = label(n.txtdnotepage);
        date = label(n.txtdnotedate);
        text = n.Edit1->value();
        list = n.cmdList->isVisible();
        bookshelf = n.Cmdbookshelf1->isVisible();
        close = n.cmdClose->isVisible();
        EXPECT_EQ(n.lbldnotetitle->text(), "Study Diary & Notebook");
        platform::save_screenshot(f, "yi_dnote_welcome");
    });
    ASSERT_TRUE(ModalRunner::open("yi_dnote"));
    EXPECT_EQ(page, "Page 1");
    EXPECT_EQ(date, library::dnote_long_date(store::Date::today()));
    EXPECT_EQ(text, library::dnote_welcome_text());
    // One page is too few for the list to be offered; the tests below place the limit between six
    // and seven.
    EXPECT_FALSE(list);
    EXPECT_TRUE(bookshelf);
    EXPECT_FALSE(close);
    const auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].date("date"), store::Date::today());
    // The text is spelled out here because comparing with dnote_welcome_text() alone would also
    // accept an unintended change of that function.
    EXPECT_EQ(p[0].text("entry"),
              "\rThis is your Study Diary and Notebook\r\r"
              "You can write in your ideas about the hexagrams and their texts on these pages\r\r"
              "You can automatically reference other books and volumes on the Bookshelf.\r\r"
              "You can keep track of where you are, how your studies are progressing .....\r\r");
}

// The caller's name decides which of two buttons is shown, BooKshelf for "BOOKSHELF" and Close for
// "VOLUME". Both lead through question 54, and No leaves the form open.
TEST_F(Library, BothCallersCloseOnlyAfterConfirmation54) {
    struct Case {
        const char* caller;
        bool bookshelf_shown;
    };
    for (const Case c : {Case{"BOOKSHELF", true}, Case{"VOLUME", false}}) {
        // The message log goes on growing within a test. Without this the second round would find
        // four entries where two are expected.
        frame::message_script().log.clear();
        frame::oapp().gcnotebookcaller = c.caller;
        answer({Press::No, Press::Yes});
        bool after_no = false, after_yes = false, shown[2] = {};
        ModalRunner::script("yi_dnote", [&](Form& f) {
            auto& n = notebook(f);
            shown[0] = n.Cmdbookshelf1->isVisible();
            shown[1] = n.cmdClose->isVisible();
            // The two buttons are of different classes, so one is cast to QToolButton to give the
            // conditional a common type.
            QToolButton* way_out = c.bookshelf_shown ? static_cast<QToolButton*>(n.Cmdbookshelf1) : n.cmdClose;
            QTest::mouseClick(way_out, Qt::LeftButton);
            after_no = f.released();
            QTest::mouseClick(way_out, Qt::LeftButton);
            after_yes = f.released();
        });
        ASSERT_TRUE(ModalRunner::open("yi_dnote"));
        EXPECT_EQ(shown[0], c.bookshelf_shown) << c.caller;
        EXPECT_EQ(shown[1], !c.bookshelf_shown) << c.caller;
        EXPECT_FALSE(after_no) << c.caller;
        EXPECT_TRUE(after_yes) << c.caller;
        EXPECT_EQ(messages(), (std::vector<int>{54, 54})) << c.caller;
    }
}

// Seven is the smallest number of pages for which List is offered. Rows count from 0 and pages
// from 1, so row 3 opens page 4.
TEST_F(Library, SevenPagesOfferTheListAndARowOpensItsPage) {
    const store::Date d{2024, 3, 5};
    // The third page has its text on line four and the fifth has only empty lines, so the list has
    // to search for a first line and also cope with finding none.
    add_pages({{d, "One"},
               {d, "Two"},
               {d, "\r\r\rFourth line of three"},
               {{2024, 3, 6}, "Four\rmore"},
               {d, "\r\r\r"},
               {d, "Six"},
               {d, "Seven"}});
    frame::oapp().gcnotebookcaller = "VOLUME";
    std::vector<std::pair<std::string, std::string>> rows;
    std::string page_after, last_page;
    bool list_shown = false, nav_enabled_in_list = true, add_enabled_in_list = true, panel_after = true;
    ModalRunner::script("yi_dnote", [&](Form& f) {
        auto& n = notebook(f);
        // The notebook opens on its last page, here page 7, so the later "Page 4" can only come
        // from the click in the list.
        last_page = label(n.txtdnotepage);
        list_shown = n.cmdList->isVisible();
        QTest::mouseClick(n.cmdList, Qt::LeftButton);
        EXPECT_TRUE(n.glviewlist);
        EXPECT_TRUE(n.Dnotelist1->isVisible());
        EXPECT_TRUE(n.CMDLISTCLOSE->isVisible());
        EXPECT_FALSE(n.cmdList->isVisible());
        // Moving, adding and deleting are off while the list covers the page, so the pages cannot
        // change beneath the rows on display.
        nav_enabled_in_list = n.Navigate->cmdNext->isEnabled();
        add_enabled_in_list = n.cmdEntNew->isEnabled() || n.cmdEntDel->isEnabled();
        auto* l = n.Dnotelist1->lstdnote;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            rows.emplace_back(l->topLevelItem(i)->text(0).trimmed().toStdString(),
                              l->topLevelItem(i)->text(1).trimmed().toStdString());
        platform::save_screenshot(f, "yi_dnote_list");
        // An item view takes its mouse events on the viewport, so the click is sent there, at the
        // centre of the row, and passes through the same handling as a user's click.
        const QRect r = l->visualItemRect(l->topLevelItem(3));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
        page_after = label(n.txtdnotepage);
        panel_after = n.Dnotelist1->isVisible();
        EXPECT_EQ(n.Edit1->value(), "Four\rmore");
    });
    ASSERT_TRUE(ModalRunner::open("yi_dnote"));
    EXPECT_EQ(last_page, "Page 7");
    EXPECT_TRUE(list_shown);
    EXPECT_FALSE(nav_enabled_in_list);
    EXPECT_FALSE(add_enabled_in_list);
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], std::make_pair(std::string("Tuesday 5 March 2024"), std::string("One")));
    EXPECT_EQ(rows[2].second, "Fourth line of three");
    EXPECT_EQ(rows[3], std::make_pair(std::string("Wednesday 6 March 2024"), std::string("Four")));
    // A page without text keeps its row, with an empty second column. Leaving it out would shift
    // the later rows and make them open the wrong pages.
    EXPECT_EQ(rows[4].second, "");
    EXPECT_EQ(page_after, "Page 4");
    EXPECT_FALSE(panel_after);
}

TEST_F(Library, SixPagesOfferNoListAndExitListKeepsThePage) {
    const store::Date d{2024, 3, 5};
    add_pages({{d, "1"}, {d, "2"}, {d, "3"}, {d, "4"}, {d, "5"}, {d, "6"}});
    ModalRunner::script("yi_dnote", [&](Form& f) {
        auto& n = notebook(f);
        EXPECT_FALSE(n.cmdList->isVisible());
        // Pages added while the form is open do not change the offer until the next opening.
        QTest::mouseClick(n.cmdEntNew, Qt::LeftButton);
        EXPECT_EQ(label(n.txtdnotepage), "Page 7");
        EXPECT_FALSE(n.cmdList->isVisible());
        // The button is hidden at this point, so its handler is called directly. It counts the
        // pages afresh: six at the opening and one added make 7.
        n.cmdList_Click();  // the list itself works on every page
        EXPECT_EQ(n.gndnotesnum, 7);
        QTest::mouseClick(n.CMDLISTCLOSE, Qt::LeftButton);
        EXPECT_FALSE(n.glviewlist);
        EXPECT_EQ(label(n.txtdnotepage), "Page 7");
        // Leaving the list shows the List button, although it was hidden before the list was
        // opened.
        EXPECT_TRUE(n.cmdList->isVisible());
    });
    ASSERT_TRUE(ModalRunner::open("yi_dnote"));
}

TEST_F(Library, NavigationStaysOnTheEnds) {
    const store::Date d{2024, 3, 5};
    add_pages({{d, "1"}, {d, "2"}, {d, "3"}});
    ModalRunner::script("yi_dnote", [&](Form& f) {
        auto& n = notebook(f);
        // Each step starts where the one before ended, so their order matters. From page 3, Next
        // stays; Previous and First lead to 2 and 1; Previous stays on 1; Last leads to 3 and Next
        // stays there again.
        const std::pair<QToolButton*, const char*> steps[] = {
            {n.Navigate->cmdNext, "Page 3"},     {n.Navigate->cmdPrevious, "Page 2"}, {n.Navigate->cmdFirst, "Page 1"},
            {n.Navigate->cmdPrevious, "Page 1"}, {n.Navigate->cmdLast, "Page 3"},     {n.Navigate->cmdNext, "Page 3"},
        };
        for (const auto& [button, want] : steps) {
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(label(n.txtdnotepage), want) << button->objectName().toStdString();
        }
    });
    ASSERT_TRUE(ModalRunner::open("yi_dnote"));
}

TEST_F(Library, AddedPageIsTodaysAndWhatIsTypedIsWrittenAtOnce) {
    add_pages({{{2024, 3, 5}, "Old page"}});
    std::vector<store::Row> while_open;
    ModalRunner::script("yi_dnote", [&](Form& f) {
        auto& n = notebook(f);
        QTest::mouseClick(n.cmdEntNew, Qt::LeftButton);
        EXPECT_EQ(label(n.txtdnotepage), "Page 2");
        EXPECT_EQ(label(n.txtdnotedate), library::dnote_long_date(store::Date::today()));
        EXPECT_EQ(n.Edit1->value(), "");
        n.Edit1->setFocus();
        QTest::keyClicks(n.Edit1, "Thunder below");
        // Return must reach the table as a single "\r", the line break used in stored entries.
        QTest::keyClick(n.Edit1, Qt::Key_Return);
        QTest::keyClicks(n.Edit1, "lake above");
        // Typing has stopped: the page is written without any save step.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const auto p = pages();
            return p.size() == 2 && p[1].text("entry") == "Thunder below\rlake above";
        }));
        // This copy is taken with the form still open, so it cannot owe anything to a save made at
        // closing.
        while_open = pages();
        QTest::mouseClick(n.Navigate->cmdFirst, Qt::LeftButton);
        n.Edit1->setFocus();
        // The cursor stands at the start of a page just shown, so the words land before "Old
        // page". No pause follows: it is the move to the last page that has to write them.
        QTest::keyClicks(n.Edit1, "Edited ");  // written when the user moves on
        QTest::mouseClick(n.Navigate->cmdLast, Qt::LeftButton);
        EXPECT_EQ(n.Edit1->value(), "Thunder below\rlake above");
    });
    ASSERT_TRUE(ModalRunner::open("yi_dnote"));
    ASSERT_EQ(while_open.size(), 2u);
    EXPECT_EQ(while_open[1].text("entry"), "Thunder below\rlake above");
    EXPECT_EQ(while_open[1].date("date"), store::Date::today());
    const auto p = pages();
    EXPECT_EQ(p[0].text("entry"), "Edited Old page");
}

TEST_F(Library, DeletingPageThreeOfFiveRenumbersAtOnce) {
    const store::Date d{2024, 3, 5};
    add_pages({{d, "p1"}, {d, "p2"}, {d, "p3"}, {d, "p4"}, {d, "p5"}});
    answer({Press::No, Press::Yes});
    ModalRunner::script("yi_dnote", [&](Form& f) {
        auto& n = notebook(f);
        // The handler takes a row counted from 0, so 2 means page 3.
        n.lstdnote_Click(2);                             // page 3
        QTest::mouseClick(n.cmdEntDel, Qt::LeftButton);  // No: the page stays
        EXPECT_EQ(label(n.txtdnotepage), "Page 3");
        EXPECT_EQ(pages().size(), 5u);
        QTest::mouseClick(n.cmdEntDel, Qt::LeftButton);  // Yes
        // After a deletion the form goes to the last page and not to the one that moved into the
        // gap: five pages less one make page 4, which holds "p5".
        EXPECT_EQ(label(n.txtdnotepage), "Page 4");
        EXPECT_EQ(n.Edit1->value(), "p5");
        // Gone from the file at once, not merely marked.
        const auto p = pages();
        ASSERT_EQ(p.size(), 4u);
        EXPECT_EQ(p[2].text("entry"), "p4");
        // Page numbers are record numbers, so the file must close the gap: p1, p2, p4 and p5
        // become records 1 to 4, with p4 at 3.
        EXPECT_EQ(p[2].recno, 3);
        for (const auto& r : p) EXPECT_FALSE(r.deleted);
    });
    ASSERT_TRUE(ModalRunner::open("yi_dnote"));
    EXPECT_EQ(messages(), (std::vector<int>{111, 111}));
}

TEST_F(Library, DeleteOnPageOneAsksNothingAndChangesNothing) {
    add_pages({{{2024, 3, 5}, "first"}, {{2024, 3, 6}, "second"}});
    // A Yes is waiting, so if the question were asked the page would be deleted. The empty message
    // log then shows that the form stops before asking.
    answer({Press::Yes});
    ModalRunner::script("yi_dnote", [&](Form& f) {
        auto& n = notebook(f);
        // The form opens on page 2, the last one, so it must be moved to page 1 first.
        QTest::mouseClick(n.Navigate->cmdFirst, Qt::LeftButton);
        QTest::mouseClick(n.cmdEntDel, Qt::LeftButton);
        EXPECT_EQ(label(n.txtdnotepage), "Page 1");
    });
    ASSERT_TRUE(ModalRunner::open("yi_dnote"));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(pages().size(), 2u);
}

TEST_F(Library, DeleteFailsCleanlyWhileTheNotebookIsOpenElsewhere) {
    const store::Date d{2024, 3, 5};
    add_pages({{d, "p1"}, {d, "p2"}, {d, "p3"}});
    answer({Press::Yes});
    std::string page, text;
    ModalRunner::script("yi_dnote", [&](Form& f) {
        auto& n = notebook(f);
        // The handle lives to the end of the script. It blocks the deletion, which needs the table
        // alone, but not the ordinary write further down, which works with the file open twice.
        auto elsewhere = store::Table::open(notebook_file);  // another opening holds the file
        QTest::mouseClick(n.cmdEntDel, Qt::LeftButton);
        page = label(n.txtdnotepage);
        text = n.Edit1->value();
        // The form works on: the page is still there and can be written.
        n.Edit1->setFocus();
        QTest::keyClicks(n.Edit1, "still ");
        EXPECT_TRUE(n.flush_entry());
    });
    ASSERT_TRUE(ModalRunner::open("yi_dnote"));
    EXPECT_EQ(page, "Page 3");
    EXPECT_EQ(text, "p3");
    const auto p = pages();
    ASSERT_EQ(p.size(), 3u);
    // A refused deletion must not leave page 3 marked as deleted, or a later clean-up of the file
    // could remove it.
    for (const auto& r : p) EXPECT_FALSE(r.deleted);
    EXPECT_EQ(p[2].text("entry"), "still p3");
    ASSERT_EQ(platform::Notices::captured().size(), 1u);
    EXPECT_EQ(platform::Notices::captured()[0].rfind("warning: The page could not be deleted", 0), 0u);
}

TEST_F(Library, OlderNotebookGainsTitleAndItsTag) {
    // The fixture's notebook makes way for one of the older shape: a date and an entry, an index
    // on the date, and neither the field `title` nor its tag.
    fs::remove(notebook_file);
    {
        // The inner block closes this handle before the form opens and rebuilds the table.
        auto old = store::Table::create(notebook_file, {{store::FieldDef::date("date"), store::FieldDef::memo("entry")},
                                                        {{"date", {{"date", store::KeyPart::Form::DateText}}}}});
        old->append({{"date", store::Date{2020, 1, 2}}, {"entry", std::string("kept 1")}});
        old->append({{"date", store::Date{2020, 1, 3}}, {"entry", std::string("kept 2")}});
    }
    std::string page;
    ModalRunner::script("yi_dnote", [&](Form& f) { page = label(notebook(f).txtdnotepage); });
    ASSERT_TRUE(ModalRunner::open("yi_dnote"));
    // Two pages are already there, so no welcome page is added and the second one is shown. The
    // record count below confirms it.
    EXPECT_EQ(page, "Page 2");
    auto t = store::Table::open(notebook_file);
    ASSERT_TRUE(t->has_field("title"));
    EXPECT_EQ(t->field("title")->width, 40);
    EXPECT_TRUE(t->has_tag("title"));
    EXPECT_EQ(t->read(1).text("entry"), "kept 1");
    EXPECT_EQ(t->reccount(), 2);
    // The table is closed before the upgrade is called on the same file; the result false then
    // means that there was nothing to change.
    t.reset();
    // Once upgraded (or made at sign-up with `title`) the table is left as it is.
    EXPECT_FALSE(frame::dnote_upgrade(notebook_file));
}

TEST_F(Library, AReferenceOfALaterDayIsTheLastPageShown) {
    add_pages({{{2024, 3, 5}, "earlier"}});
    // The last page is from an earlier day, so the reference gets a new page of its own dated
    // today. Page 1 keeps its text and the form opens on page 2.
    frame::reference_in_notebook(notebook_file, "# Looking at the Article: Foreword", store::Date::today());
    std::string page, text;
    ModalRunner::script("yi_dnote", [&](Form& f) {
        page = label(notebook(f).txtdnotepage);
        text = notebook(f).Edit1->value();
    });
    ASSERT_TRUE(ModalRunner::open("yi_dnote"));
    EXPECT_EQ(page, "Page 2");
    EXPECT_EQ(text, "# Looking at the Article: Foreword");
}

TEST_F(Library, WhatIsTypedJustBeforeClosingIsKept) {
    // An empty page is enough to keep the welcome text away, so the entry checked at the end holds
    // the typed words alone.
    add_pages({{{2024, 3, 5}, ""}});
    frame::oapp().gcnotebookcaller = "VOLUME";
    answer({Press::Yes});
    ModalRunner::script("yi_dnote", [&](Form& f) {
        auto& n = notebook(f);
        n.Edit1->setFocus();
        QTest::keyClicks(n.Edit1, "last words");
        // Closing has to write the pending text itself, because the write that follows a pause in
        // typing has not yet had its turn.
        QTest::mouseClick(n.cmdClose, Qt::LeftButton);  // at once, before the pause in typing
    });
    ASSERT_TRUE(ModalRunner::open("yi_dnote"));
    EXPECT_EQ(pages()[0].text("entry"), "last words");
}

// Another copy saved the page after this one read it: nothing is written over that save, one
// warning is shown, and what was typed stays on the screen.
TEST_F(Library, APageChangedElsewhereSinceItWasReadIsNotOverwritten) {
    add_pages({{{2024, 3, 5}, "Wind over water"}});
    frame::oapp().gcnotebookcaller = "VOLUME";
    answer({Press::Yes});
    ModalRunner::script("yi_dnote", [&](Form& f) {
        auto& n = notebook(f);
        n.Edit1->setFocus();
        // The words are typed but not yet written, so the form holds an unsaved change when the
        // other save arrives.
        QTest::keyClicks(n.Edit1, "Mine: ");
        // The temporary table is closed at the end of this statement, so the refusal below comes
        // from the changed entry and not from a file held open.
        store::Table::open(notebook_file)->replace(1, {{"entry", "Theirs, saved meanwhile"}});
        EXPECT_FALSE(n.flush_entry());
        EXPECT_EQ(pages()[0].text("entry"), "Theirs, saved meanwhile");
        EXPECT_EQ(n.Edit1->value(), "Mine: Wind over water");
        QTest::mouseClick(n.cmdEntNew, Qt::LeftButton);  // refused too: no move away from the text
        EXPECT_EQ(pages().size(), 1u);
        EXPECT_EQ(n.Edit1->value(), "Mine: Wind over water");
        // The first Close is held back so that the user can still copy the text. The second one
        // lets the form go, and the typed words are given up in favour of the other save.
        QTest::mouseClick(n.cmdClose, Qt::LeftButton);  // held once
        EXPECT_FALSE(n.released());
        QTest::mouseClick(n.cmdClose, Qt::LeftButton);
    });
    ASSERT_TRUE(ModalRunner::open("yi_dnote"));
    EXPECT_EQ(pages()[0].text("entry"), "Theirs, saved meanwhile");
    // Saving is refused more than once in this test, at flush_entry() and again at the buttons,
    // yet the user is warned a single time.
    ASSERT_EQ(platform::Notices::captured().size(), 1u);
    EXPECT_EQ(
        platform::Notices::captured()[0].rfind("warning: This page of your Study Notebook was changed elsewhere", 0),
        0u);
}

// A save over a page nobody else touched goes through, again and again.
TEST_F(Library, ThisCopysOwnSavesAreNoConflict) {
    add_pages({{{2024, 3, 5}, ""}});
    ModalRunner::script("yi_dnote", [&](Form& f) {
        auto& n = notebook(f);
        n.Edit1->setFocus();
        // After each save the form must take its own text as the latest state of the page. If it
        // still compared with the empty entry it first read, the second round, "two ", would look
        // like a change made elsewhere and be refused.
        for (const char* part : {"one ", "two ", "three"}) {
            QTest::keyClicks(n.Edit1, part);
            EXPECT_TRUE(n.flush_entry()) << part;
        }
        EXPECT_EQ(pages()[0].text("entry"), "one two three");
        // Closes the form directly, without the question that the Close button asks, so no answer
        // has to be prepared.
        n.release();
    });
    ASSERT_TRUE(ModalRunner::open("yi_dnote"));
    EXPECT_TRUE(platform::Notices::captured().empty());
}
