/*
 * Turns drawn line values into words and hexagram codes, and reads and writes the diary rows that
 * hold them. A draw becomes 6, 7, 8 or 9; six such values form a string with place 1 first, which
 * cast_codes splits into the cast and the second hexagram. store_oracle looks both up through
 * gua_names, builds the summary and appends the row in one transaction. The session notes live in
 * the first row of their date, so writing and reading them depend on the same entry order.
 */
#include "oracle/casting.h"

#include "gua/gua_table.h"
#include "oracle/diary_queries.h"

namespace oracle {

using store::alltrim;

// A number outside 1..16 also falls into the default and comes back as 8, so a wrong draw range
// shifts the odds without any error.
int yao_number(int divcycle) {
    switch (divcycle) {
        case 9: return 6;
        case 2:
        case 6:
        case 12: return 9;
        case 4:
        case 7:
        case 11:
        case 14:
        case 16: return 7;
        default: return 8;
    }
}

int yao_number2(int divcycle) {
    switch (divcycle) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 9: return 8;
        default: return 7;
    }
}

const char* position_phrase(int place) {
    // Each phrase brings its own leading blank, so it joins straight onto a digit: line_label(7,
    // 2) gives "7 in the second place". A place outside 1..6 adds nothing.
    static const char* const phrases[6] = {" at the beginning",    " in the second place", " in the third place",
                                           " in the fourth place", " in the fifth place",  " at the top"};
    return place >= 1 && place <= 6 ? phrases[place - 1] : "";
}

std::string line_label(int value, int place) { return std::to_string(value) + position_phrase(place); }

namespace {

struct ValueWords {
    const char *nature, *state, *polarity, *picture;
};

ValueWords value_words(int value) {
    switch (value) {
        case 6: return {"A weak, soft or yielding line", "moving ", "Yin ", "a broken line with a central cross"};
        case 7: return {"A strong, hard or firm line", "static ", "Yang ", "an unbroken line"};
        case 9: return {"A strong, hard or firm line", "moving ", "Yang ", "an unbroken line with a central circle"};
        default: return {"A weak, soft or yielding line", "static ", "Yin ", "a broken line"};
    }
}

const char* kind_of_place(int place) { return place % 2 == 1 ? "a firm place" : "a yielding place"; }

}  // namespace

// Value 9 at place 1 in wording 1 gives "you divined 9 at the beginning, a moving Yang,
// represented graphically as an unbroken line with a central circle.", a CR, then "A strong, hard
// or firm line in a firm place." and a last CR.
std::string yao_cast_text(int value, int place, int wording) {
    const ValueWords w = value_words(value);
    const std::string digit = std::to_string(value), pos = position_phrase(place), cr = "\r";
    const std::string close = std::string(w.nature) + " in " + kind_of_place(place) + "." + cr;
    // The words close with a blank of their own; joined, they take one blank between them and
    // none before a comma or the position phrase.
    const std::string kind = std::string(w.state) + store::rtrim(w.polarity);
    switch (wording) {
        case 1:
            return "you divined " + digit + pos + ", " + "a " + kind + ", represented graphically as " + w.picture +
                   "." + cr + close;
        case 2:
            return pos + ", a " + kind + ", represented by " + w.picture + ", the result of receiving the number " +
                   digit + "." + cr + close;
        default:
            return kind + pos + ", the result of divining the number " + digit + ". This is written down as " +
                   w.picture + "." + cr + close;
    }
}

// All three codes start as copies, so 7 and 8 pass through unchanged. "789678" gives ident
// "787878" and second "788778"; without a 6 or 9 the two stay equal and changing() is false.
CastCodes cast_codes(const std::string& lines) {
    CastCodes c{lines, lines, lines};
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == '6') c.ident[i] = '8', c.second[i] = '7';
        if (lines[i] == '9') c.ident[i] = '7', c.second[i] = '8';
    }
    return c;
}

