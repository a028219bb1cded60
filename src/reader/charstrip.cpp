/*
 * Turns a segment's character list into entry numbers by slot and fetches the lexicon row of one
 * such number; the 0 of an empty slot is refused without a search.
 */
#include "reader/charstrip.h"

namespace reader {

std::array<long long, strip_slots> strip_entries(const std::string& list) {
    std::array<long long, strip_slots> slots{};
    size_t counted = 0, b = 0;
    while (b <= list.size()) {
        size_t e = list.find('\r', b);
        if (e == std::string::npos) e = list.size();
        std::string line = list.substr(b, e - b);
        b = e + 1;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        // Cutting at '\r' leaves the '\n' of a "\r\n" pair at the head of the next line; it has to
        // go before the prefix test.
        if (!line.empty() && line.front() == '\n') line.erase(0, 1);
        if (store::alltrim(line).empty()) break;
        if (line.rfind("0001", 0) == 0 || line.rfind("0003", 0) == 0 || line.rfind("0004", 0) == 0) continue;
        long long n = 0;
        const std::string t = store::ltrim(line);
        // The bound is tested before each digit, so n ends at 999999999 at most.
        for (size_t i = 0; i < t.size() && t[i] >= '0' && t[i] <= '9' && n < 100000000; ++i) n = n * 10 + (t[i] - '0');
        if (counted < slots.size()) slots[counted] = n;
        ++counted;
    }
    return slots;
}

std::optional<store::Row> lexicon_entry(const store::Table& lexicon, long long num) {
    if (num <= 0 || !lexicon.has_tag("num")) return std::nullopt;
    const auto f = lexicon.field("num");
    if (!f) return std::nullopt;
    store::Row near;
    const std::string key = store::str(static_cast<double>(num), f->width, f->decimals);
    const auto r = lexicon.seek("num", key, false, &near);
    if (!r.recno || !r.found || static_cast<long long>(near.number("num")) != num) return std::nullopt;
    return near;
}

}  // namespace reader
