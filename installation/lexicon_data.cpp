/*
 * Builds the lexicon of Chinese characters: its entries, their pictures and the table
 * data/yidic.lex. segment_characters() derives the characters of each text from the hexagram's
 * name, trigrams and lines, and text_characters() numbers them by first appearance. entries() puts
 * those characters first, then the names of several characters, then common characters from
 * Unihan, with a blank record at a fixed number. character_list() hands the same numbers to the
 * hexagram table, so both must keep to one order. Contradictions in the book's own readings and
 * notes throw instead of producing an entry.
 */
#include "lexicon_data.h"

#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "builder.h"
#include "gua/gua_facts.h"
#include "gua/sequences.h"
#include "gua_pictures.h"
#include "gua_words.h"
#include "library/lexicon.h"
#include "platform/gif.h"
#include "platform/screen_scale.h"
#include "store/store.h"
#include "wade_giles.h"

namespace fs = std::filesystem;

namespace installation::lexicon {

namespace {

const char CR = '\r';

// Both characters of a row become lexicon entries. Their readings carry tone marks and must match
// one of the Unihan readings letter for letter, or entry_reading() throws.
struct TrigramChars {
    const char* code;
    const char* name;
    const char* image;
    const char* name_reading;  // as the book reads them
    const char* image_reading;
    const char* name_note;   // what the character means as the trigram's name
    const char* image_note;  // and its image character
};
const TrigramChars trigram_chars[8] = {
    {"777", "乾", "天", "qián", "tiān",
     "As a trigram, three firm lines: the creative and strong, whose image is heaven.",
     "Heaven, the image of the trigram QIAN; it stands over everything and never tires."},
    {"888", "坤", "地", "kūn", "dì", "As a trigram, three yielding lines: the receptive, devoted to what it carries.",
     "Earth, the image of the trigram KUN; broad and level, it bears all things."},
    {"878", "坎", "水", "kǎn", "shuǐ",
     "As a trigram, a firm line held between two yielding ones: danger, the deep pit.",
     "Water, the image of the trigram KAN, flowing on through every hollow it meets."},
    {"787", "離", "火", "lí", "huǒ", "As a trigram, a yielding line held between two firm ones: clinging brightness.",
     "Fire, the image of the trigram LI: bright outside, hollow at its heart."},
    {"788", "震", "雷", "zhèn", "léi", "As a trigram, one firm line below two yielding ones: the arousing shock.",
     "Thunder, the image of the trigram ZHEN, the first storm that wakes what sleeps."},
    {"887", "艮", "山", "gèn", "shān", "As a trigram, one firm line above two yielding ones: keeping still.",
     "Mountain, the image of the trigram GEN; it rests and does not move."},
    {"877", "巽", "風", "xùn", "fēng", "As a trigram, one yielding line below two firm ones: the gentle, penetrating.",
     "Wind (and wood), the image of the trigram XUN, which enters by small steps."},
    {"778", "兌", "澤", "duì", "zé", "As a trigram, one yielding line above two firm ones: joy that is shared.",
     "Lake or marsh, the image of the trigram DUI, still water that gladdens the land."},
};

// Throws on an unknown code, where trigram_words() would give a blank. The reference points into
// the static table and stays valid.
const TrigramChars& trigram(const std::string& code) {
    for (const auto& t : trigram_chars)
        if (code == t.code) return t;
    throw std::invalid_argument("no trigram " + code);
}

// The names of the 64 hexagrams as the book reads them, in King Wen order, a syllable for each
// character. Several characters have other readings that Unihan gives first (睽 kuì, 否 fǒu,
// 屯 tún, 艮 gěn); in a name the book's stands.
const char* const name_readings[64] = {
    "qián",     "kūn",      "zhūn",     "méng",      "xū",      "sòng",    "shī",     "bǐ",     "xiǎo chù", "lǚ",
    "tài",      "pǐ",       "tóng rén", "dà yǒu",    "qiān",    "yù",      "suí",     "gǔ",     "lín",      "guān",
    "shì hé",   "bì",       "bō",       "fù",        "wú wàng", "dà chù",  "yí",      "dà guò", "kǎn",      "lí",
    "xián",     "héng",     "dùn",      "dà zhuàng", "jìn",     "míng yí", "jiā rén", "kuí",    "jiǎn",     "xiè",
    "sǔn",      "yì",       "guài",     "gòu",       "cuì",     "shēng",   "kùn",     "jǐng",   "gé",       "dǐng",
    "zhèn",     "gèn",      "jiàn",     "guī mèi",   "fēng",    "lǚ",      "xùn",     "duì",    "huàn",     "jié",
    "zhōng fú", "xiǎo guò", "jì jì",    "wèi jì",
};

// The line designations' characters, with notes of their own.
struct Mark {
    const char* ch;
    const char* note;
};
// These characters get a note but no reading, so entry_reading() takes their Mandarin reading
// straight from Unihan.
const Mark marks[] = {
    {"初", "Beginning: in a designation it names the bottom line, and stands before the line's number."},
    {"二", "Two: the second place, read from the bottom; the centre of the lower trigram."},
    {"三", "Three: the third place, at the top of the lower trigram, on the threshold of the upper one."},
    {"四", "Four: the fourth place, at the foot of the upper trigram, close to the ruler's seat."},
    {"五", "Five: the fifth place, centre of the upper trigram and the seat of the ruler."},
    {"上", "Above: it names the top line and, like the bottom line's mark, is written first."},
    {"九", "Nine: the number of a firm (yang) line; a moving firm line is cast as a nine."},
    {"六", "Six: the number of a yielding (yin) line; a moving yielding line is cast as a six."},
    {"用", "To use: 用九 and 用六 head the texts read when all six lines of the first two hexagrams move."},
};

// Works by code point, not by byte, so each Chinese character comes out whole as its own UTF-8
// string: "小畜" gives "小" and "畜". Spaces are dropped.
std::vector<std::string> split_chars(const std::string& s) {
    std::vector<std::string> out;
    for (char32_t c : code_points(s))
        if (c != ' ') out.push_back(utf8(c));
    return out;
}

std::vector<std::string> name_chars(int n) { return split_chars(gua::words(n).hanzi); }

std::string designation(int line, bool yang) {
    static const char* places[6] = {"初", "二", "三", "四", "五", "上"};
    const std::string num = yang ? "九" : "六";
    if (line == 1 || line == 6) return places[line - 1] + num;
    return num + places[line - 1];
}

const char* segment_words(int segment) {
    static const char* w[] = {"the Judgement", "the Image", "line 1", "line 2",   "line 3",
                              "line 4",        "line 5",    "line 6", "all lines"};
    return segment >= 3 && segment <= 11 ? w[segment - 3] : "";
}

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string hexagram_title(int n) {
    const auto& w = gua::words(n);
    return "Hexagram " + two(n) + ", " + w.pinyin + ", " + w.english;
}

// Where each character and each two-character name stands: (hexagram, segment) in text order,
// once for every time it stands there.
using Places = std::vector<std::pair<int, int>>;

// The count includes repeats, the list does not. Places (1,3), (1,3), (1,4), (2,3) give "Found 4
// times in 2 hexagrams:", then one line for hexagram 1 with the Judgement and the Image, and one
// for hexagram 2 with the Judgement. The places must come in text order: only neighbours are
// compared, so a scattered repeat would be named again.
std::string concordance(const Places& places) {
    if (places.empty()) return "Not found in the texts of the hexagrams.";
    std::set<int> hexagrams;
    for (const auto& p : places) hexagrams.insert(p.first);
    std::string s = "Found " + std::to_string(places.size()) + (places.size() == 1 ? " time" : " times") + " in " +
                    std::to_string(hexagrams.size()) + (hexagrams.size() == 1 ? " hexagram:" : " hexagrams:");
    // Hexagram numbers start at 1, so this start value equals no real place and the first one
    // always opens a new line.
    std::pair<int, int> last{0, 0};
    for (const auto& place : places) {
        const auto [n, seg] = place;
        if (place == last) continue;  // a segment is named once, however often it holds the word
        s += n != last.first ? std::string(1, CR) + hexagram_title(n) + ": " + segment_words(seg)
                             : std::string(", ") + segment_words(seg);
        last = place;
    }
    return s;
}

std::string trim(const std::string& s) { return store::alltrim(s); }

// The gloss set out one sense a line.
std::string senses(const std::string& definition) {
    std::string out;
    int k = 0;
    size_t b = 0;
    // The bound includes size() so that the text after the last semicolon is handled; b then
    // becomes size() + 1 and ends the loop. Empty senses do not use up a number: "strong; ; dry"
    // gives "1. strong" and "2. dry".
    while (b <= definition.size()) {
        size_t e = definition.find(';', b);
        if (e == std::string::npos) e = definition.size();
        const std::string sense = trim(definition.substr(b, e - b));
        if (!sense.empty()) out += (out.empty() ? "" : std::string(1, CR)) + std::to_string(++k) + ". " + sense;
        b = e + 1;
    }
    return out;
}

// A short English rendering: the first sense, without a leading remark in brackets.
std::string short_gloss(const std::string& definition) {
    std::string s = trim(definition.substr(0, definition.find(';')));
    // Strips several remarks in a row, so "(archaic) (noun) to go" becomes "to go". A bracket that
    // is never closed ends the loop and stays in the text.
    while (!s.empty() && s[0] == '(') {
        const size_t close = s.find(')');
        if (close == std::string::npos) break;
        s = trim(s.substr(close + 1));
    }
    // Only a sense longer than the field is shortened, back to its first comma; without a comma it
    // stays as it is.
    if (s.size() > static_cast<size_t>(library::yidic_width::pmgs)) s = trim(s.substr(0, s.find(',')));
    // a cut never splits a UTF-8 sequence: the store counts characters
    return s;
}

// A missing note stops the build, so lexicon/names.txt needs a key for each character that stands
// in a name, and one more for each whole name of several characters.
const std::string& name_note(const std::string& key) {
    const auto& notes = name_notes();
    const auto it = notes.find(key);
    if (it == notes.end()) throw std::runtime_error("lexicon/names.txt has no note for " + key);
    return it->second;
}

// Gathers what several tables say about one character. An empty `reading` means the book
// prescribes none, and an empty `english` that the character is no hexagram's whole name.
struct TextUse {
    std::string reading;   // the book's, for a character of a name, a trigram or an image
    std::string english;   // the book's English name of a one-character hexagram name
    bool names = false;    // the character is a hexagram's or a trigram's name by itself
    bool in_name = false;  // it stands in a hexagram's name
    std::string note;
};

// What the book says of every character of the texts, checked once.
const std::map<std::string, TextUse>& text_uses() {
    // Built on the first call and kept. If a check inside throws, the static stays uninitialised
    // and the next call runs the checks again.
    static const std::map<std::string, TextUse> all = [] {
        std::map<std::string, TextUse> uses;
        for (const auto& m : marks) uses[m.ch].note = m.note;
        for (const auto& t : trigram_chars) {
            TextUse& name = uses[t.name];
            // Trigram notes are set before the name notes are appended, so a character such as 乾
            // carries its trigram note first and its name note on the next line.
            name.note = t.name_note, name.reading = t.name_reading, name.names = true;
            TextUse& image = uses[t.image];
            image.note = t.image_note, image.reading = t.image_reading;
        }
        for (int n = 1; n <= 64; ++n) {
            const auto chars = name_chars(n);
            const auto syllables = words_of(name_readings[n - 1]);
            // Guards the pairing by index below: "xiǎo chù" has two syllables for the two
            // characters of 小畜. A miscount would give characters their neighbours' readings or
            // read past the end.
            if (syllables.size() != chars.size())
                throw std::logic_error("the reading of hexagram " + std::to_string(n) +
                                       " does not have a syllable a character");
            for (size_t i = 0; i < chars.size(); ++i) {
                TextUse& u = uses[chars[i]];
                // A character has one entry and so one reading, whichever names or trigrams it
                // stands in: 大 must be dà in 大有, 大畜, 大過 and 大壯 alike.
                if (!u.reading.empty() && u.reading != syllables[i])
                    throw std::logic_error(chars[i] + " is read " + u.reading + " and " + syllables[i]);
                u.reading = syllables[i];
                u.in_name = true;
                // Characters of longer names do not count as names by themselves: 有 stands in 大有,
                // but the English "Great Possession" belongs to the pair.
                if (chars.size() == 1) u.names = true, u.english = gua::words(n).english;
            }
        }
        // One note per character, however many names it stands in.
        for (auto& [ch, u] : uses)
            if (u.in_name) u.note += (u.note.empty() ? "" : std::string(1, CR)) + name_note(ch);
        return uses;
    }();
    return all;
}

// Null means the character does not belong to the texts. The pointer leads into the static map and
// stays valid.
const TextUse* use_of(const std::string& ch) {
    const auto& uses = text_uses();
    const auto it = uses.find(ch);
    return it == uses.end() ? nullptr : &it->second;
}

bool names_something(const std::string& sense) {
    const std::string s = store::lower(sense);
    return s.find("hexagram") != std::string::npos || s.find("trigram") != std::string::npos;
}

// Draws one square tile. An empty `ch` leaves the framed parchment without a character, which is
// what the blank record shows.
QImage draw_character(const std::u32string& ch, int size) {
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(QColor(236, 222, 188));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QPen(QColor(204, 184, 140), 1));
    // The one-pixel outline reaches one pixel beyond the given width and height, so size - 1 keeps
    // its right and bottom edges inside the image.
    p.drawRect(0, 0, size - 1, size - 1);
    if (!ch.empty()) {
        QFont f("Noto Serif CJK TC");
        f.setPixelSize(size * 78 / 100);
        p.setFont(f);
        p.setPen(QColor(20, 16, 12));
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::fromUcs4(ch.data(), static_cast<int>(ch.size())));
    }
    return img;
}

