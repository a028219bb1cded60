// The lexicon's facts: Wade-Giles from pinyin, the Unihan files, the characters of each
// segment, and the generated `yidic` with the `gua` lists that point into it.
#include <gtest/gtest.h>

#include <bzlib.h>

#include <QImage>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "builder.h"
#include "gua/sequences.h"
#include "gua_data.h"
#include "gua_words.h"
#include "lexicon_data.h"
#include "library/lexicon.h"
#include "platform/screen_scale.h"
#include "support.h"
#include "unihan.h"
#include "wade_giles.h"

namespace fs = std::filesystem;
using namespace installation::lexicon;

namespace {

// Splits at carriage returns, the separator of the multi-line fields in both tables. The result
// holds at least one element: an empty text gives one empty string, and a trailing return leaves
// an empty last piece, so callers may read element 0 without a check.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t cr; (cr = text.find('\r', from)) != std::string::npos; from = cr + 1)
        out.push_back(text.substr(from, cr - from));
    out.push_back(text.substr(from));
    return out;
}

// Runs the pieces together so that a list of characters can be compared with one literal. The
// boundaries between pieces are lost, so the test that needs the count compares sizes itself.
std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& c : v) s += c;
    return s;
}

}  // namespace

TEST(WadeGiles, SyllablesWithTheirTones) {
    struct Case {
        const char* pinyin;
        const char* wade_giles;  // nullptr: not convertible
    };
    // The rows cover the places where spelling is not a letter-for-letter swap. The i of zhī
    // becomes ih but that of zì becomes u; the u after x, q, j and y is really ü, so yú gives yü2
    // while yǒu gives yu3. A capital comes out small.
    const Case cases[] = {
        {"qián", "ch'ien2"},
        {"zhī", "chih1"},
        {"chī", "ch'ih1"},
        {"shì", "shih4"},
        {"rì", "jih4"},
        {"zì", "tzu4"},
        {"cí", "tz'u2"},
        {"sì", "ssu4"},
        {"xū", "hsü1"},
        {"qù", "ch'ü4"},
        {"jūn", "chün1"},
        {"lǜ", "lü4"},
        {"nǚ", "nü3"},
        {"yǒu", "yu3"},
        {"yú", "yü2"},
        {"yuè", "yüeh4"},
        {"yī", "i1"},
        {"ér", "erh2"},
        {"guó", "kuo2"},
        {"duō", "to1"},
        {"gē", "ko1"},
        {"kè", "k'o4"},
        {"dé", "te2"},
        {"guì", "kuei4"},
        {"jiāng", "chiang1"},
        {"xiōng", "hsiung1"},
        {"zhōng", "chung1"},
        {"biàn", "pien4"},
        {"xiè", "hsieh4"},
        {"Mǎ", "ma3"},
        {"de", "te"},  // the neutral tone takes no number
        {"xiǎo chù", "hsiao3 ch'u4"},
        {"xyz", nullptr},
        {"", nullptr},
        {"qián xyz", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pinyin);
        const auto wg = wade_giles(c.pinyin);
        // A null expectation means the whole text is refused: "qián xyz" gives no value although
        // its first syllable converts. The ASSERT in the other branch stops the test before an
        // empty optional is dereferenced.
        if (c.wade_giles) {
            ASSERT_TRUE(wg.has_value());
            EXPECT_EQ(*wg, c.wade_giles);
        } else {
            EXPECT_FALSE(wg.has_value());
        }
    }
}

