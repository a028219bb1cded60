// The diary options menu: its page on an empty and a filled diary, the items that hand the
// diary to the viewer and the selection forms, the two lists, the reading and line style with
// their default boxes, and the two ways back to the bookshelf.
#include <QAbstractButton>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>
#include "frame/handoff_diary.h"
#include "frame/handoff_divination.h"
#include "frame/handoff_options.h"
#include "oracle/yi_diar2.h"

#include "yi_opdia_fixture.h"

using namespace opdiatest;
using frame::Press;
using oracle::yi_opdia;
using platform::Form;
using platform::ModalRunner;
using store::Date;

namespace {
// Reads a label as a plain string, which can be kept after the form is gone. The pointer must not
// be null.
std::string label(const QLabel* l) { return l->text().toStdString(); }
}  // namespace

TEST_F(OptionsMenu, EmptyDiaryThenAnOracleAddedWithItemNine) {
    std::string count0, item10_0, last0, bk0, count1, item10_1, last1;
    // Both flags start at the value that fails the later check, so a menu body that never ran
    // cannot pass.
    bool enabled0 = true, enabled1 = false;
    // The script has to be waiting before the menu runs, because item 9 opens the entry form in
    // the middle of the body below.
    ModalRunner::script("dia_ent", [](Form& f) {
        auto& e = dynamic_cast<oracle::dia_ent&>(f);
        e.cmd_record_Click();
        // The day comes first in the typed date, as in the texts the menu shows.
        e.txt_date->setText("24/12/2026");
        e.txt_query->setText("Shall I move house?");
        // Six clicks enter the lines of the cast 978886, one value at a time in the order of the
        // code.
        for (int v : {9, 7, 8, 8, 8, 6}) e.cmd_line_Click(v);
        e.cmd_save1_Click();
    });
    with_menu([&](yi_opdia& m) {
        count0 = label(m.lbl_oraclenum);
        item10_0 = label(m.item(10));
        last0 = label(m.lbl_lastoracle);
        bk0 = label(m.lbl_bookmark);
        for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 10}) enabled0 = enabled0 && m.item(i)->isEnabled();
        EXPECT_TRUE(m.item(9)->isEnabled());
        EXPECT_TRUE(m.item(11)->isEnabled());
        m.item(1)->click();  // disabled: nothing opens
        m.item(9)->click();
        // The labels are read again right after item 9 returns: the menu must renew its page
        // itself, without being opened anew.
        count1 = label(m.lbl_oraclenum);
        item10_1 = label(m.item(10));
        last1 = label(m.lbl_lastoracle);
        enabled1 = true;
        for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 10}) enabled1 = enabled1 && m.item(i)->isEnabled();
        EXPECT_FALSE(m.session().area("diary").has_filter());
        platform::save_screenshot(m, "yi_opdia");
        answer({Press::Yes});
        m.item(11)->click();
    });
    EXPECT_EQ(count0, "Your Oracles Diary is empty");
    EXPECT_EQ(item10_0, "10. Find Bookmark Place");
    EXPECT_EQ(last0, "");
    EXPECT_EQ(bk0, "");
    EXPECT_FALSE(enabled0);
    EXPECT_TRUE(seen().empty());
    EXPECT_EQ(count1, "There is 1 oracle recorded in your Diary");
    // The caption tells an empty diary from one without a bookmark: the first shows "Find Bookmark
    // Place", the second this text with a leading blank.
    EXPECT_EQ(item10_1, " 10. No Bookmark is placed");
    const auto gua = store::Table::open(root / "data" / "gua.db");
    // The diary is read from disk after the menu has closed, since the open menu holds that table
    // exclusively. The name is trimmed because the label shows it so.
    EXPECT_EQ(last1, "24/12/2026, Shall I move house? : " + store::alltrim(diary_rows()[0].text("hchname")));
    EXPECT_TRUE(enabled1);
}

TEST_F(OptionsMenu, OracleCountTexts) {
    // Zero and one have sentences of their own; from two on the number leads the sentence.
    EXPECT_EQ(oracle::oracle_count_text(0), "Your Oracles Diary is empty");
    EXPECT_EQ(oracle::oracle_count_text(1), "There is 1 oracle recorded in your Diary");
    EXPECT_EQ(oracle::oracle_count_text(2), "2 oracles are recorded in your Diary");
    EXPECT_EQ(oracle::oracle_count_text(143), "143 oracles are recorded in your Diary");
}

