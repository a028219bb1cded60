/*
 * Holds English prose about the hexagrams to the facts it speaks of, and measures how far its
 * wording repeats itself. fact_faults builds a Checker, which works out a Facts record from the
 * hexagram's number and then passes the text through pattern checks, first whole and then sentence
 * by sentence, gathering messages in one list. The measuring functions keep no state between calls
 * apart from tables built on first use: plain_words reduces a text to words, and repeated_runs
 * looks for runs of them across hexagrams. Both sides rest on tokens_of and on the table of line
 * designations, so a change to either reaches both.
 */
#include "prose_checks.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "gua/gua_facts.h"
#include "gua/sequences.h"
#include "gua_words.h"

namespace prose {

namespace {

using std::regex;
using std::string;
const auto icase = std::regex::ECMAScript | std::regex::icase;

string lower(string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, and the bytes of a Chinese character are negative where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Gives 0 for a word that names no place, which callers test before using the result as a place.
// Note that "six" is read as place 6, so callers must hand over the word for the place and not the
// one for the line's number.
int ordinal(const string& w) {
    static const std::map<string, int> m = {
        {"first", 1}, {"initial", 1}, {"bottom", 1}, {"second", 2}, {"third", 3}, {"fourth", 4}, {"fifth", 5},
        {"sixth", 6}, {"top", 6},     {"one", 1},    {"two", 2},    {"three", 3}, {"four", 4},   {"five", 5},
        {"six", 6},   {"1", 1},       {"2", 2},      {"3", 3},      {"4", 4},     {"5", 5},      {"6", 6}};
    auto it = m.find(lower(w));
    return it == m.end() ? 0 : it->second;
}

// +1 yang, -1 yin, 0 not a word for a line's nature.
int nature(const string& w) {
    static const std::set<string> yang = {"yang", "firm", "strong", "hard", "solid", "unbroken"};
    static const std::set<string> yin = {"yin", "yielding", "soft", "weak", "broken"};
    const string l = lower(w);
    return yang.count(l) ? 1 : yin.count(l) ? -1 : 0;
}
// Each of these two patterns is exactly one capture group, and the regexes below count on that for
// their group numbers. A word added here must be added to nature() as well: unknown there it gives
// 0, which the check on "this ... line" would read as yin.
const char* nature_words = "(yang|firm|strong|hard|solid|unbroken|yin|yielding|soft|weak|broken)";
const char* ordinal_words = "(first|initial|bottom|second|third|fourth|fifth|sixth|top)";

// Line number a field speaks of (1..6), 7 for the all-lines text, 0 for the others.
int line_of_field(const string& f) {
    // Accepts a field name only when a single digit stands right after the prefix and ends the
    // name; otherwise the field counts as belonging to no line.
    auto digit = [&](size_t at) {
        return f.size() == at + 1 && std::isdigit(static_cast<unsigned char>(f[at])) ? f[at] - '0' : 0;
    };
    if (f.rfind("gs2ml", 0) == 0) return digit(5);
    if (f.rfind("gsml", 0) == 0) return digit(4);
    if (f.rfind("mlx2", 0) == 0 && f.size() == 5) return digit(4);
    if (f.rfind("mlx", 0) == 0) return digit(3);
    return 0;
}

// `kua` has one character for each line from the bottom up, '7' for yang and '8' for yin. `rulers`
// names places by letter, capitals for governing and small letters for constituting, so "E" and
// "e" both speak of place 5. The methods expect a place from 1 to 6; the all-lines number 7 must
// not reach them.
struct Facts {
    string kua, lower, upper, lower_nuclear, upper_nuclear, house, rulers;
    bool yang(int place) const { return kua[static_cast<size_t>(place - 1)] == '7'; }
    bool proper(int place) const { return (place % 2 == 1) == yang(place); }
    static int partner(int place) { return place <= 3 ? place + 3 : place - 3; }
    bool answered(int place) const { return yang(place) != yang(partner(place)); }
    bool governing(int place) const { return rulers.find(static_cast<char>('A' + place - 1)) != string::npos; }
    bool constituting(int place) const { return rulers.find(static_cast<char>('a' + place - 1)) != string::npos; }
};

// The row is 0 for yin and 1 for yang, so a yes-or-no on yang serves as the index. The column is
// the place less one, with the all-lines designation in the seventh.
const char* const designations[2][7] = {{"初六", "六二", "六三", "六四", "六五", "上六", "用六"},
                                        {"初九", "九二", "九三", "九四", "九五", "上九", "用九"}};

// Trigram words: names in capitals only ("Li" or "Gen" in running text is no trigram), images
// in any case, and the Chinese names and image characters.
string trigram_of_word(const string& w) {
    static const std::map<string, string> names = {{"QIAN", "777"}, {"ZHEN", "788"}, {"KAN", "878"}, {"GEN", "887"},
                                                   {"KUN", "888"},  {"XUN", "877"},  {"LI", "787"},  {"DUI", "778"}};
    static const std::map<string, string> images = {{"heaven", "777"},   {"thunder", "788"}, {"water", "878"},
                                                    {"mountain", "887"}, {"earth", "888"},   {"wind", "877"},
                                                    {"fire", "787"},     {"lake", "778"}};
    static const std::map<string, string> chinese = {
        {"乾", "777"}, {"天", "777"}, {"震", "788"}, {"雷", "788"}, {"坎", "878"}, {"水", "878"}, {"艮", "887"},
        {"山", "887"}, {"坤", "888"}, {"地", "888"}, {"巽", "877"}, {"風", "877"}, {"风", "877"}, {"離", "787"},
        {"离", "787"}, {"火", "787"}, {"兌", "778"}, {"兑", "778"}, {"澤", "778"}, {"泽", "778"}};
    // Names and Chinese characters are looked up just as written, images in small letters: "LI"
    // and "Fire" both give "787", "Li" gives the empty string that means no trigram.
    for (const auto* m : {&names, &chinese})
        if (auto it = m->find(w); it != m->end()) return it->second;
    if (auto it = images.find(lower(w)); it != images.end()) return it->second;
    return {};
}

// A run of ASCII letters and digits is one token, each non-ASCII character is one, each
// punctuation mark is one, and blanks vanish. "初九 well-made" gives 初, 九, well, -, made. No token
// is empty, so callers may look at its first byte without a test.
std::vector<string> tokens_of(const string& s) {
    std::vector<string> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isalnum(c)) {
            size_t j = i;
            while (j < s.size() && std::isalnum(static_cast<unsigned char>(s[j]))) ++j;
            out.push_back(s.substr(i, j - i));
            i = j;
        } else if (c >= 0x80) {
            // The first byte of a UTF-8 character tells its length: 初 begins with E5 and takes
            // three bytes, which have to stay together to match the tables.
            size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            out.push_back(s.substr(i, len));
            i += len;
        } else if (std::isspace(c)) {
            ++i;
        } else {
            out.push_back(string(1, s[i]));
            ++i;
        }
    }
    return out;
}

// Cuts finer than `sentences` does: semicolons end a piece, and so does every full stop, even
// inside a number. The mark itself is dropped. Each clause is then judged by itself, so a line
// named before a semicolon has no bearing on the claim after it.
std::vector<string> sentences_of(const string& text) {
    std::vector<string> out;
    string cur;
    for (char c : text) {
        if (c == '\r' || c == '.' || c == ';' || c == '!' || c == '?') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

class Checker {
public:
    Checker(int n, string field) : field_(std::move(field)), line_(line_of_field(field_)) {
        f_.kua = gua::king_wen_code(n);
        f_.lower = gua::lower_trigram(f_.kua);
        f_.upper = gua::upper_trigram(f_.kua);
        f_.lower_nuclear = gua::lower_nuclear_trigram(f_.kua);
        f_.upper_nuclear = gua::upper_nuclear_trigram(f_.kua);
        f_.house = gua::house_name(gua::house_of(f_.kua).house);
        f_.rulers = installation::gua::ruling_lines(n);
    }

    // The designation check comes first and takes the whole text, so its messages quote all of it.
    // Claims about "the line" are tested only for fields 1 to 6, since the all-lines text has no
    // place or partner of its own.
    std::vector<string> run(const string& text) {
        designations_in(text);
        for (const string& s : sentences_of(text)) {
            sentence_ = s;
            trigrams_in(s);
            natures_in(s);
            house_in(s);
            if (line_ >= 1 && line_ <= 6) line_claims(s);
        }
        // The list is moved out, so a Checker serves for one text; fact_faults makes a new one for
        // each call.
        return std::move(faults_);
    }

private:
    void fault(const string& what) { faults_.push_back(field_ + ": " + what + " in \u00ab" + sentence_ + "\u00bb"); }

    void designations_in(const string& text) {
        sentence_ = text;
        for (int yang = 0; yang < 2; ++yang)
            for (int place = 1; place <= 7; ++place) {
                if (text.find(designations[yang][place - 1]) == string::npos) continue;
                // An all-lines designation fits only a hexagram wholly of its kind: 用九 needs
                // "777777". The others are checked against their own place, so in "778888" 九二
                // passes and 六二 is a fault.
                const bool ok = place == 7 ? f_.kua == string(6, yang ? '7' : '8') : f_.yang(place) == (yang == 1);
                if (!ok) fault(string("names ") + designations[yang][place - 1] + ", which this hexagram has not");
            }
        // A transliterated line must also carry its own designation, not merely avoid wrong ones.
        // For field 7 the bottom line decides between 用九 and 用六.
        if (field_.rfind("gsml", 0) == 0 && line_ >= 1) {
            const int yang = line_ == 7 ? f_.kua[0] == '7' : f_.yang(line_);
            if (text.find(designations[yang][line_ - 1]) == string::npos)
                fault(string("lacks its line's designation ") + designations[yang][line_ - 1]);
        }
        static const regex edge(R"(\b(initial|top)\s+(nine|six)\b)", icase);
        static const regex placed(R"(\b(nine|six)\s+(?:in|at)\s+the\s+(first|second|third|fourth|fifth|sixth|top)\b)",
                                  icase);
        static const regex paired(R"(\b(nine|six)\s+(two|three|four|five)\b)", icase);
        for (const regex* r : {&edge, &placed, &paired})
            for (std::sregex_iterator it(text.begin(), text.end(), *r), end; it != end; ++it) {
                const auto& m = *it;
                // Only the `edge` pattern puts the place before the number. "Top nine" has the
                // place in group 1 and the number in group 2, while "six in the third" and "nine
                // five" have them the other way round.
                const bool first_is_number = r != &edge;
                const string number = lower(m[first_is_number ? 1 : 2]);
                const int place = ordinal(m[first_is_number ? 2 : 1]);
                if (place && f_.yang(place) != (number == "nine"))
                    fault("calls line " + std::to_string(place) + " \"" + m.str() + "\"");
            }
    }

    void trigram_claim(const string& word, bool upper, bool nuclear = false) {
        const string code = trigram_of_word(word);
        // A word that names no trigram makes no claim, so callers can pass whatever word follows
        // without testing it first.
        if (code.empty()) return;
        const string& want = nuclear ? (upper ? f_.upper_nuclear : f_.lower_nuclear) : (upper ? f_.upper : f_.lower);
        if (code != want)
            fault("puts " + word + " in the " + (upper ? "upper" : "lower") + (nuclear ? " nuclear" : "") + " trigram");
    }

    void trigrams_in(const string& s) {
        const std::vector<string> t = tokens_of(s);
        // Past the end this gives an empty string, which equals none of the words looked for. The
        // look-ahead below can therefore step beyond the sentence, and the loop that skips filler
        // words stops there.
        auto at = [&](size_t i) { return i < t.size() ? lower(t[i]) : string{}; };
        for (size_t i = 0; i < t.size(); ++i) {
            const string w = at(i);
            if (!trigram_of_word(t[i]).empty()) {
                const string rel = at(i + 1);
                if (rel == "above" || rel == "below") trigram_claim(t[i], rel == "above");
                // "Above" and "below" settle the first trigram by themselves; the other four words
                // count only when a second, different trigram follows. "Water over the fire"
                // claims water for the upper trigram and fire for the lower.
                if (rel == "above" || rel == "below" || rel == "over" || rel == "upon" || rel == "under" ||
                    rel == "beneath") {
                    size_t j = i + 2;
                    if (at(j) == "the") ++j;
                    if (j < t.size() && !trigram_of_word(t[j]).empty() &&
                        trigram_of_word(t[j]) != trigram_of_word(t[i])) {
                        const bool first_upper = rel == "above" || rel == "over" || rel == "upon";
                        trigram_claim(t[i], first_upper);
                        trigram_claim(t[j], !first_upper);
                    }
                }
            }
            // Reads phrases such as "the outer nuclear trigram is the KAN", stepping over commas
            // and the small words between. When "trigram" does not follow, as in "the upper line",
            // nothing is claimed.
            if ((w == "upper" || w == "outer" || w == "lower" || w == "inner")) {
                size_t j = i + 1;
                const bool nuclear = at(j) == "nuclear";
                if (nuclear) ++j;
                if (at(j) != "trigram") continue;
                ++j;
                while (at(j) == "," || at(j) == "is" || at(j) == "the" || at(j) == "of") ++j;
                if (j < t.size()) trigram_claim(t[j], w == "upper" || w == "outer", nuclear);
            }
        }
    }

    void natures_in(const string& s) {
        static const regex this_line(string(R"(\bthis\s+)") + nature_words + R"(\s+line\b)", icase);
        static const regex in_place(
            string(R"(\b)") + nature_words + R"(\s+line\s+(?:in|at)\s+the\s+)" + ordinal_words + R"(\s+place\b)",
            icase);
        // Everything between "line" and the word for its nature is optional but limited to the
        // listed words. "The third line, which is also firm" is a claim; "the third line is not
        // firm" is none, because "not" breaks the match.
        static const regex line_is(
            string(R"(\bthe\s+)") + ordinal_words +
                R"(\s+line(?:\s+(?:above|below|here))?,?(?:\s+(?:which|that))?(?:\s+(?:is|stands))?(?:\s+(?:also|too|likewise|itself|again))?,?\s+(?:a\s+|an\s+)?)" +
                nature_words + R"(\b)",
            icase);
        std::smatch m;
        // "This" means the field's own line, so the pattern is used only where the field has one.
        // The other two patterns name their place and hold in every field.
        if (line_ >= 1 && line_ <= 6 && std::regex_search(s, m, this_line) && (nature(m[1]) > 0) != f_.yang(line_))
            fault("calls line " + std::to_string(line_) + " " + m[1].str());
        for (const regex* r : {&in_place, &line_is})
            for (std::sregex_iterator it(s.begin(), s.end(), *r), end; it != end; ++it) {
                // The two patterns capture in opposite order: "yielding line in the fifth place"
                // has the nature first, "the fifth line is yielding" the place first.
                const bool ord_first = r == &line_is;
                const int place = ordinal((*it)[ord_first ? 1 : 2]);
                const int yang = nature((*it)[ord_first ? 2 : 1]);
                if (place && yang && (yang > 0) != f_.yang(place))
                    fault("calls line " + std::to_string(place) + " " + (*it)[ord_first ? 2 : 1].str());
            }
    }

    void house_in(const string& s) {
        static const regex house(R"(\bhouse\s+of\s+(?:the\s+)?([A-Za-z]+))", icase);
        std::smatch m;
        string upper_name;
        if (!std::regex_search(s, m, house)) return;
        for (char c : m[1].str()) upper_name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        static const std::set<string> names = {"QIAN", "KAN", "GEN", "ZHEN", "XUN", "LI", "KUN", "DUI"};
        // A word that is not one of the eight names, as in "house of heaven", makes no claim. Only
        // the first mention in a sentence is looked at.
        if (names.count(upper_name) && upper_name != f_.house) fault("puts it in the house of " + m[1].str());
    }

    // Lines a sentence names besides the field's own.
    std::set<int> named_lines(const string& s) const {
        std::set<int> out;
        static const regex ord(string(R"(\b)") + ordinal_words + R"(\s+(?:line|place|position)s?\b)", icase);
        // Catches a place named without a noun, as in "the fifth answers it". "First" is not in
        // this list, so it counts only with "line", "place" or "position" after it, or as a
        // designation.
        static const regex the_ord(R"(\bthe\s+(second|third|fourth|fifth|sixth|top)\b)", icase);
        static const regex line_no(R"(\bline\s+(one|two|three|four|five|six|[1-6])\b)", icase);
        for (const regex* r : {&ord, &the_ord, &line_no})
            for (std::sregex_iterator it(s.begin(), s.end(), *r), end; it != end; ++it) out.insert(ordinal((*it)[1]));
        static const regex partner(R"(\bpartners?\b)", icase);
        if (std::regex_search(s, partner)) out.insert(Facts::partner(line_));
        for (int y = 0; y < 2; ++y)
            for (int p = 1; p <= 6; ++p)
                if (s.find(designations[y][p - 1]) != string::npos) out.insert(p);
        return out;
    }

    void line_claims(const string& s) {
        static const regex plural(R"(\blines\b)", icase);
        if (std::regex_search(s, plural)) return;  // about several lines: whose fact is it?
        const std::set<int> named = named_lines(s);
        const bool only_own = std::all_of(named.begin(), named.end(), [&](int p) { return p == line_; });
        const bool own_pair =
            std::all_of(named.begin(), named.end(), [&](int p) { return p == line_ || p == Facts::partner(line_); });
        const string n = "line " + std::to_string(line_);

        static const regex out_of_place(
            R"(\bnot\s+(?:in\s+)?(?:its|a|the)\s+(?:proper|right|correct|own|rightful|fitting)\s+(?:place|seat|position)\b|\bout\s+of\s+(?:its\s+)?(?:proper\s+|own\s+|rightful\s+)?(?:place|position)\b|\b(?:not|wrongly|improperly)\s+(?:correctly\s+|rightly\s+|properly\s+)?placed\b|\bnot\s+where\s+it\s+belongs\b|\bnot\s+correct\b|\bincorrect(?:ly)?\b|\bmisplaced\b|\bwrong\s+place\b|\bnot\s+in\s+place\b)",
            icase);
        // The lookaheads drop uses that say nothing about the line's place, such as "in place of"
        // and "correct course".
        static const regex in_place(
            R"(\bin\s+(?:its|a|the)\s+(?:proper|right|correct|own|rightful|fitting)\s+(?:place|seat|position)\b|\b(?:correctly|rightly|properly)\s+placed\b|\bin\s+place\b(?!\s+of)|\bcorrect\b(?!\s+(?:course|way|path|answer|reading|thing|conduct|measure|choice|time|moment|form|order|manner|distance|bearing|what|it|the|them|this|that|these|those|a|an|its|his|her|their|one|mistakes|errors|wrongs)\b)|\bwhere\s+it\s+belongs\b)",
            icase);
        if (only_own) {
            // The denial has to be tried first: "not in its proper place" contains "in its proper
            // place" and would otherwise be read as the opposite claim.
            if (std::regex_search(s, out_of_place)) {
                if (f_.proper(line_)) fault("says " + n + " is out of its place");
            } else if (std::regex_search(s, in_place) && !f_.proper(line_)) {
                fault("says " + n + " is in its place");
            }
        }

        static const regex alone(
            R"(\bunanswered\b|\bunresponsive\b|\bno\s+(?:answer|response|reply|echo|partner)\b|\b(?:nothing|no\s+one|none|neither)\s+(?:answers|responds|replies)\b|\b(?:does|do|did|can|will)\s*(?:not|n't)\s+(?:answer|respond|reply|correspond)\b|\bnot\s+answered\b|\bwithout\s+(?:an?\s+)?(?:answer|response|partner|reply)\b|\balike\s+and\b|\b(?:gives?|finds?|gets?|has|have)\s+no\s+(?:answer|response|partner|echo)\b)",
            icase);
        static const regex answered(
            R"(\banswer(?:s|ed|ing)?\b|\brespon(?:d|ds|ded|ding|se|ses|sive)\b|\bcorrespond(?:s|ed|ing)?\b)", icase);
        // An answer is a bond between two lines, so the sentence may name the partner as well as
        // the line itself, which the checks on place and rulership do not allow.
        if (own_pair) {
            // Same order as above, for the same reason: "no answer" also matches the plain pattern
            // for "answer".
            if (std::regex_search(s, alone)) {
                if (f_.answered(line_)) fault("says " + n + " is alone, but its partner answers it");
            } else if (std::regex_search(s, answered) && !f_.answered(line_)) {
                fault("says " + n + " is answered, but its partner is of its own kind");
            }
        }

        if (only_own) {
            static const regex not_ruler(
                R"(\bnot\s+(?:a|the|its|one\s+of\s+the)\s+(?:governing\s+|constituting\s+)?rulers?\b|\bno\s+ruler\b|\b(?:does|do)\s*(?:not|n't)\s+(?:rule|govern)\b)",
                icase);
            static const regex constituting(R"(\bconstituting\s+ruler\b)", icase);
            static const regex governing(R"(\bgoverning\s+ruler\b|\bgoverns\s+the\s+(?:whole|hexagram|figure)\b)",
                                         icase);
            static const regex some_ruler(
                R"(\bruler\s+of\s+the\s+(?:whole|hexagram|figure)\b|\brules\s+the\s+(?:whole|hexagram|figure)\b|\bruling\s+line\b)",
                icase);
            const bool gov = f_.governing(line_), con = f_.constituting(line_);
            if (std::regex_search(s, not_ruler)) {
                // A denial is measured against the kind it names. "Not a constituting ruler" is
                // wrong only for a constituting line, while a bare "no ruler" is wrong for a line
                // that is either kind.
                if (std::regex_search(s, constituting) ? con : std::regex_search(s, governing) ? gov : (gov || con))
                    fault("says " + n + " is no ruler");
            } else if (std::regex_search(s, constituting)) {
                if (!con) fault("calls " + n + " a constituting ruler");
            } else if (std::regex_search(s, governing)) {
                if (!gov) fault("calls " + n + " a governing ruler");
            } else if (std::regex_search(s, some_ruler) && !gov && !con) {
                fault("calls " + n + " a ruler");
            }

            static const regex yy_parity(R"(\b(yang|yin)\s+(?:line\s+)?in\s+an?\s+(odd|even)\s+place\b)", icase);
            static const regex parity(R"(\ban?\s+(odd|even)(?:-numbered)?\s+place\b)", icase);
            std::smatch m;
            if (std::regex_search(s, m, yy_parity) && (lower(m[1]) == "yang") != f_.yang(line_))
                fault("calls " + n + " " + m[1].str());
            if (std::regex_search(s, m, parity) && (lower(m[1]) == "odd") != (line_ % 2 == 1))
                fault("calls the place of " + n + " " + m[1].str());
        }
    }

    Facts f_;
    // Must stay declared before `line_`: members are initialised in the order of declaration, and
    // `line_` is worked out from this one.
    string field_;
    int line_;
    // Quoted by every message, so it has to be set before a check runs.
    string sentence_;
    std::vector<string> faults_;
};

// Names and terms of the book, as word sequences, longest first.
const std::vector<std::vector<string>>& terms() {
    static const std::vector<std::vector<string>> all = [] {
        std::vector<string> phrases = {
            "noble one", "great man", "superior man", "good fortune", "misfortune", "no blame", "without blame",
            "remorse", "regret", "humiliation", "proper place", "governing ruler", "constituting ruler",
            "lower trigram", "upper trigram", "inner trigram", "outer trigram", "nuclear trigram", "nuclear trigrams",
            "lower nuclear trigram", "upper nuclear trigram", "yang", "yin", "odd place", "even place", "all nines",
            "all sixes", "judgement", "image", "hexagram", "trigram",
            // the book's words for a line's nature, place and bond
            "firm", "yielding", "central", "correct", "in its proper place", "out of its proper place",
            "not in its proper place", "in its place", "out of its place", "out of place", "in place", "respond",
            "responds", "response", "ruler", "rulers", "governs"};
        const char* ords[] = {"first", "second", "third", "fourth", "fifth", "sixth", "top", "bottom", "initial"};
        for (const char* o : ords) {
            for (const char* what : {" line", " lines", " place"})
                phrases.push_back(string("the ") + o + what), phrases.push_back(string(o) + what);
            for (const char* num : {"nine", "six"}) {
                phrases.push_back(string(num) + " in the " + o + " place");
                phrases.push_back(string(num) + " in the " + o);
                phrases.push_back(string(o) + " " + num);
            }
        }
        for (int n = 1; n <= 64; ++n) {
            const auto& w = installation::gua::words(n);
            phrases.push_back(w.pinyin);
            phrases.push_back(w.english);
        }
        for (const char* code : {"777", "788", "878", "887", "888", "877", "787", "778"}) {
            const auto& t = installation::gua::trigram_words(code);
            phrases.push_back(t.name);
            phrases.push_back(t.image);
            phrases.push_back(t.quality);
        }
        std::vector<std::vector<string>> out;
        for (const string& p : phrases) {
            std::vector<string> w;
            // The phrases go through the same lower-casing and splitting as the text does in
            // plain_words. Without that a capital or a hyphen in a name would keep it from ever
            // matching.
            for (const string& t : tokens_of(lower(p)))
                if (std::isalnum(static_cast<unsigned char>(t[0]))) w.push_back(t);
            if (!w.empty()) out.push_back(w);
        }
        // plain_words takes the first term that fits, so the longer must come first. If "six in
        // the third" stood before "six in the third place", the word "place" would be left over as
        // ordinary prose.
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }();
    return all;
}

}  // namespace

std::vector<string> fact_faults(int king_wen, const string& field, const string& text) {
    return Checker(king_wen, field).run(text);
}

// Returns lower-case ASCII words, without punctuation or Chinese characters. With `terms_apart`
// each stretch of the book's terms becomes one empty entry: "a noble one finds" gives a, an empty
// entry, finds. Without it no entry is empty.
std::vector<string> plain_words(const string& text, bool terms_apart) {
    static const std::vector<std::vector<string>> no_terms;
    std::vector<string> words;
    for (const string& t : tokens_of(lower(text)))
        if (std::isalnum(static_cast<unsigned char>(t[0]))) words.push_back(t);
    std::vector<string> out;
    for (size_t i = 0; i < words.size();) {
        size_t skip = 0;
        for (const auto& term : terms_apart ? terms() : no_terms)
            if (i + term.size() <= words.size() &&
                std::equal(term.begin(), term.end(), words.begin() + static_cast<long>(i))) {
                skip = term.size();
                break;
            }
        if (skip) {
            // Neighbouring terms share a single empty entry. It keeps the words on either side
            // from being joined into a run that the text does not have.
            if (out.empty() || !out.back().empty()) out.push_back({});
            i += skip;
        } else {
            out.push_back(words[i++]);
        }
    }
    return out;
}

// Works in two passes, since a run can be judged only once all hexagrams have been seen. The first
// notes which hexagrams hold each run; the second goes over the words again and marks those
// covered by a run found in at least `min_hexagrams` of them. Runs do not cross from one text into
// the next.
Repeats repeated_runs(const std::map<int, std::vector<string>>& texts, size_t run_length, size_t min_hexagrams,
                      bool terms_apart) {
    Repeats r;
    std::map<int, std::vector<std::vector<string>>> words;
    for (const auto& [n, list] : texts)
        for (const string& t : list) words[n].push_back(plain_words(t, terms_apart));
    auto run_at = [&](const std::vector<string>& w, size_t i) -> string {
        string key;
        for (size_t k = i; k < i + run_length; ++k) {
            // A run touching an empty entry has no key, and both passes leave it out.
            if (w[k].empty()) return {};
            key += (k > i ? " " : "") + w[k];
        }
        return key;
    };
    std::map<string, std::set<int>> seen;
    for (const auto& [n, list] : words)
        for (const auto& w : list)
            for (size_t i = 0; i + run_length <= w.size(); ++i)
                if (string key = run_at(w, i); !key.empty()) seen[key].insert(n);
    for (const auto& [key, where] : seen)
        if (where.size() >= min_hexagrams) r.runs[key] = where;
    for (const auto& [n, list] : words)
        for (const auto& w : list) {
            // Marking words instead of adding up runs keeps overlaps from counting twice. With
            // runs of six starting at words 0, 1 and 2, eight words are marked, not eighteen.
            std::vector<bool> marked(w.size(), false);
            for (size_t i = 0; i + run_length <= w.size(); ++i)
                if (string key = run_at(w, i); !key.empty() && r.runs.count(key))
                    std::fill(marked.begin() + static_cast<long>(i), marked.begin() + static_cast<long>(i + run_length),
                              true);
            for (size_t i = 0; i < w.size(); ++i)
                if (!w[i].empty()) {
                    // Every real word enters the total, also in texts shorter than a run, while
                    // the empty entries for terms stay out of both counts.
                    ++r.words;
                    if (marked[i]) ++r.repeated;
                }
        }
    return r;
}

bool is_translation_field(const string& f) {
    return f.rfind("gs2", 0) == 0 || f == "tuan2x" || f == "hsuan2x" || (f.rfind("mlx2", 0) == 0 && f.size() == 5);
}

// Counts stretches between blanks that hold at least one letter, digit or non-ASCII byte.
// "Well-made" is one word here though tokens_of makes two of it, and the hyphen in "force - so" is
// none.
size_t word_count(const string& text) {
    size_t n = 0;
    bool in_word = false, counts = false;
    // The loop runs one step past the end and reads a blank there, which closes a word that ends
    // the text.
    for (size_t i = 0; i <= text.size(); ++i) {
        const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
        if (std::isspace(c)) {
            if (in_word && counts) ++n;
            in_word = counts = false;
        } else {
            in_word = true;
            if (std::isalnum(c) || c >= 0x80) counts = true;
        }
    }
    return n;
}

}  // namespace prose

namespace prose {

namespace {

// The designation a text opens with, after any blanks; npos when none.
size_t designation_at_start(const string& s, string* which = nullptr) {
    const size_t from = s.find_first_not_of(" \t\r\n\"");
    if (from == string::npos) return string::npos;
    for (const auto& row : designations)
        for (const char* d : row)
            if (s.compare(from, std::char_traits<char>::length(d), d) == 0) {
                if (which) *which = d;
                return from + std::char_traits<char>::length(d);
            }
    return string::npos;
}

string trimmed(const string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    // Blank text leaves here; after this the search from the end is bound to find something.
    if (a == string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

}  // namespace

std::vector<string> sentences(const string& text) {
    std::vector<string> out;
    string cur;
    auto flush = [&] {
        // Pieces without a word, such as a lone full stop, are dropped instead of being counted as
        // sentences.
        if (word_count(cur)) out.push_back(trimmed(cur));
        cur.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            flush();
            continue;
        }
        cur += c;
        if (c == '.' || c == '!' || c == '?') {
            // Closing quotes and brackets are drawn in before the test for a blank, so `"Three
            // four."` keeps its mark and still ends there.
            while (i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\'' || text[i + 1] == ')'))
                cur += text[++i];
            if (i + 1 == text.size() || std::isspace(static_cast<unsigned char>(text[i + 1]))) flush();
        }
    }
    flush();
    return out;
}

string opening(const string& sentence, size_t n, bool designation_apart) {
    string s = sentence;
    if (size_t after = designation_at_start(s); designation_apart && after != string::npos) {
        const size_t colon = s.find(':', after);
        // The rendering goes together with the designation, up to the colon; without a colon only
        // the designation is cut. Otherwise every text for the same line would open alike.
        s = colon == string::npos ? s.substr(after) : s.substr(colon + 1);
    }
    std::vector<string> words;
    for (const string& t : tokens_of(lower(s)))
        if (std::isalnum(static_cast<unsigned char>(t[0])) || static_cast<unsigned char>(t[0]) >= 0x80)
            words.push_back(t);
    // Too few words give an empty string, not a shorter opening, so callers can leave such
    // sentences out.
    if (words.size() < n) return {};
    string out;
    for (size_t i = 0; i < n; ++i) out += (i ? " " : "") + words[i];
    return out;
}

std::pair<string, string> designation_rendering(const string& text) {
    string which;
    const size_t after = designation_at_start(text, &which);
    if (after == string::npos) return {};
    const size_t colon = text.find(':', after);
    // A missing colon is told apart from a missing designation: here the designation is returned
    // with an empty rendering, above both halves are empty.
    if (colon == string::npos) return {which, {}};
    return {which, trimmed(text.substr(after, colon - after))};
}

std::vector<string> spaced_punctuation(const string& text) {
    std::vector<string> out;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        const bool before_mark =
            text[i - 1] == ' ' && (c == '.' || c == ',' || c == ':' || c == ';' || c == '?' || c == '!');
        // A hyphen counts only with a blank before it and a blank or the end after it, so
        // "well-made" passes.
        const bool lone_hyphen = c == '-' && text[i - 1] == ' ' && (i + 1 == text.size() || text[i + 1] == ' ');
        if (!before_mark && !lone_hyphen) continue;
        // The word before the mark, to show where it stands.
        const size_t end = text.find_last_not_of(' ', i - 1);
        // Walks back to the blank or carriage return before the word. In "Qian : the" the mark is
        // at 5, the word ends at 3 and no blank precedes it, so the excerpt starts at 0 and reads
        // "Qian :".
        const size_t gap = end == string::npos ? string::npos : text.find_last_of(" \r", end);
        const size_t from = gap == string::npos ? 0 : gap + 1;
        out.push_back(text.substr(from, i + 1 - from));
    }
    return out;
}

}  // namespace prose
