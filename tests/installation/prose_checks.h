// Checks of the written readings: facts the prose states, measured against the line code, and
// six-word runs repeated across hexagrams. Shared by the data tests and their fixture tests.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace prose {

// Each fact a text of hexagram `king_wen` states wrongly, as "<field>: <what> in «sentence»".
// Field names tell which line a line text speaks of: gs2ml3, mlx23, gsml3 and mlx3 are line 3.
std::vector<std::string> fact_faults(int king_wen, const std::string& field, const std::string& text);

// Lower-case words of a text with the names and terms of the book taken out; an empty word
// marks where a term stood, so that no run is counted across it. With `terms_apart` false every
// word counts.
std::vector<std::string> plain_words(const std::string& text, bool terms_apart = true);

struct Repeats {
    size_t words = 0;                           // words counted, terms apart
    size_t repeated = 0;                        // of them, words inside some run that stands in `min_hexagrams` or more
    std::map<std::string, std::set<int>> runs;  // each such run and the hexagrams it stands in
    double share() const { return words ? static_cast<double>(repeated) / static_cast<double>(words) : 0.0; }
};
// `texts`: hexagram -> its texts (each measured on its own, no run crossing two texts).
Repeats repeated_runs(const std::map<int, std::vector<std::string>>& texts, size_t run_length = 6,
                      size_t min_hexagrams = 4, bool terms_apart = true);

// Fields the repetition rule covers: the Translation and its notes.
bool is_translation_field(const std::string& field);

// Words of a text as the edition counts them: whitespace-separated pieces holding a letter,
// digit or Chinese character.
size_t word_count(const std::string& text);

// Sentences of a text: cut after ".", "!" or "?" (with a closing quote) and at line breaks.
std::vector<std::string> sentences(const std::string& text);

// The first `n` words of a sentence, lower case, joined by blanks (a Chinese character is a word);
// empty when it has fewer. With `designation_apart`, a line designation opening the sentence
// (初九 ... up to its colon) is left out: the transliteration's fixed heads are no opening.
std::string opening(const std::string& sentence, size_t n = 4, bool designation_apart = false);

// The English rendering a transliterated line gives its designation ("first nine" in
// "初九 first nine: ..."), with the designation; empty when the text opens with none.
std::pair<std::string, std::string> designation_rendering(const std::string& text);

// Blanks before punctuation, and hyphens standing alone: "Qian : the creative ." holds two.
std::vector<std::string> spaced_punctuation(const std::string& text);

}  // namespace prose