TEST(Unihan, LinesOfTheFormatAndNothingElse) {
    // Mixes good lines with ones the parser must pass over: comments, one of them shaped like
    // data, a code point that is not hexadecimal, a line with no tab after the code point, and an
    // empty line. One good line ends in CR LF.
    const std::string text =
        "# Unihan_Readings.txt\n"
        "#\tkMandarin\tfake\n"
        "U+4E7E\tkDefinition\tdry; first hexagram\n"
        "U+4E7E\tkHanyuPinyin\t10056.100:qián,gān\n"
        "U+4E7E\tkMandarin\tqián gān\r\n"
        "U+4E7E\tkCantonese\tkin4\n"
        "U+5426\tkHanyuPinyin\t10586.050:fǒu,pǐ 10587.010:pǐ\n"
        "U+5426\tkFrequency\t2\n"
        "U+5426\tkGradeLevel\t3\n"
        "U+ZZZZ\tkMandarin\tbad\n"
        "U+5927kMandarin\n"
        "\n";
    Unihan u;
    parse_unihan(text, u);
    // Two entries mean that the damaged lines left nothing behind: accepting U+ZZZZ or the tabless
    // U+5927 line would add a third.
    ASSERT_EQ(u.size(), 2u);
    const UnihanChar& qian = u.at(0x4E7E);
    // The first kMandarin reading is kept by itself as the usual one, and the full list
    // separately. The comparison with the list also shows that the carriage return was removed
    // from its end.
    EXPECT_EQ(qian.mandarin, "qián");
    EXPECT_EQ(qian.readings, "qián gān");
    // The location before the colon is dropped and commas become spaces, so "10056.100:qián,gān"
    // is stored as "qián gān".
    EXPECT_EQ(qian.hanyu, "qián gān");
    EXPECT_EQ(qian.definition, "dry; first hexagram");
    // No kFrequency line was given for this character, so the number stays at zero.
    EXPECT_EQ(qian.frequency, 0);
    const UnihanChar& pi = u.at(0x5426);
    // Two locations are merged into one list in file order, and a reading found at both is kept
    // twice.
    EXPECT_EQ(pi.hanyu, "fǒu pǐ pǐ");
    EXPECT_EQ(pi.frequency, 2);
    EXPECT_EQ(pi.grade, 3);
}

TEST(Unihan, Bzip2FileReadsAsItsText) {
    const std::string text = "U+4E00\tkMandarin\tyī\nU+4E00\tkDefinition\tone; a, an; alone\n";
    // bzip2 can make a short text longer than it was, so the buffer has 600 bytes to spare.
    std::vector<char> packed(text.size() + 600);
    // Goes in as the capacity of the buffer and comes back as the compressed length. The file must
    // be written with this value, not with packed.size(), or unused bytes would follow the data.
    unsigned int len = static_cast<unsigned int>(packed.size());
    // The cast is there because the C interface takes a non-const source pointer; it reads the
    // source and does not write to it.
    ASSERT_EQ(BZ2_bzBuffToBuffCompress(packed.data(), &len, const_cast<char*>(text.data()),
                                       static_cast<unsigned int>(text.size()), 9, 0, 0),
              BZ_OK);
    const zdtest::TempFolder folder("zd-unihan");
    const fs::path dir = folder.path();
    {
        // Both streams are temporaries, destroyed at the end of their statements. That flushes and
        // closes the files before anything reads them. Binary mode keeps the compressed bytes from
        // newline translation.
        std::ofstream(dir / "Unihan_Readings.txt.bz2", std::ios::binary).write(packed.data(), len);
        std::ofstream(dir / "Unihan_DictionaryLikeData.txt") << "U+4E00\tkFrequency\t1\n";
    }
    EXPECT_EQ(read_unihan_file(dir / "Unihan_Readings.txt.bz2"), text);
    // One table is built from both files, the compressed and the plain one: the reading of U+4E00
    // comes from the first and its frequency from the second.
    const Unihan& u = unihan(dir);
    EXPECT_EQ(u.at(0x4E00).mandarin, "yī");
    EXPECT_EQ(u.at(0x4E00).frequency, 1);
    fs::remove(dir / "Unihan_DictionaryLikeData.txt");
    // A folder that does not exist is an error, not an empty table.
    EXPECT_THROW(unihan(dir / "none"), std::runtime_error);
}

