/*
 * Composes the running text of the readings, the values for printed pages, the headings and the
 * divination history of a hexagram. The hexagram functions get a lookup f that returns a field's
 * text by name and hold no state of their own, so their result depends on f and the arguments.
 * gua_text ties the readings together: it settles the heading sign, then passes reading and
 * segment to one builder. For the history, hexagram_oracles gathers the diary rows and
 * oracle_history_text puts them into words.
 */
#include "gua/gua_text.h"

#include <cstdio>

namespace gua {

namespace {

// Drops blanks only; line breaks and tabs at the end of a long text stay.
std::string rtrim(const std::string& s) {
    const auto e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}
std::string alltrim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : rtrim(s.substr(b));
}
// Equal once trailing blanks are dropped from both.
bool same(const std::string& a, const std::string& b) { return rtrim(a) == rtrim(b); }

const char* const kPlaces[6] = {"In the first place",  "In the second place", "In the third place",
                                "In the fourth place", "In the fifth place",  "At the top"};
const char* const kAnnotatedNotes[6] = {"Notes on the first line", "Notes on the second line",
                                        "Notes on the third line", "Notes on the fourth line",
                                        "Notes on the fifth line", "Notes on the top line"};
const char* const kLineOrdinals[6] = {"first", "second", "third", "fourth", "fifth", "top"};
const char* const kLineTitles[6] = {"The First Line",  "The Second Line", "The Third Line",
                                    "The Fourth Line", "The Fifth Line",  "The Top Line"};

std::string n(const char* prefix, int i) { return prefix + std::to_string(i); }

// "a nine" for a yang line, "a six" for anything else.
std::string line_word(const Fields& f, int line) { return same(f(n("l", line)), "7") ? "a nine" : "a six"; }

// The line must be 1..6, as it indexes kPlaces unchecked. With l1 stored as "7" the heading is the
// sign and "In the first place a nine".
std::string line_heading(const Fields& f, const std::string& sign, int line) {
    return sign + kPlaces[line - 1] + " " + line_word(f, line) + CR;
}

// The transliteration, the notes and the notes heading of one part of reading 4: part 3 the
// Judgement, 4 the Image, 5..10 lines 1..6, 11 all lines (the segment numbers).
struct Part {
    std::string text;     // as stored
    std::string notes;    // as stored
    std::string heading;  // without the sign
};

Part part_of(const Fields& f, int segment) {
    if (segment == kJudgement) return {f("gstuan"), f("tuanx"), " Explanatory Notes on the Judgement text"};
    if (segment == kImage) return {f("gshsuan"), f("hsuanx"), " Explanatory Notes on the Image text"};
    if (segment == kAllLines) return {f("gsml7"), f("mlx7"), " Explanatory Notes on the text of all lines changing"};
    const int line = segment - kLine1 + 1;
    return {f(n("gsml", line)), f(n("mlx", line)),
            std::string(" Explanatory Notes on the text to the ") + kLineOrdinals[line - 1] + " line"};
}

// Reading 4 keeps the leading blanks of the Judgement notes only.
std::string part_notes(const Part& p, int segment) { return segment == kJudgement ? rtrim(p.notes) : alltrim(p.notes); }

// The all-lines segment exists for two hexagrams only, so it needs the code; the Judgement, the
// Image and the six lines exist for each.
bool valid_text_segment(int segment, const std::string& kua) {
    if (segment == kAllLines) return has_all_lines(kua);
    return segment >= kJudgement && segment <= kAllLines;
}

// The translation texts of a part for reading 5.
std::string translation_of(const Fields& f, int segment) {
    if (segment == kJudgement) return f("gs2tuan");
    if (segment == kImage) return f("gs2hsuan");
    if (segment == kAllLines) return f("gs2ml7");
    return f(n("gs2ml", segment - kLine1 + 1));
}

}  // namespace

bool has_all_lines(const std::string& kua) { return same(kua, "777777") || same(kua, "888888"); }

