// Values, dates, rows and the text helpers of the store.
#include "store/store.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace store {

// ---------------------------------------------------------------- dates

static int days_in_month(int y, int m) {
    // The month must be 1 to 12, as it indexes the table; valid() tests it before calling. Century
    // years are leap years only when 400 divides them: February has 28 days in 1900 and 29 in
    // 2000.
    static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return d[m - 1];
}

bool Date::valid() const {
    // The empty date is all zeros and counts as valid; a year 0 with a month or a day does not.
    if (year == 0) return month == 0 && day == 0;
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= days_in_month(year, month);
}

std::string Date::dtos() const {
    // Blanks or digits, the text of a valid date is eight characters long, so texts sort as the
    // dates do, with an empty date first: 5 March 2024 gives 20240305.
    if (empty()) return std::string(8, ' ');
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", year, month, day);
    return buf;
}

Date Date::from_dtos(const std::string& s) {
    // Read for every date of every row selected: no copies.
    const size_t b = s.find_first_not_of(' ');
    // Blanks around the digits are allowed, but exactly eight characters must remain between them;
    // blank text gives the empty date, as does text that fails a later test.
    if (b == std::string::npos || s.find_last_not_of(' ') - b + 1 != 8) return {};
    int n[8];
    for (size_t i = 0; i < 8; ++i) {
        const char c = s[b + i];
        if (c < '0' || c > '9') return {};
        n[i] = c - '0';
    }
    Date d{n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3], n[4] * 10 + n[5], n[6] * 10 + n[7]};
    // Eight digits can still be no calendar day: 20230229 comes back as the empty date.
    return d.valid() ? d : Date{};
}

Date Date::today() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

// ---------------------------------------------------------------- values

std::string Value::text() const {
    if (auto s = std::get_if<std::string>(&v_)) return *s;
    if (auto d = std::get_if<double>(&v_)) {
        char buf[64];
        // Whole numbers below 1e15 are printed in full, with -0 as 0; the rest get 15 significant
        // digits, which hides binary noise, so 0.1 + 0.2 reads 0.3.
        if (std::isfinite(*d) && *d == std::floor(*d) && std::fabs(*d) < 1e15)
            std::snprintf(buf, sizeof buf, "%.0f", *d == 0 ? 0.0 : *d);
        else std::snprintf(buf, sizeof buf, "%.15g", *d);
        return buf;
    }
    if (auto b = std::get_if<bool>(&v_)) return *b ? ".T." : ".F.";
    if (auto dt = std::get_if<Date>(&v_)) return dt->dtos();
    return {};
}

double Value::number() const {
    if (auto d = std::get_if<double>(&v_)) return *d;
    // strtod takes the number at the start of the text and gives 0 when there is none: 12abc is 12
    // and abc is 0.
    if (auto s = std::get_if<std::string>(&v_)) return std::strtod(alltrim(*s).c_str(), nullptr);
    return 0;
}

bool Value::logical() const {
    if (auto b = std::get_if<bool>(&v_)) return *b;
    if (auto d = std::get_if<double>(&v_)) return *d != 0;
    if (auto s = std::get_if<std::string>(&v_)) {
        std::string t = upper(alltrim(*s));
        // Other text is false, even 1, although the number 1 is true.
        return t == "T" || t == ".T." || t == "Y" || t == "TRUE";
    }
    return false;
}

Date Value::date() const {
    if (auto d = std::get_if<Date>(&v_)) return *d;
    if (auto s = std::get_if<std::string>(&v_)) return Date::from_dtos(*s);
    return {};
}

const Blob& Value::blob() const {
    // The result is a reference, so a value that holds no blob needs an object that outlives the
    // call.
    static const Blob empty;
    if (auto b = std::get_if<Blob>(&v_)) return *b;
    return empty;
}

// ---------------------------------------------------------------- rows

const Value& Row::get(const std::string& field) const {
    auto it = values.find(field);
    if (it == values.end()) it = values.find(lower(field));
    if (it == values.end()) throw StoreError("There is no field named " + field + ".");
    return it->second;
}

bool Row::has(const std::string& field) const { return values.count(field) || values.count(lower(field)); }

// ---------------------------------------------------------------- text

// Widths count characters, not bytes, so a cut never splits a UTF-8 sequence.
static size_t utf8_length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