TEST(LexiconText, SegmentsAreComposedFromTheFacts) {
    struct Case {
        int hexagram, segment;
        const char* chars;
    };
    // 3 Zhun 788878: ZHEN below, KAN above; 9 Xiao Chu 777877: QIAN below, XUN above.
    const Case cases[] = {
        {3, 3, "屯震雷坎水"},   {3, 4, "水雷屯"},   {3, 5, "初九屯"},   {3, 6, "六二屯"},  {3, 9, "九五屯"},
        {3, 10, "上六屯"},      {3, 11, ""},        {1, 11, "用九乾"},  {2, 11, "用六坤"}, {1, 10, "上九乾"},
        {9, 3, "小畜乾天巽風"}, {9, 4, "風天小畜"}, {9, 7, "九三小畜"}, {2, 5, "初六坤"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hexagram) + "/" + std::to_string(c.segment));
        EXPECT_EQ(joined(segment_characters(c.hexagram, c.segment)), c.chars);
    }
}

// One installation of the hexagram table and the lexicon for the suite; read only.
class LexiconData : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The folders must exist before the builders
    // write into them, and the tables are opened after both builders are done, so the tests see
    // the finished records.
    static void SetUpTestSuite() {
        folder = std::make_unique<zdtest::TempFolder>("zd-lex-data");
        root = folder->path();
        for (const char* f : installation::folders) fs::create_directories(root / f);
        installation::gua::build_gua_table(root);
        build_lexicon(root, unihan());
        gua = store::Table::open(root / "data" / "gua.db");
        yidic = store::Table::open(root / "data" / "yidic.lex");
    }
    // The tables are released before the folder that holds their files, since on Windows a file
    // that is still open can generally not be deleted.
    static void TearDownTestSuite() {
        gua.reset();
        yidic.reset();
        folder.reset();
    }
    // Static because googletest makes a new fixture object for each test, while the installation
    // is shared. The pointer lets the folder be made in the set-up instead of at program start.
    static inline std::unique_ptr<zdtest::TempFolder> folder;
    static inline fs::path root;
    static inline std::shared_ptr<store::Table> gua, yidic;
};

TEST_F(LexiconData, EveryListNumberNamesTheEntryOfItsCharacter) {
    for (long long n = 1; n <= 64; ++n) {
        const store::Row g = gua->read(n);
        const std::string kua = store::alltrim(g.text("kua"));
        // In segment order from 3 on, hence the index seg - 3: segment 3 reads "tuan", 5 reads
        // "ml1" and 11 reads "ml7".
        const char* fields[] = {"tuan", "hsuan", "ml1", "ml2", "ml3", "ml4", "ml5", "ml6", "ml7"};
        for (int seg = 3; seg <= 11; ++seg) {
            SCOPED_TRACE(std::to_string(n) + "/" + fields[seg - 3]);
            const std::string list = g.text(fields[seg - 3]);
            const auto chars = segment_characters(static_cast<int>(n), seg);
            // Hexagrams with mixed lines have no text for all lines. The loop must go on here,
            // because splitting an empty list still gives one empty string, which std::stoll would
            // reject with an exception.
            if (seg == 11 && kua != "777777" && kua != "888888") {
                EXPECT_TRUE(list.empty());
                continue;
            }
            const auto numbers = lines_of(list);
            // Fatal on purpose: the loop below uses one index for both lists.
            ASSERT_EQ(numbers.size(), chars.size());
            for (size_t i = 0; i < numbers.size(); ++i) {
                const long long num = std::stoll(numbers[i]);
                // The number is used directly as a record number, so the range is settled before
                // the read.
                ASSERT_GE(num, 1);
                ASSERT_LE(num, yidic->reccount());
                const store::Row e = yidic->read(num);
                EXPECT_EQ(e.number("num"), num);
                EXPECT_EQ(store::alltrim(e.text("ideogram")), chars[i]);
                EXPECT_TRUE(library::lexicon_shows(e));
                // the lines the strip would skip never occur
                EXPECT_NE(numbers[i].rfind("000", 0), 0u);
            }
        }
    }
}