std::string page_title(int reading) {
    static const char* const titles[9] = {"The Translation",
                                          "The Annotated Translation",
                                          "The Transliteration",
                                          "The Expounded Transliteration",
                                          "The Chinese English Reading",
                                          "The Lexical Chinese Reading",
                                          "First Personal Edition",
                                          "Second Personal Edition",
                                          "Third Personal Edition"};
    return reading >= 1 && reading <= 9 ? titles[reading - 1] : "";
}

std::string segment_title(int reading, int segment, const std::string& kua) {
    if (reading < 4 || reading > 6) return "";
    // Structure and full text belong to reading 4 alone, so they are answered before the check for
    // text segments.
    if (reading == 4 && segment == kStructure) return "The Hexagram Structure";
    if (reading == 4 && segment == kTexts) return "Full Expounded Text ";
    if (!valid_text_segment(segment, kua)) return "";
    if (segment == kJudgement) return "The Judgement";
    if (segment == kImage) return "The Great Image";
    if (segment == kAllLines) return "All Lines Changing";
    return kLineTitles[segment - kLine1];
}

// Twenty characters shorter than the page: width 80 gives 60 underscores. A width of 20 or less
// gives an empty rule instead of a negative count.
std::string separator(int width) { return std::string(width > 20 ? width - 20 : 0, '_'); }

PrintValues gua_print_values(const Fields& f) {
    // Filled by position, so the values have to follow the member order of PrintValues.
    PrintValues v{kPlaces[0], kPlaces[1], kPlaces[2], kPlaces[3], kPlaces[4], kPlaces[5], "a six", "a nine", {}};
    for (int i = 1; i <= 6; ++i) v.mlval[i - 1] = line_word(f, i);
    return v;
}

PrintJob print_job(const Fields& f, int reading, int sequence) {
    static const char* const layouts[10] = {"", "gua2c", "gua6c", "gua3c", "gua1c", "", "", "gua7c", "gua7c", "gua7c"};
    PrintJob job;
    // Readings 5 and 6 have no layout and get an empty job, as does a number outside 1..9. The
    // range test comes first because it guards the index.
    if (reading < 1 || reading > 9 || !*layouts[reading]) return job;
    job.layout = layouts[reading];
    auto& v = job.variables;
    v["lcguaheading"] = gua_heading(f, sequence);
    const PrintValues pv = gua_print_values(f);
    // Pointers into pv, in the same order as names, let one loop set the fixed phrases and the
    // line words: mfirst goes with ml1val.
    const std::string* places[6] = {&pv.mfirst, &pv.msec, &pv.mthir, &pv.mfour, &pv.mfive, &pv.mtop};
    const char* const names[6] = {"mfirst", "msec", "mthir", "mfour", "mfive", "mtop"};
    for (int i = 0; i < 6; ++i) {
        v[names[i]] = *places[i];
        v["ml" + std::to_string(i + 1) + "val"] = pv.mlval[i];
    }
    v["masix"] = pv.masix;
    v["manine"] = pv.manine;
    // The all-lines parts print only for Qian and Kun.
    const std::string kua = f("kua");
    const bool all = has_all_lines(kua);
    // The short circuit keeps kua[0] from being read on an empty code. For the other hexagrams
    // word is "sixes" but has no effect, as the parts below are then blank.
    const std::string word = all && kua[0] == '7' ? "nines" : "sixes";
    // These variables are set in both cases, blank when they do not apply, so a layout can name
    // them for each hexagram.
    v["mallhead"] = all ? "All " + word : "";
    v["malltext"] = all ? f("gs2ml7") : "";
    v["malllit"] = all ? f("gsml7") : "";
    v["mallnotehead"] = !all           ? ""
                        : reading == 4 ? "Explanatory Notes on the text of all lines changing"
                                       : "Notes on all " + word;
    // Reading 4 has its own notes, mlx7; the other layouts get those of reading 2, mlx27.
    v["mallnotes"] = !all ? "" : reading == 4 ? f("mlx7") : f("mlx27");
    if (reading >= 7) {
        // Reading 7 is edition 1, so 7 - 6 leads to ed1hen and ed1txt.
        const std::string ed = "ed" + std::to_string(reading - 6);
        v["lcpersedhenname"] = alltrim(f(ed + "hen"));
        v["lcpersedtext"] = alltrim(f(ed + "txt"));
    }
    return job;
}