// The record the lexicon keeps empty at its fixed number.
Entry blank_entry() {
    // Here `dicval` is "F", where the other entries have "T". The number and the picture name are
    // not set here, because they follow from the position and are filled in at the end of
    // entries().
    Entry blank;
    blank.ideogram = "NF";
    blank.dicval = "F";
    blank.mean = "The empty character slot.";
    return blank;
}

}  // namespace

// Reads one note per line as key, tab, note. Blank lines and lines starting with '#' are skipped,
// and CRLF line ends are accepted. A missing tab, an empty key or note, or a repeated key throws
// with the line number.
std::map<std::string, std::string> parse_name_notes(const std::string& text) {
    std::map<std::string, std::string> out;
    int number = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Counted before any line is skipped, so the number in an error message is the line's real
        // place in the file.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        const std::string where = "lexicon/names.txt line " + std::to_string(number);
        if (tab == std::string::npos) throw std::runtime_error(where + ": no tab after the key");
        // Only the first tab separates key from note; later tabs stay inside the note.
        const std::string key = trim(line.substr(0, tab)), note = trim(line.substr(tab + 1));
        if (key.empty() || note.empty()) throw std::runtime_error(where + ": a key and a note are needed");
        if (!out.emplace(key, note).second) throw std::runtime_error(where + ": " + key + " given twice");
    }
    return out;
}