TEST_F(LexiconData, EntriesAreNumberedByRecordWithTheBlankSlotAt1081) {
    ASSERT_GE(yidic->reccount(), 1100);
    std::set<std::string> ideograms;
    for (long long r = 1; r <= yidic->reccount(); ++r) {
        const store::Row e = yidic->read(r);
        ASSERT_EQ(e.number("num"), r);
        // The reserved record carries a placeholder instead of a character and is not shown, so it
        // is left out here and checked on its own after the loop.
        if (r == library::blank_entry_record) continue;
        EXPECT_TRUE(library::lexicon_shows(e)) << r;
        // insert reports false for an ideogram seen before. Being unique is what lets other tests
        // look up an entry by its ideogram and stop at the first match.
        EXPECT_TRUE(ideograms.insert(store::alltrim(e.text("ideogram"))).second) << "twice: " << r;
        EXPECT_FALSE(store::alltrim(e.text("pmgs")).empty()) << r;
        EXPECT_FALSE(store::alltrim(e.text("mean")).empty()) << r;
    }
    const store::Row blank = yidic->read(library::blank_entry_record);
    EXPECT_EQ(store::alltrim(blank.text("ideogram")), "NF");
    EXPECT_FALSE(library::lexicon_shows(blank));
    EXPECT_EQ(store::alltrim(blank.text("idbmp")), library::blank_entry_file);
}

TEST_F(LexiconData, PinyinAndWadeGilesAgreeSyllableBySyllable) {
    for (long long r = 1; r <= yidic->reccount(); ++r) {
        if (r == library::blank_entry_record) continue;
        const store::Row e = yidic->read(r);
        SCOPED_TRACE(std::to_string(r) + " " + e.text("ideogram"));
        const auto py = words_of(store::alltrim(e.text("pinyin")));
        const auto wg = words_of(store::alltrim(e.text("wgiles")));
        ASSERT_FALSE(py.empty());
        ASSERT_EQ(py.size(), wg.size());
        // one syllable per character
        EXPECT_EQ(py.size(), code_points(store::alltrim(e.text("ideogram"))).size());
        for (size_t i = 0; i < py.size(); ++i) {
            const auto syl = split_tone(py[i]);
            ASSERT_TRUE(syl.has_value());
            // Tone 5 stands for the neutral tone, which Wade-Giles writes without a number. So
            // "chù" must match "ch'u4", while "de" would match plain "te".
            const std::string tone = syl->tone == 5 ? "" : std::to_string(syl->tone);
            EXPECT_EQ(wg[i], *wade_giles_letters(syl->letters) + tone);
        }
    }
}

TEST_F(LexiconData, NameCharactersAreReadAsTheNameIs) {
    // 否 is usually read fǒu, 艮 gěn and 屯 tún; as hexagram names they are Pi, Gen and Zhun.
    for (int n = 1; n <= 64; ++n) {
        const auto& w = installation::gua::words(n);
        // For hexagram 9 this gives 風天小畜, so the name starts at index 2. The same offset applies
        // to the numbers in "hsuan", which run parallel to the characters.
        const auto chars = segment_characters(n, 4);  // the two images, then the name
        const auto syllables = words_of(w.pinyin);
        ASSERT_EQ(chars.size(), 2 + syllables.size());
        const auto list = lines_of(gua->read(n).text("hsuan"));
        for (size_t i = 0; i < syllables.size(); ++i) {
            const store::Row e = yidic->read(std::stoll(list[i + 2]));
            // The entry has tone marks and the name has not, so the comparison is on folded
            // letters: "pǐ" matches "Pi". Tones are checked against fixed values in the test that
            // follows.
            EXPECT_EQ(store::folded(store::alltrim(e.text("pinyin"))), store::lower(syllables[i])) << n;
        }
    }
}