TEST_F(OptionsMenu, ItemsHandTheViewerTheirOracle) {
    add_oracle({2026, 3, 1}, "first", "777777");
    add_oracle({2026, 3, 1}, "second", "888888");
    add_oracle({2026, 3, 1}, "third", "978886");
    add_oracle({2026, 5, 9}, "fourth", "787878");
    // The bookmark is stored as an oracle's id, here that of "second", and is set before the menu
    // opens and shows it.
    set_user({{"diabkmk", 2}});
    // Six scripts are more than the three openings need, so a surplus opening would be recorded
    // and fail the count below.
    record("yi_diar2", {}, 6);
    std::string bookmark;
    with_menu([&](yi_opdia& m) {
        bookmark = label(m.lbl_bookmark);
        // The caption stops after the colon; the bookmarked oracle itself is shown in its own
        // label.
        EXPECT_EQ(label(m.item(10)), " 10. Bookmark: ");
        EXPECT_EQ(label(m.lbl_oraclenum), "4 oracles are recorded in your Diary");
        m.item(1)->click();
        m.item(3)->click();
        m.item(10)->click();
        answer({Press::No});
        m.item(11)->click();  // No: the menu stays
        EXPECT_FALSE(m.released());
    });
    // Eighteen characters cover the date, the comma with its blank, and "second"; what follows
    // them is left out of the check.
    EXPECT_EQ(bookmark.substr(0, 18), "01/03/2026, second");
    ASSERT_EQ(seen().size(), 3u);
    for (const auto& s : seen()) {
        EXPECT_EQ(s.gc_idxheader, "All oracles");
        EXPECT_FALSE(s.gl_diaryidx);
        EXPECT_EQ(s.selection.size(), 4u);  // unfiltered
    }
    // Item 1 opens on the last oracle, item 3 on the first and item 10 on the bookmarked one. The
    // choice sets the row the viewer starts on and leaves all four rows in view.
    EXPECT_EQ(seen()[0].oracleid, 4);
    EXPECT_EQ(seen()[1].oracleid, 1);
    EXPECT_EQ(seen()[2].oracleid, 2);
    EXPECT_EQ(messages(), std::vector<int>({53}));
}

TEST_F(OptionsMenu, BookmarkWithoutItsOracleRaises128) {
    add_oracle({2026, 3, 1}, "only", "777777");
    record("yi_diar2");
    // Zero stands for no bookmark and 99 for an id that no oracle has. Both end alike: the item
    // stays enabled, its caption reports no bookmark, and clicking it raises the message without
    // opening the viewer.
    for (long long bk : {0LL, 99LL}) {
        set_user({{"diabkmk", bk}});
        // The log gathers messages across openings, so it is emptied for each value; otherwise the
        // second pass would find 128 twice.
        frame::message_script().log.clear();
        std::string item10;
        with_menu([&](yi_opdia& m) {
            item10 = label(m.item(10));
            EXPECT_TRUE(m.item(10)->isEnabled());
            m.item(10)->click();
        });
        EXPECT_EQ(item10, " 10. No Bookmark is placed") << bk;
        EXPECT_EQ(messages(), std::vector<int>({128})) << bk;
    }
    EXPECT_TRUE(seen().empty());
}

TEST_F(OptionsMenu, SessionItemsThroughTheSessionsForm) {
    // Oracles of one date form a session, so ids 1 and 2 are the first session and 3 and 4 the
    // last.
    add_oracle({2026, 3, 1}, "a", "777777");
    add_oracle({2026, 3, 1}, "b", "888888");
    add_oracle({2026, 5, 9}, "c", "787878");
    add_oracle({2026, 5, 9}, "d", "878787");
    // Select: the sessions form leaves the diary on the chosen session.
    record("divsess", [](Form&) {
        auto& a = frame::oapp();
        // These flags and the heading are the answer the menu reads when the sessions form closes;
        // they make it go on to the viewer.
        a.diary().dia->ll_sessionselect = true;
        a.diary().diamenu->gl_sessionon = true;
        a.divination().gc_idxheader = "the session";
    });
    record("yi_diar2");
    with_menu([&](yi_opdia& m) {
        m.item(2)->click();
        m.item(4)->click();
    });
    // Each item opens two forms, the sessions form and then the viewer, so the even places hold
    // the first and the odd places the second.
    ASSERT_EQ(seen().size(), 4u);
    EXPECT_EQ(seen()[0].form, "divsess");
    EXPECT_EQ(seen()[0].selection, std::vector<long long>({3, 4}));  // the last session
    EXPECT_EQ(seen()[0].oracleid, 3);      // the sessions form stands on the session's first row
    EXPECT_EQ(seen()[0].ln_presentry, 4);  // and returns to the row the menu left
    EXPECT_EQ(seen()[1].form, "yi_diar2");
    EXPECT_TRUE(seen()[1].gl_sessionon);
    EXPECT_EQ(seen()[2].selection, std::vector<long long>({1, 2}));  // the first session
    EXPECT_EQ(seen()[2].oracleid, 1);

    // Contents: nothing further opens, the diary is unfiltered on the session's row.
    ModalRunner::clear_scripts();
    ModalRunner::set_headless(true);
    seen().clear();
    record("divsess");
    // This script is expected to stay unused: without the select flag the menu opens no viewer,
    // and the count of one below shows it.
    record("yi_diar2");
    with_menu([&](yi_opdia& m) {
        m.item(2)->click();
        auto& d = m.session().area("diary");
        EXPECT_FALSE(d.has_filter());
        EXPECT_EQ(d.recno(), 4);
    });
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0].form, "divsess");
}

