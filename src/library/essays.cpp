/*
 * Reads the essay tree out of a flat table and turns its rows into lines of text for menus and
 * bookmarks. An entry's place in the tree is held in its key fields, and the same field means
 * different things at different levels. `level_records` walks down from a level to its entries,
 * while `section_of` and `part_of` walk up from an entry to its parents. The functions keep no
 * state and work on the table passed in.
 */
#include "library/essays.h"

#include <functional>

#include "platform/paths.h"

namespace library {

using store::FieldDef;

store::TableDef yi_res1_def() {
    return {{FieldDef::chr("key1", kEssayKeyWidth), FieldDef::chr("key2", kEssayKeyWidth),
             FieldDef::chr("key3", kEssayKeyWidth), FieldDef::chr("key4", 1), FieldDef::memo("heading"),
             FieldDef::chr("title1", 60), FieldDef::memo("memo1")},
            {}};
}

std::optional<std::filesystem::path> essays_file() { return platform::Paths::find_table("data\\yi_res1.dbf"); }

// Heading and title are joined with nothing between them, so the gap comes from the heading's own
// trailing blanks: "Part 1  " and "Lines   " give "Part 1  Lines".
std::string item_line(const store::Row& r) { return r.text("heading") + store::rtrim(r.text("title1")); }
std::string level_heading(const store::Row& r) { return r.text("heading") + " " + store::rtrim(r.text("title1")); }
std::string own_line(const store::Row& r) { return r.text("heading") + store::alltrim(r.text("title1")); }

// Only trailing blanks are ignored when comparing, so " S1" and "S1" differ.
bool same_key(const std::string& stored, const std::string& wanted) {
    // Fixed-width fields read back padded, so equal keys are equal once trailing blanks go.
    return !store::alltrim(wanted).empty() && store::rtrim(stored) == store::rtrim(wanted);
}

// `rfind` from position 0 tests the first character only, and an empty key gives false.
bool is_section(const store::Row& r) { return store::ltrim(r.text("key1")).rfind('O', 0) == 0; }
bool is_article(const store::Row& r) { return r.text("key4").rfind('A', 0) == 0; }

namespace {

// The parent keys shift by level: a Part holds its Section in key1, but a Chapter holds its
// Section in key2 and its Part in key3.
bool in_level(const store::Row& r, const EssayLevel& l) {
    switch (l.level) {
        case 1: return is_section(r);
        case 2: return same_key(r.text("key1"), l.key1);
        case 3: return same_key(r.text("key2"), l.key1) && same_key(r.text("key3"), l.key2);
        default: return false;
    }
}

bool holds(const std::string& heading, const char* word) { return heading.find(word) != std::string::npos; }

}  // namespace

std::vector<long long> level_records(const store::Table& t, const EssayLevel& level) {
    std::vector<long long> out;
    t.for_each([&](const store::Row& r) {
        if (in_level(r, level)) out.push_back(r.recno);
    });
    return out;
}

// Chapters carry the Section's key in key2 as well, so the first match is the Section only while
// it stands before its Chapters in the table.
std::optional<long long> section_of(const store::Table& t, const std::string& section_key) {
    return store::first_row(t, [&](const store::Row& r) { return same_key(r.text("key2"), section_key); });
}

std::optional<long long> part_of(const store::Table& t, const std::string& section_key, const std::string& part_key) {
    return store::first_row(t, [&](const store::Row& r) {
        return same_key(r.text("key1"), section_key) && same_key(r.text("key2"), part_key);
    });
}

EssayLines bookmark_lines(const store::Table& t, long long recno) {
    EssayLines out;
    // A record number outside the table gives three blank lines instead of a read.
    if (recno < 1 || recno > t.reccount()) return out;
    const store::Row r = t.read(recno);
    const std::string heading = r.text("heading");
    auto line_of = [&t](std::optional<long long> rec) { return rec ? own_line(t.read(*rec)) : std::string(" "); };
    // The tests run in order and match the word anywhere in the heading, case included, so a
    // heading with both "Section" and "Part" counts as a Section.
    if (holds(heading, "Section")) {
        out.title1 = own_line(r);
    } else if (holds(heading, "Part")) {
        out.title1 = line_of(section_of(t, r.text("key1")));
        out.title2 = own_line(r);
    } else if (holds(heading, "Chapter")) {
        out.title1 = line_of(section_of(t, r.text("key2")));
        out.title2 = line_of(part_of(t, r.text("key2"), r.text("key3")));
        out.title3 = own_line(r);
    } else {
        out.title1 = own_line(r);
    }
    return out;
}

std::string bookmark_caption(const EssayLines& l) {
    return "Your bookmark is placed in " + store::alltrim(l.title1) + " " + store::alltrim(l.title2) + " " +
           store::alltrim(l.title3);
}

std::vector<EssayItem> level_items(const store::Table& t, const EssayLevel& level) {
    const std::vector<long long> recs = level_records(t, level);
    std::vector<EssayItem> items;
    for (size_t i = 0; i < recs.size() && i < kEssayItems; ++i) {
        const store::Row r = t.read(recs[i]);
        items.push_back({item_line(r), recs[i], r.text("heading").size()});
    }
    // With nine entries the back item is the tenth; with ten or more there is no place left for
    // it, and an empty level returns an empty list.
    if (level.level > 1 && !recs.empty() && recs.size() < kEssayItems) items.push_back({kTurnBack, 0});
    return items;
}

}  // namespace library