// The book's own words: a name, a trigram or an image reads as the book reads it, and a
// character that is a name by itself is indexed by the sense the book uses, every sense kept.
TEST_F(LexiconData, TheBooksWordsReadAndIndexedAsTheBookUsesThem) {
    struct Case {
        const char* ideogram;
        const char* pinyin;
        const char* wgiles;
        const char* pmgs;
        const char* mean_begins;  // "" for a phrase
    };
    // The "pmgs" column is the one sense chosen for the index, while "mean" lists the senses
    // numbered in Unihan's order, parted by carriage returns. For 乾 the index takes the second
    // sense, yet the list still opens with "1. dry".
    const Case cases[] = {
        {"睽", "kuí", "k'uei2", "Estrangement", "1. staring"},             // Unihan's Hanyu reading is kuì
        {"濟", "jì", "chi4", "to help, aid, relieve", "1. to help, aid"},  // in names only: its first sense
        {"既濟", "jì jì", "chi4 chi4", "Already Across", ""},
        {"未濟", "wèi jì", "wei4 chi4", "Not Yet Across", ""},
        {"地", "dì", "ti4", "earth", "1. earth"},  // the image of KUN, not the particle de
        {"乾", "qián", "ch'ien2", "first hexagram", "1. dry\r2. first hexagram"},
        {"兌", "duì", "tui4", "Glad Lake", "1. cash"},  // no sense names it: the book's name
        {"離", "lí", "li2", "Clinging Fire", "1. leave, depart"},
        {"艮", "gèn", "ken4", "seventh of eight trigrams", "1. seventh of eight trigrams"},
        {"否", "pǐ", "p'i3", "Stagnation", "1. not, no, negative"},
        {"天", "tiān", "t'ien1", "sky, heaven", "1. sky, heaven"},              // an image keeps its first sense
        {"初", "chū", "ch'u1", "beginning, initial, primary", "1. beginning"},  // a line's mark: Unihan's first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ideogram);
        // Records count from 1, so zero can mean that nothing was found; it also ends the search
        // at the first match.
        long long found = 0;
        for (long long r = 1; r <= yidic->reccount() && !found; ++r)
            if (store::alltrim(yidic->read(r).text("ideogram")) == c.ideogram) found = r;
        ASSERT_NE(found, 0);
        const store::Row e = yidic->read(found);
        EXPECT_EQ(store::alltrim(e.text("pinyin")), c.pinyin);
        EXPECT_EQ(store::alltrim(e.text("wgiles")), c.wgiles);
        EXPECT_EQ(store::alltrim(e.text("pmgs")), c.pmgs);
        // Finding the text at position 0 makes this a prefix test. An empty prefix matches any
        // text, so the rows for phrases check nothing about the meaning.
        EXPECT_EQ(e.text("mean").rfind(c.mean_begins, 0), 0u) << e.text("mean").substr(0, 40);
    }
}