GuaNames gua_names(const store::Table& gua, const std::string& kua) {
    GuaNames n;
    const auto rec = gua::find_kua(gua, kua);
    // An unknown code is no error: the caller gets empty names with found false.
    if (!rec) return n;
    const store::Row row = gua.read(*rec);
    n.found = true;
    n.hexno = alltrim(row.text("hexno"));
    n.hchname_stored = row.text("hchname");
    n.hchname = alltrim(n.hchname_stored);
    n.henname = alltrim(row.text("henname"));
    return n;
}

std::string guastring(const GuaNames& cast, const GuaNames* second) {
    auto three = [](const GuaNames& g) { return g.hchname + " " + g.henname + " [KW" + g.hexno + "]"; };
    std::string s = three(cast);
    if (second) s += "   (changing to)   " + three(*second);
    // The cut matches the 100 characters of the guastring field in coracle_def.
    return s.size() > 100 ? s.substr(0, 100) : s;
}

store::TableDef coracle_def() {
    using store::FieldDef;
    store::TableDef d;
    d.fields = {FieldDef::num("oracleid", 6), FieldDef::chr("question", kQuestionChars), FieldDef::chr("kua", 6),
                FieldDef::chr("kua2", 6), FieldDef::chr("kua3", 6)};
    for (int i = 1; i <= 6; ++i) d.fields.push_back(FieldDef::chr("l" + std::to_string(i), 1));
    d.fields.push_back(FieldDef::chr("guastring", 100));
    return d;
}

StoredOracle store_oracle(store::Table& diary, const store::Table& gua, const CastCodes& codes,
                          const std::string& question, const store::Date& date,
                          const std::function<void()>& before_commit, const std::string& divnotes) {
    StoredOracle out;
    // The names are looked up before the write, so that the transaction holds only the diary.
    const GuaNames cast = gua_names(gua, codes.ident);
    GuaNames second;
    if (codes.changing()) second = gua_names(gua, codes.second);
    out.guastring = guastring(cast, codes.changing() ? &second : nullptr);

    diary.transaction([&] {
        // The last row is read inside the transaction that appends, so the number and the row
        // belong together: after 41 comes 42.
        const auto last = diary.last("", true);
        out.oracleid = last ? diary.read(*last).get("oracleid").integer() + 1 : 1;
        // kua holds the cast hexagram in 7s and 8s; the values as drawn, with their 6s and 9s, go
        // into kua3 and l1 to l6.
        store::Values v = {{"kua", codes.ident},
                           {"kua2", codes.second},
                           {"kua3", codes.lines},
                           {"date", date},
                           {"question", question},
                           {"oracleid", static_cast<long long>(out.oracleid)},
                           {"hchname", cast.hchname_stored},
                           {"linefilt", false}};
        // Places beyond the end of a short code are stored as a blank.
        for (size_t i = 0; i < 6; ++i)
            v.emplace_back("l" + std::to_string(i + 1), i < codes.lines.size() ? std::string(1, codes.lines[i]) : " ");
        if (!divnotes.empty()) v.emplace_back("divnotes", divnotes);
        out.recno = diary.append(v);
        if (before_commit) before_commit();
    });
    return out;
}

std::optional<std::string> session_notes(const store::Table& diary, const store::Date& date) {
    std::optional<std::string> notes;
    store::Table::Query q;
    q.fields = {"divnotes"};
    q.where = store::Filter::equal("date", date);
    diary.select(q, [&](const store::Row& r) {
        notes = r.text("divnotes");
        // The first row is enough. Its notes may be an empty string, which still tells the caller
        // that the date has a row.
        return false;
    });
    return notes;
}

bool write_session_notes(store::Table& diary, const store::Date& date, const std::string& notes) {
    bool written = false;
    diary.transaction([&] {
        const auto first = first_of_date(diary, date);
        // This leaves only the lambda; written stays false and the function reports it.
        if (!first) return;
        diary.replace(*first, {{"divnotes", notes}});
        written = true;
    });
    return written;
}

}  // namespace oracle