std::string gua_readtran(const Fields& f, const std::string& sign) {
    std::string t;
    t += sign + "The Judgement" + CR + f("gs2tuan") + CR + CR;
    t += sign + "The Image" + CR + f("gs2hsuan") + CR + CR;
    for (int i = 1; i <= 6; ++i) {
        t += line_heading(f, sign, i) + f(n("gs2ml", i));
        // No break after the top line: the all-lines part brings its own in front, and for the
        // other hexagrams the text ends there.
        if (i < 6) t += std::string{CR, CR};
    }
    const std::string kua = f("kua");
    if (has_all_lines(kua))
        t += std::string{CR, CR} + sign + (kua[0] == '7' ? "All nines" : "All sixes") + CR + f("gs2ml7");
    return t;
}

std::string gua_readantran(const Fields& f, const std::string& sign, int width) {
    const std::string sep = separator(width);
    const std::string end = std::string{CR} + sep + CR + CR;
    std::string t;
    t += sign + "The Judgement" + CR + f("gs2tuan") + CR + CR + "Notes on the Judgement" + CR + f("tuan2x") + end;
    t += sign + "The Image" + CR + f("gs2hsuan") + CR + CR + "Notes on the Image" + CR + f("hsuan2x") + end;
    for (int i = 1; i <= 6; ++i)
        t +=
            line_heading(f, sign, i) + f(n("gs2ml", i)) + CR + CR + kAnnotatedNotes[i - 1] + CR + f(n("mlx2", i)) + end;
    const std::string kua = f("kua");
    if (has_all_lines(kua)) {
        const std::string word = kua[0] == '7' ? "nines" : "sixes";
        t += std::string{CR, CR} + sign + "All " + word + CR + f("gs2ml7") + CR + CR + "Notes on all " + word + CR +
             f("mlx27");
    }
    return t;
}

// Only the Judgement has a worded heading here. The Image and the lines are marked by the sign and
// a blank, and nothing says whether a line is a nine or a six.
std::string gua_readlit(const Fields& f, const std::string& sign) {
    std::string t;
    t += sign + "The Judgement" + CR + f("gstuan") + CR + CR;
    t += sign + " " + f("gshsuan") + CR + CR;
    for (int i = 1; i <= 6; ++i) {
        t += sign + " " + f(n("gsml", i));
        if (i < 6) t += std::string{CR, CR};
    }
    if (has_all_lines(f("kua"))) t += std::string{CR, CR} + sign + " " + f("gsml7");
    return t;
}

std::string gua_readexplit(const Fields& f, int segment, const std::string& sign, int width) {
    const std::string sep = separator(width);
    if (segment == kStructure) return rtrim(f("structx"));
    if (segment == kTexts) {
        std::string t;
        // Runs through the Judgement, the Image and the six lines. The all-lines part is left to
        // its own segment, so this text has the same eight parts for each hexagram.
        for (int s = kJudgement; s <= kLine1 + 5; ++s) {
            const Part p = part_of(f, s);
            // The Judgement notes keep their leading blanks as in part_notes, but here their
            // trailing ones as well.
            const std::string notes = s == kJudgement ? p.notes : alltrim(p.notes);
            t += p.text + CR + CR + sign + p.heading + CR + notes + CR + sep;
            if (s < kLine1 + 5) t += std::string{CR, CR};
        }
        return t;
    }
    // An all-lines request for any hexagram but the two ends here with an empty string, before
    // part_of fetches texts.
    if (!valid_text_segment(segment, f("kua"))) return "";
    const Part p = part_of(f, segment);
    return rtrim(p.text) + CR + sep + CR + sign + p.heading + CR + part_notes(p, segment);
}