// The sessions form keeps its list of sessions while the diary is unchanged, and makes it again
// once an oracle was added and on the menu's next visit.
TEST_F(OptionsMenu, TheSessionsFormKeepsItsListUntilTheDiaryChanges) {
    add_oracle({2026, 3, 1}, "a", "777777");
    add_oracle({2026, 5, 9}, "b", "787878");
    // Holding the tables keeps them all alive, so comparing pointers is sound: a freed list could
    // otherwise have its address taken by the next one.
    std::vector<std::shared_ptr<store::Table>> lists;  // the list each opening found
    record(
        "divsess", [&](Form& f) { lists.push_back(f.session().area("c_sess").table_ptr()); }, 5);
    with_menu([&](yi_opdia& m) {
        m.item(2)->click();
        m.item(4)->click();
        // The row goes in through the menu's own open table, because the file cannot be opened a
        // second time now. Its new date makes a third session.
        m.session().area("diary").append({{"date", store::Date{2026, 6, 1}}, {"question", std::string("c")}});
        m.item(2)->click();
    });
    with_menu([&](yi_opdia& m) { m.item(2)->click(); });
    // add_oracle opens the diary file itself, which works while no menu holds it.
    add_oracle({2026, 7, 2}, "d", "888888");  // while the menu is closed
    with_menu([&](yi_opdia& m) { m.item(2)->click(); });
    ASSERT_EQ(lists.size(), 5u);
    // Two dates give two sessions. The appended row raises that to three, the next visit builds a
    // new list of the same three, and the oracle of 2 July makes four.
    EXPECT_EQ(lists[0]->reccount(), 2);
    EXPECT_EQ(lists[1], lists[0]);  // nothing changed
    EXPECT_NE(lists[2], lists[0]);
    EXPECT_EQ(lists[2]->reccount(), 3);
    EXPECT_NE(lists[3], lists[2]);  // the diary opened anew
    EXPECT_EQ(lists[3]->reccount(), 3);
    EXPECT_EQ(lists[4]->reccount(), 4);
}

TEST_F(OptionsMenu, IndexesAndMovingLinesNeedTwentyOracles) {
    // Nineteen is the last count that is refused; each item raises 143 and opens nothing.
    add_many(19);
    record("dia_idx");
    record("dialines");
    with_menu([&](yi_opdia& m) {
        m.item(7)->click();
        m.item(8)->click();
    });
    EXPECT_TRUE(seen().empty());
    EXPECT_EQ(messages(), std::vector<int>({143, 143}));

    // The twentieth oracle lifts the limit and is also the one question with "money" in it, so the
    // subject index below must select id 20 alone.
    add_oracle({2026, 6, 6}, "the twentieth, on money", "978886");
    frame::message_script().log.clear();
    {
        // The block closes the index table at its end; the menu opens it exclusively and could not
        // do so while this handle lived.
        auto ix = store::Table::open(dindex_file);
        ix->append({{"title", std::string("on the subject of money")},
                    {"type", std::string("SUB")},
                    {"subject", std::string("money")}});
    }
    // View in the indexes form (on the subject index) and in the moving-lines selection (the
    // oracles flagged), then the viewer.
    ModalRunner::clear_scripts();
    ModalRunner::set_headless(true);
    record("dia_idx", [](Form& f) {
        // The menu takes its filter from the row the index table stands on, so the script has to
        // place it.
        f.session().area("dindex").go_top();
        // This flag is how a selection form asks the menu to open the viewer after it has closed.
        frame::oapp().diary().gl_opendiary = true;
    });
    record("dialines", [](Form& f) {
        // The flag is written to every row, which sets it on ids 5, 10, 15 and 20 and clears it on
        // the others.
        f.session().area("diary").table().replace_all([](const store::Row& r) {
            return store::Values{{"linefilt", r.get("oracleid").integer() % 5 == 0}};
        });
        frame::oapp().diary().gl_opendiary = true;
    });
    record("yi_diar2");
    with_menu([&](yi_opdia& m) {
        m.item(7)->click();
        m.item(8)->click();
        EXPECT_FALSE(m.session().area("diary").has_filter());  // refreshed
    });
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(seen().size(), 4u);
    EXPECT_EQ(seen()[1].form, "yi_diar2");
    EXPECT_TRUE(seen()[1].gl_diaryidx);
    EXPECT_EQ(seen()[1].gc_idxheader, "oracles on the subject of : money");
    EXPECT_EQ(seen()[1].selection, std::vector<long long>({20}));
    // The message is the heading without its first word, and keeps the blank that followed it.
    EXPECT_EQ(frame::oapp().diary().lc_message, " on the subject of : money");
    EXPECT_EQ(seen()[3].form, "yi_diar2");
    EXPECT_TRUE(seen()[3].gllineset);
    EXPECT_EQ(seen()[3].selection, std::vector<long long>({5, 10, 15, 20}));
    EXPECT_EQ(seen()[3].oracleid, 5);
}

