// The written texts of the hexagrams' readings, kept as data in installation/readings/*.txt
// (one hexagram after another) and built into the program, so that an editor of the edition
// mends prose, not code. The structure notes stay composed from the facts.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace installation::gua {

// A fault in a readings file, with "<file>:<line>: " before the message.
class ReadingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WrittenReading {
    int king_wen = 0;
    std::string kua;                                          // line code from the header
    std::string file;                                         // where it was read, for messages
    int line = 0;                                             // of its header
    std::vector<std::pair<std::string, std::string>> fields;  // in file order; lines joined by CR
    const std::string& text(const std::string& field) const;  // empty when absent
};

// The written fields of a hexagram with line code `kua`, in the order the files hold them:
// Translation, its notes, Transliteration, Expounded notes; the all-lines fields only for the
// two pure hexagrams.
std::vector<std::string> written_fields(const std::string& kua);

// Parses one readings file. Every hexagram must name its number, line code and name rightly,
// come after the one before it and hold every field, non-empty, in order.
std::vector<WrittenReading> parse_readings(const std::string& text, const std::string& file);

// Every written reading built into the program, by King Wen number, parsed once. A hexagram
// in two files is a fault. Throws ReadingsError.
const std::map<int, WrittenReading>& written_readings();

}  // namespace installation::gua
