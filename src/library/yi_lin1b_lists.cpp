// The reader's lists and links: See Also, A - Z with Random, History with Back and Forward,
// the tabs, Update links and Remove links.
#include <QApplication>
#include <QTabBar>

#include "controls/util.h"
#include "frame/message_ids.h"
#include "library/yi_lin1b.h"
#include "platform/notice.h"
#include "platform/random.h"

namespace library {

using controls::q;

ZD_RAISES_MESSAGE(190, Confirmation, "Yi Lin reader, Remove links");
ZD_RAISES_MESSAGE(191, Confirmation, "Yi Lin reader, Update links");

namespace {

// The busy pointer for as long as it lives.
class BusyPointer {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. Tying the
    // restore to the destructor covers the early returns in the failure branches too.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the pointer a second time, so copying is ruled out.
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

void fill(QListWidget* list, const std::vector<std::string>& rows) {
    list->clear();
    for (const std::string& r : rows) {
        // Giving the list as parent appends the item and makes the list its owner; clear() above
        // deletes the items of the previous filling.
        auto* item = new QListWidgetItem(q(r), list);
        item->setToolTip(q(r));
    }
}

// Gives the title without padding, or an empty string for a row outside the list.
std::string row_text(QListWidget* list, int row) {
    if (row < 0 || row >= list->count()) return {};
    return store::alltrim(list->item(row)->text().toStdString());
}

}  // namespace

// Reads the row the resource stands on, not shown_ itself, so a caller must have moved to the
// shown article first. With no article shown the list is emptied.
void yi_lin1b::keyword_cursor() {
    c_keywords = shown_ ? yilin::see_also(yilin().text("keywords"), yilin().text("title")) : std::vector<std::string>{};
    fill(lstKey, c_keywords);
}

void yi_lin1b::fill_titles() {
    std::vector<std::string> titles;
    store::Table& az = session().area("c_yilin").table();
    az.scan("", std::nullopt, true, true, [&](const store::Row& r) {
        titles.push_back(store::rtrim(r.text("title")));
        return true;
    });
    // The list follows the cursor's own order; no sorting is done here.
    fill(lstTitles, titles);
}

void yi_lin1b::fill_history() {
    fill(lstHistory, c_history.titles());
    // Refilling the list loses its current row, so the marker is set again from the history. A
    // negative position means there is nothing to mark.
    if (c_history.position() >= 0) lstHistory->setCurrentRow(c_history.position());
}

// Called for a new visit only. Back, Forward and a click in the History list move within the
// history and call fill_history instead, so they add no entry.
void yi_lin1b::update_history(const std::string& title) {
    c_history.record(title);
    gnhistorytally = c_history.size();
    fill_history();
}

// A title that is not found gives an empty record number, which is passed on as it is:
// show_article takes it as "no article".
void yi_lin1b::open_title(const std::string& title, yilin::TitleMatch how) {
    show_article(yilin::find_article(yilin().table(), title, how));
}

void yi_lin1b::lstKey_Click(int row) {
    if (glediton || row < 0 || row >= lstKey->count()) return;
    // The title is copied out before the article is opened, because showing another article
    // refills this very list.
    const std::string title = row_text(lstKey, row);
    // The visit is recorded before the search, so a link that finds no article still gets its
    // place in the history.
    update_history(title);
    open_title(title, yilin::TitleMatch::Exact);
}

void yi_lin1b::lstTitles_Click(int row) {
    if (glediton || row < 0 || row >= lstTitles->count()) return;
    const std::string title = row_text(lstTitles, row);
    update_history(title);
    open_title(title, yilin::TitleMatch::Exact);
}

void yi_lin1b::lstHistory_Click(int row) {
    if (glediton || row < 0 || row >= c_history.size()) return;
    // Only the position moves; Back and Forward then go on from the clicked entry.
    c_history.go(row);
    fill_history();
    open_title(c_history.current(), yilin::TitleMatch::Exact);
}

void yi_lin1b::cmdBack_Click() {
    if (glediton || c_history.size() == 0) return;
    c_history.back();
    fill_history();
    // Back and Forward look the title up with the Upper match, where a click in one of the lists
    // uses Exact.
    open_title(c_history.current(), yilin::TitleMatch::Upper);
}

void yi_lin1b::cmdforward_Click() {
    if (glediton || c_history.size() == 0) return;
    c_history.forward();
    fill_history();
    open_title(c_history.current(), yilin::TitleMatch::Upper);
}

// Each live article has the same chance; the rows flagged as deleted have none.
void yi_lin1b::cmdRand_Click() {
    if (glediton) return;
    const long long n = yilin::live_count(yilin().table());
    if (n <= 0) return;
    // The number drawn is a place among the live rows, and nth_live turns it into a record number.
    // With records 1 to 5 and record 2 deleted, n is 4 and place 2 is record 3.
    const std::optional<long long> recno =
        yilin::nth_live(yilin().table(), platform::Random::uniform(static_cast<int>(n)));
    if (!recno) return;
    const std::string title = store::alltrim(yilin().table().read(*recno).text("title"));
    update_history(title);
    // Marks the first row with this title in the A - Z list. If two articles share a title, the
    // mark may stand on the other one.
    for (int i = 0; i < lstTitles->count(); ++i)
        if (row_text(lstTitles, i) == title) {
            lstTitles->setCurrentRow(i);
            break;
        }
    // Opened by record number and not by title, so the article drawn is the one shown even when
    // its title occurs twice.
    show_article(recno);
}

void yi_lin1b::place_first(QWidget* page) {
    const int at = pgfLists->indexOf(page);
    // Covers both a page that is not among the tabs (-1) and one that is already first (0).
    if (at <= 0) return;
    // The caption goes with the tab, so it is read before the removal. removeTab leaves the page
    // widget alive, and it can be inserted again: see, AZ, hist becomes AZ, see, hist.
    const QString caption = pgfLists->tabText(at);
    pgfLists->removeTab(at);
    pgfLists->insertTab(0, page, caption);
}

void yi_lin1b::pgfLists_Click(int index) {
    if (index < 0 || !pgfLists->isTabEnabled(index)) return;
    pgfLists->setCurrentIndex(index);
    // Has to come after the change of page, since the colours are chosen by the current index.
    colour_tabs();
}

void yi_lin1b::colour_tabs() {
    QTabBar* bar = pgfLists->tabBar();
    // All tabs are coloured anew, so the one just left loses its green.
    for (int i = 0; i < bar->count(); ++i)
        bar->setTabTextColor(i, i == pgfLists->currentIndex() ? QColor(0, 128, 0) : QColor(0, 0, 128));
}

void yi_lin1b::cmdUpdate_Click() {
    if (glediton) return;
    ask_then(191, [this] {
        const std::optional<long long> remembered = shown_;
        {
            // The inner block ends the busy pointer before the form is refreshed; the failure
            // return ends it as well.
            BusyPointer busy;
            try {
                yilin::update_links(yilin().table());
            } catch (const std::exception& e) {
                platform::Notices::warning("The links of " + store::proper(yilin::state().gcyilin) +
                                           " could not be updated: " + yilin::failure_cause(e) +
                                           "; nothing was changed.");
                return false;
            }
            // Showing the article again builds its See Also list from the updated links.
            show_article(remembered);
        }
        refresh_form();
        return true;
    });
}

void yi_lin1b::cmdLinkRem_Click() {
    if (glediton) return;
    ask_then(190, [this] {
        {
            BusyPointer busy;
            try {
                yilin::remove_links(yilin().table());
            } catch (const std::exception& e) {
                platform::Notices::warning("The links of " + store::proper(yilin::state().gcyilin) +
                                           " could not be removed: " + yilin::failure_cause(e) +
                                           "; nothing was changed.");
                return false;
            }
            // keyword_cursor reads the current row, so the resource is brought back to the shown
            // article after remove_links has worked through the table.
            if (shown_) yilin().go(*shown_);
            keyword_cursor();
            place_first(AZ);
            // After place_first the A - Z page is at index 0, so this turns to it and away from
            // See Also.
            pgfLists->setCurrentIndex(0);
            colour_tabs();
        }
        refresh_form();
        return true;
    });
}

}  // namespace library