TEST(BookReadings, OnlyAReadingUnihanGivesTheCharacterWithItsTone) {
    struct Case {
        const char* ch;
        const char* readings;  // kMandarin: the first is the usual one
        const char* hanyu;
        const char* reading;  // nullptr: refused
    };
    // A book reading is accepted if either list has it: kuí stands in the first list alone, pǐ in
    // the second at least. The match includes the tone, so kuì does not vouch for kuí. For a
    // character outside the names, the first kMandarin reading is taken.
    const Case cases[] = {
        {"睽", "kuí", "kuì jì", "kuí"}, {"睽", "kuì", "kuì jì", nullptr},  // the same letters, another tone
        {"地", "de dì", "dì de", "dì"}, {"濟", "jì", "jǐ jì qí", "jì"},
        {"否", "fǒu", "fǒu pǐ", "pǐ"},  {"乾", "", "", nullptr},  // Unihan without it
        {"初", "chū", "chū", "chū"},                              // not a name: the usual reading
        {"金", "jīn", "", "jīn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ch) + " " + c.readings);
        UnihanChar u;
        u.readings = c.readings;
        // Repeats what the parser does with kMandarin, where the first reading is the usual one.
        // The empty list is tested first because it has no element 0.
        u.mandarin = words_of(c.readings).empty() ? "" : words_of(c.readings)[0];
        u.hanyu = c.hanyu;
        if (c.reading) EXPECT_EQ(entry_reading(c.ch, u), c.reading);
        else EXPECT_THROW(entry_reading(c.ch, u), std::runtime_error);
    }
}

TEST(BookReadings, ANameIsIndexedByTheSenseThatNamesIt) {
    struct Case {
        const char* ch;
        const char* definition;
        const char* word;
    };
    // A sense that says it is a hexagram or trigram wins over earlier ones, as with 乾. Failing
    // that, a character that is a name by itself takes the book's name, and others take their
    // first sense, without a leading label such as "(archaic)".
    const Case cases[] = {
        {"乾", "dry; first hexagram; warming principle", "first hexagram"},
        {"巽", "5th of the 8 trigrams; south-east; mild", "5th of the 8 trigrams"},
        {"兌", "cash; exchange, barter; weight", "Glad Lake"},  // no sense names it
        {"睽", "staring", "Estrangement"},
        {"天", "sky, heaven; god, celestial", "sky, heaven"},                       // an image, no name by itself
        {"濟", "to help, aid, relieve; to ferry, cross", "to help, aid, relieve"},  // part of two names
        {"金", "(archaic) gold; metal", "gold"},
    };
    for (const Case& c : cases) {
        UnihanChar u;
        u.definition = c.definition;
        EXPECT_EQ(index_word(c.ch, u), c.word) << c.ch;
    }
}

TEST_F(LexiconData, PhrasesShowTheirCharactersAndTheConcordanceFindsTheText) {
    // Collected in a pass of its own, so that a phrase can be checked wherever its characters
    // stand in the table. A character without an entry makes the later at() throw and fails the
    // test.
    std::map<std::string, std::string> picture_of;  // single characters by ideogram
    for (long long r = 1; r <= yidic->reccount(); ++r) {
        const store::Row e = yidic->read(r);
        if (!e.logical("phrase")) picture_of[store::alltrim(e.text("ideogram"))] = store::alltrim(e.text("idbmp"));
    }
    int phrases = 0;
    for (long long r = 1; r <= yidic->reccount(); ++r) {
        const store::Row e = yidic->read(r);
        if (!e.logical("phrase")) continue;
        ++phrases;
        const auto chars = code_points(store::alltrim(e.text("ideogram")));
        ASSERT_EQ(chars.size(), 2u);
        // "ph2" is the record number of the second character's own entry, which is followed below.
        // Zero in "ph3" means there is no third character.
        EXPECT_NE(e.number("ph2"), 0);
        EXPECT_EQ(e.number("ph3"), 0);
        // Returns four places; those the phrase does not fill get the name passed in here.
        const auto pics = library::entry_pictures(e, "blank");
        EXPECT_EQ(pics[0], picture_of.at(utf8(chars[0])));
        EXPECT_EQ(pics[1], picture_of.at(utf8(chars[1])));
        EXPECT_EQ(pics[2], "blank");
        EXPECT_EQ(pics[3], "blank");
        EXPECT_EQ(store::alltrim(yidic->read(static_cast<long long>(e.number("ph2"))).text("ideogram")),
                  utf8(chars[1]));
    }
    EXPECT_EQ(phrases, 15);  // the two-character names
    // 乾 is the first entry: all of hexagram 1, and the Judgement of every hexagram with QIAN.
    const auto qian = lines_of(yidic->read(1).text("concord"));
    // Hexagram 1 gives 3 in the Judgement, 1 in the Image, 6 in the lines and 1 in the text for
    // all lines, 11 together. The fourteen others with this trigram add one each: 11 + 14 = 25.
    EXPECT_EQ(qian[0], "Found 25 times in 15 hexagrams:");  // three times in its own Judgement
    EXPECT_EQ(qian[1],
              "Hexagram 01, Qian, Creative Heaven: the Judgement, the Image, line 1, line 2, line 3, line 4, "
              "line 5, line 6, all lines");
    // The heading and one line for each of the 15 hexagrams.
    EXPECT_EQ(qian.size(), 16u);
    // 坎 stands three times in the Judgement of hexagram 29 (its name and both trigrams), once in
    // each other segment there and once in the Judgement of the fourteen others with KAN.
    const auto kan = lines_of(yidic->read(17).text("concord"));
    // The record number is fixed in the test, so this makes sure that it still belongs to the
    // character whose counts follow.
    ASSERT_EQ(store::alltrim(yidic->read(17).text("ideogram")), "坎");
    EXPECT_EQ(kan[0], "Found 24 times in 15 hexagrams:");
    EXPECT_NE(std::find(kan.begin(), kan.end(),
                        "Hexagram 29, Kan, The Gorge Doubled: the Judgement, the Image, line 1, line 2, line 3, "
                        "line 4, line 5, line 6"),
              kan.end());
    EXPECT_EQ(lines_of(yidic->read(1200).text("concord"))[0], "Not found in the texts of the hexagrams.");
}

// A character's picture is drawn for its largest place, the reader's entry panel of 96 pixels, on
// the largest scale the program chooses: no screen blows it up.
TEST_F(LexiconData, CharacterPicturesHoldTheLargestPlaceOnTheLargestScale) {
    // Rounded up, because a picture even a fraction of a pixel short would have to be enlarged. At
    // a scale of 1.33, for instance, 127.68 becomes 128.
    const int needed = static_cast<int>(std::ceil(96 * platform::kLargestScale));
    for (long long r : {1LL, 64LL, library::blank_entry_record, yidic->reccount()}) {
        const std::string name = store::alltrim(yidic->read(r).text("idbmp"));
        // Drops the five characters of "bmps\" and builds the path anew, since the stored
        // backslash separates folders on Windows but not on other systems.
        const QImage picture(QString::fromStdString((root / "bmps" / name.substr(5)).string()));
        ASSERT_FALSE(picture.isNull()) << name;
        EXPECT_GE(picture.width(), needed) << name;
        EXPECT_GE(picture.height(), needed) << name;
    }
}

TEST_F(LexiconData, EveryPictureFileExists) {
    for (long long r = 1; r <= yidic->reccount(); ++r) {
        const store::Row e = yidic->read(r);
        for (const char* f : {"idbmp", "idbmp2", "idbmp3", "idbmp4"}) {
            std::string name = store::alltrim(e.text(f));
            // The first picture is required; the other three may be empty, as they are for places
            // an entry does not use.
            if (name.empty()) {
                EXPECT_NE(std::string(f), "idbmp") << r;
                continue;
            }
            // The prefix must hold before substr(5) can be taken as the bare file name.
            ASSERT_EQ(name.rfind("bmps\\", 0), 0u) << name;
            EXPECT_TRUE(fs::is_regular_file(root / "bmps" / name.substr(5))) << name;
        }
    }
}

TEST(NameNotes, FileLinesParseAndDamageIsReported) {
    // Comment and blank lines are passed over, and a carriage return or spaces around a note are
    // trimmed away.
    const auto notes = parse_name_notes("# heading\n\n乾\tFirst note.\r\n同人\t Second note. \n");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes.at("乾"), "First note.");
    EXPECT_EQ(notes.at("同人"), "Second note.");
    // In order: no tab, an empty key, an empty note, and a key given twice. A repeated key is
    // refused, so neither note silently replaces the other.
    const char* damaged[] = {
        "乾 no tab here\n",
        "\tA note without its key.\n",
        "乾\t\n",
        "乾\tOne.\n乾\tTwo.\n",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        EXPECT_THROW(parse_name_notes(text), std::runtime_error);
    }
}

