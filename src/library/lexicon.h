// The lexicon table `yidic` (data\yidic.lex): its fields and tags, the rule that decides which
// entries the lexicon book shows, the pictures of an entry's four character slots and the keys
// a typed word is looked up by.
#pragma once

#include <array>
#include <string>

#include "store/store.h"

namespace library {

// The record whose picture is the empty character slot, and the file the reader falls back to
// when the lexicon is shorter.
inline constexpr long long blank_entry_record = 1081;
inline constexpr const char* blank_entry_file = "bmps\\yid1081.gif";

namespace yidic_width {
inline constexpr int num = 5;
inline constexpr int pmgs = 40;
inline constexpr int pinyin = 30;
inline constexpr int wgiles = 30;
inline constexpr int picture = 30;
inline constexpr int ideogram = 8;
inline constexpr int dicval = 1;
}  // namespace yidic_width

// As the installation supplies it. Tags: num; pmgs on the lower-case English; pinyin and
// wgiles folded (lower case, without tone marks or tone numbers) so that "qian" finds qián.
store::TableDef yidic_table_def();

// The lexicon book shows an entry whose trimmed `ideogram` is not exactly "NF" and whose
// `dicval` begins with "T". Applied as a filter: the supplied file may be read-only.
bool lexicon_shows(const store::Row& entry);

// The pictures of the four slots: slot 1 `idbmp`; slots 2-4 `idbmp2`-`idbmp4` for a phrase
// whose `ph2`-`ph4` are not zero, otherwise the blank picture.
std::array<std::string, 4> entry_pictures(const store::Row& entry, const std::string& blank);

// Indexes: 1 English, 2 pinyin, 3 Wade-Giles.
const char* index_tag(int index);
// The key a typed word is looked up by: trimmed, lower case, and for pinyin and Wade-Giles
// without tone marks or numbers.
std::string search_key(const std::string& word, int index);

}  // namespace library
