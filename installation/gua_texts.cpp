/*
 * Builds the map of text fields for one hexagram. reading_texts() copies the written readings and
 * adds `structx`, which structure() composes from the hexagram's code and its ruling lines. Lines
 * inside a text are separated by a carriage return alone.
 */
#include "gua_texts.h"

#include <cctype>
#include <stdexcept>

#include "gua/gua_facts.h"
#include "gua/sequences.h"
#include "gua_words.h"
#include "readings.h"

namespace installation::gua {

namespace {

const std::string CR = "\r";

// Goes from a code back to its King Wen number, because the related hexagrams arrive as codes
// while the names are stored by number.
std::string numbered(const std::string& kua) {
    const int n = ::gua::king_wen_number(kua);
    const HexagramWords& w = words(n);
    return ::gua::numbered_name(w.pinyin, w.english, ::gua::hexno_text(n));
}

std::string trigram_phrase(const std::string& code) {
    const TrigramWords& t = trigram_words(code);
    return std::string(t.name) + " (" + t.image + ", " + t.quality + ")";
}

std::string rulers_text(const std::string& rulers) {
    std::string governing, constituting;
    for (char c : rulers) {
        std::string& list = std::isupper(static_cast<unsigned char>(c)) ? governing : constituting;
        if (!list.empty()) list += ", ";
        list += static_cast<char>('1' + (std::tolower(static_cast<unsigned char>(c)) - 'a'));
    }
    // One line is a single digit, so a list longer than one character holds at least two lines and
    // takes the plural.
    std::string s = "Governing ruler" + std::string(governing.size() > 1 ? "s on lines " : " on line ") + governing;
    if (!constituting.empty())
        s += "; constituting ruler" + std::string(constituting.size() > 1 ? "s on lines " : " on line ") + constituting;
    return s;
}

std::string structure(const std::string& kua, const std::string& rulers) {
    const ::gua::HousePlace h = ::gua::house_of(kua);
    std::string s;
    s += "Lower primary trigram: " + trigram_phrase(::gua::lower_trigram(kua)) + CR;
    s += "Upper primary trigram: " + trigram_phrase(::gua::upper_trigram(kua)) + CR;
    s += "Lower nuclear trigram: " + trigram_phrase(::gua::lower_nuclear_trigram(kua)) + CR;
    s += "Upper nuclear trigram: " + trigram_phrase(::gua::upper_nuclear_trigram(kua)) + CR;
    s += "Yang lines: " + std::to_string(::gua::line_count(kua, '7')) +
         ", yin lines: " + std::to_string(::gua::line_count(kua, '8')) + CR;
    s += "House of " + ::gua::house_name(h.house) + ", place " + std::to_string(h.place) + " of 8" + CR;
    s += rulers_text(rulers) + CR + CR;
    s += "Inverted: " + numbered(::gua::inverted(kua)) + CR;
    s += "Opposite: " + numbered(::gua::opposite(kua)) + CR;
    s += "Exchanged: " + numbered(::gua::exchanged(kua)) + CR;
    s += "Nuclear: " + numbered(::gua::nuclear(kua)) + CR;
    s += "Early Heaven: " + numbered(::gua::early_heaven(kua));
    return s;
}

}  // namespace

std::map<std::string, std::string> reading_texts(int king_wen) {
    std::map<std::string, std::string> t;
    const std::string kua = ::gua::king_wen_code(king_wen);
    // A number outside the sequence gives an empty map, while a real hexagram without written
    // readings throws below.
    if (kua.empty()) return t;
    const auto& written = written_readings();
    const auto it = written.find(king_wen);
    if (it == written.end())
        throw ReadingsError("the readings of hexagram " + ::gua::hexno_text(king_wen) + " are not written");
    for (const auto& [field, text] : it->second.fields) t[field] = text;
    // Assigned after the copy, so the composed notes win over a written field of the same name.
    t["structx"] = structure(kua, ruling_lines(king_wen));
    return t;
}

}  // namespace installation::gua