TEST_F(OptionsMenu, IndexKindsFilterTheDiary) {
    // The comment gives the hexagram and the one it changes into: in 978886 the 9 turns into 8 and
    // the 6 into 7, giving 878887.
    add_oracle({2026, 1, 5}, "Money and work", "978886");  // 778888 -> 878887
    add_oracle({2026, 2, 5}, "money", "778888");           // static 778888
    add_oracle({2026, 3, 5}, "work", "878887");            // static 878887
    // Each case names the ids it must let through. HEX 778888 finds 1 and 2, moving lines or not.
    // GUA 878887 finds 1, which changes into it. DAT takes both end dates in and so finds 2 and 3.
    const std::tuple<std::string, std::string, std::string, Date, Date, std::vector<long long>, std::string> cases[] = {
        {"SUB", "Money", "", {}, {}, {1}, "oracles on the subject of : Money"},  // letter case counts
        {"HEX", "x", "778888", {}, {}, {1, 2}, "oracles T"},
        {"GUA", "x", "878887", {}, {}, {1}, "oracles T"},  // the static 878887 is not related
        {"DAT", " this period", "", {2026, 2, 5}, {2026, 3, 5}, {2, 3}, "oracles T"},
    };
    for (const auto& [type, subject, kua, d1, d2, want, header] : cases) {
        {
            auto ix = store::Table::open(dindex_file, store::OpenMode::Exclusive);
            // The table is emptied for each case, so the appended row is the only one and go_top
            // lands on it.
            ix->zap();
            ix->append({{"title", std::string("T")},
                        {"type", type},
                        {"subject", subject},
                        {"kua", kua},
                        {"date1", d1},
                        {"date2", d2}});
        }
        with_menu([&](yi_opdia& m) {
            m.session().area("dindex").go_top();
            // Called directly, without the indexes form, so that the filter and the heading are
            // tested by themselves.
            m.dia_setindex();
            auto& d = m.session().area("diary");
            std::vector<long long> got;
            // The walk goes through the area, which skips the rows its filter hides; going through
            // the table would visit every row.
            for (d.go_top(); !d.eof(); d.skip()) got.push_back(d.get("oracleid").integer());
            EXPECT_EQ(got, want) << type;
            EXPECT_EQ(frame::oapp().divination().gc_idxheader.value_or(""), header) << type;
        });
    }
}

