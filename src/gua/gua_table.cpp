/*
 * Defines the hexagram table as lists of field names and builds the rest on them: the table
 * definition, the typed copy of a row, the map from readings to fields and the searches. A raw row
 * from the store passes through gua_row to become trimmed strings and flags, while the reading
 * code returns only names and leaves the fetching to its caller. The name lists are filled at
 * program start, so a static initialiser in another source file must not call gua_table_def.
 */
#include "gua/gua_table.h"

#include "gua/gua_facts.h"
#include "gua/sequences.h"
#include "platform/paths.h"

namespace gua {

using store::FieldDef;

const char* const gua_tags[5] = {"hexno", "mwdno", "syno1", "calfam", "house2"};

const char* const gua_family_fields[13] = {"faml01", "faml02", "faml03", "faml04", "faml05", "faml06", "faml07",
                                           "faml08", "faml09", "faml10", "faml11", "faml12", "faml13"};

namespace {

std::vector<std::string> numbered(const std::string& stem, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(stem + std::to_string(i));
    return out;
}

template <class... Lists>
std::vector<std::string> join(Lists... lists) {
    std::vector<std::string> out;
    (out.insert(out.end(), lists.begin(), lists.end()), ...);
    return out;
}

using L = std::vector<std::string>;

}  // namespace

// Readings 1 to 4 need 37 names: structx, then four runs of two named texts and seven numbered
// ones. The stem mlx2 with 1 to 7 gives mlx21..mlx27, the notes of reading 2; mlx2 itself is a
// note of reading 4.
const std::vector<std::string> gua_reading_text_fields =
    join(L{"structx", "gs2tuan", "gs2hsuan"}, numbered("gs2ml", 1, 7), L{"tuan2x", "hsuan2x"}, numbered("mlx2", 1, 7),
         L{"gstuan", "gshsuan"}, numbered("gsml", 1, 7), L{"tuanx", "hsuanx"}, numbered("mlx", 1, 7));
const std::vector<std::string> gua_seventh_fields = {"gs2ml7", "mlx27", "gsml7", "mlx7"};
const std::vector<std::string> gua_character_fields = join(L{"tuan", "hsuan"}, numbered("ml", 1, 7));
const std::vector<std::string> gua_edition_fields = {"ed1hen", "ed2hen", "ed3hen", "ed1txt", "ed2txt", "ed3txt"};

// The pushes set the field order of the definition. gua_row and segment_fields repeat these names
// as strings, so a renamed field has to change there too.
store::TableDef gua_table_def() {
    store::TableDef def;
    auto& f = def.fields;
    for (const char* n : {"hexno", "mwdno", "syno1"}) f.push_back(FieldDef::chr(n, 2));
    f.push_back(FieldDef::chr("kua", 6));
    f.push_back(FieldDef::chr("hchname", gua_width::hchname));
    f.push_back(FieldDef::chr("henname", gua_width::henname));
    f.push_back(FieldDef::chr("icon", gua_width::icon));
    f.push_back(FieldDef::chr("icon4", gua_width::icon));
    f.push_back(FieldDef::picture("gualin1"));
    for (const auto& n : numbered("l", 1, 6)) f.push_back(FieldDef::chr(n, 1));
    for (const char* n : {"lkua", "lnkua", "unkua", "ukua"}) f.push_back(FieldDef::chr(n, 3));
    for (const char* n : {"hexinv", "hexopp", "hexswp", "hexnuc", "hexwot"}) f.push_back(FieldDef::chr(n, 6));
    f.push_back(FieldDef::chr("charfam", gua_width::charfam));
    f.push_back(FieldDef::chr("calfam", gua_width::calfam));
    f.push_back(FieldDef::chr("nucfam", gua_width::nucfam));
    f.push_back(FieldDef::chr("house", gua_width::house));
    f.push_back(FieldDef::chr("house2", gua_width::house2));
    for (const char* n : {"fuxigrp", "wengrp", "fuwengrp"}) f.push_back(FieldDef::logical(n));
    for (const char* n : gua_family_fields) f.push_back(FieldDef::logical(n));
    for (const auto& n : gua_reading_text_fields) f.push_back(FieldDef::memo(n));
    for (const auto& n : gua_character_fields) f.push_back(FieldDef::memo(n));
    for (const char* n : {"ed1hen", "ed2hen", "ed3hen"}) f.push_back(FieldDef::chr(n, gua_width::edhen));
    for (const char* n : {"ed1txt", "ed2txt", "ed3txt"}) f.push_back(FieldDef::memo(n));
    for (const char* t : gua_tags) def.tags.push_back(store::TagDef{t, {store::KeyPart{t}}});
    return def;
}

bool GuaRow::family(std::string_view field) const {
    for (int i = 0; i < 13; ++i)
        if (field == gua_family_fields[i]) return faml[i];
    return false;
}

std::string GuaRow::display_name() const { return gua::display_name(hchname, henname); }
std::string GuaRow::numbered_name() const { return gua::numbered_name(hchname, henname, hexno); }

GuaRow gua_row(const store::Row& row) {
    // A column the row lacks gives an empty string instead of a read, so a table without rulers or
    // a partial selection can be converted too.
    auto t = [&](const char* f) { return row.has(f) ? store::rtrim(row.text(f)) : std::string{}; };
    GuaRow g;
    g.recno = row.recno;
    g.hexno = t("hexno");
    g.mwdno = t("mwdno");
    g.syno1 = t("syno1");
    g.kua = t("kua");
    g.hchname = t("hchname");
    g.henname = t("henname");
    g.icon = t("icon");
    g.icon4 = t("icon4");
    // Slots run from 0 and columns from 1: l[0] is l1 and l[5] is l6.
    for (int i = 0; i < 6; ++i) g.l[i] = t(("l" + std::to_string(i + 1)).c_str());
    g.lkua = t("lkua");
    g.lnkua = t("lnkua");
    g.unkua = t("unkua");
    g.ukua = t("ukua");
    g.hexinv = t("hexinv");
    g.hexopp = t("hexopp");
    g.hexswp = t("hexswp");
    g.hexnuc = t("hexnuc");
    g.hexwot = t("hexwot");
    g.charfam = t("charfam");
    g.calfam = t("calfam");
    g.nucfam = t("nucfam");
    g.house = t("house");
    g.house2 = t("house2");
    g.fuxigrp = row.has("fuxigrp") && row.logical("fuxigrp");
    g.wengrp = row.has("wengrp") && row.logical("wengrp");
    g.fuwengrp = row.has("fuwengrp") && row.logical("fuwengrp");
    // The slot follows the order of gua_family_fields, and family() searches the same array, so
    // both agree on it.
    for (int i = 0; i < 13; ++i) g.faml[i] = row.has(gua_family_fields[i]) && row.logical(gua_family_fields[i]);
    g.rulers = t("rulers");
    g.ed1hen = t("ed1hen");
    g.ed2hen = t("ed2hen");
    g.ed3hen = t("ed3hen");
    return g;
}

// ------------------------------------------------------------ readings and segments

const SegmentFields* segment_fields(int segment) {
    static const SegmentFields table[] = {
        {3, "gs2tuan", "tuan2x", "gstuan", "tuanx", "tuan"}, {4, "gs2hsuan", "hsuan2x", "gshsuan", "hsuanx", "hsuan"},
        {5, "gs2ml1", "mlx21", "gsml1", "mlx1", "ml1"},      {6, "gs2ml2", "mlx22", "gsml2", "mlx2", "ml2"},
        {7, "gs2ml3", "mlx23", "gsml3", "mlx3", "ml3"},      {8, "gs2ml4", "mlx24", "gsml4", "mlx4", "ml4"},
        {9, "gs2ml5", "mlx25", "gsml5", "mlx5", "ml5"},      {10, "gs2ml6", "mlx26", "gsml6", "mlx6", "ml6"},
        {11, "gs2ml7", "mlx27", "gsml7", "mlx7", "ml7"},
    };
    // The table starts at segment 3 and has no gaps, so segment 5 is table[2], which begins with
    // gs2ml1. A new row must keep that order. The table is static, so the returned pointer stays
    // valid.
    return segment < 3 || segment > 11 ? nullptr : &table[segment - 3];
}

// Exact comparison: a code with trailing blanks is not recognised, so pass a trimmed one, as
// GuaRow holds it.
bool has_all_lines_text(std::string_view kua) { return kua == "777777" || kua == "888888"; }

std::vector<std::string> reading_fields(int reading, std::string_view kua) {
    std::vector<std::string> out;
    if (reading >= 7 && reading <= 9) {
        const std::string n = std::to_string(reading - 6);
        return {"ed" + n + "hen", "ed" + n + "txt"};
    }
    if (reading < 1 || reading > 6) return out;
    if (reading == 4) out.push_back(structure_field);
    // Segment 11 is added for two hexagrams only, so reading 5 lists 3 x 9 = 27 names for 777777
    // or 888888 and 3 x 8 = 24 for the others.
    const int last = has_all_lines_text(kua) ? 11 : 10;
    for (int s = 3; s <= last; ++s) {
        const SegmentFields& f = *segment_fields(s);
        switch (reading) {
            case 1: out.push_back(f.translation); break;
            case 2:
                out.push_back(f.translation);
                out.push_back(f.annotation);
                break;
            case 3: out.push_back(f.transliteration); break;
            case 4:
                out.push_back(f.transliteration);
                out.push_back(f.exposition);
                break;
            case 5:
                out.push_back(f.transliteration);
                out.push_back(f.translation);
                out.push_back(f.characters);
                break;
            case 6: out.push_back(f.characters); break;
        }
    }
    return out;
}

// ------------------------------------------------------------ look-ups

namespace {

std::optional<long long> find_whole(const store::Table& gua, const char* field, std::string_view value) {
    // A blank value is turned away before the scan so that it cannot match a row whose own field
    // is blank.
    if (store::rtrim(std::string(value)).empty()) return std::nullopt;
    const std::string v(value);
    // Reads record by record from 1, so the lowest record number wins when a value occurs twice.
    for (long long r = 1; r <= gua.reccount(); ++r)
        if (store::equals_whole(gua.read(r).text(field), v)) return r;
    return std::nullopt;
}

bool locate_whole(store::WorkArea& gua, const char* field, std::string_view value) {
    const std::string v(value);
    const bool blank = store::rtrim(v).empty();
    // The blank test sits inside the condition instead of returning early: the locate still runs,
    // matches no row and moves the pointer as any other miss does.
    return gua.locate(
        [field, v, blank](const store::Row& r) { return !blank && store::equals_whole(r.text(field), v); });
}

}  // namespace

std::optional<long long> find_kua(const store::Table& gua, std::string_view code) {
    return find_whole(gua, "kua", code);
}
std::optional<long long> find_hexno(const store::Table& gua, std::string_view hexno) {
    return find_whole(gua, "hexno", hexno);
}

std::optional<store::Row> kua_row(const store::Table& gua, const std::string& code) {
    const int n = king_wen_number(store::alltrim(code));
    // The shortcut: a table in King Wen order needs a single read. The record is compared with the
    // code before it is returned, since a table in another order has another hexagram there; the
    // selection below then decides.
    if (n >= 1 && n <= gua.reccount()) {
        store::Row r = gua.read(n);
        if (store::equals_whole(r.text("kua"), code)) return r;
    }
    std::optional<store::Row> first;  // the first row of the code, in one statement
    gua.select({{}, store::Filter::whole("kua", store::alltrim(code)), {}, true, {}}, [&](const store::Row& r) {
        first = r;
        // Returning false ends the selection after the first row.
        return false;
    });
    return first;
}

bool locate_kua(store::WorkArea& gua, std::string_view code) { return locate_whole(gua, "kua", code); }
bool locate_hexno(store::WorkArea& gua, std::string_view hexno) { return locate_whole(gua, "hexno", hexno); }

void open_contents_tables(store::DataSession& s) {
    // Opening a table may move the selection, so the alias is noted first and restored last. With
    // nothing selected before, there is nothing to restore.
    const std::string selected = s.selected_alias();
    if (!s.used("yiuser")) s.use(platform::Paths::table("yiuser"), "yiuser");
    if (!s.used("gua")) s.use(platform::Paths::table("gua"), "gua");
    if (!selected.empty() && s.used(selected)) s.select(selected);
}

}  // namespace gua
