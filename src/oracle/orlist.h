// The oracle list control `orlist`: every oracle of the diary whose cast hexagram is in `gua`,
// in date order (ascending, or newest date first), in four columns. The list is read when it
// is shown (`build_oracle_list2`), with only the fields it shows, and `release_list` gives it
// back when the host hides it.
// The host writes the double-click (`ondblclick`, with the row's `oracleid`). Beside it, the
// short list of chosen oracles that the selection forms show.
#pragma once

#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/base.h"
#include "store/store.h"

namespace oracle {

// One listed oracle: `date`, `querytext` (the trimmed question cut to 70), `hexno` and
// `hchname` of its `kua` (the first `gua` row of that code), `oracleid`.
struct OracleListRow {
    store::Date date;
    std::string querytext, hexno, hchname;
    long long oracleid = 0;
};

// The rows of the list: one per diary row whose `kua` is found in `gua` (the whole diary,
// whatever filter its work area has). "DESC": newest date first; within one date, and for
// "ASC", by `oracleid`.
std::vector<OracleListRow> oracle_list_rows(const store::Table& diary, const store::Table& gua,
                                            const std::string& order, bool include_deleted = true);

// The look of the diary's lists over the cover: the book's parchment, ink and red, 8 points,
// a heading over each column, and every column within the list's width (no sideways scrolling):
// `stretch` takes what the columns of `widths` leave, a width of 0 hides its column.
void book_list_look(QTreeView* list, const std::vector<int>& widths, int stretch);

class OracleListModel;

class orlist : public controls::xcntstd {
public:
    // Declares `gclistorder` "ASC"; the list stays empty until `build_oracle_list2`.
    orlist(store::DataSession& session, QWidget* parent = nullptr);
    ~orlist() override;  // releases `gclistorder`

    QTreeView* lst_orlist = nullptr;  // made by the first `build_oracle_list2`
    controls::xcmdstd* cmdOrder;

    // Reads the list from `session`'s `diary` and `gua` in the order `gclistorder` says.
    void build_oracle_list2();
    // Empties the list and gives its memory back.
    void release_list();
    void cmdOrder_Click();
    // What the list shows (tests and the host): rows, one cell, the `oracleid` of each row.
    int rows() const;
    std::string cell(int row, int column) const;
    std::vector<long long> listed_ids() const;
    // The lines of text a row holds: a question wraps within its column.
    static constexpr int kRowLines = 3;
    // A double-click on row `row` of the list: the host's `ondblclick` with its `oracleid`.
    void lst_orlist_DblClick(int row);
    std::function<void(long long oracleid)> ondblclick;

private:
    void make_view();
    store::DataSession& session_;
    OracleListModel* model_;
};

// The list of chosen oracles both selection forms show (date, question, Chinese name), hidden
// until filled, and its filling with each question cut to `question_chars`.
QTreeWidget* oracle_list(QWidget* parent, QRect r, int question_width);
void fill_oracle_list(QTreeWidget* l, const std::vector<store::Row>& rows, size_t question_chars);

}  // namespace oracle