const std::map<std::string, std::string>& name_notes() {
    static const std::map<std::string, std::string> notes = [] {
        // The ":/" path names a Qt resource built into the program, so no file needs to lie beside
        // it. It is parsed once, on the first call.
        QFile f(":/lexicon/names.txt");
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the built-in lexicon/names.txt");
        return parse_name_notes(f.readAll().toStdString());
    }();
    return notes;
}

std::vector<std::string> segment_characters(int n, int segment) {
    const std::string kua = ::gua::king_wen_code(n);
    if (kua.empty()) throw std::invalid_argument("no hexagram numbered " + std::to_string(n));
    const auto name = name_chars(n);
    // The first three digits are the lower trigram, as the code starts at the bottom line.
    const TrigramChars& lower = trigram(kua.substr(0, 3));
    const TrigramChars& upper = trigram(kua.substr(3, 3));
    std::vector<std::string> out;
    auto add = [&out](const std::vector<std::string>& v) { out.insert(out.end(), v.begin(), v.end()); };
    if (segment == 3) {
        add(name);
        add({lower.name, lower.image, upper.name, upper.image});
    } else if (segment == 4) {
        add({upper.image, lower.image});
        add(name);
    } else if (segment >= 5 && segment <= 10) {
        const int line = segment - 4;
        add(split_chars(designation(line, kua[static_cast<size_t>(line - 1)] == '7')));
        add(name);
    } else if (segment == 11 && (kua == "777777" || kua == "888888")) {
        add(split_chars(kua == "777777" ? "用九" : "用六"));
        add(name);
    }
    return out;
}