TEST_F(OptionsMenu, OracleListOrdersAndOpensTheViewer) {
    // Five characters longer than the list keeps, to show the cut at 70.
    const std::string long_q(75, 'x');
    add_oracle({2026, 5, 9}, "may one", "787878");
    add_oracle({2026, 3, 1}, long_q, "777777");
    add_oracle({2026, 5, 9}, "may two", "878787");
    add_oracle({2026, 1, 2}, "  january  ", "888888");
    {  // a code that names no hexagram is not listed
        auto d = store::Table::open(diary_file);
        d->append({{"date", Date{2026, 2, 2}}, {"kua", std::string("999999")}, {"oracleid", 5}});
    }
    record("yi_diar2");
    std::vector<long long> asc, desc;
    std::string cap0, cap1, second_query, first_date;
    with_menu([&](yi_opdia& m) {
        EXPECT_TRUE(m.Orlist1->isHidden());
        EXPECT_EQ(m.Orlist1->rows(), 0);  // read only when shown
        m.item(5)->click();
        EXPECT_FALSE(m.Orlist1->isHidden());
        EXPECT_FALSE(m.cmdlistclose->isHidden());
        asc = m.Orlist1->listed_ids();
        cap0 = m.Orlist1->cmdOrder->text().toStdString();
        second_query = m.Orlist1->cell(1, 1);
        first_date = m.Orlist1->cell(0, 0);
        EXPECT_EQ(m.Orlist1->cell(0, 1), "january");
        m.Orlist1->cmdOrder->click();
        // The dates turn round but oracles of one day keep their order: 1 comes before 3 in both
        // lists.
        desc = m.Orlist1->listed_ids();
        cap1 = m.Orlist1->cmdOrder->text().toStdString();
        EXPECT_EQ(frame::oapp().options().gclistorder.value_or(""), "DESC");
        platform::save_screenshot(m, "yi_opdia_orlist");
        // Row 1 counts within the descending list now shown, where it is id 3; in the ascending
        // list it would be id 2.
        m.Orlist1->lst_orlist_DblClick(1);  // "may two"
        EXPECT_TRUE(m.Orlist1->isHidden());
        EXPECT_TRUE(m.cmdlistclose->isHidden());
    });
    EXPECT_EQ(asc, std::vector<long long>({4, 2, 1, 3}));
    EXPECT_EQ(desc, std::vector<long long>({1, 3, 2, 4}));
    // The button names the order a click would bring, so it reads "Mar Feb Jan" while the list is
    // ascending.
    EXPECT_EQ(cap0, "Mar Feb Jan");
    EXPECT_EQ(cap1, "Jan Feb Mar");
    EXPECT_EQ(second_query, std::string(70, 'x'));
    EXPECT_EQ(first_date, "02/01/2026");
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0].oracleid, 3);
    EXPECT_EQ(seen()[0].gc_idxheader, "All oracles");
    EXPECT_FALSE(frame::oapp().options().gclistorder.has_value());  // released with the menu

    // Each opening starts ascending.
    with_menu([&](yi_opdia& m) { EXPECT_EQ(m.Orlist1->cmdOrder->text().toStdString(), "Mar Feb Jan"); });
}

// Both lists are drawn alike within the cover, below its top edge: the book's colours, a
// heading over each column, nothing to scroll sideways; a question shows whole as the list
// keeps it, a long session title ends in an ellipsis.
TEST_F(OptionsMenu, BothListsShowWhatTheyHoldWithinTheCover) {
    // The question is 71 characters long, so even without the added words it loses its last letter
    // in the list.
    const std::string question = "Will the move to the coast bring the peace and the work that I hope for";
    // The 150 letters before the carriage return make a session title too wide for its column.
    add_oracle({2026, 3, 1}, question + " this year?", "777777", std::string(150, 'n') + "\rsecond line");
    with_menu([&](yi_opdia& m) {
        m.item(5)->click();
        m.item(6)->click();
        const QTreeView* lists[] = {m.Orlist1->lst_orlist, m.lstSession};
        // Covers the points 23 to 376 across and 23 to 576 down. Widgets are mapped into the
        // form's coordinates first, as their own positions are relative to their parents.
        const QRect cover(23, 23, 354, 554);  // inside the cover's black edge
        EXPECT_TRUE(cover.contains(QRect(m.Orlist1->cmdOrder->mapTo(&m, QPoint()), m.Orlist1->cmdOrder->size())));
        for (const QTreeView* v : lists) {
            EXPECT_TRUE(cover.contains(QRect(v->mapTo(&m, QPoint()), v->size()))) << v->objectName().toStdString();
            EXPECT_FALSE(v->header()->isHidden());
            EXPECT_EQ(v->palette().color(QPalette::Base), lists[0]->palette().color(QPalette::Base));
            int columns = 0;
            // The widths of the shown columns are added up; if they fit the viewport there is
            // nothing to scroll sideways.
            for (int c = 0; c < v->model()->columnCount(); ++c) columns += v->isColumnHidden(c) ? 0 : v->columnWidth(c);
            EXPECT_LE(columns, v->viewport()->width());
        }
        // The question as the list keeps it (its first 70 characters), wrapped in its cell.
        const QTreeView* o = lists[0];
        const QModelIndex cell = o->model()->index(0, 1);
        const std::string shown = o->model()->data(cell).toString().toStdString();
        EXPECT_EQ(shown, question.substr(0, 70));
        const QRect r = o->visualRect(cell);
        // Qt's item views indent text by this style margin plus one pixel on each side, so the
        // text has less width than its cell.
        const int margin = o->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, o) + 1;
        // The height of 1000 is just ample room: the result is the height the wrapped text really
        // needs at this width, which the row must then provide.
        const QRect needs = o->fontMetrics().boundingRect(QRect(0, 0, r.width() - 2 * margin, 1000), Qt::TextWordWrap,
                                                          QString::fromStdString(shown));
        EXPECT_LE(needs.height(), r.height()) << r.width();
        EXPECT_EQ(m.lstSession->textElideMode(), Qt::ElideRight);
        EXPECT_EQ(m.lstSession->headerItem()->text(2).toStdString(), "Session");
        platform::save_screenshot(m, "yi_opdia_both_lists");
    });
}

