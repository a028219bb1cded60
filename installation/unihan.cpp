/*
 * Turns Unihan text lines into a map from code point to character record, and converts between
 * code points and UTF-8. A load starts with a folder lookup in a mutex-guarded cache; on a miss,
 * two files are read as plain or bzip2 text and parsed one after the other into the same map, so a
 * character gathers its fields from both. The finished map is then kept for the life of the
 * process. The two UTF-8 helpers are independent of that path and hold no state.
 */
#include "unihan.h"

#include <bzlib.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace installation::lexicon {

namespace {

// Accepts exactly one digit: "3" gives 3, while "12", "x" and an empty value give 0, the same as
// an absent field.
int small_number(const std::string& v) { return v.size() == 1 && v[0] >= '0' && v[0] <= '9' ? v[0] - '0' : 0; }

void take(UnihanChar& c, const std::string& field, const std::string& value) {
    if (field == "kMandarin") {
        c.mandarin = value.substr(0, value.find(' '));
        c.readings = value;
    } else if (field == "kHanyuPinyin") {
        // "10019.020:tiàn,tián 10020.030:..." : the readings after each colon
        std::istringstream in(value);
        std::string item;
        while (in >> item) {
            const size_t colon = item.find(':');
            if (colon == std::string::npos) continue;
            std::string list = item.substr(colon + 1);
            for (char& ch : list)
                if (ch == ',') ch = ' ';
            // Appends instead of assigning, so the readings of several items, or of a repeated
            // line, add up; a reading listed twice stays twice.
            c.hanyu += (c.hanyu.empty() ? "" : " ") + list;
        }
    } else if (field == "kDefinition") {
        c.definition = value;
    } else if (field == "kFrequency") {
        c.frequency = small_number(value);
    } else if (field == "kGradeLevel") {
        c.grade = small_number(value);
    }
}

}  // namespace

void parse_unihan(const std::string& text, Unihan& into) {
    size_t b = 0;
    while (b < text.size()) {
        size_t e = text.find('\n', b);
        if (e == std::string::npos) e = text.size();
        const std::string_view line(text.data() + b, e - b);
        b = e + 1;
        if (line.size() < 8 || line.substr(0, 2) != "U+") continue;
        // A missing first tab is passed on as npos, so the single test of t2 rejects lines with no
        // tab and lines with only one.
        const size_t t1 = line.find('\t'), t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string_view::npos) continue;
        const std::string field(line.substr(t1 + 1, t2 - t1 - 1));
        // Filtering must come before into[cp] below, since indexing creates an entry; otherwise
        // characters with none of these fields would get empty records.
        if (field != "kMandarin" && field != "kHanyuPinyin" && field != "kDefinition" && field != "kFrequency" &&
            field != "kGradeLevel")
            continue;
        char32_t cp = 0;
        bool ok = t1 > 2;
        // For "U+4E00" cp grows through 0x4, 0x4E and 0x4E0 to 0x4E00. Lower-case hex digits are
        // refused; the bad digit's -1 does get folded into cp, but ok is then false and the line
        // is dropped.
        for (size_t i = 2; i < t1 && ok; ++i) {
            const char h = line[i];
            const int d = h >= '0' && h <= '9' ? h - '0' : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
            ok = d >= 0;
            cp = cp * 16 + static_cast<char32_t>(d);
        }
        if (!ok) continue;
        std::string value(line.substr(t2 + 1));
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
        take(into[cp], field, value);
    }
}

std::string read_unihan_file(const fs::path& file) {
    if (file.extension() != ".bz2") {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + file.string());
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The unique_ptr closes the FILE on every way out, including the throws; closing the bzip2
    // reader does not close it.
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!f) throw std::runtime_error("cannot read " + file.string());
    int err = BZ_OK;
    BZFILE* bz = BZ2_bzReadOpen(&err, f.get(), 0, 0, nullptr, 0);
    if (err != BZ_OK) throw std::runtime_error("cannot decompress " + file.string());
    std::string out;
    char buf[1 << 16];
    while (err == BZ_OK) {
        const int n = BZ2_bzRead(&err, bz, buf, sizeof buf);
        // Append before the loop tests err again: the read that reports BZ_STREAM_END can also
        // deliver the last bytes.
        if (n > 0) out.append(buf, static_cast<size_t>(n));
    }
    BZ2_bzReadClose(&err, bz);
    if (err != BZ_OK && err != BZ_STREAM_END && out.empty())
        throw std::runtime_error("cannot decompress " + file.string());
    return out;
}

const Unihan& unihan(const fs::path& folder) {
    static std::mutex m;
    static std::map<fs::path, Unihan> cache;
    // Held during the whole load, so a second caller for the same folder waits and then finds the
    // cached map instead of parsing again.
    std::lock_guard lock(m);
    auto it = cache.find(folder);
    if (it != cache.end()) return it->second;
    Unihan u;
    for (const char* name : {"Unihan_Readings.txt", "Unihan_DictionaryLikeData.txt"}) {
        fs::path f = folder / name;
        if (!fs::exists(f)) f += ".bz2";
        if (!fs::exists(f))
            throw std::runtime_error("the Unihan file " + (folder / name).string() +
                                     " (or .bz2) is missing; it comes with the package unicode-data");
        parse_unihan(read_unihan_file(f), u);
    }
    // Reached only when both files were parsed, so a throw leaves no half-filled entry and the
    // next call tries again. The reference stays valid because map nodes do not move and nothing
    // here erases them.
    return cache.emplace(folder, std::move(u)).first->second;
}

std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // 0x4E00 takes this branch and becomes E4 B8 80: the top 4 bits, then two groups of 6.
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

std::u32string code_points(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        // The mask strips the length marker from the lead byte: for three bytes 0xFF >> 4 is 0x0F,
        // so E4 leaves 4, and B8 and 80 then bring cp to 0x4E00.
        char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        for (size_t k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += cp;
        i += len;
    }
    return out;
}

}  // namespace installation::lexicon
