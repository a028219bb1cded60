/*
 * Draws three pictures for each of the 64 hexagrams into bmps, then creates data/gua.db and
 * appends one row per hexagram. row_values() gathers a row from the `::gua` fact functions,
 * words(), reading_texts() and the lexicon's character_list(), and build_gua_table() adds the
 * bytes of the lines picture to it. The King Wen number is the key that ties names, files, blobs
 * and rows together. A picture that cannot be written or read back throws, which ends the work
 * before the table is created.
 */
#include "gua_data.h"

#include <QFile>

#include <stdexcept>

#include "builder.h"
#include "gua/gua_facts.h"
#include "gua/gua_table.h"
#include "gua/sequences.h"
#include "gua_pictures.h"
#include "gua_texts.h"
#include "gua_words.h"
#include "lexicon_data.h"
#include "platform/gif.h"

namespace fs = std::filesystem;

namespace installation::gua {

namespace {

const QSize lines_size(150, 150);
const QSize small_size(48, 48);
const QSize name_size(180, 90);

// Keeps what follows the last backslash: "c:\ze_doza\bmps\yglin01.gif" gives "yglin01.gif".
// Without a backslash rfind() returns npos, npos + 1 wraps to 0, and the whole name comes back.
std::string file_part(const std::string& system_name) { return system_name.substr(system_name.rfind('\\') + 1); }

// The directory stored in the row is dropped here, so the file lands under `root` while the row
// keeps its fixed path.
QString bmps_file(const fs::path& root, const std::string& system_name) {
    return QString::fromStdString((root / "bmps" / file_part(system_name)).string());
}

store::Blob read_bytes(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + file.toStdString());
    const QByteArray bytes = f.readAll();
    return store::Blob(bytes.begin(), bytes.end());
}

void save(bool ok, const QString& file) {
    if (!ok) throw std::runtime_error("cannot write the picture " + file.toStdString());
}

}  // namespace

std::string icon_name(int n) { return "c:\\ze_doza\\bmps\\yglin" + ::gua::hexno_text(n) + ".gif"; }
std::string icon4_name(int n) { return "c:\\ze_doza\\bmps\\ygico" + ::gua::hexno_text(n) + ".bmp"; }
std::string name_picture_name(int n) { return "bmps\\ygunm" + ::gua::hexno_text(n) + ".gif"; }

store::Values row_values(int n) {
    const std::string kua = ::gua::king_wen_code(n);
    // An empty code marks a number outside the sequence. The test has to come before words(),
    // which answers such a number with a blank entry instead of an error.
    if (kua.empty()) throw std::invalid_argument("no hexagram numbered " + std::to_string(n));
    const HexagramWords& w = words(n);
    const ::gua::HousePlace h = ::gua::house_of(kua);
    // A place of 0 leaves `calfam` empty, and a zero character from nuclear_family() does the same
    // for `nucfam`.
    const int cal = ::gua::calendar_place(kua);
    const char nuc = ::gua::nuclear_family(kua);

    store::Values v = {
        {"hexno", ::gua::hexno_text(n)},
        {"mwdno", ::gua::hexno_text(::gua::ma_wang_dui_place(n))},
        {"syno1", ::gua::hexno_text(::gua::shao_yung_place(n))},
        {"kua", kua},
        {"hchname", w.pinyin},
        {"henname", w.english},
        {"icon", icon_name(n)},
        {"icon4", icon4_name(n)},
        {"lkua", ::gua::lower_trigram(kua)},
        {"lnkua", ::gua::lower_nuclear_trigram(kua)},
        {"unkua", ::gua::upper_nuclear_trigram(kua)},
        {"ukua", ::gua::upper_trigram(kua)},
        {"hexinv", ::gua::inverted(kua)},
        {"hexopp", ::gua::opposite(kua)},
        {"hexswp", ::gua::exchanged(kua)},
        {"hexnuc", ::gua::nuclear(kua)},
        {"hexwot", ::gua::early_heaven(kua)},
        {"charfam", std::string(::gua::is_character_hexagram(kua) ? "C" : "")},
        {"calfam", cal ? "C" + ::gua::hexno_text(cal) : std::string{}},
        {"nucfam", nuc ? std::string(1, nuc) : std::string{}},
        {"house", std::to_string(h.house)},
        {"house2", std::to_string(h.house) + std::to_string(h.place)},
        {"fuxigrp", ::gua::in_early_heaven_group(kua)},
        {"wengrp", ::gua::in_later_heaven_group(kua)},
        {"fuwengrp", ::gua::in_combined_heaven_group(kua)},
    };
    // The code is written from the bottom line up, so kua[0] fills `l1` and kua[5] fills `l6`.
    for (int i = 0; i < 6; ++i)
        v.emplace_back("l" + std::to_string(i + 1), std::string(1, kua[static_cast<size_t>(i)]));
    for (const char* f : ::gua::gua_family_fields) v.emplace_back(f, ::gua::in_family(kua, f));
    for (auto& [field, text] : reading_texts(n)) v.emplace_back(field, text);
    // The character lists point into the lexicon, whose first entries are the texts' characters.
    for (int seg = ::gua::SegJudgement; seg <= ::gua::SegAllLines; ++seg)
        v.emplace_back(::gua::segment_fields(seg)->characters, lexicon::character_list(n, seg));
    return v;
}

void build_gua_table(const fs::path& root) {
    // Pictures first: the picture field carries the bytes of the lines picture.
    std::vector<store::Blob> blobs;
    for (int n = 1; n <= 64; ++n) {
        const std::string kua = ::gua::king_wen_code(n);
        const QString lines = bmps_file(root, icon_name(n));
        save(platform::save_gif(in_gif_colours(draw_lines(kua, lines_size)), lines), lines);
        const QString small = bmps_file(root, icon4_name(n));
        save(draw_lines(kua, small_size).save(small, "BMP"), small);
        const QString name = bmps_file(root, name_picture_name(n));
        save(platform::save_gif(in_gif_colours(draw_name(words(n).hanzi, words(n).pinyin, name_size)), name), name);
        // Read back from the finished file, so the row holds the same bytes as the GIF on disk.
        // One blob is pushed per pass, which is why blobs[n - 1] belongs to hexagram n below.
        blobs.push_back(read_bytes(lines));
    }
    auto table = store::Table::create(root / "data" / "gua.db", ::gua::gua_table_def());
    table->transaction([&] {
        for (int n = 1; n <= 64; ++n) {
            store::Values v = row_values(n);
            v.emplace_back("gualin1", blobs[static_cast<size_t>(n - 1)]);
            table->append(v);
        }
    });
}

}  // namespace installation::gua

namespace {
void gua_step(const fs::path& root, const installation::Options&) { installation::gua::build_gua_table(root); }
}  // namespace
installation::Step installation::gua_data_step() { return {"the hexagram table", 30, gua_step, {"gua"}}; }
