// The bookmark dialog `bkmkres` of the four books (1 Ze Doza, 2 Oracles Diary, 3 Essays,
// 4 Lexicon; `gn_whichbkmk`): Insert places the user's bookmark on the caller's current item,
// Remove clears it, Find moves the caller's table back to it. It works in its caller's data
// session on the caller's alias (`gua`, `diary`, `yi_res1`, `yidic`), which stands on the item
// being read, and on the user's row of `yiuser`.
#pragma once

#include <optional>
#include <string>

#include "controls/base.h"
#include "platform/form.h"
#include "store/store.h"

namespace reader {

// The book's field of `yiuser` and its caller's alias; nullptr outside 1..4.
const char* bookmark_field(int whichbkmk);
const char* bookmark_alias(int whichbkmk);
const char* bookmark_title(int whichbkmk);

// The row a bookmark value names, looked up in the caller's table as a whole (not moving its
// pointer): Ze Doza by the line code formed by the value's digits, the diary by `oracleid`,
// the essays by record number, the lexicon by `num`.
std::optional<long long> bookmark_record(int whichbkmk, const store::Table& t, long long value);
// The description of the bookmarked item (empty when it is not found).
std::string bookmark_description(int whichbkmk, const store::Table& t, long long value, const std::string& datefmt);
// The value Insert stores for the caller's current row (nullopt when the row cannot be marked).
std::optional<long long> bookmark_value(int whichbkmk, const store::Row& current);

class bkmkres : public platform::Form {
    Q_OBJECT
public:
    bkmkres();

    controls::xlblstd* lblTitle;
    controls::xlblstd* lblHeader;
    controls::xpct* pctImage;
    controls::xcmdstd *cmdInsert, *cmdRemove, *cmdFind, *cmdClose;

    void cmdInsert_Click();
    void cmdRemove_Click();
    void cmdFind_Click();
    void cmdClose_Click();

protected:
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    store::WorkArea* caller_area();
    void store_bookmark(long long value);
    int book_ = 0;
    long long value_ = 0;
    store::WorkArea* yiuser_ = nullptr;
};

}  // namespace reader
