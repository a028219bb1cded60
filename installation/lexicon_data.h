// The installation's lexicon: the Chinese characters of each segment of the 64 hexagrams, the
// numbered entries of `yidic` built from them and from the common characters of the Unihan
// database, the concordance and the character lists of `gua` that point into it.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "unihan.h"

namespace installation::lexicon {

// The characters of segment 3..11 of hexagram `king_wen` (empty for 11 outside 777777 and
// 888888): the Judgement, the name with the lower then the upper trigram (name and image);
// the Image, the upper and lower images with the name; a line, its designation (初九, 六二 ...
// 上六; 用九 and 用六 for all lines) with the name.
std::vector<std::string> segment_characters(int king_wen, int segment);

// Every character the segments use, in order of first appearance (hexagram 1 to 64, segment
// 3 to 11). Character k of this list is lexicon entry k.
const std::vector<std::string>& text_characters();

// The written notes on the hexagram names (lexicon/names.txt, built into the program): by name
// character, and by two-character name. Throws when the file is damaged.
const std::map<std::string, std::string>& name_notes();

// Parses the notes file: one note a line, the key, a tab, the note; "#" lines and blank lines
// are skipped. Throws on a line without a key or note, or a key given twice.
std::map<std::string, std::string> parse_name_notes(const std::string& text);

// A `gua` character list: the entry numbers of the segment's characters, one per line
// (lines separated by carriage returns).
std::string character_list(int king_wen, int segment);

struct Entry {
    long long num = 0;
    std::string pmgs, pinyin, wgiles, mean, concord, ideogram, dicval;
    std::string idbmp, idbmp2, idbmp3, idbmp4;
    bool phrase = false;
    long long ph2 = 0, ph3 = 0, ph4 = 0;
    std::u32string drawn;  // the character this entry's own picture shows (empty: the blank slot)
};

// The pinyin of a character of the texts: for one that names a hexagram, a trigram or a
// trigram's image, the reading the book gives it, which must be among the character's Unihan
// readings (tones compared; std::runtime_error when it is not); for any other character
// Unihan's first kMandarin reading.
std::string entry_reading(const std::string& ch, const UnihanChar& c);

// The English index word (`pmgs`) of a character: for one that is by itself the name of a
// hexagram or a trigram, the sense of its kDefinition that names it as such, or else the
// book's English name of the hexagram; for any other, the first sense of kDefinition.
std::string index_word(const std::string& ch, const UnihanChar& c);

// The entries in record order (entry k at index k-1): the text's characters, the two-character
// hexagram names as phrases, the common characters (kFrequency 1..3) with a reading the
// Wade-Giles table knows, and at record 1081 the blank slot.
std::vector<Entry> entries(const Unihan& u);

// The picture file of entry `num`: "bmps\yidNNNN.gif".
std::string picture_name(long long num);

// Writes data/yidic.lex and the pictures of its entries under `root`.
void build_lexicon(const std::filesystem::path& root, const Unihan& u);

}  // namespace installation::lexicon