std::string gua_readchengl(const Fields& f, int segment, const std::string& sign) {
    if (!valid_text_segment(segment, f("kua"))) return "";
    const std::string two{CR, CR};
    return two + sign + " The Transliteration of the Text" + two + rtrim(part_of(f, segment).text) + two + sign +
           " The Translation of the Text" + two + alltrim(translation_of(f, segment));
}

std::string gua_readedition(const Fields& f, int edition) {
    if (edition < 1 || edition > 3) return "";
    return f(n("ed", edition) + "hen") + CR + f(n("ed", edition) + "txt");
}

Assembled gua_text(const Fields& f, int reading, int segment, int width, std::string& point) {
    // The sign is both input and output: readings 1 to 4 overwrite the caller's, so it must be set
    // before the switch hands it on. Reading 5 uses the sign as it came in.
    if (reading >= 1 && reading <= 4) point = kHeadingSign;
    const std::string kua = f("kua");
    switch (reading) {
        case 1: return {gua_readtran(f, point), ""};
        case 2: return {gua_readantran(f, point, width), ""};
        case 3: return {gua_readlit(f, point), ""};
        case 4: return {gua_readexplit(f, segment, point, width), segment_title(4, segment, kua)};
        case 5: return {gua_readchengl(f, segment, point), segment_title(5, segment, kua)};
        case 6: return {"", segment_title(6, segment, kua)};
        case 7:
        case 8:
        case 9: return {gua_readedition(f, reading - 6), ""};
        default: return {};
    }
}

// Not the same wording as page_title: 5 and 7 to 9 differ, so the two lists cannot replace each
// other.
std::string reading_name(int n) {
    static const char* const names[9] = {"The Translation",
                                         "The Annotated Translation",
                                         "The Transliteration",
                                         "The Expounded Transliteration",
                                         "Chinese - English",
                                         "The Lexical Chinese Reading",
                                         "The First Personal Edition",
                                         "The Second Personal Edition",
                                         "The Third Personal Edition"};
    return n >= 1 && n <= 9 ? names[n - 1] : "";
}

std::string sequence_name(int n) {
    static const char* const names[3] = {"King Wen Sequence", "Ma Wang-dui Sequence", "Shao Yung Sequence"};
    return n >= 1 && n <= 3 ? names[n - 1] : "";
}

// These strings are field names as well as index tags of gua, which lets gua_heading read the
// number through the same names that give the order.
std::string sequence_order(int n) {
    static const char* const tags[3] = {"hexno", "mwdno", "syno1"};
    return n >= 1 && n <= 3 ? tags[n - 1] : "";
}

namespace {
// Any number outside 2 and 3 reads as the King Wen sequence.
int sequence_or_king_wen(int sequence) { return sequence == 2 || sequence == 3 ? sequence : 1; }
}  // namespace

std::string sequence_text(int sequence) { return sequence_name(sequence_or_king_wen(sequence)); }

// Unlike sequence_order this never returns an empty name: 0 or 7 gives "hexno", so gua_heading has
// a field to read for any number.
std::string sequence_tag(int sequence) { return sequence_order(sequence_or_king_wen(sequence)); }

std::string one_hexagram_footer(const std::string& gc_guaseq_txt) { return "The 64 Hexagrams in the " + gc_guaseq_txt; }

std::string gua_heading(const Fields& f, int sequence) {
    return alltrim(f(sequence_tag(sequence))) + ": " + alltrim(f("hchname")) + ", " + alltrim(f("henname"));
}

// Names the two sequences that the heading does not show; for sequence 2 these are King Wen and
// Shao Yung.
std::string gua_heading_tooltip(const Fields& f, int sequence) {
    switch (sequence) {
        case 2: return "King Wen sequence " + f("hexno") + ", Shao Yung sequence " + f("syno1");
        case 3: return "King Wen sequence " + f("hexno") + ", Ma Wang-dui sequence " + f("mwdno");
        default: return "Ma Wang-dui sequence " + f("mwdno") + ", Shao Yung sequence " + f("syno1");
    }
}