TEST_F(OptionsMenu, SessionListRowsAndItsDoubleClick) {
    // The title is the part of the notes before the carriage return, so "more notes" must not
    // appear.
    add_oracle({2026, 3, 1}, "a", "777777", "Moving house\rmore notes");
    add_oracle({2026, 3, 1}, "b", "888888", "ignored: only the first row holds notes");
    add_oracle({2026, 3, 1}, "c", "787878");
    add_oracle({2026, 4, 2}, "d", "878787");
    record("yi_diar2");
    ModalRunner::script("dia_ent", [](Form& f) {
        auto& e = dynamic_cast<oracle::dia_ent&>(f);
        e.cmd_record_Click();
        // A date of its own makes the oracle from item 9 a third session, so the list's unchanged
        // count of two can be told from a renewed one.
        e.txt_date->setText("05/06/2026");
        for (int v : {7, 7, 7, 8, 8, 8}) e.cmd_line_Click(v);
        e.cmd_save1_Click();
    });
    std::vector<std::vector<std::string>> rows;
    with_menu([&](yi_opdia& m) {
        m.item(6)->click();
        m.item(5)->click();  // both lists at once
        EXPECT_FALSE(m.lstSession->isHidden());
        for (int i = 0; i < m.lstSession->topLevelItemCount(); ++i) {
            auto* it = m.lstSession->topLevelItem(i);
            rows.push_back({it->text(0).toStdString(), it->text(1).toStdString(), it->text(2).toStdString()});
        }
        // Opens the viewer on the session of row 0 and hides this list together with the close
        // button.
        m.lstSession_DblClick(0);
        EXPECT_TRUE(m.lstSession->isHidden());
        EXPECT_TRUE(m.cmdlistclose->isHidden());
        EXPECT_FALSE(m.Orlist1->isHidden());  // the other list stays
        m.item(9)->click();                   // a new session's oracle ...
        EXPECT_EQ(m.session_rows(), 2);       // ... is not in the list until the menu opens again
        m.item(5)->click();
        EXPECT_EQ(m.Orlist1->listed_ids().size(), 5u);  // but is in the oracle list
        // Closing gives the oracle list's rows back, and a later item 5 reads them again; that is
        // why it sees the new oracle and the hidden session list does not.
        m.cmdlistclose->click();
        EXPECT_TRUE(m.Orlist1->isHidden());
        EXPECT_EQ(m.Orlist1->rows(), 0);  // given back
    });
    // The last session has no notes, so its title is empty; the count is in the singular for one
    // oracle.
    const std::vector<std::vector<std::string>> want = {{"01/03/2026", "3 oracles", "Moving house"},
                                                        {"02/04/2026", "1 oracle", ""}};
    EXPECT_EQ(rows, want);
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0].selection, std::vector<long long>({1, 2, 3}));
    EXPECT_EQ(seen()[0].oracleid, 1);
    EXPECT_EQ(seen()[0].gc_idxheader, "Oracles in divination session on 01/03/2026");
    EXPECT_TRUE(seen()[0].gl_sessionon);
    with_menu([&](yi_opdia& m) {
        // The reading is put off until item 6 is clicked, and then finds the third session.
        EXPECT_EQ(m.session_rows(), 0);  // read when first shown
        m.item(6)->click();
        EXPECT_EQ(m.session_rows(), 3);
    });
}