static std::string utf8_cut(const std::string& s, size_t chars) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // The cut comes at the first byte of the character after the last one kept, so that
            // one keeps all its bytes: aéb cut to 2 is aé, three bytes.
            if (n == chars) return s.substr(0, i);
            ++n;
        }
    }
    return s;
}

std::string rtrim(const std::string& s) {
    size_t e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string{} : s.substr(0, e + 1);
}

std::string ltrim(const std::string& s) {
    size_t b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string{} : s.substr(b);
}

std::string alltrim(const std::string& s) { return ltrim(rtrim(s)); }

std::string pad_right(const std::string& s, size_t width) {
    size_t n = utf8_length(s);
    if (n >= width) return utf8_cut(s, width);
    return s + std::string(width - n, ' ');
}

std::string pad_left(const std::string& s, size_t width) {
    size_t n = utf8_length(s);
    // Text that is too wide loses its end here too, not its start: 12345 in width 3 gives 123.
    if (n >= width) return utf8_cut(s, width);
    return std::string(width - n, ' ') + s;
}

std::string upper(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string lower(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

namespace {

// The base letter of an accented Latin letter (Latin-1 and the pinyin vowels of Latin
// Extended-A/B), or 0 for any other code point.
char latin_base(char32_t c) {
    struct Range {
        char32_t from, to;
        const char* bases;
    };
    static const Range ranges[] = {
        {0xC0, 0xFF,
         "aaaaaa ceeeeiiii nooooo  uuuuy  "
         "aaaaaa ceeeeiiii nooooo  uuuuy y"},
        {0x100, 0x17F,
         "aaaaaaccccccccdd  eeeeeeeeeegggggggghh  iiiiiiiii   jjkk llllll "
         "   nnnnnn   oooooo  rrrrrrsssssssstttt  uuuuuuuuuuuuwwyyyzzzzzz "},
        {0x1CD, 0x1DC, "aaiioouuuuuuuuuu"},
    };
    for (const auto& r : ranges)
        if (c >= r.from && c <= r.to) {
            // The string has one character for each code point of the range, so the two must stay
            // equally long; a blank marks a code point without a base letter.
            const char b = r.bases[c - r.from];
            return b == ' ' ? 0 : b;
        }
    return 0;
}

}  // namespace

// Makes spellings comparable: Latin letters lose case and accents, digits are dropped, other
// characters stay. Both li3 and lǐ become li.
std::string folded(const std::string& s) {
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c < '0' || c > '9')
                r += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
            ++i;
            continue;
        }
        const size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // Keeps the payload bits of the first byte, and the loop adds six from each byte that
        // follows: C3 A9 gives 3, then 0xE9. A lone continuation byte is taken as it is and copied
        // unchanged.
        char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        for (size_t k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        if (cp >= 0x300 && cp <= 0x36F) {  // a combining accent: dropped
        } else if (const char b = latin_base(cp)) {
            r += b;
        } else {
            r.append(s, i, len);
        }
        i += len;
    }
    return r;
}

std::string proper(const std::string& s) {
    std::string r = lower(s);
    bool start = true;
    for (char& c : r) {
        // Only white space starts a new word, so mary-ann SMITH becomes Mary-ann Smith.
        if (start && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        start = (c == ' ' || c == '\t' || c == '\n' || c == '\r');
    }
    return r;
}

bool begins_with(const std::string& a, const std::string& b) {
    // Trailing blanks count in `a` but not in `b`, and an empty `b` fits every text.
    std::string t = rtrim(b);
    return a.size() >= t.size() && a.compare(0, t.size(), t) == 0;
}

bool equals_whole(const std::string& a, const std::string& b) { return rtrim(a) == rtrim(b); }

std::string str(double value, int width, int decimals) {
    if (decimals < 0) decimals = 0;
    char buf[512];
    // Decimals are given up one at a time until the number fits: 1234.567 with width 6 and 2
    // decimals is too long as 1234.57 and returns as 1234.6. If even the whole number is too wide,
    // as 12345 in width 3, the result is three asterisks; a width of 0 or less sets no limit.
    for (int d = decimals; d >= 0; --d) {
        double scale = std::pow(10.0, d);
        double v = std::round(value * scale) / scale;
        if (v == 0) v = 0;  // no "-0"
        std::snprintf(buf, sizeof buf, "%.*f", d, v);
        std::string s = buf;
        if (width <= 0) return s;
        if (static_cast<int>(s.size()) <= width) return pad_left(s, static_cast<size_t>(width));
    }
    return std::string(static_cast<size_t>(width), '*');
}

}  // namespace store
