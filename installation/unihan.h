// The Unihan database files of the Unicode data package: lines "U+XXXX<TAB>kField<TAB>value",
// in plain text or bzip2-compressed.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace installation::lexicon {

struct UnihanChar {
    std::string mandarin;    // kMandarin: the first, most usual reading, with tone marks
    std::string readings;    // every kMandarin reading, blank separated
    std::string hanyu;       // the kHanyuPinyin readings, blank separated
    std::string definition;  // kDefinition
    int frequency = 0;       // kFrequency 1..5, 0 when absent
    int grade = 0;           // kGradeLevel 1..6, 0 when absent
};
using Unihan = std::map<char32_t, UnihanChar>;

// Adds the fields above from one file's text to `into`; other fields and comments are skipped,
// as are lines that do not follow the format.
void parse_unihan(const std::string& text, Unihan& into);

// The text of a file, decompressed when its name ends in ".bz2"; throws std::runtime_error.
std::string read_unihan_file(const std::filesystem::path& file);

// Unihan_Readings and Unihan_DictionaryLikeData from `folder` (either form); read once per
// folder and kept. Throws std::runtime_error naming the file when one is missing.
const Unihan& unihan(const std::filesystem::path& folder = "/usr/share/unicode");

// UTF-8 of one code point and the code points of a UTF-8 text.
std::string utf8(char32_t c);
std::u32string code_points(const std::string& s);

}  // namespace installation::lexicon