// First appearance fixes the number of a character: hexagram 1 yields 乾 as 1, 天 as 2, 初 as 3 and 九
// as 4. A change to what segment_characters() returns, or to its order, can therefore renumber the
// lexicon and the lists stored in the hexagram table.
const std::vector<std::string>& text_characters() {
    static const std::vector<std::string> chars = [] {
        std::vector<std::string> v;
        std::set<std::string> seen;
        for (int n = 1; n <= 64; ++n)
            for (int seg = 3; seg <= 11; ++seg)
                for (const auto& c : segment_characters(n, seg))
                    if (seen.insert(c).second) v.push_back(c);
        return v;
    }();
    return chars;
}

// Gives one-based numbers separated by CR; for hexagram 1 the Judgement is 1, 1, 2, 1, 2. They
// equal the record numbers in the lexicon only while the blank record lies beyond the text
// characters, since an earlier blank would shift those after it.
std::string character_list(int n, int segment) {
    const auto& all = text_characters();
    std::string s;
    for (const auto& c : segment_characters(n, segment)) {
        // The search cannot miss for hexagrams 1 to 64, because text_characters() was collected
        // from the same segments.
        const auto it = std::find(all.begin(), all.end(), c);
        if (!s.empty()) s += CR;
        s += std::to_string(it - all.begin() + 1);
    }
    return s;
}

