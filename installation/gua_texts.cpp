#include "gua_texts.h"

#include <cctype>
#include <sstream>
#include <vector>

#include "gua/gua_facts.h"
#include "gua/sequences.h"
#include "gua_words.h"
#include "readings.h"

namespace installation::gua {

namespace {

const std::string CR = "\r";

const char* const place_words[6] = {"first", "second", "third", "fourth", "fifth", "top"};

std::string cap(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}
std::string uncap(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    return s;
}

std::vector<std::string> keys_of(const HexagramWords& w) {
    std::vector<std::string> out;
    std::stringstream in(w.keys);
    for (std::string k; std::getline(in, k, ',');) {
        while (!k.empty() && k.front() == ' ') k.erase(k.begin());
        out.push_back(k);
    }
    while (out.size() < 3) out.push_back(w.pinyin);
    return out;
}

std::string numbered(const std::string& kua) {
    const int n = frame::king_wen_number(kua);
    const HexagramWords& w = words(n);
    return reader::numbered_name(w.pinyin, w.english, reader::hexno_text(n));
}

std::string trigram_phrase(const std::string& code) {
    const TrigramWords& t = trigram_words(code);
    return std::string(t.name) + " (" + t.image + ", " + t.quality + ")";
}

// What one line is, in the terms the notes use.
struct Line {
    int place;
    bool yang, correct, central, responds;
    int partner;
    bool governing, constituting;
};

Line line_of(const std::string& kua, const std::string& rulers, int place) {
    Line l{};
    l.place = place;
    l.yang = kua[static_cast<size_t>(place - 1)] == '7';
    l.correct = (place % 2 == 1) == l.yang;
    l.central = place == 2 || place == 5;
    l.partner = place <= 3 ? place + 3 : place - 3;
    l.responds = kua[static_cast<size_t>(l.partner - 1)] != kua[static_cast<size_t>(place - 1)];
    l.governing = rulers.find(static_cast<char>('A' + place - 1)) != std::string::npos;
    l.constituting = rulers.find(static_cast<char>('a' + place - 1)) != std::string::npos;
    return l;
}

std::string line_name(const Line& l) {
    const std::string number = l.yang ? "nine" : "six";
    if (l.place == 1) return "Initial " + number;
    if (l.place == 6) return "Top " + number;
    static const char* const digits[6] = {"", "two", "three", "four", "five", ""};
    return cap(number) + " " + digits[l.place - 1];
}

std::string translation_line(const HexagramWords& w, const Line& l) {
    static const char* const openings[6] = {
        "At the outset of ", "Within, at the heart of ", "At the edge of the inner world, in ",
        "Stepping into the outer world, in ", "From the seat of the leader, in ", "At the far end of "};
    static const char* const firm[6] = {
        "a firm line stirs but should not hurry.", "a firm line keeps to the middle way.",
        "a firm line strains at its limit.", "a firm line must choose whether to leap.",
        "a firm line holds the place of honour.", "a firm line has gone as far as it can."};
    static const char* const yielding[6] = {
        "a yielding line takes its first cautious step.", "a yielding line rests in the middle and supports.",
        "a yielding line stands exposed and unsure.", "a yielding line draws close to the one who leads.",
        "a yielding line leads by gentleness.", "a yielding line reaches the end of its road."};
    const std::string where = l.place <= 3 ? "above" : "below";
    std::string s = openings[l.place - 1] + std::string(w.theme) + ", " +
                    (l.yang ? firm : yielding)[l.place - 1] + CR;
    if (l.correct && l.responds)
        s += "It stands in its proper place and finds an answer " + where + ": good fortune.";
    else if (l.correct)
        s += "It stands in its proper place but no one answers; keep steady on your own.";
    else if (l.responds)
        s += "It stands out of its place, yet a helper answers from " + where + "; accept the help.";
    else
        s += "It stands out of its place and no one answers; caution keeps it free of blame.";
    if (l.governing)
        s += CR + "This line governs the whole: " + uncap(w.counsel);
    else if (l.constituting)
        s += CR + "This line gives the hexagram its shape, though it does not rule it.";
    else if (l.central)
        s += CR + "Keeping to the centre is itself a help.";
    return s;
}

std::string ruler_note(const Line& l) {
    if (l.governing) return CR + "It is a governing ruler of the hexagram.";
    if (l.constituting) return CR + "It is a constituting ruler of the hexagram.";
    return {};
}

std::string annotation_line(const std::string& kua, const Line& l) {
    const bool lower = l.place <= 3;
    const std::string tri = lower ? reader::lower_trigram(kua) : reader::upper_trigram(kua);
    static const char* const within[3] = {"bottom", "central", "top"};
    std::string s = "The " + std::string(place_words[l.place - 1]) + " line is " + (l.yang ? "yang" : "yin") +
                    " in " + (l.place % 2 ? "an odd" : "an even") + " place, " +
                    (l.correct ? "so it is correct." : "so it is not in its proper place.") + CR;
    s += "It is the " + std::string(within[(l.place - 1) % 3]) + " line of the " + (lower ? "lower" : "upper") +
         " trigram " + trigram_phrase(tri) + "." + CR;
    s += "Its partner, the " + std::string(place_words[l.partner - 1]) + " line, is " +
         (kua[static_cast<size_t>(l.partner - 1)] == '7' ? "yang" : "yin") + ": " +
         (l.responds ? "the two respond to each other." : "the two are alike and do not respond.");
    return s + ruler_note(l);
}

std::string transliteration_line(const std::vector<std::string>& keys, const Line& l) {
    return line_name(l) + " : " + keys[static_cast<size_t>((l.place - 1) % 3)] + " - " +
           (l.yang ? "firm" : "yielding") + " - " + (l.correct ? "in place" : "out of place") + " - " +
           (l.responds ? "answered" : "alone") + " .";
}

std::string exposition_line(const std::vector<std::string>& keys, const Line& l) {
    static const char* const meanings[6] = {
        "the first stirring of the matter", "the inner centre, where things are held together",
        "the crossing from the inner to the outer world", "the first step outside, close to the leader",
        "the place of the leader", "the end of the matter, or what lies beyond it"};
    std::string s = line_name(l) + ": the " + (l.yang ? "yang" : "yin") + " line in the " +
                    place_words[l.place - 1] + " place." + CR;
    s += "The word \"" + keys[static_cast<size_t>((l.place - 1) % 3)] + "\" is read here as " +
         meanings[l.place - 1] + "." + CR;
    s += "With the " + std::string(place_words[l.partner - 1]) + " line it " +
         (l.responds ? "forms a pair of opposites that attract." : "meets a line of its own kind and finds no answer.");
    return s + ruler_note(l);
}

std::string rulers_text(const std::string& rulers) {
    std::string governing, constituting;
    for (char c : rulers) {
        std::string& list = std::isupper(static_cast<unsigned char>(c)) ? governing : constituting;
        if (!list.empty()) list += ", ";
        list += static_cast<char>('1' + (std::tolower(static_cast<unsigned char>(c)) - 'a'));
    }
    std::string s = "Governing ruler" + std::string(governing.size() > 1 ? "s on lines " : " on line ") + governing;
    if (!constituting.empty())
        s += "; constituting ruler" + std::string(constituting.size() > 1 ? "s on lines " : " on line ") + constituting;
    return s;
}

std::string structure(const std::string& kua, const std::string& rulers) {
    const reader::HousePlace h = reader::house_of(kua);
    std::string s;
    s += "Lower primary trigram: " + trigram_phrase(reader::lower_trigram(kua)) + CR;
    s += "Upper primary trigram: " + trigram_phrase(reader::upper_trigram(kua)) + CR;
    s += "Lower nuclear trigram: " + trigram_phrase(reader::lower_nuclear_trigram(kua)) + CR;
    s += "Upper nuclear trigram: " + trigram_phrase(reader::upper_nuclear_trigram(kua)) + CR;
    s += "Yang lines: " + std::to_string(reader::line_count(kua, '7')) +
         ", yin lines: " + std::to_string(reader::line_count(kua, '8')) + CR;
    s += "House of " + reader::house_name(h.house) + ", place " + std::to_string(h.place) + " of 8" + CR;
    s += rulers_text(rulers) + CR + CR;
    s += "Inverted: " + numbered(reader::inverted(kua)) + CR;
    s += "Opposite: " + numbered(reader::opposite(kua)) + CR;
    s += "Exchanged: " + numbered(reader::exchanged(kua)) + CR;
    s += "Nuclear: " + numbered(reader::nuclear(kua)) + CR;
    s += "Early Heaven: " + numbered(reader::early_heaven(kua));
    return s;
}

}  // namespace

std::map<std::string, std::string> reading_texts(int king_wen) {
    std::map<std::string, std::string> t;
    const std::string kua = frame::king_wen_code(king_wen);
    if (kua.empty()) return t;
    const HexagramWords& w = words(king_wen);
    const std::vector<std::string> keys = keys_of(w);
    const std::string rulers = ruling_lines(king_wen);
    const std::string lo = reader::lower_trigram(kua), up = reader::upper_trigram(kua);
    const TrigramWords &tl = trigram_words(lo), &tu = trigram_words(up);

    t["structx"] = structure(kua, rulers);

    t["gs2tuan"] = cap(w.theme) + "." + CR + w.counsel + CR + cap(tl.quality) + " within, " + tu.quality + " without.";
    t["gs2hsuan"] = (lo == up ? cap(tl.image) + " doubled" : cap(tu.image) + " above, " + tl.image + " below") +
                    ": the picture of " + w.theme + "." + CR +
                    "The thoughtful person takes it to heart: " + uncap(w.counsel);
    t["tuan2x"] = "The name " + std::string(w.pinyin) + " is rendered here as \"" + w.english + "\"." + CR +
                  "The inner trigram " + tl.name + " brings " + tl.quality + "; the outer trigram " + tu.name +
                  " brings " + tu.quality + "." + CR + "The judgement turns on " + w.theme +
                  ", and its advice follows from the way the two trigrams meet.";
    t["hsuan2x"] = "The image sets " + std::string(tu.image) + " over " + tl.image + "." + CR +
                   "Within it lie the nuclear trigrams " + trigram_words(reader::lower_nuclear_trigram(kua)).name +
                   " and " + trigram_words(reader::upper_nuclear_trigram(kua)).name + ", which make the hexagram " +
                   numbered(reader::nuclear(kua)) + ".";
    t["gstuan"] = std::string(w.pinyin) + " : " + keys[0] + " - " + keys[1] + " - " + keys[2] + " ." + CR +
                  tl.quality + " within - " + tu.quality + " without .";
    t["gshsuan"] = std::string(tu.image) + " above - " + tl.image + " below : " + w.pinyin + " ." + CR +
                   "the noble one thus : " + keys[0] + " .";
    t["tuanx"] = "The three key words of the judgement, \"" + keys[0] + "\", \"" + keys[1] + "\" and \"" + keys[2] +
                 "\", sum up " + w.theme + "." + CR + "The name " + w.pinyin + " is written " + w.hanzi + ".";
    t["hsuanx"] = "The image pairs " + std::string(tu.image) + " above with " + tl.image + " below." + CR +
                  "The noble one is whoever learns from the picture and acts on it.";

    for (int place = 1; place <= 6; ++place) {
        const Line l = line_of(kua, rulers, place);
        const std::string n = std::to_string(place);
        t["gs2ml" + n] = translation_line(w, l);
        t["mlx2" + n] = annotation_line(kua, l);
        t["gsml" + n] = transliteration_line(keys, l);
        t["mlx" + n] = exposition_line(keys, l);
    }

    if (kua == "777777" || kua == "888888") {
        const bool all_yang = kua == "777777";
        const std::string other = numbered(reader::opposite(kua));
        t["gs2ml7"] = all_yang ? "When every firm line moves, strength lets go of the lead." + CR +
                                     "No one stands at the head, and that is good fortune."
                               : "When every yielding line moves, devotion becomes lasting constancy." + CR +
                                     "Persevering in this brings benefit.";
        t["mlx27"] = "All six lines are moving, so the hexagram turns into " + other + "." + CR +
                     (all_yang ? "Strength that knows how to yield needs no leader." : "Yielding that holds firm becomes strength.");
        t["gsml7"] = all_yang ? "All nines : strength - no head - good fortune ." : "All sixes : lasting - constant - benefit .";
        t["mlx7"] = std::string("The text of all lines changing is read only here: ") +
                    (all_yang ? "every yang line becomes yin." : "every yin line becomes yang.") + CR +
                    "It points to " + other + ", the hexagram that follows the change.";
    }
    // The written texts stand in for the composed ones wherever a hexagram has been written.
    const auto& written = written_readings();
    if (auto it = written.find(king_wen); it != written.end())
        for (const auto& [field, text] : it->second.fields) t[field] = text;
    return t;
}

}  // namespace installation::gua
