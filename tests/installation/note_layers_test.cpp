// The note layers of the readings measured as a careful reader reads them: no frame repeated
// from hexagram to hexagram, no opening shared by a run of hexagrams, no stubs, and the
// transliteration's fixed renderings kept fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <regex>
#include <sstream>

#include "prose_checks.h"
#include "readings.h"

using installation::gua::written_readings;

namespace {

// Two layers can be compared only because fields_of lists the fields of each in the same order:
// field i of a layer stands under field i of the layer it annotates.
struct Layer {
    const char* name;
    const char* judgement;
    const char* image;
    const char* lines;  // line fields are this and 1..7
    bool designation_apart;
    const Layer* annotates;  // the layer whose texts these notes stand under
};
const Layer translation = {"translation", "gs2tuan", "gs2hsuan", "gs2ml", false, nullptr};
// The order is fixed by use: the third entry points back at `layers[1]`, and the tests below pick
// the transliteration as `layers[1]` and the two note layers as `layers[0]` and `layers[2]`. The
// translation stays outside, so it is compared with but not measured.
const Layer layers[] = {
    {"annotated notes", "tuan2x", "hsuan2x", "mlx2", false, &translation},
    {"transliteration", "gstuan", "gshsuan", "gsml", true, nullptr},
    {"expounded notes", "tuanx", "hsuanx", "mlx", false, &layers[1]},
};

std::vector<std::string> fields_of(const Layer& l) {
    std::vector<std::string> out = {l.judgement, l.image};
    for (int n = 1; n <= 7; ++n) out.push_back(l.lines + std::to_string(n));
    return out;
}

// Six-word runs, every word counted, of a text.
std::set<std::string> runs_of(const std::string& text) {
    // Passing false keeps the book's set terms as ordinary words, so a run may go through them.
    // Eight words give three runs, starting at 0, 1 and 2; fewer than six give an empty set, which
    // can match nothing.
    const std::vector<std::string> w = prose::plain_words(text, false);
    std::set<std::string> out;
    for (size_t i = 0; i + 6 <= w.size(); ++i) {
        std::string key;
        for (size_t k = i; k < i + 6; ++k) key += w[k] + " ";
        out.insert(key);
    }
    return out;
}

// The shares are fractions from 0 to 1 and are multiplied by 100 only for printing. They stay 0
// when there was nothing to count.
struct Measure {
    double repeated = 0;         // share of words in six-word runs standing in 4+ hexagrams
    size_t widest_opening = 0;   // hexagrams of one field sharing one four-word opening
    std::string widest;          // that opening, with its field
    double short_sentences = 0;  // share of sentences under four words
    size_t sentences = 0;
    double restating = 0;  // share of notes sharing a six-word run with the text they annotate
};

// Both ends of the range are included. Empty fields are passed over and add to no total.
Measure measure(const Layer& layer, int from, int to) {
    Measure m;
    std::map<int, std::vector<std::string>> texts;
    // Sets of hexagram numbers are kept, not tallies, so an opening used twice in one field of one
    // hexagram counts once, and the same opening in two different fields is not added together.
    std::map<std::string, std::map<std::string, std::set<int>>> openings;  // field -> opening -> hexagrams
    size_t short_ones = 0, notes = 0, restating = 0;
    for (const auto& [n, r] : written_readings()) {
        if (n < from || n > to) continue;
        const std::vector<std::string> fields = fields_of(layer);
        for (size_t i = 0; i < fields.size(); ++i) {
            const std::string& f = fields[i];
            const std::string& text = r.text(f);
            if (text.empty()) continue;
            texts[n].push_back(text);
            if (layer.annotates) {
                ++notes;
                const std::set<std::string> mine = runs_of(text),
                                            above = runs_of(r.text(fields_of(*layer.annotates)[i]));
                // One run in common is enough, and a note counts once however many it shares. An
                // empty text above yields no runs, so its note counts as a note but not as a
                // restating one.
                if (std::any_of(mine.begin(), mine.end(), [&](const std::string& k) { return above.count(k) > 0; }))
                    ++restating;
            }
            for (const std::string& s : prose::sentences(text)) {
                ++m.sentences;
                if (prose::word_count(s) < 4) ++short_ones;
                // The two counts differ on purpose-made cases: "初九 first nine" is three words to
                // word_count, which splits at blanks, but four to opening, which takes each
                // Chinese character as a word. It is therefore short and still has an opening.
                if (auto o = prose::opening(s, 4, layer.designation_apart); !o.empty()) openings[f][o].insert(n);
            }
        }
    }
    m.repeated = prose::repeated_runs(texts).share();
    m.short_sentences = m.sentences ? static_cast<double>(short_ones) / static_cast<double>(m.sentences) : 0;
    m.restating = notes ? static_cast<double>(restating) / static_cast<double>(notes) : 0;
    // The comparison is strict, so of several equally wide openings the first in map order, by
    // field and then by wording, is the one reported.
    for (const auto& [f, by] : openings)
        for (const auto& [o, where] : by)
            if (where.size() > m.widest_opening) m.widest_opening = where.size(), m.widest = f + ": \"" + o + "\"";
    return m;
}

}  // namespace