// Pads to at least four digits: 7 gives "bmps\yid0007.gif", while 12345 keeps its five.
std::string picture_name(long long num) {
    std::string d = std::to_string(num);
    while (d.size() < 4) d = "0" + d;
    return "bmps\\yid" + d + ".gif";
}

// The book's reading wins over Unihan's first one, but only when Unihan lists it too, in
// `readings` or else in `hanyu`. A misspelt reading thus stops the build. Characters without a
// reading of their own take `mandarin`.
std::string entry_reading(const std::string& ch, const UnihanChar& c) {
    const TextUse* use = use_of(ch);
    if (!use || use->reading.empty()) return c.mandarin;
    for (const std::string* list : {&c.readings, &c.hanyu})
        for (const auto& r : words_of(*list))
            if (r == use->reading) return r;
    throw std::runtime_error("the book reads " + ch + " " + use->reading + ", which is not among its Unihan readings");
}

// For a character that is a name by itself, a dictionary sense mentioning a hexagram or trigram is
// preferred, then the book's English name, then the short gloss. Other characters get the short
// gloss at once.
std::string index_word(const std::string& ch, const UnihanChar& c) {
    const TextUse* use = use_of(ch);
    if (!use || !use->names) return short_gloss(c.definition);
    for (size_t b = 0; b <= c.definition.size();) {
        // With no further semicolon find() returns npos, the largest value, and min() turns it
        // into the end of the text.
        const size_t e = std::min(c.definition.find(';', b), c.definition.size());
        const std::string sense = trim(c.definition.substr(b, e - b));
        // The length is counted in characters, not bytes, and a sense too long for the field is
        // passed over instead of being cut.
        if (names_something(sense) && code_points(sense).size() <= static_cast<size_t>(library::yidic_width::pmgs))
            return sense;
        b = e + 1;
    }
    return use->english.empty() ? short_gloss(c.definition) : use->english;
}

