/*
 * Builds the wording, the index records and the match tests behind the diary's forms, without
 * touching a control or an open table. Rows, dates and names come in as arguments, and strings,
 * Values or small structs go out, so no state is kept between calls. The parsers and the catalogue
 * lookup answer with an empty optional when they cannot use their input. Line breaks are written
 * as a lone carriage return.
 */
#include "oracle/diary_books.h"

#include <cctype>

#include "frame/dates.h"
#include "frame/presence.h"

namespace oracle {

using store::alltrim;
using store::equals_whole;
using store::rtrim;

namespace {
const std::string CR = "\r";

// The width is counted in bytes, as std::string counts, and a shorter text is returned unpadded.
std::string cut(const std::string& s, size_t width) { return s.size() <= width ? s : s.substr(0, width); }

// A blank field gives a space, so callers can compare the result with '6' or '9' without testing
// for an empty string first.
char first_char(const store::Row& r, const std::string& field) {
    const std::string v = alltrim(r.text(field));
    return v.empty() ? ' ' : v[0];
}
}  // namespace

// ---------------------------------------------------------------- sessions

std::string session_heading(const store::Date& day, long long n) {
    std::string s = "In the session on " + frame::long_date(day) + " ";
    // Only 1 takes the singular; 0 would read "the 0 oracles listed below".
    if (n == 1) return s + "the following oracle was cast:";
    return s + "the " + std::to_string(n) + " oracles listed below were cast:";
}

// Numbers the oracles from 1 in the order given and ends each with a carriage return, so an empty
// list gives an empty string.
std::string session_lines(const std::vector<SessionOracle>& oracles) {
    std::string s;
    long long k = 0;
    for (const auto& o : oracles) {
        s += std::to_string(++k) + ") " + alltrim(o.question) + "  [" + rtrim(o.cast.hchname) + ", " +
             alltrim(o.cast.henname) + ", KW" + o.cast.hexno;
        // A cast whose kua2 equals its kua has changed into nothing else, so `second` is left
        // unread and no second hexagram is named.
        if (equals_whole(o.kua, o.kua2)) s += " with no moving lines]";
        else
            s += ", changing to " + rtrim(o.second.hchname) + ", " + alltrim(o.second.henname) + ", KW" +
                 o.second.hexno + "]";
        s += CR;
    }
    return s;
}

std::string session_print_text(const std::vector<SessionOracle>& oracles) {
    const auto named = [](const GuaName& g) {
        return rtrim(g.hchname) + ", " + rtrim(g.henname) + ", [KW" + g.hexno + "]";
    };
    // The text starts with a blank, which is all that an empty session prints. Each oracle then
    // brings its own two line breaks in front, so none trails at the end.
    std::string s = " ";
    long long k = 0;
    for (const auto& o : oracles) {
        // The number is padded to ten places, so that 9) and 10) line up on the printed page.
        s += CR + CR + store::pad_left(std::to_string(++k), 10) + ") \"" + rtrim(o.question) + "\"" + CR +
             "Oracle received: " + named(o.cast);
        s += equals_whole(o.kua, o.kua2) ? std::string(" with no moving lines") : " changing to " + named(o.second);
    }
    return s;
}

std::string session_print_notes(const std::string& divnotes) {
    const std::string notes = alltrim(divnotes);
    // Blank notes return an empty string without the heading, so the caller can print the result
    // as it stands.
    return notes.empty() ? notes : "Notes on the Session:" + CR + notes;
}

// ---------------------------------------------------------------- moving lines

int moving_count(const store::Row& r) {
    // Counts the fields l1 to l6 that begin with 6 or 9. A row with "9" in l1, "6" in l4 and other
    // values or blanks elsewhere gives 2.
    int m = 0;
    for (int n = 1; n <= 6; ++n) {
        const char c = first_char(r, "l" + std::to_string(n));
        if (c == '6' || c == '9') ++m;
    }
    return m;
}

// m is the oracle's own count and n the number the user picked. For n = 3, Exact takes 3, More
// takes 3 to 6, and Fewer takes 1 to 3.
bool moving_chosen(int m, int n, MovingChoice c) {
    switch (c) {
        case MovingChoice::Exact: return m == n;
        case MovingChoice::More: return m >= n;
        // The lower bound keeps out oracles with no moving lines, which n alone would let through.
        case MovingChoice::Fewer: return m >= 1 && m <= n;
    }
    return false;
}

// The order is exact, more, fewer. More is off at 6, where it could only repeat Exact, and Fewer
// is off at 1 for the same reason.
MovingButtons moving_buttons(int n) { return {true, n <= 5, n >= 2}; }

namespace {
const char* tail(MovingChoice c) {
    switch (c) {
        case MovingChoice::More: return " or more moving lines";
        case MovingChoice::Fewer: return " or fewer moving lines";
        // Exact leaves the switch for the plain wording below, which also serves a value outside
        // the enum.
        case MovingChoice::Exact: break;
    }
    return " moving lines";
}
}  // namespace

std::string moving_heading(int n, MovingChoice c) { return "Oracles with " + std::to_string(n) + tail(c); }
std::string moving_none_heading(int n, MovingChoice c) {
    return "There are no oracles with " + std::to_string(n) + tail(c);
}
std::string moving_list_heading(long long q) { return q == 1 ? "One oracle" : std::to_string(q) + " Oracles"; }

// ---------------------------------------------------------------- indexes

std::optional<int> parse_guanum(const std::string& typed) {
    const std::string t = alltrim(typed);
    // At most two characters pass, and the loop below admits digits alone, so std::stoi can
    // neither throw nor overflow. "7" and "07" both give 7, while "0", "65" and "-1" give nothing.
    if (t.empty() || t.size() > 2) return std::nullopt;
    for (char c : t)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    const int n = std::stoi(t);
    if (n < 1 || n > 64) return std::nullopt;
    return n;
}

store::Values subject_index(const std::string& typed) {
    // The subject is cut before the title is built from it, so the title never quotes text that
    // the stored subject lacks. The title is then cut to its own width, since the leading words
    // make it longer.
    const std::string subject = cut(alltrim(typed), kIndexSubjectWidth);
    return {{"type", std::string("SUB")},
            {"subject", subject},
            {"title", cut("on the subject of " + subject, kIndexTitleWidth)},
            {"kua", std::string()}};
}

store::Values hexagram_index(bool related, const store::Row& g) {
    const std::string ch = alltrim(g.text("hchname")), en = alltrim(g.text("henname"));
    // The type tells the two kinds of hexagram index apart: "GUA" is matched to the related
    // hexagram and "HEX" to the cast one. The kua is the key taken from row g, and the names serve
    // only the title and the subject.
    return {{"type", std::string(related ? "GUA" : "HEX")},
            {"kua", alltrim(g.text("kua"))},
            {"title",
             cut(std::string(related ? "Related hexagram : " : "Cast hexagram : ") + ch + ", " + en, kIndexTitleWidth)},
            {"subject", cut(ch, kIndexSubjectWidth)}};
}

store::Values period_index(const store::Date& from, const store::Date& to, const std::string& datefmt) {
    // The two dates are stored just as given; putting them in order is left to the caller. The
    // title shows them in the user's format, while date1 and date2 hold real dates that do not
    // depend on it.
    return {{"type", std::string("DAT")},
            {"kua", std::string()},
            {"title", cut("in the period : " + frame::date_text(from, datefmt) + " to " + frame::date_text(to, datefmt),
                          kIndexTitleWidth)},
            {"subject", std::string(" this period")},
            {"date1", from},
            {"date2", to}};
}

std::string index_panel_heading(int whichtext) {
    // The codes are those of index_panel_text and must agree with it: 1 subject, 2 cast hexagram,
    // 3 period, 5 related hexagram. Any other value gives the general explanation in both.
    switch (whichtext) {
        case 1: return "Indexing Oracles upon a particular subject";
        case 2: return "Indexing Oracles which have received a particular cast hexagram";
        case 3: return "Indexing Oracles within a period of time";
        case 5: return "Indexing Oracles which have received a particular second or related hexagram";
        default: return "What is a Diary Index?";
    }
}

std::string index_panel_text(int whichtext, const std::string& datefmt) {
    const std::string P = CR + CR;
    switch (whichtext) {
        case 1:
            return "Enter the text of your subject below and then press <Save> to create this index." + P +
                   "Once selected, this index will enable you to view only those oracles in your diary which contain "
                   "this text.  (Because the query texts can be edited at your diary page, it is possible to refine "
                   "your oracles into subjects.)" +
                   P + "Try to keep this subject text, both here and in your oracle queries, as short as possible.";
        case 2:
            return "Enter below the King Wen number (01 - 64) of the hexagram you want to create an index for in your "
                   "oracles diary." +
                   P +
                   "For example, if you want to see all oracles which have received the hexagram TONG REN, "
                   "Congregating Man, then enter the number '13'." +
                   P +
                   "Once selected, this index will enable you to view only those oracles in your diary which have "
                   "received this hexagram.";
        case 5:
            return "Enter below the King Wen number (01 - 64) of the hexagram you want to create an index for in your "
                   "oracles diary." +
                   P +
                   "For example, if you want to see all oracles which have received the related hexagram TONG REN, "
                   "Congregating Man, then enter the number '13'." +
                   P +
                   "Once selected, this index will enable you to view only those oracles in your diary which have "
                   "changed to this hexagram.";
        case 3: {
            // The same MDY test is made in parse_typed_date, so the order explained here is the
            // order in which the boxes are read. Any other format is explained as day first.
            const bool mdy = frame::date_format_of(datefmt) == "MDY";
            return "Enter below in the left-hand box the date marking the beginning of the period, and in the "
                   "right-hand box the date marking the end of the period." +
                   P +
                   (mdy ? "The correct format is 'mm:dd:yyyy', that is to say, you enter the month followed by the "
                          "day and then the year."
                        : "The correct format is 'dd:mm:yyyy', that is to say, you enter the day followed by the "
                          "month and then the year.") +
                   P +
                   "Once selected, this index will enable you to view only those oracles in your diary which fall "
                   "between these dates.";
        }
        default:
            return "An oracle is seldom understood on its own. Read beside the others you have received, it begins "
                   "to speak more plainly: what did this hexagram mean the last time it came to you, and does the "
                   "situation you face now resemble the one you faced then? A question close to your heart may be "
                   "put to the oracle many times over the years, and an index gathers those answers together." +
                   P +
                   "As your diary grows, single oracles become harder to find among the many. An index keeps a "
                   "chosen group ready for you, so that you can open the diary on those oracles alone and study "
                   "them side by side.";
    }
}

std::string index_count_heading(long long n) {
    if (n == 0) return "There are no Indexes for your oracles diary";
    if (n == 1) return "There is one index for your oracles diary";
    return "There are " + std::to_string(n) + " Indexes for your oracles diary";
}

std::string index_oracles_heading(long long n, const std::string& lc_message) {
    // lc_message is joined on with nothing between, so it has to bring its own leading space.
    return (n == 1 ? std::string("One oracle") : std::to_string(n) + " oracles") + lc_message;
}

// ---------------------------------------------------------------- the catalogue

std::optional<CatalogueSearch> catalogue_search(const std::string& name) {
    // Turns the button name that the strip leaves in gcthisname into a rule. The line number
    // counts only for the Line rule and is 0 for the others.
    if (name == "CMDHEX1") return CatalogueSearch{CatalogueRule::Hexagram, 0};
    if (name == "CMDEXACT") return CatalogueSearch{CatalogueRule::Exact, 0};
    if (name == "CMDSTATIC") return CatalogueSearch{CatalogueRule::Static, 0};
    if (name == "CMDHEX2") return CatalogueSearch{CatalogueRule::Second, 0};
    if (name.size() == 8 && name.rfind("CMDLINE", 0) == 0 && name[7] >= '1' && name[7] <= '6')
        return CatalogueSearch{CatalogueRule::Line, name[7] - '0'};
    return std::nullopt;
}

// x is compared with the hexagram fields kua and kua2, e only with kua3, which the Exact rule
// reads.
bool catalogue_matches(const CatalogueSearch& s, const std::string& x, const std::string& e, const store::Row& r) {
    const std::string kua = r.text("kua"), kua2 = r.text("kua2");
    switch (s.rule) {
        case CatalogueRule::Hexagram: return equals_whole(kua, x);
        case CatalogueRule::Exact: return equals_whole(r.text("kua3"), e);
        case CatalogueRule::Static: return equals_whole(kua, x) && equals_whole(kua2, x);
        // An unchanged cast carries the same value in both fields. With kua and kua2 both equal to
        // x a row counts as Hexagram and Static but not as Second; with another kua and kua2 equal
        // to x it counts as Second alone.
        case CatalogueRule::Second: return equals_whole(kua2, x) && !equals_whole(kua, kua2);
        case CatalogueRule::Line: {
            // The line is checked again because a CatalogueSearch can be filled in without
            // catalogue_search, and the number goes into a field name.
            if (!equals_whole(kua, x) || s.line < 1 || s.line > 6) return false;
            const char c = first_char(r, "l" + std::to_string(s.line));
            return c == '9' || c == '6';
        }
    }
    return false;
}

// Every phrase ends in a space because catalogue_text goes straight on with "in divination". A
// line outside 1 to 6 gives an empty phrase.
std::string catalogue_words(const CatalogueSearch& s) {
    static const char* const lines[6] = {"first", "second", "third", "fourth", "fifth", "top"};
    switch (s.rule) {
        case CatalogueRule::Hexagram: return "this hexagram ";
        case CatalogueRule::Exact: return "this exact hexagram ";
        case CatalogueRule::Static: return "this hexagram in static form ";
        case CatalogueRule::Second: return "this hexagram as a second hexagram ";
        case CatalogueRule::Line:
            if (s.line < 1 || s.line > 6) break;
            return std::string("the ") + lines[s.line - 1] + " line of this hexagram ";
    }
    return std::string();
}

std::string catalogue_entry(const store::Row& r, const std::string& point, const std::string& datefmt) {
    // Only trailing blanks are taken off the question; `point` is put in front unchanged, with any
    // spacing it needs.
    return point + frame::date_text(r.date("date"), datefmt) + ": " + rtrim(r.text("question"));
}

std::string catalogue_text(const CatalogueSearch& s, const std::vector<std::string>& entries) {
    // The entries arrive ready made, as catalogue_entry builds them, and keep their order. Their
    // number alone picks the sentence: none, one, or a count.
    const std::string w = catalogue_words(s);
    if (entries.empty()) return "You have not received " + w + "in divination before.";
    std::string list = " ";
    for (const auto& e : entries) list += CR + e;
    if (entries.size() == 1)
        return "You have only received " + w + "in divination on this particular occasion." + CR + list;
    return "You have received " + w + "in divination on " + std::to_string(entries.size()) + " occasions" + CR + list;
}

std::string catalogue_explanation() {
    return CR +
           "Use the controls in the margin to catalogue previous occasions when this hexagram has been received "
           "as an oracle ...." +
           CR + CR +
           "You can search for oracles receiving the hexagram in any form (Hexagram), the hexagram with exactly the "
           "same moving lines (Exact), the hexagram in static form with no changing lines (Static), and as a second "
           "hexagram (Second)." +
           CR + CR + "In addition, you can catalogue when a particular moving line has been received (1 - 6).";
}

// ---------------------------------------------------------------- printing an oracle

namespace {
const char* const kPrintPlace[6] = {"in the first place ",  "in the second place ", "in the third place ",
                                    "in the fourth place ", " in the fifth place",  "at the top"};
const char* const kPrintNotes[6] = {" On the first line...",  " On the second line...", " On the third line...",
                                    " On the fourth line...", " On the fifth line...",  " On the top line..."};

std::string english_name(const gua::Fields& g, int reading) {
    // Readings 3 to 5 are the personal editions 1 to 3, so reading 4 takes "ed2hen". Other
    // readings use the common henname.
    if (reading >= 3 && reading <= 5) return alltrim(g("ed" + std::to_string(reading - 2) + "hen"));
    return alltrim(g("henname"));
}
std::string named(const gua::Fields& g, int reading) {
    return alltrim(g("hchname")) + ", " + english_name(g, reading) + ", [KW" + alltrim(g("hexno")) + "]";
}
}  // namespace

OraclePrint oracle_print(const store::Row& oracle, const gua::Fields& cast, const gua::Fields& second,
                         const std::array<bool, 6>& moves, int reading, const std::string& point) {
    const std::string& SEP = kPrintSeparator;
    const auto t = [](const gua::Fields& g, const std::string& f) { return alltrim(g(f)); };
    // Readings 1 and 2 share one layout and differ in the fields they read: reading 1 takes
    // "gs2tuan" and "tuan2x" where reading 2 takes "gstuan" and "tuanx".
    const bool tr = reading == 1;
    std::string p1;
    if (reading == 1 || reading == 2) {
        p1 = point + "The Judgement: " + CR + cast(tr ? "gs2tuan" : "gstuan") + CR + CR + point +
             " Notes on the Tuan of the cast hexagram..." + CR + cast(tr ? "tuan2x" : "tuanx") + CR + SEP;
        for (int n = 1; n <= 6; ++n) {
            if (!moves[static_cast<size_t>(n - 1)]) continue;
            const std::string no = std::to_string(n);
            // The caller's `moves` decides whether a line is printed; the row only decides between
            // Six and Nine, and whatever does not begin with 6 counts as 9.
            const int value = alltrim(oracle.text("l" + no)).substr(0, 1) == "6" ? 6 : 9;
            const std::string ln =
                tr ? point + (value == 6 ? " Six " : " Nine ") + kPrintPlace[n - 1] + CR + t(cast, "gs2ml" + no)
                   : point + t(cast, "gsml" + no);
            const std::string nn = point + kPrintNotes[n - 1] + CR + t(cast, (tr ? "mlx2" : "mlx") + no);
            // The top line gets one break before its notes where the others get two.
            p1 += CR + CR + ln + (n == 6 ? CR : CR + CR) + nn + CR + SEP;
        }
        // Six moving lines set no line flag: their texts are the all-lines text and its notes.
        const std::string k3 = alltrim(oracle.text("kua3"));
        if (k3 == "999999" || k3 == "666666") {
            const std::string ln =
                tr ? point + (k3 == "999999" ? " All nines " : " All sixes ") + CR + t(cast, "gs2ml7")
                   : point + t(cast, "gsml7");
            const std::string nn = point + " On all the lines..." + CR + t(cast, tr ? "mlx27" : "mlx7");
            p1 += CR + CR + ln + CR + CR + nn + CR + SEP;
        }
    } else if (reading >= 3 && reading <= 5) {
        p1 = point + t(cast, "ed" + std::to_string(reading - 2) + "txt") + CR + CR + CR + SEP;
    }

    OraclePrint out;
    // Comparing the two hexagrams, not counting lines, decides whether there is a second part.
    // Without a change p2 and mhch2 stay a single blank and `second` is never read.
    const bool changing = !equals_whole(oracle.text("kua"), oracle.text("kua2"));
    std::string p2 = " ";
    out.mhch2 = " ";
    if (changing) {
        switch (reading) {
            case 1:
            case 2:
                p2 = point + " " + second(tr ? "gs2tuan" : "gstuan") + CR + CR + point +
                     " On the Tuan of the second hexagram..." + CR + second(tr ? "tuan2x" : "tuanx");
                break;
            case 3: p2 = point + " " + t(second, "ed1txt"); break;
            case 4: p2 = point + t(second, "ed2hen") + CR + t(second, "ed2txt"); break;
            case 5: p2 = point + t(second, "ed3hen") + CR + t(second, "ed3txt"); break;
            default: break;
        }
        out.mhch2 = "changing to " + named(second, reading);
    }
    out.mhch1 = named(cast, reading);
    const std::string notes = oracle.text("notes");
    if (!alltrim(notes).empty()) {
        const std::string tail = CR + CR + SEP + CR + "Personal notes on the oracle" + CR + notes;
        // Without a second hexagram p2 holds only its blank, so the notes replace it instead of
        // following it.
        p2 = changing ? p2 + tail : tail;
    }
    out.mhch3 = out.mhch1 + " " + out.mhch2;
    static const char* const trans[5] = {"Translation of texts with notes",
                                         "Transliteration of texts with detailed notes", "First Personal Edition",
                                         "Second Personal Edition", "Third Personal Edition"};
    // The range is tested before the table is indexed; reading 1 is trans[0], and an unknown
    // reading gets an empty title.
    out.mtrans = reading >= 1 && reading <= 5 ? trans[reading - 1] : "";
    out.ortexts = p1;
    out.or2texts = p2;
    return out;
}

std::optional<store::Date> parse_typed_date(const std::string& text, const std::string& datefmt) {
    // Digits collect in the last part, and a separator opens a new one only if that part has
    // digits, so "3 / 4 / 2021" splits like "3/4/2021". A separator at the very end opens a
    // fourth, empty part, and the date is refused.
    std::vector<std::string> parts(1);
    for (char c : store::alltrim(text)) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            parts.back() += c;
        } else if (c == '/' || c == ':' || c == '.' || c == '-' || c == ' ') {
            if (!parts.back().empty()) parts.emplace_back();
        } else {
            return std::nullopt;
        }
    }
    // The count of parts is tested first, so that the three can be indexed. The length limits also
    // keep std::stoi within range, and a two-digit year is refused rather than completed.
    if (parts.size() != 3 || parts[0].empty() || parts[1].empty() || parts[0].size() > 2 || parts[1].size() > 2 ||
        parts[2].size() != 4)
        return std::nullopt;
    // "3.4.2021" is 4 March under MDY and 3 April under any other format.
    const bool mdy = frame::date_format_of(datefmt) == "MDY";
    store::Date d;
    d.day = std::stoi(mdy ? parts[1] : parts[0]);
    d.month = std::stoi(mdy ? parts[0] : parts[1]);
    d.year = std::stoi(parts[2]);
    // Year 0000 passes the length test, so it is turned away here; whether the day exists in its
    // month is left to Date::valid().
    if (d.year < 1 || !d.valid()) return std::nullopt;
    return d;
}

store::TableDef c_write_def() {
    using store::FieldDef;
    // `date` and `question` are the fields that catalogue_entry reads from a row. The question is
    // a memo, so it needs no declared width, unlike hchname with its 10.
    return {{FieldDef::date("date"), FieldDef::memo("question"), FieldDef::chr("hchname", 10)}, {}};
}

}  // namespace oracle