TEST_F(OptionsMenu, ReadingAndLineStyleWithTheirDefaultBoxes) {
    // The user's defaults: reading 2, line style "3"; this run's style was "3" too.
    std::vector<std::string> readings;
    std::vector<bool> ticks;
    with_menu([&](yi_opdia& m) {
        // The fixture set this run's reading to 1 and the user's default to 2, so the 2 shows that
        // opening the menu loads the stored value.
        EXPECT_EQ(frame::oapp().gn_dia_ed, 2);  // reloaded at opening
        // Five clicks go through 2, 3, 4, 5 and 1 and end at 2 again. The box is ticked at the
        // first step alone, where the reading equals the stored default.
        for (int i = 0; i < 5; ++i) {
            readings.push_back(label(m.lbl_diary_ed));
            ticks.push_back(m.chkDefReading->isChecked());
            m.lbl_diary_ed->click();
        }
        EXPECT_EQ(label(m.lbl_diary_ed), "Using the Transliteration of the Ze Doza text");  // back to the start
        m.lbl_diary_ed->click();                                                            // 3
        // The tip is there while the box can be ticked and goes once it is, as unticking does
        // nothing.
        EXPECT_FALSE(m.chkDefReading->toolTip().isEmpty());
        m.chkDefReading->click();  // ticking stores 3
        EXPECT_TRUE(m.chkDefReading->isChecked());
        EXPECT_TRUE(m.chkDefReading->toolTip().isEmpty());
        m.chkDefReading->click();  // unticking is refused
        EXPECT_TRUE(m.chkDefReading->isChecked());
        m.lbl_diary_ed->click();       // 4, not stored
        // A right click leaves the stored default alone and brings the current reading back to it,
        // from 4 to 3.
        m.chkDefReading_RightClick();  // back to the default
        EXPECT_EQ(frame::oapp().gn_dia_ed, 3);
        EXPECT_EQ(frame::oapp().divination().gcprefreading.value_or(""), "Personal Edition 1 of the Ze Doza text");

        EXPECT_EQ(label(m.lbl_linestyle), "Hexagram lines are 'handwriting'");
        m.lbl_linestyle->click();
        EXPECT_EQ(label(m.lbl_linestyle), "Hexagram lines are 'line'");
        m.lbl_linestyle->click();
        EXPECT_EQ(label(m.lbl_linestyle), "Hexagram lines are 'calligraphic'");
        EXPECT_FALSE(m.chkDefLineStyle->isChecked());
        // Leaves the menu on a reading that differs from the default, for the check at the next
        // opening.
        m.lbl_diary_ed->click();  // 4, not stored
    });
    EXPECT_EQ(readings,
              (std::vector<std::string>{
                  "Using the Transliteration of the Ze Doza text", "Using Personal Edition 1 of the Ze Doza text",
                  "Using Personal Edition 2 of the Ze Doza text", "Using Personal Edition 3 of the Ze Doza text",
                  "Using the Translation of the Ze Doza text"}));
    EXPECT_EQ(ticks, (std::vector<bool>{true, false, false, false, false}));
    // The stored reading is the ticked 3, not the 4 chosen last. The line style's box was never
    // ticked, so its stored value is still "3".
    EXPECT_EQ(user_row().number("dia_ed"), 3);
    EXPECT_EQ(store::alltrim(user_row().text("dlstyle")), "3");
    // Opening again: the reading is the default again, the line style stays as chosen.
    with_menu([&](yi_opdia& m) {
        EXPECT_EQ(frame::oapp().gn_dia_ed, 3);
        // The style comes from this run's own setting, which opening does not reload, unlike the
        // reading; hence the box stays unticked.
        EXPECT_EQ(label(m.lbl_linestyle), "Hexagram lines are 'calligraphic'");
        EXPECT_FALSE(m.chkDefLineStyle->isChecked());
        m.chkDefLineStyle_RightClick();
        EXPECT_EQ(frame::oapp().gc_dlstyle, "3");
        EXPECT_TRUE(m.chkDefLineStyle->isChecked());
    });
}

TEST_F(OptionsMenu, LeavingByItemElevenOrTheBookshelf) {
    add_oracle({2026, 3, 1}, "a", "777777");
    add_oracle({2026, 3, 2}, "b", "888888");
    add_oracle({2026, 3, 3}, "c", "787878");
    {
        auto d = store::Table::open(diary_file);
        // Every row gets a text and the second is marked as deleted, so that each way of leaving
        // shows what it does to both.
        d->replace_all([](const store::Row&) { return store::Values{{"ortexts", std::string("reading")}}; });
        d->mark_deleted(2);
    }
    // While the menu is open it holds the diary and the index table exclusively.
    with_menu([&](yi_opdia& m) {
        // Even an ordinary opening fails against the exclusive hold, hence the errors expected for
        // both tables.
        EXPECT_THROW(store::Table::open(diary_file), store::StoreError);
        EXPECT_THROW(store::Table::open(dindex_file), store::StoreError);
        answer({Press::Yes});
        m.item(11)->click();
        EXPECT_TRUE(m.released());
    });
    // Leaving by item 11 changes nothing in the diary: the marked row is still counted and the
    // texts remain.
    EXPECT_EQ(diary_rows().size(), 3u);
    for (const auto& r : diary_rows()) EXPECT_EQ(r.text("ortexts"), "reading");
    auto& s = ModalRunner::default_session();
    // The user table stays open in the session while the menu's own two tables are closed.
    EXPECT_TRUE(s.used("yiuser"));
    EXPECT_FALSE(s.used("diary"));
    EXPECT_FALSE(s.used("dindex"));

    with_menu([&](yi_opdia& m) {
        answer({Press::No});
        // The bookshelf asks first as well; after No the menu is still there and nothing has been
        // tidied.
        m.Cmdbookshelf1->click();
        EXPECT_FALSE(m.released());
        answer({Press::Yes});
        m.Cmdbookshelf1->click();
    });
    const auto rows = diary_rows();
    // This way out removes the marked row for good and empties the texts of those left; ids 1 and
    // 3 are not renumbered.
    ASSERT_EQ(rows.size(), 2u);  // the marked row is gone
    EXPECT_EQ(rows[0].get("oracleid").integer(), 1);
    EXPECT_EQ(rows[1].get("oracleid").integer(), 3);
    for (const auto& r : rows) EXPECT_EQ(r.text("ortexts"), "");
    // One question for item 11 and two for the bookshelf.
    EXPECT_EQ(messages(), std::vector<int>({53, 53, 53}));
    // An exclusive opening succeeds when nobody else holds the file, so it shows that the menu let
    // the diary go.
    EXPECT_NO_THROW(store::Table::open(diary_file, store::OpenMode::Exclusive));
}

