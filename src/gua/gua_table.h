// The hexagram table `gua` (data\gua.dbf): its fields and index tags, a typed view of a row,
// the map from readings and segments to the fields they read, and the look-ups by line code
// and King Wen number.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/store.h"

namespace gua {

// Widths of the text fields whose width the table leaves open; kept for every installation.
namespace gua_width {
inline constexpr int hchname = 12;
inline constexpr int henname = 30;
inline constexpr int icon = 60;
inline constexpr int charfam = 1;
inline constexpr int calfam = 3;  // "C01".."C12"
inline constexpr int nucfam = 1;
inline constexpr int house = 1;
inline constexpr int house2 = 2;  // house digit + place digit
inline constexpr int edhen = 30;
}  // namespace gua_width

// The table as the installation creates it. `rulers` is not part of it: the start-up upgrade
// adds that column.
store::TableDef gua_table_def();
// The five tags: "hexno", "mwdno", "syno1", "calfam", "house2".
extern const char* const gua_tags[5];

// Field names by role.
extern const std::vector<std::string> gua_reading_text_fields;  // every text and note of readings 1-4
extern const std::vector<std::string> gua_seventh_fields;       // read only for 777777 and 888888
extern const std::vector<std::string> gua_character_fields;     // tuan, hsuan, ml1..ml7
extern const std::vector<std::string> gua_edition_fields;       // ed1hen..ed3txt
extern const char* const gua_family_fields[13];                 // faml01..faml13

// The facts of one row (every field but the long texts), text values right-trimmed.
struct GuaRow {
    long long recno = 0;
    std::string hexno, mwdno, syno1, kua, hchname, henname, icon, icon4;
    std::string l[6];  // l1..l6
    std::string lkua, lnkua, unkua, ukua;
    std::string hexinv, hexopp, hexswp, hexnuc, hexwot;
    std::string charfam, calfam, nucfam, house, house2;
    bool fuxigrp = false, wengrp = false, fuwengrp = false;
    bool faml[13] = {};  // faml01..faml13
    std::string rulers;  // empty until the start-up upgrade has added it
    std::string ed1hen, ed2hen, ed3hen;

    bool family(std::string_view field) const;  // by name "faml01".."faml13"
    std::string display_name() const;
    std::string numbered_name() const;
};
GuaRow gua_row(const store::Row& row);

// ------------------------------------------------------------ readings and segments

// Readings 1..9; their titles are page_title's (gua_text.h).
inline constexpr int reading_count = 9;

// Segments of the reader: 1 Structure, 2 Texts, 3 Judgement, 4 Image, 5..10 lines 1..6,
// 11 all lines changing.
enum Segment { SegStructure = 1, SegTexts = 2, SegJudgement = 3, SegImage = 4, SegLine1 = 5, SegAllLines = 11 };

// The fields of one text segment (3..11) in each reading family.
struct SegmentFields {
    int segment;
    const char* translation;      // reading 1
    const char* annotation;       // reading 2 notes
    const char* transliteration;  // reading 3
    const char* exposition;       // reading 4 notes
    const char* characters;       // character list of readings 5 and 6
};
// nullptr outside 3..11.
const SegmentFields* segment_fields(int segment);
// The field of the structure segment.
inline constexpr const char* structure_field = "structx";

// True for the two hexagrams whose all-lines texts are read.
bool has_all_lines_text(std::string_view kua);

// The fields a reading reads for a hexagram, in text order (readings 1..9); the seventh
// fields only for "777777" and "888888". Reading 4 lists every segment; 5 and 6 list the
// texts and the character lists.
std::vector<std::string> reading_fields(int reading, std::string_view kua);

// ------------------------------------------------------------ look-ups

// A hexagram by line code or by King Wen number text ("01".."64"), compared whole: an empty or
// partial code finds nothing. The work-area forms move the pointer as a locate does (to the
// row found, or to the end) and honour the area's filter.
std::optional<long long> find_kua(const store::Table& gua, std::string_view code);
std::optional<long long> find_hexno(const store::Table& gua, std::string_view hexno);
bool locate_kua(store::WorkArea& gua, std::string_view code);
bool locate_hexno(store::WorkArea& gua, std::string_view hexno);
// The row of a line code: record n when it holds hexagram n (the supplied King Wen order),
// else the first row with the code, in one statement.
std::optional<store::Row> kua_row(const store::Table& gua, const std::string& code);

// Opens `gua` and `yiuser` in `session` unless they are open there already; the selected area
// stays selected.
void open_contents_tables(store::DataSession& session);

}  // namespace gua
