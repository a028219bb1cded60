/*
 * Turns an oracle's line values and a hexagram's stored fields into the texts the diary viewer
 * shows, and works out which menu buttons are on and how an index is worded. The functions touch
 * no widget and keep no state between calls, so a result depends on the arguments alone. Line
 * fields become numbers through line_value, movers_of decides from them which lines count as
 * moving, and the two builders for the cast hexagram add the texts of those lines to the
 * judgement. Unusable input mostly gives an empty string, a zero or no value instead of an error,
 * which callers must be ready for.
 */
#include "oracle/yi_diar2_text.h"

#include "frame/dates.h"

namespace oracle {

using store::alltrim;
using store::equals_whole;

namespace {

const std::string CR = "\r";

std::string trimmed(const gua::Fields& g, const std::string& field) { return alltrim(g(field)); }

// The page text's place words (the first two end with a full stop, the other four not).
const char* const kPagePlace[6] = {"at the beginning.",   "in the second place.", "in the third place",
                                   "in the fourth place", "in the fifth place",   "at the top"};
// The segment's place words, each with a trailing blank.
const char* const kSegPlace[6] = {"in the first place ",  "in the second place ", "in the third place ",
                                  "in the fourth place ", "in the fifth place ",  "at the top "};
const char* const kSegNotes[6] = {" Notes on the first line...", " Notes on the second line...",
                                  " Notes on the third line...", " Notes on the fourth line...",
                                  " Notes on the fifth line...", " Notes on the top line..."};

// Both builders with moving lines join T and seven pieces, each one blank unless filled.
std::string join_moving(const std::string& t, const std::array<std::string, 7>& l) {
    std::string s = t;
    for (const auto& piece : l) s += piece;
    return alltrim(s);
}

}  // namespace

// ---------------------------------------------------------------- the oracle's texts

int line_value(const std::string& field) {
    // Gives 6 to 9 for a single such digit, blanks around it allowed, and 0 for anything else: " 9
    // " gives 9, while "5", "12" and an empty field give 0.
    const std::string v = alltrim(field);
    return v.size() == 1 && v[0] >= '6' && v[0] <= '9' ? v[0] - '0' : 0;
}
bool value_moves(int value) { return value == 6 || value == 9; }

// Joins the second to fourth characters to the third to fifth, so "123456" gives "234345". A code
// shorter than 5 gives an empty string, which also keeps substr within its range.
std::string nuclear_code(const std::string& code) {
    if (code.size() < 5) return std::string();
    return code.substr(1, 3) + code.substr(2, 3);
}

// A moving line becomes 7 and any other 8, an unreadable 0 included: 9, 7, 8, 6, 7, 8 gives
// "788788". yin_phase is the mirror image and gives "877877".
std::string yang_phase(const std::array<int, 6>& values) {
    std::string s;
    for (int v : values) s += value_moves(v) ? '7' : '8';
    return s;
}
std::string yin_phase(const std::array<int, 6>& values) {
    std::string s;
    for (int v : values) s += value_moves(v) ? '8' : '7';
    return s;
}

std::string entry_date(const store::Date& d) { return frame::long_date(d); }

std::string diary_reading_name(int gn_dia_ed) {
    switch (gn_dia_ed) {
        case 1: return "The Translation of the Ze Doza text";
        case 2: return "The Transliteration of the Ze Doza text";
        case 3: return "Personal Edition 1 of the Ze Doza text";
        case 4: return "Personal Edition 2 of the Ze Doza text";
        case 5: return "Personal Edition 3 of the Ze Doza text";
        default: return std::string();
    }
}

Movers movers_of(const std::array<int, 6>& values, const std::string& kua3) {
    Movers m;
    m.value = values;
    const std::string k = alltrim(kua3);
    m.all_nines = k == "999999";
    m.all_sixes = k == "666666";
    // When kua3 is all nines or all sixes the single lines are not marked. The builders then add
    // the one text for the whole set instead of six line texts.
    if (!m.all_nines && !m.all_sixes)
        for (size_t i = 0; i < 6; ++i) m.moves[i] = value_moves(values[i]);
    return m;
}

std::string diary_translation(const gua::Fields& g, const Movers& m, const std::string& point) {
    std::array<std::string, 7> l;
    // Places 0 to 5 hold the moving lines and place 6 the text for all nines or all sixes. A 9 in
    // the second line fills l[1] with a heading of `point`, " Nine " and "in the second place.",
    // followed by field gs2ml2.
    l.fill(" ");
    for (size_t i = 0; i < 6; ++i)
        if (m.moves[i])
            l[i] = point + (m.value[i] == 6 ? " Six " : " Nine ") + kPagePlace[i] + CR +
                   trimmed(g, "gs2ml" + std::to_string(i + 1)) + CR + CR;
    if (m.all_nines || m.all_sixes)
        l[6] = point + (m.all_nines ? " All nines " : " All sixes ") + CR + trimmed(g, "gs2ml7") + CR + CR;
    return join_moving(trimmed(g, "gs2tuan") + CR + CR, l);
}

std::string diary_transliteration(const gua::Fields& g, const Movers& m, const std::string& point) {
    std::array<std::string, 7> l;
    l.fill(" ");
    // Differs from the translation in having no heading with the line's number and place, only
    // `point` before the stored text.
    for (size_t i = 0; i < 6; ++i)
        if (m.moves[i]) l[i] = point + " " + trimmed(g, "gsml" + std::to_string(i + 1)) + CR + CR;
    if (m.all_nines || m.all_sixes) l[6] = point + " " + trimmed(g, "gsml7");
    return join_moving(trimmed(g, "gstuan") + CR + CR, l);
}

// The judgement and the image without any line texts, so it needs no Movers.
std::string diary_trans2(const gua::Fields& g) {
    return alltrim(trimmed(g, "gs2tuan") + CR + CR + trimmed(g, "gs2hsuan"));
}
std::string diary_translit2(const gua::Fields& g) {
    return alltrim(trimmed(g, "gstuan") + CR + CR + trimmed(g, "gshsuan"));
}
std::string diary_persed(const gua::Fields& g, int edition) {
    // The number becomes part of the field name, 2 giving "ed2txt", so anything outside 1 to 3 is
    // turned away before a field is asked for.
    if (edition < 1 || edition > 3) return std::string();
    return trimmed(g, "ed" + std::to_string(edition) + "txt");
}

std::optional<std::string> diary_segment_text(const gua::Fields& g, int reading, const std::string& name,
                                              const std::array<int, 6>& values, const std::string& point) {
    // Only the translation and the transliteration have segments. No value means there is no such
    // segment, which differs from a segment whose text is empty.
    if (reading != 1 && reading != 2) return std::nullopt;
    const bool tr = reading == 1;
    if (name == "CMDSTRUCTURE") return alltrim("Notes on the structure of the hexagram" + CR + trimmed(g, "structx"));
    if (name == "CMDTUAN")  // the two texts as stored
        return point + "The Judgement: " + CR + g(tr ? "gs2tuan" : "gstuan") + CR + CR +
               " Notes on the Tuan of the cast hexagram..." + CR + g(tr ? "tuan2x" : "tuanx");
    if (name == "CMDIMAGE")
        return alltrim(point + "The Image" + CR + trimmed(g, tr ? "gs2hsuan" : "gshsuan") + CR + CR +
                       " Notes on the Image..." + CR + trimmed(g, tr ? "hsuan2x" : "hsuanx"));
    // The top line alone decides the wording, which is enough when all six lines have the same
    // value. It is used only by CMDLINEALL.
    const std::string all = values[5] == 6 ? " All Sixes " : " All Nines ";
    if (name == "CMDLINEALL")
        return alltrim(point + (tr ? all + CR + trimmed(g, "gs2ml7") : trimmed(g, "gsml7")) + CR + CR + " Notes on " +
                       all + " ..." + CR + trimmed(g, tr ? "mlx27" : "mlx7"));
    // The exact length and the digit test keep the array index within 0 to 5. "CMDLINE3" gives n 3
    // and i 2, so the place is "in the third place " and the text field is gs2ml3 or gsml3.
    if (name.size() == 8 && name.rfind("CMDLINE", 0) == 0 && name[7] >= '1' && name[7] <= '6') {
        const int n = name[7] - '0';
        const size_t i = static_cast<size_t>(n - 1);
        const std::string no = std::to_string(n);
        std::string head = point;
        if (tr) head += std::string(values[i] == 6 ? " Six " : " Nine ") + kSegPlace[i] + CR;
        return alltrim(head + trimmed(g, (tr ? "gs2ml" : "gsml") + no) + CR + CR + kSegNotes[i] + CR +
                       trimmed(g, (tr ? "mlx2" : "mlx") + no));
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- the main menu's rule

std::array<bool, kMenuButtons> menu_states(DiaryView view, Selection sel, bool indivsession, Panel open) {
    // Columns: cast whole, session, index, lines; second view; divination cast, divination second.
    // 'P': on unless the button's own panel is open.
    static const char* const rule[kMenuButtons] = {
        "PPPPPPP",  // Notes
        "1100000",  // Session
        "P000000",  // Catalogue
        "1010000",  // Index
        "PPPP000",  // Query
        "1111000",  // Print
        "PPPP0P0",  // Options
        "1111010",  // bookMark
        "1111100",  // Related
        "1001000",  // Lines
        "1111010",  // Reference
    };
    // Runs parallel to the rows of the rule. A row containing 'P' must name its panel here; rows
    // without one have Panel::None.
    static const Panel own[kMenuButtons] = {Panel::Notes, Panel::None, Panel::Catalogue, Panel::None,
                                            Panel::Query, Panel::None, Panel::Options,   Panel::None,
                                            Panel::None,  Panel::None, Panel::None};
    std::array<bool, kMenuButtons> on{};
    // Any other view has no column in the rule, so all buttons stay off.
    if (view != DiaryView::Cast && view != DiaryView::Second) return on;
    size_t col = 0;
    // In a single divination session the selection is ignored. Otherwise the cast view uses the
    // selection's own number as the column, so its values must stay 0 to 3 in the order whole,
    // session, index, lines.
    if (indivsession) col = view == DiaryView::Cast ? 5 : 6;
    else if (view == DiaryView::Second) col = 4;
    else col = static_cast<size_t>(sel);
    for (size_t b = 0; b < kMenuButtons; ++b) {
        const char c = rule[b][col];
        // With the cast hexagram in view, the session selection and the notes open, column 1 gives
        // Notes 'P', which is off because its own panel is open; Session '1' is on and Catalogue
        // '0' is off.
        on[b] = c == '1' || (c == 'P' && open != own[b]);
    }
    return on;
}

// Words an index from its record: subject indexes by their subject, the three other known types by
// their title. An unknown type gives no value. The type is trimmed and put in upper case first, so
// "sub" is accepted too.
std::optional<IndexRule> index_rule(const store::Row& r) {
    const std::string type = store::upper(alltrim(r.text("type")));
    const std::string subject = alltrim(r.text("subject")), title = alltrim(r.text("title"));
    IndexRule rule;
    if (type == "SUB") {
        rule.gc_idxheader = "oracles on the subject of : " + subject;
        rule.lc_message = " on the subject of : " + subject;
        return rule;
    }
    if (type != "HEX" && type != "GUA" && type != "DAT") return std::nullopt;
    // The message starts with a blank so that it can follow other words, while the header stands
    // by itself: a title X gives "oracles X" and " X".
    rule.gc_idxheader = "oracles " + title;
    rule.lc_message = " " + title;
    return rule;
}

}  // namespace oracle
