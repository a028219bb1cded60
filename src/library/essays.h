// The Essays & Articles table `yi_res1`: one record per entry of a tree of Sections, Parts and
// Chapters, in record order. Its structure lives here so that every form that reads or writes
// it (the contents, the reader, the essay editor) shares one definition.
//
// Keys are three characters wide and compared whole: "S1" never matches "S10", and a blank key
// matches nothing (a prefix comparison with a blank key would take in every row).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "store/store.h"

namespace library {

constexpr int kEssayKeyWidth = 3;

// key1..key3 C(3), key4 C(1), heading (kept as written, trailing blanks included: a fixed
// width would pad every heading to the widest one), title1 C(60), memo1 (the article).
store::TableDef yi_res1_def();
// The supplied table, when the installation holds it.
std::optional<std::filesystem::path> essays_file();

// The three ways an entry is shown.
std::string item_line(const store::Row& r);      // heading + title, trailing blanks cut
std::string level_heading(const store::Row& r);  // heading + " " + title, trailing blanks cut
std::string own_line(const store::Row& r);       // heading + title trimmed on both sides

// Keys of one width, compared whole; a blank key equals nothing.
bool same_key(const std::string& stored, const std::string& wanted);

bool is_section(const store::Row& r);  // key1, blanks before it ignored, begins with "O"
bool is_article(const store::Row& r);  // key4 begins with "A"

// Which entries one level lists: level 1 the Sections; level 2 the Parts of Section `key1`;
// level 3 the Chapters of the Part with keys `key1` (its Section) and `key2`.
struct EssayLevel {
    int level = 1;
    std::string key1, key2;
};
// The records of a level, in record order (all of them; the contents shows the first ten).
std::vector<long long> level_records(const store::Table& t, const EssayLevel& level);

// The entry's Section: the first record whose key2 is `section_key`; its Part: the first record
// whose key1 and key2 are the Chapter's key2 and key3.
std::optional<long long> section_of(const store::Table& t, const std::string& section_key);
std::optional<long long> part_of(const store::Table& t, const std::string& section_key, const std::string& part_key);

// The Section, Part and Chapter lines of an essay (a level it lacks is one blank), by the word
// its heading holds: "Section", "Part", "Chapter", else the entry's own line first.
struct EssayLines {
    std::string title1 = " ", title2 = " ", title3 = " ";
};
EssayLines bookmark_lines(const store::Table& t, long long recno);
// "Your bookmark is placed in " + the three lines, each trimmed.
std::string bookmark_caption(const EssayLines& lines);

// The contents' items: at most ten entries, then "Turn back to Main Headings" on levels 2 and 3
// when the level holds 1 to 9 entries.
inline constexpr const char* kTurnBack = "Turn back to Main Headings";
inline constexpr size_t kEssayItems = 10;
// The most entries a level can hold and still be listed whole, with its way back: ten Sections,
// nine Parts or Chapters (the back item takes the tenth place).
constexpr size_t listed_whole(int level) { return level == 1 ? kEssayItems : kEssayItems - 1; }
struct EssayItem {
    std::string caption;
    long long recno = 0;        // 0 for the back item
    size_t heading_length = 0;  // the padded heading at the caption's start (none for the back item)
};
std::vector<EssayItem> level_items(const store::Table& t, const EssayLevel& level);

}  // namespace library