// Returns the entries in record order, with num equal to position plus one. The order of the three
// groups matters: the phrases refer to the numbers of the text characters, and the common
// characters leave out those already present.
std::vector<Entry> entries(const Unihan& u) {
    std::vector<Entry> out;
    // Puts the blank record in just before the entry that would take its number. Were that number
    // 5, the fifth call would store the blank as record 5 and its own entry as record 6.
    auto push = [&out](Entry e) {
        if (out.size() + 1 == static_cast<size_t>(library::blank_entry_record)) out.push_back(blank_entry());
        out.push_back(std::move(e));
    };

    // Places of the text's characters and names.
    std::map<std::string, Places> places;
    std::map<int, Places> name_places;
    for (int n = 1; n <= 64; ++n)
        for (int seg = 3; seg <= 11; ++seg) {
            const auto chars = segment_characters(n, seg);
            if (chars.empty()) continue;
            // Both loops run upward, which gives concordance() its places in text order. A
            // repeated character is recorded each time: 乾 three times in the Judgement of hexagram
            // 1.
            for (const auto& c : chars) places[c].push_back({n, seg});
            // Each segment that is not empty holds the name exactly once, so one place per segment
            // is enough. A two-character name thus stands 8 times, in segments 3 to 10.
            name_places[n].push_back({n, seg});
        }

    std::map<std::string, long long> number_of;
    for (const auto& ch : text_characters()) {
        const char32_t cp = code_points(ch)[0];
        const auto it = u.find(cp);
        // Stands in for a character that Unihan lacks. A mark then gets an empty reading, while a
        // character with a reading of the book's makes entry_reading() throw.
        const UnihanChar none;
        const UnihanChar& c = it == u.end() ? none : it->second;
        Entry e;
        e.pinyin = entry_reading(ch, c);
        e.wgiles = wade_giles(e.pinyin).value_or("");
        e.pmgs = index_word(ch, c);
        // The at() call relies on text_uses() covering the marks, trigram characters and name
        // characters, from which segment_characters() draws everything. A new source of characters
        // there needs notes in text_uses() as well.
        e.mean = senses(c.definition) + CR + CR + "In the Ze Doza:" + CR + text_uses().at(ch).note;
        e.concord = concordance(places[ch]);
        e.ideogram = ch;
        e.dicval = "T";
        e.drawn = code_points(ch);
        push(std::move(e));
        // Taken after the push, because push() may have added the blank record as well; the size
        // is then the entry's own one-based number.
        number_of[ch] = static_cast<long long>(out.size());
    }

    // The hexagram names of two characters, as phrases.
    for (int n = 1; n <= 64; ++n) {
        const auto chars = name_chars(n);
        // Names of one character already have their entry among the text characters.
        if (chars.size() < 2) continue;
        const auto& w = gua::words(n);
        Entry e;
        e.phrase = true;
        std::string pinyin, glosses;
        // An entry has room for four pictures, `idbmp` to `idbmp4`, hence the limit of four
        // characters.
        for (size_t i = 0; i < chars.size() && i < 4; ++i) {
            // Record numbers start at 1 and the vector at 0. The reference is good only until the
            // next push, which may move the elements, so the phrase is pushed after this loop.
            const Entry& part = out[static_cast<size_t>(number_of.at(chars[i]) - 1)];
            pinyin += (pinyin.empty() ? "" : " ") + trim(part.pinyin);
            glosses += (glosses.empty() ? "" : std::string(1, CR)) + chars[i] + " " + trim(part.pinyin) + ": " +
                       trim(part.pmgs);
        }
        e.pinyin = pinyin;
        e.wgiles = wade_giles(pinyin).value_or("");
        e.pmgs = w.english;
        e.mean = hexagram_title(n) + CR + CR + name_note(w.hanzi) + CR + CR + glosses;
        e.concord = concordance(name_places[n]);
        e.ideogram = gua::words(n).hanzi;
        e.dicval = "T";
        // A phrase has no picture of its own and borrows those of its characters, the first one
        // here and the others through the pointer arrays below.
        e.idbmp = picture_name(number_of.at(chars[0]));
        // These arrays let the loop fill the numbered fields by index: the second character goes
        // to `ph2` and `idbmp2`. For a name of two characters the remaining fields keep their
        // defaults.
        long long* ph[3] = {&e.ph2, &e.ph3, &e.ph4};
        std::string* pic[3] = {&e.idbmp2, &e.idbmp3, &e.idbmp4};
        for (size_t i = 1; i < chars.size() && i < 4; ++i) {
            *ph[i - 1] = number_of.at(chars[i]);
            *pic[i - 1] = picture_name(number_of.at(chars[i]));
        }
        push(std::move(e));
    }

    // Common characters, the most frequent first.
    std::vector<std::pair<int, char32_t>> common;
    // Takes characters of frequency 1 to 3 that have a reading, a definition and a Wade-Giles form
    // and are not yet among the text characters. Testing wade_giles() here is what allows its
    // result to be dereferenced without a check below.
    for (const auto& [cp, c] : u)
        if (c.frequency >= 1 && c.frequency <= 3 && !c.mandarin.empty() && !c.definition.empty() &&
            !number_of.count(utf8(cp)) && wade_giles(c.mandarin))
            common.push_back({c.frequency, cp});
    // Pairs sort by frequency and then by code point, so equal frequencies still have a fixed
    // order and the same data gives the same record numbers.
    std::sort(common.begin(), common.end());
    for (const auto& [freq, cp] : common) {
        const UnihanChar& c = u.at(cp);
        Entry e;
        e.pinyin = c.mandarin;
        e.wgiles = *wade_giles(c.mandarin);
        e.pmgs = short_gloss(c.definition);
        e.mean = senses(c.definition);
        // An empty list of places yields the sentence that the character is not found in the
        // texts.
        e.concord = concordance({});
        e.ideogram = utf8(cp);
        e.dicval = "T";
        e.drawn = std::u32string(1, cp);
        push(std::move(e));
    }
    // If the list ended before reaching the fixed number, push() never placed the blank record, so
    // it is added last.
    if (out.size() < static_cast<size_t>(library::blank_entry_record)) out.push_back(blank_entry());
    // Numbers are given once all records, the blank one included, are in place. For the text
    // characters they repeat the values in `number_of`, so the picture names already stored in the
    // phrases match the names set here.
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].num = static_cast<long long>(i + 1);
        if (!out[i].phrase) out[i].idbmp = picture_name(out[i].num);
    }
    return out;
}

