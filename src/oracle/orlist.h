// The oracle list control `orlist`: every oracle of the diary whose cast hexagram is in `gua`,
// in date order (ascending, or newest date first), in four columns over the cursor `c_write`.
// The host writes the double-click (`ondblclick`, with the row's `oracleid`).
#pragma once

#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string>

#include "controls/base.h"
#include "store/store.h"

namespace oracle {

// `c_write` of the oracle list: one row per diary row whose `kua` is found in `gua` (the whole
// diary, whatever filter its work area has), with the columns `date`, `querytext` (the trimmed
// question cut to 70), `question`, `hexno`, `hchname` (both from `gua`), `kua`, `kua3`,
// `oracleid`. "DESC": newest date first; within one date, and for "ASC", by `oracleid`.
std::shared_ptr<store::Table> build_oracle_list(const store::Table& diary, const store::Table& gua,
                                                const std::string& order, bool include_deleted = true);

class orlist : public controls::xcntstd {
public:
    // Declares `gclistorder` "ASC" and builds the list from `session`'s `diary` and `gua`.
    orlist(store::DataSession& session, QWidget* parent = nullptr);
    ~orlist() override;  // releases `gclistorder`

    QTreeWidget* lst_orlist;
    controls::xcmdstd* cmdOrder;

    void build_oracle_list2();
    void cmdOrder_Click();
    // The `oracleid` of each listed row, top first (tests and the host).
    std::vector<long long> listed_ids() const;
    // A double-click on row `row` of the list: the host's `ondblclick` with its `oracleid`.
    void lst_orlist_DblClick(int row);
    std::function<void(long long oracleid)> ondblclick;

private:
    store::DataSession& session_;
};

}  // namespace oracle