TEST_F(OptionsMenu, RefusesANameThatCannotBeAFileName) {
    for (const char* name : {"../JOHN", "", "JO/HN", "ABCDEFGH"}) {
        frame::oapp().gc_username = name;
        // Notices pile up, so they are cleared for each name; the count of one below is per name.
        platform::Notices::clear_captured();
        bool shown = false;
        // The script must not run, since the form is refused before it is shown. It is still
        // queued afterwards and is cleared at the end of the pass.
        ModalRunner::script("yi_opdia", [&](Form&) { shown = true; });
        ModalRunner::open("yi_opdia");
        EXPECT_FALSE(shown) << name;
        EXPECT_EQ(platform::Notices::captured().size(), 1u) << name;
        ModalRunner::clear_scripts();
        ModalRunner::set_headless(true);
    }
}

TEST_F(OptionsMenu, ADiaryHeldElsewhereIsOneClearMessage) {
    add_oracle({2026, 3, 1}, "a", "777777");
    // This handle plays the other holder of the diary; it must live until the menu has tried to
    // open.
    auto held = store::Table::open(diary_file, store::OpenMode::Exclusive);
    bool shown = false;
    ModalRunner::script("yi_opdia", [&](Form&) { shown = true; });
    // Opened directly and not through with_menu, which asserts that the opening succeeds.
    ModalRunner::open("yi_opdia");
    EXPECT_FALSE(shown);
    ASSERT_EQ(platform::Notices::captured().size(), 1u);
    EXPECT_NE(platform::Notices::captured()[0].find("cannot be opened now"), std::string::npos);
    // A failed opening must leave neither table in the session, even if one had been opened before
    // the other failed.
    EXPECT_FALSE(ModalRunner::default_session().used("diary"));
    EXPECT_FALSE(ModalRunner::default_session().used("dindex"));
    // Released first, because diary_rows has to open the same file.
    held.reset();
    EXPECT_EQ(diary_rows().size(), 1u);
}

// A session chosen from item 6 leaves nothing behind: item 1 then opens the viewer on all
// oracles, and item 6 again on the session.
TEST_F(OptionsMenu, EveryOpeningOfTheViewerSetsItsSelectionFromItsChoice) {
    add_oracle({2026, 12, 20}, "first", "777888");
    add_oracle({2026, 12, 21}, "second", "787878");
    // This local hides the fixture's function of the same name. The scripts refer to it, which
    // holds because they run while with_menu does.
    std::vector<std::pair<oracle::Selection, std::string>> seen;
    // One script for each of the three openings; every one notes the selection the viewer came up
    // with and the heading set for it.
    for (int i = 0; i < 3; ++i)
        platform::ModalRunner::script("yi_diar2", [&](platform::Form& f) {
            seen.emplace_back(dynamic_cast<oracle::yi_diar2&>(f).selection(),
                              frame::oapp().divination().gc_idxheader.value_or(""));
        });
    with_menu([&](oracle::yi_opdia& m) {
        m.lbl_diamenu_Click(6);
        m.lstSession_DblClick(0);
        m.lbl_diamenu_Click(1);
        // The double click hid the session list, so item 6 has to show it again before a row of it
        // is chosen.
        m.lbl_diamenu_Click(6);
        m.lstSession_DblClick(1);
    });
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, oracle::Selection::Session);
    // The session left by the first opening must not carry over: item 1 has to set the whole diary
    // and its heading anew.
    EXPECT_EQ(seen[1].first, oracle::Selection::Whole);
    EXPECT_EQ(seen[1].second, "All oracles");
    EXPECT_EQ(seen[2].first, oracle::Selection::Session);
}