TEST(NoteLayers, SentencesOpeningsAndRenderingsAreReadAsWritten) {
    using prose::sentences;
    // A closing quotation mark stays with its sentence, and the carriage return ends one that has
    // no closing mark.
    EXPECT_EQ(sentences("One two. \"Three four.\" Five?\rSix"),
              (std::vector<std::string>{"One two.", "\"Three four.\"", "Five?", "Six"}));
    // A point counts as an end only before a blank or at the end of the text, so neither "3.5" nor
    // "e.g.no" is cut.
    EXPECT_EQ(sentences("It holds 3.5 measures, not e.g.no more."),
              (std::vector<std::string>{"It holds 3.5 measures, not e.g.no more."}));
    EXPECT_TRUE(sentences(" . \r").empty());

    const struct {
        const char* sentence;
        bool designation_apart;
        const char* opening;
    } cases[] = {
        {"The first line is yang.", false, "the first line is"},
        {"Firm, and alone.", false, ""},
        {"六三 is the yin line in the third place.", false, "六 三 is the"},
        {"初九 first nine: 乾 a dragon lies hidden.", true, "乾 a dragon lies"},
        {"初九 first nine: 乾 a dragon lies hidden.", false, "初 九 first nine"},
        {"乾 Qian: the creative force of heaven.", true, "乾 qian the creative"},
    };
    for (const auto& c : cases) EXPECT_EQ(prose::opening(c.sentence, 4, c.designation_apart), c.opening) << c.sentence;

    EXPECT_EQ(prose::designation_rendering("初九 first nine: 乾 hidden."),
              (std::pair<std::string, std::string>{"初九", "first nine"}));
    EXPECT_EQ(prose::designation_rendering("用六 all sixes : 坤 lasting."),
              (std::pair<std::string, std::string>{"用六", "all sixes"}));
    // 乾 is no line designation, so both halves come back empty although the text has a colon.
    EXPECT_EQ(prose::designation_rendering("乾 Qian: the creative."), (std::pair<std::string, std::string>{}));

    EXPECT_EQ(prose::spaced_punctuation("乾 Qian : the creative , force - so ."),
              (std::vector<std::string>{"Qian :", "creative ,", "force -", "so ."}));
    EXPECT_TRUE(prose::spaced_punctuation("乾 Qian: the creative, force—so; well-made. Why?").empty());
}

// The figures are printed for the closing notes; each layer and half is held to them.
TEST(NoteLayers, EachLayerAndHalfHasNoFrameNoSharedOpeningAndNoStubs) {
    std::ostringstream table;
    table << std::fixed << std::setprecision(1);
    // Three layers in two halves make six measurements. The checks are EXPECT, not ASSERT, so a
    // failing one still lets the rest run and the whole table print.
    for (const Layer& layer : layers)
        for (const auto& [from, to] : {std::pair{1, 32}, std::pair{33, 64}}) {
            SCOPED_TRACE(std::string(layer.name) + " " + std::to_string(from) + "-" + std::to_string(to));
            const Measure m = measure(layer, from, to);
            table << "\n  " << layer.name << " " << from << "-" << to << ": repeated runs " << 100 * m.repeated
                  << "%, widest opening " << m.widest_opening << " hexagrams (" << m.widest << "), short sentences "
                  << 100 * m.short_sentences << "% of " << m.sentences;
            if (layer.annotates) table << ", notes restating their text " << 100 * m.restating << "%";
            EXPECT_LT(m.repeated, 0.10);
            // The limit is inclusive: an opening shared by 8 hexagrams of a half passes, by 9
            // fails.
            EXPECT_LE(m.widest_opening, 8u) << m.widest;
            EXPECT_LT(m.short_sentences, 0.05);
            EXPECT_LT(m.restating, 0.05);
        }
    std::cout << "Note layers:" << table.str() << "\n";
}

TEST(NoteLayers, EachDesignationHasOneRenderingThroughTheBook) {
    std::map<std::string, std::map<std::string, std::set<int>>> renderings;
    // A line with a designation but no colon is entered with an empty rendering, which counts as
    // one more rendering beside the usual one.
    for (const auto& [n, r] : written_readings())
        for (int line = 1; line <= 7; ++line)
            if (auto [d, english] = prose::designation_rendering(r.text("gsml" + std::to_string(line))); !d.empty())
                renderings[d][english].insert(n);
    // Two kinds of line times seven fields make 14. As designations come only from that fixed
    // table, this fails when one of them never opens a transliterated line.
    EXPECT_EQ(renderings.size(), 14u);
    for (const auto& [d, by] : renderings) {
        std::ostringstream seen;
        for (const auto& [english, where] : by) seen << " \"" << english << "\" (" << where.size() << ")";
        EXPECT_EQ(by.size(), 1u) << d << ":" << seen.str();
    }
}

TEST(NoteLayers, TheTransliterationPunctuatesAsEnglishDoes) {
    std::vector<std::string> faults;
    for (const auto& [n, r] : written_readings())
        for (const std::string& f : fields_of(layers[1]))
            for (const std::string& at : prose::spaced_punctuation(r.text(f)))
                faults.push_back(std::to_string(n) + " " + f + ": \u00ab" + at + "\u00bb");
    std::ostringstream all;
    // At most 40 are listed, while the message still gives the full number.
    for (size_t i = 0; i < faults.size() && i < 40; ++i) all << "\n  " << faults[i];
    EXPECT_TRUE(faults.empty()) << faults.size() << " spaced marks:" << all.str();
}

TEST(NoteLayers, NoNoteSpeaksOfItself) {
    // The closing word boundary keeps "the noted" from matching, and "a note" passes because only
    // the four listed words may stand before it.
    static const std::regex itself(R"(\b(the|this|these|our) notes?\b)", std::regex::icase);
    std::vector<std::string> faults;
    for (const auto& [n, r] : written_readings())
        for (const Layer* layer : {&layers[0], &layers[2]})
            for (const std::string& f : fields_of(*layer))
                for (const std::string& s : prose::sentences(r.text(f)))
                    if (std::regex_search(s, itself)) faults.push_back(std::to_string(n) + " " + f + ": " + s);
    std::ostringstream all;
    for (size_t i = 0; i < faults.size() && i < 40; ++i) all << "\n  " << faults[i];
    EXPECT_TRUE(faults.empty()) << faults.size() << " sentences:" << all.str();
}
