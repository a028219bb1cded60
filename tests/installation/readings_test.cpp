/*
 * Exercises the parser of the reading files, the readings built into the installation and the
 * prose checks that measure them. The parser tests build a well-formed hexagram in memory, spoil
 * one spot of it and compare the message of the thrown fault. Each prose check is first tried on
 * made-up sentences whose answer is known, then run over the real texts, so a failure there points
 * at a text rather than at the check. The real texts come from two sides: the written files, and
 * the field values the installation puts into its rows.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "gua/sequences.h"
#include "gua_data.h"
#include "gua_words.h"
#include "prose_checks.h"
#include "readings.h"

using installation::gua::parse_readings;
using installation::gua::ReadingsError;
using installation::gua::written_fields;
using installation::gua::written_readings;

namespace {

// A whole hexagram in the file format, each field holding `lines` lines.
std::string hexagram_text(int n, int lines = 1) {
    const std::string kua = gua::king_wen_code(n);
    // The number is padded to two digits, so hexagram 3 opens with "== 03 788878 Zhun"; the parser
    // refuses "== 3 788878".
    std::string s = "== " + std::string(n < 10 ? "0" : "") + std::to_string(n) + " " + kua + " " +
                    installation::gua::words(n).pinyin + "\n";
    for (const auto& f : written_fields(kua)) {
        s += f + ":\n";
        for (int l = 1; l <= lines; ++l) s += "Text " + std::to_string(l) + " of " + f + ".\n";
    }
    return s;
}

// Changes the first occurrence only. `from` must occur in `s`: otherwise find gives npos and
// std::string::replace throws std::out_of_range, which stops the test instead of letting an
// unspoiled text through.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
    s.replace(s.find(from), from.size(), to);
    return s;
}

// Turns the parser's fault into its message, so that cases can be compared as strings. An accepted
// text gives "no error", which matches no expected message; an exception of another type is not
// caught and fails the test.
std::string error_of(const std::string& text) {
    try {
        parse_readings(text, "r.txt");
    } catch (const ReadingsError& e) {
        return e.what();
    }
    return "no error";
}

// The value the installation gives one field of hexagram `n`, found by a search through its row
// values; empty when the row has no such field.
std::string installed(int n, const std::string& field) {
    for (const auto& [f, v] : installation::gua::row_values(n))
        if (f == field) return v.text();
    return {};
}

}  // namespace

TEST(Readings, ParsesFieldsInOrderAndJoinsLinesWithCarriageReturns) {
    const std::string text = "# comment\n\n" + hexagram_text(1, 2) + "\n" + hexagram_text(3);
    const auto r = parse_readings(text, "r.txt");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].king_wen, 1);
    EXPECT_EQ(r[0].line, 3);
    ASSERT_EQ(r[0].fields.size(), 36u);  // with the all-lines fields
    // Index 8 follows from the field order: gs2tuan and gs2hsuan take 0 and 1, gs2ml1 to gs2ml6
    // take 2 to 7, and the all-lines field comes next.
    EXPECT_EQ(r[0].fields[8].first, "gs2ml7");
    EXPECT_EQ(r[0].text("gs2ml7"), "Text 1 of gs2ml7.\rText 2 of gs2ml7.");
    EXPECT_EQ(r[1].fields.size(), 32u);
    EXPECT_EQ(r[1].fields.back().first, "mlx6");
    // Hexagram 3 has no all-lines fields, and asking for one gives an empty text rather than a
    // fault.
    EXPECT_EQ(r[1].text("mlx7"), "");
}

TEST(Readings, AFaultNamesFileLineAndWhat) {
    const std::string one = hexagram_text(3);  // header on line 1, then two lines a field: mlx6: on line 64
    const struct {
        std::string text, error;
    } cases[] = {
        {replaced(one, "Text 1 of gs2hsuan.\n", ""), "r.txt:4: field gs2hsuan is empty"},
        {replaced(one, "gs2ml2:\nText 1 of gs2ml2.\n", ""), "r.txt:8: field gs2ml3 out of order: gs2ml2 comes here"},
        {replaced(one, "mlx6:\nText 1 of mlx6.\n", ""), "r.txt:1: hexagram 03 lacks the field mlx6"},
        {replaced(one, "Text 1 of mlx6.\n", ""), "r.txt:64: field mlx6 is empty"},
        {one + "gs2ml7:\nmore\n", "r.txt:66: hexagram 03 has no field gs2ml7 here"},
        {replaced(one, "gs2ml1:", "gs2ml9:"), "r.txt:6: unknown field gs2ml9"},
        {replaced(one, "788878", "878788"), "r.txt:1: hexagram 03 has the line code 788878, not 878788"},
        {replaced(one, "Zhun", "Meng"), "r.txt:1: hexagram 03 is named Zhun, not Meng"},
        {replaced(one, "== 03", "== 65"), "r.txt:1: no hexagram numbered 65"},
        {replaced(one, "== 03 788878", "== 3 788878"), "r.txt:1: a header reads"},
        {"stray words\n" + one, "r.txt:1: text before any field"},
        {"gs2tuan:\nwords\n", "r.txt:1: field gs2tuan before any hexagram header"},
        {one + hexagram_text(2), "r.txt:66: hexagram 02 comes after 03"},
        {one + one, "r.txt:66: hexagram 03 comes after 03"},
    };
    // Only the beginning of the message is compared, as long as the expected text, so a case may
    // stop short of the full wording, as "a header reads" does.
    for (const auto& c : cases) EXPECT_EQ(error_of(c.text).substr(0, c.error.size()), c.error) << c.text.substr(0, 80);
}

// The built-in readings: all 64 hexagrams, each whole and used as written.
TEST(Readings, EveryHexagramHasEveryFieldAndTheInstallationUsesThem) {
    const auto& all = written_readings();  // a fault in a file throws, naming file and line
    ASSERT_EQ(all.size(), 64u);
    // The keys of a map are distinct, so 64 entries running from 1 to 64 leave no number out.
    EXPECT_EQ(all.begin()->first, 1);
    EXPECT_EQ(all.rbegin()->first, 64);
    for (const auto& [n, r] : all) {
        SCOPED_TRACE(r.file + " hexagram " + std::to_string(n));
        std::vector<std::string> names;
        for (const auto& [f, text] : r.fields) {
            names.push_back(f);
            EXPECT_FALSE(text.empty()) << f;
            // Compares the parsed text with the row value, so a field that the installation fills
            // from elsewhere, or alters on the way, shows up here by name.
            EXPECT_EQ(installed(n, f), text) << f;
        }
        // Comparing whole lists catches a missing field, an extra one and a wrong order at once.
        EXPECT_EQ(names, written_fields(r.kua));
        EXPECT_NE(installed(n, "structx").find("Lower primary trigram: "), std::string::npos);
    }
}

TEST(Readings, FactCheckerFindsWrongFactsAndPassesRightOnes) {
    const struct {
        int hexagram;
        const char* field;
        const char* text;
        bool faulty;
    } cases[] = {
        // 03 Zhun 788878: ZHEN below, KAN above; line 1 yang in place, answered, governing ruler.
        {3, "gs2hsuan", "Water above, thunder below.", false},
        {3, "gs2hsuan", "Thunder above, water below.", true},
        {3, "tuan2x", "Water over thunder makes the picture.", false},
        {3, "tuan2x", "The lake under the mountain.", true},
        {3, "tuan2x", "The upper trigram, KAN, is water; the lower trigram is ZHEN.", false},
        {3, "tuan2x", "The inner trigram KAN stands for danger.", true},
        {3, "hsuan2x", "Its lower nuclear trigram is KUN.", false},
        {3, "hsuan2x", "Its upper nuclear trigram is KUN.", true},
        {3, "gstuan", "屯 Zhun : sprouting - 震 below 雷 thunder - 坎 above 水 water .", false},
        {3, "gstuan", "屯 Zhun : sprouting - 坎 below 水 water - 震 above 雷 thunder .", true},
        {3, "hsuan2x", "It stands in the house of KAN.", false},
        {3, "hsuan2x", "It stands in the house of Li.", true},
        {3, "mlx21", "The first line is yang in an odd place and correct.", false},
        {3, "mlx21", "The first line is yin and out of its place.", true},
        {3, "mlx21", "Its partner, the fourth line, answers it.", false},
        {3, "mlx21", "Its partner gives no answer.", true},
        {3, "mlx21", "This firm line is a governing ruler of the hexagram.", false},
        {3, "mlx22", "This yielding line rules the whole figure.", true},
        {3, "mlx22", "This yielding line is not a ruler.", false},
        {3, "mlx25", "It is not the governing ruler.", true},
        {3, "gs2ml4", "Six in the fourth place: the line is in its proper place.", false},
        {3, "gs2ml4", "Nine in the fourth place.", true},
        {3, "gsml4", "六四 six in the fourth : 屯 a horse held back .", false},
        {3, "gsml4", "九四 nine in the fourth : 屯 a horse held back .", true},
        {3, "gsml4", "屯 a horse held back .", true},                  // lacks its designation
        {3, "mlx3", "The third line is yin in an even place.", true},  // the third place is odd
        // A sentence naming another line is not read as a fact of the field's own line.
        {3, "mlx22", "The fifth line is in its proper place.", false},
        {3, "mlx22", "The fifth line is yin.", true},
        {3, "mlx22", "The lines around it are out of place.", false},
        // Words that only look like facts: "in place of", "correct" as a verb.
        {1, "mlx22", "Balance in place of force.", false},
        {1, "mlx24", "It must correct what it sees.", false},
        {1, "mlx24", "The line is correct.", true},
        // 01 Qian: all yang, the all-lines text names 用九.
        {1, "gsml7", "用九 all nines : 乾 no one at the head .", false},
        {1, "gsml7", "用六 all sixes .", true},
        {1, "mlx24", "A firm line in an even place is out of place, and the first line does not respond.", false},
        {1, "mlx25", "Firm, central and correct, it governs the whole hexagram.", false},
        {1, "mlx22", "Firm, central and correct.", true},
    };
    for (const auto& c : cases) {
        const auto faults = prose::fact_faults(c.hexagram, c.field, c.text);
        // A case settles only whether a fault is found, not which one; the first fault is printed
        // to help when a right sentence is refused.
        EXPECT_EQ(!faults.empty(), c.faulty)
            << c.hexagram << " " << c.field << ": " << c.text << (faults.empty() ? "" : "\n  " + faults.front());
    }
}

TEST(Readings, FactsTheWrittenTextsStateAgreeWithTheTable) {
    // Faults are gathered over all hexagrams before the single check, so one run lists every wrong
    // sentence.
    std::vector<std::string> faults;
    for (const auto& [n, r] : written_readings())
        for (const auto& [f, text] : r.fields)
            for (const auto& fault : prose::fact_faults(n, f, text))
                faults.push_back(r.file + " " + std::to_string(n) + " " + fault);
    std::ostringstream all;
    for (const auto& f : faults) all << "\n  " << f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " wrong facts:" << all.str();
}

TEST(Readings, RepeatedRunsAreCountedAcrossFourHexagramsWithTermsApart) {
    const std::string run = "keep to the road you know well";
    std::map<int, std::vector<std::string>> texts;
    for (int n = 1; n <= 3; ++n)
        texts[n] = {"Here we " + run + " and rest.", "Other words entirely " + std::to_string(n)};
    EXPECT_TRUE(prose::repeated_runs(texts).runs.empty());  // three hexagrams may share a run
    texts[4] = {"Then " + run + "."};
    const auto r = prose::repeated_runs(texts);
    ASSERT_EQ(r.runs.size(), 2u);  // seven words hold two six-word runs
    EXPECT_EQ(r.runs.begin()->second, (std::set<int>{1, 2, 3, 4}));
    // Each of the four hexagrams has the seven shared words, 4 * 7 = 28. A word lying in both
    // overlapping runs counts once; adding up the runs would give 12 for each hexagram.
    EXPECT_EQ(r.repeated, 28u);
    // In the first three hexagrams the two texts hold 11 and 4 words, the number at the end being
    // a word too; the fourth has "then" and the seven shared words. That makes 45 + 8 = 53.
    EXPECT_EQ(r.words, 3u * (2 + 7 + 2 + 3 + 1) + 8u);
    // Names and terms of the book break a run; a run split across two texts is no run.
    std::map<int, std::vector<std::string>> terms, split;
    // Five hexagrams exceed the limit of four, so an empty result can only come from the broken
    // run. After the line designation just five words remain, "holds to the middle road", one
    // short of a run; the split texts would reach six words only if joined.
    for (int n = 1; n <= 5; ++n) {
        terms[n] = {"so the nine in the second place holds to the middle road"};
        split[n] = {"one two three", "four five six"};
    }
    EXPECT_TRUE(prose::repeated_runs(terms).runs.empty());
    EXPECT_FALSE(prose::repeated_runs(terms, 6, 4, false).runs.empty());  // unless terms count
    EXPECT_TRUE(prose::repeated_runs(split).runs.empty());
    // A term of several words leaves a single empty word, and so does the name of a hexagram
    // followed by its English title.
    EXPECT_EQ(prose::plain_words("The noble one waits for Zhun, First Growth Through Hardship."),
              (std::vector<std::string>{"the", "", "waits", "for", ""}));
}

// The share is printed for the closing notes: the edition as the installation writes it.
TEST(Readings, NoSixWordRunOfTheTranslationStandsInFourWrittenHexagrams) {
    // `written` holds the texts of the files and `edition` the values in the rows. Only runs in
    // `written` can fail this test; the figures for `edition` are just printed.
    std::map<int, std::vector<std::string>> written, edition;
    for (const auto& [n, r] : written_readings())
        for (const auto& [f, text] : r.fields)
            if (prose::is_translation_field(f)) written[n].push_back(text);
    for (int n = 1; n <= 64; ++n)
        for (const auto& [f, v] : installation::gua::row_values(n))
            if (prose::is_translation_field(f) && !v.text().empty()) edition[n].push_back(v.text());
    const auto whole = prose::repeated_runs(edition);
    std::cout << "Translation and notes of the edition: " << whole.repeated << " of " << whole.words
              << " words in six-word runs standing in four or more hexagrams (" << 100.0 * whole.share() << "%); "
              << written.size() << " of 64 hexagrams written\n";
    const auto counted = prose::repeated_runs(edition, 6, 4, false);
    std::cout << "The same with names and terms counted as words: " << counted.repeated << " of " << counted.words
              << " (" << 100.0 * counted.share() << "%)\n";
    const auto r = prose::repeated_runs(written);
    std::ostringstream runs;
    size_t shown = 0;
    for (const auto& [run, where] : r.runs) {
        // Caps the listing at 60 runs; the number in the failure message still counts them all.
        if (++shown > 60) break;
        runs << "\n  \"" << run << "\" in";
        for (int n : where) runs << " " << n;
    }
    EXPECT_TRUE(r.runs.empty()) << r.runs.size() << " runs stand in four or more written hexagrams:" << runs.str();
}

TEST(Readings, TheWholeEditionHoldsAtLeastAsManyWordsAsBefore) {
    size_t words = 0, written = 0;
    // The code of hexagram 1 gives the longer list, with the all-lines fields. With the list of
    // hexagram 3 those fields would drop out of `words` but stay in `written`, and the two sums
    // would differ.
    const std::vector<std::string> fields = written_fields("777777");
    for (int n = 1; n <= 64; ++n)
        for (const auto& [f, v] : installation::gua::row_values(n))
            if (std::find(fields.begin(), fields.end(), f) != fields.end()) words += prose::word_count(v.text());
    for (const auto& [n, r] : written_readings())
        for (const auto& [f, text] : r.fields) written += prose::word_count(text);
    std::cout << "Words of the readings: " << words << " in the edition, " << written << " in the "
              << written_readings().size() << " written hexagrams\n";
    EXPECT_EQ(words, written);  // nothing composed is left
    // A floor under the total: shortening the texts below it fails even when the rows and the
    // files agree.
    EXPECT_GE(words, 68329u);
}