namespace {

std::vector<std::string> note_words(const std::string& note, size_t n) {
    std::vector<std::string> out;
    std::string w;
    // The added space ends the last word, so no separate step is needed after the loop. Commas,
    // colons and semicolons are dropped, so punctuation alone cannot make two openings differ. A
    // note with fewer than n words gives a shorter list.
    for (char c : note + " ") {
        if (c == ' ') {
            if (!w.empty() && out.size() < n) out.push_back(store::lower(w));
            w.clear();
        } else if (c != ',' && c != ':' && c != ';') {
            w += c;
        }
    }
    return out;
}

// The first three words of every sentence of a note, numbers masked: "hexagram # has".
std::vector<std::string> sentence_openings(const std::string& note) {
    std::vector<std::string> out;
    size_t b = 0;
    while (b < note.size()) {
        size_t e = note.find(". ", b);
        if (e == std::string::npos) e = note.size();
        std::string masked;
        // Digits are masked so that "Hexagram 12 has" and "Hexagram 34 has" both become "hexagram
        // ## has" and count as one opening. The cast matters because the notes hold UTF-8, and
        // std::isdigit is undefined for negative values.
        for (char c : note.substr(b, e - b)) masked += std::isdigit(static_cast<unsigned char>(c)) ? '#' : c;
        std::string opening;
        for (const auto& w : note_words(masked, 3)) opening += (opening.empty() ? "" : " ") + w;
        out.push_back(opening);
        // Steps over the full stop and the space. After the last sentence this lies beyond the
        // end, which stops the loop.
        b = e + 2;
    }
    return out;
}

// Counts end marks that are followed by a space or by the end of the note. The point in "3.5" does
// not count, and "..." counts once.
int sentences(const std::string& note) {
    int n = 0;
    for (size_t i = 0; i < note.size(); ++i)
        if ((note[i] == '.' || note[i] == '?' || note[i] == '!') && (i + 1 == note.size() || note[i + 1] == ' ')) ++n;
    return n;
}

}  // namespace