std::string short_date(const store::Date& d, const std::string& datefmt) {
    // An empty date keeps the ten-character width of a printed one.
    if (d.empty()) return "  /  /    ";
    char buf[16];
    // MDY puts the month first, any other format the day: day 5 of month 3 begins 03/05 or 05/03.
    if (same(datefmt, "MDY")) std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.month, d.day, d.year);
    else std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.day, d.month, d.year);
    return buf;
}

std::vector<OracleLine> hexagram_oracles(const store::Table& diary, const store::Table& gua, const std::string& kua) {
    std::vector<OracleLine> oracles;
    // The second hexagrams' names: every code from one selection of `gua` (64 rows), made when
    // the first changing oracle needs it; its first row for each code.
    std::map<std::string, store::Row> second_of;
    auto second_row = [&](const std::string& code) -> const store::Row* {
        // The empty map doubles as the sign that gua has not been read yet, so a history without
        // changing oracles never touches that table.
        if (second_of.empty())
            gua.select({{"kua", "hexno", "hchname", "henname"}, {}, {}, true, {}}, [&](const store::Row& g) {
                // An entry already there is kept, so the first row of a repeated code wins. Keys
                // are trimmed here and in the look-up below; both sides need the same form.
                second_of.try_emplace(alltrim(g.text("kua")), g);
                return true;
            });
        const auto it = second_of.find(alltrim(code));
        // The pointer stays valid while rows are gathered: map entries do not move, and nothing is
        // added after the fill.
        return it == second_of.end() ? nullptr : &it->second;
    };
    // Marked rows count, as everywhere.
    diary.select({{"date", "question", "kua", "kua2", "l1", "l2", "l3", "l4", "l5", "l6"},
                  store::Filter::whole("kua", kua),
                  {},
                  true,
                  {}},
                 [&](const store::Row& r) {
                     OracleLine o;
                     o.date = r.date("date");
                     o.question = r.text("question");
                     o.kua = r.text("kua");
                     o.kua2 = r.text("kua2");
                     for (int n = 0; n < 6; ++n) o.l[n] = r.text("l" + std::to_string(n + 1));
                     // Equal codes mean there is no second hexagram to name. A second code that
                     // gua lacks leaves the three name fields empty, yet the oracle is still
                     // listed.
                     if (!store::equals_whole(o.kua2, o.kua)) {
                         if (const store::Row* second = second_row(o.kua2)) {
                             o.second_hexno = second->text("hexno");
                             o.second_hchname = second->text("hchname");
                             o.second_henname = second->text("henname");
                         }
                     }
                     oracles.push_back(std::move(o));
                     return true;
                 });
    return oracles;
}

std::string oracle_history_text(const std::vector<OracleLine>& oracles, const std::string& sign,
                                const std::string& datefmt) {
    if (oracles.empty()) return "";
    std::string list = " ";
    for (const OracleLine& o : oracles) {
        list += CR + sign + short_date(o.date, datefmt) + ": " + rtrim(o.question);
        if (!same(o.kua2, o.kua)) {
            std::string items;
            for (int i = 0; i < 6; ++i) {
                const std::string v = rtrim(o.l[i]);
                if (v != "9" && v != "6") continue;
                if (!items.empty()) items += ", ";
                items += "L" + std::to_string(i + 1) + " = '" + o.l[i] + "'";
            }
            // If no line is marked 9 or 6 the brackets are left out, and the second hexagram still
            // follows.
            if (!items.empty()) list += " [" + items + "] : ";
            list += " " + o.second_hexno + " " + alltrim(o.second_hchname) + " " + alltrim(o.second_henname);
        }
    }
    std::string heading = oracles.size() == 1 ? std::string("You have only received ") + "this hexagram " +
                                                    "in divination on this particular occasion."
                                              : std::string("You have received ") + "this hexagram " +
                                                    "in divination on " + std::to_string(oracles.size()) + " occasions";
    return CR + heading + CR + list;
}

}  // namespace gua