void build_lexicon(const fs::path& root, const Unihan& u) {
    // All entries are composed before anything is written, so bad notes or readings throw while
    // the disk is still untouched.
    const auto all = entries(u);
    // The largest place a character is shown in, the reader's entry panel of 96 pixels, at the
    // largest scale the program draws at: no screen blows a picture up.
    const int size = static_cast<int>(std::ceil(96 * platform::kLargestScale));
    for (const Entry& e : all) {
        // A phrase's `idbmp` names its first character's picture, which that character's own entry
        // draws.
        if (e.phrase) continue;
        const std::string name = e.idbmp.substr(e.idbmp.rfind('\\') + 1);
        const QString file = QString::fromStdString((root / "bmps" / name).string());
        if (!platform::save_gif(gua::in_gif_colours(draw_character(e.drawn, size)), file))
            throw std::runtime_error("cannot write the picture " + file.toStdString());
    }
    auto table = store::Table::create(root / "data" / "yidic.lex", library::yidic_table_def());
    // Appended in list order, so a record's position in the new table agrees with its `num`.
    table->transaction([&] {
        for (const Entry& e : all)
            table->append({{"num", e.num},
                           {"pmgs", e.pmgs},
                           {"pinyin", e.pinyin},
                           {"wgiles", e.wgiles},
                           {"mean", e.mean},
                           {"concord", e.concord},
                           {"idbmp", e.idbmp},
                           {"phrase", e.phrase},
                           {"ph2", e.ph2},
                           {"ph3", e.ph3},
                           {"ph4", e.ph4},
                           {"idbmp2", e.idbmp2},
                           {"idbmp3", e.idbmp3},
                           {"idbmp4", e.idbmp4},
                           {"ideogram", e.ideogram},
                           {"dicval", e.dicval}});
    });
}

}  // namespace installation::lexicon

namespace {
// Fits build_lexicon() to the signature of a build step; the options are not used.
void lexicon_step(const fs::path& root, const installation::Options&) {
    installation::lexicon::build_lexicon(root, installation::lexicon::unihan());
}
}  // namespace
installation::Step installation::lexicon_data_step() { return {"the lexicon", 31, lexicon_step, {}}; }