// Every character of a hexagram name, and every two-character name, has a note written for it;
// the notes are each their own, not one frame with the name filled in.
TEST(NameNotes, EveryNameAndNameCharacterHasANoteOfItsOwn) {
    const auto& notes = name_notes();
    std::set<std::string> keys;
    for (int n = 1; n <= 64; ++n) {
        const std::string name = installation::gua::words(n).hanzi;
        // A name such as 小畜 asks for three notes: 小, 畜 and the whole name. A name of one character
        // asks for one, since its character is the name.
        for (char32_t c : code_points(name)) keys.insert(utf8(c));
        if (code_points(name).size() > 1) keys.insert(name);
    }
    for (const auto& k : keys) EXPECT_TRUE(notes.count(k)) << "no note for " << k;
    std::map<std::vector<std::string>, std::string> opening;
    for (const auto& [key, note] : notes) {
        SCOPED_TRACE(key);
        // The reverse of the check above: together they make the keys of the notes exactly the set
        // the names call for.
        EXPECT_TRUE(keys.count(key)) << "a note for no name";
        const int s = sentences(note);
        EXPECT_GE(s, 1);
        EXPECT_LE(s, 3);
        const auto first = note_words(note, 4);
        // When the opening is already taken, emplace leaves the map as it was and returns the
        // earlier element, so the message can name the other note.
        const auto [it, fresh] = opening.emplace(first, key);
        EXPECT_TRUE(fresh) << "opens like the note of " << it->second;
    }
    // Nor does any sentence frame run through them: a sentence opening stands in three notes
    // at most, whatever hexagram number it names.
    std::map<std::string, std::set<std::string>> notes_opening;
    // Collects keys in a set, so an opening repeated within one note counts once; the limit is on
    // notes, not on sentences.
    for (const auto& [key, note] : notes)
        for (const auto& o : sentence_openings(note)) notes_opening[o].insert(key);
    for (const auto& [o, keys_with_it] : notes_opening) EXPECT_LE(keys_with_it.size(), 3u) << "\"" << o << "\"";
}

TEST_F(LexiconData, NameEntriesCarryTheirNotes) {
    const auto& notes = name_notes();
    int found = 0;
    for (long long r = 1; r <= yidic->reccount(); ++r) {
        const store::Row e = yidic->read(r);
        const auto it = notes.find(store::alltrim(e.text("ideogram")));
        if (it == notes.end()) continue;
        ++found;
        SCOPED_TRACE(it->first);
        const std::string mean = e.text("mean");
        EXPECT_NE(mean.find(it->second), std::string::npos);
        EXPECT_EQ(mean.find("In the name of hexagram"), std::string::npos);
    }
    // Ideograms are unique in the table, so equal counts mean that every note reached an entry.
    EXPECT_EQ(found, static_cast<int>(notes.size()));
    // 乾 is a trigram and a name: both notes, the trigram's first.
    const std::string qian = yidic->read(1).text("mean");
    // The loop has already shown that the name's note is present. If "As a trigram" were missing,
    // find would return npos, the largest value, and the comparison would fail.
    EXPECT_LT(qian.find("As a trigram"), qian.find(notes.at("乾")));
}
