// The essays as data: the file format, the rules of the tree, the supplied tree checked against
// them, and the table an installation holds, entry for entry as the file has it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "essays.h"
#include "library/essays.h"
#include "store/store.h"
#include "support.h"

using installation::essays::Entry;
using installation::essays::EssaysError;
using installation::essays::parse_essays;
using installation::essays::supplied_essays;
using installation::essays::tree_faults;

namespace fs = std::filesystem;

namespace {

// Writes one entry header with its six fields in the form parse_essays reads, line end included,
// so the body text of an entry can be appended straight after it.
std::string header(const std::string& k1, const std::string& k2, const std::string& k3, const std::string& k4,
                   const std::string& heading, const std::string& title) {
    return "== key1=\"" + k1 + "\" key2=\"" + k2 + "\" key3=\"" + k3 + "\" key4=\"" + k4 + "\" heading=\"" + heading +
           "\" title=\"" + title + "\"\n";
}

Entry entry(std::string k1, std::string k2, std::string k3, std::string k4, std::string heading) {
    Entry e{std::move(k1), std::move(k2), std::move(k3), std::move(k4), std::move(heading), "T", "", 0};
    if (e.key4 == "A") e.text = "Text.";
    return e;
}

}  // namespace

// Parses three entries from one string, so that the end of an entry is seen both at the next
// header and at the end of the input. The second header is followed at once by the third, which
// gives an entry without any text.
TEST(EssaysFile, ParsesEntriesWithTheirParagraphsAndPadding) {
    const std::string text = "# a comment at the top\n\n" + header("O", "S01", "", "A", "Section I  -  ", "One") +
                             "First paragraph,\nstill the first.\n\nSecond paragraph.\n\n\n" +
                             header("O", "S02", "", "M", "Section II  -  ", "Two") +
                             header("S02", "P01", "", "A", "Part II.1  -  ", "Three") + "# not a comment here\n";
    const auto e = parse_essays(text, "t.txt");
    ASSERT_EQ(e.size(), 3u);
    // The blanks inside the quotes belong to the heading and must survive, the two at its end
    // included.
    EXPECT_EQ(e[0].heading, "Section I  -  ");
    // A single line end inside a paragraph becomes one blank, and the empty line between
    // paragraphs becomes two carriage returns. The empty lines before the next header add nothing
    // to the text.
    EXPECT_EQ(e[0].text, "First paragraph, still the first.\r\rSecond paragraph.");
    EXPECT_EQ(e[0].line, 3);
    EXPECT_EQ(e[1].text, "");
    EXPECT_EQ(e[2].key1, "S02");
    // A "#" line is a comment only ahead of the first header; after one it is essay text.
    EXPECT_EQ(e[2].text, "# not a comment here");
}

// Three malformed inputs, each with the start of the message it must give. The first two are
// faults at a place, so file name and line come first; an input that holds only comments has no
// line to point to.
TEST(EssaysFile, FaultsNameTheLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"Text first.\n", "t.txt:1: text before the first header"},
        {"== key1=\"O\" key2=\"S01\"\n", "t.txt:1: a header reads"},
        {"# only comments\n", "no entry"},
    };
    for (const auto& [text, want] : cases) {
        try {
            parse_essays(text, "t.txt");
            // Reached only if the parser did not throw, so an input wrongly accepted cannot pass
            // unnoticed.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const EssaysError& e) {
            EXPECT_NE(std::string(e.what()).find(want), std::string::npos) << e.what();
        }
    }
}

// Adds one bad entry at a time to a good tree and looks for the message that belongs to it.
TEST(EssaysFile, TreeRulesRefuseEachFault) {
    // The smallest tree with every kind of entry. A Section has key1 "O" and its own key in key2;
    // a Part has its Section in key1 and its own key in key2; a Chapter has its own key in key1,
    // then Section and Part. S02 is an article, which the last case needs as a parent that may
    // have nothing under it.
    const std::vector<Entry> good = {
        entry("O", "S01", "", "M", "Section I - "), entry("S01", "P01", "", "M", "Part I.1 - "),
        entry("C01", "S01", "P01", "A", "Chapter I.1.1 - "), entry("O", "S02", "", "A", "Section II - ")};
    EXPECT_TRUE(tree_faults(good).empty());
    struct Case {
        std::vector<Entry> extra;
        const char* fault;
    } const cases[] = {
        {{entry("O", "OX1", "", "A", "Section III - ")}, "does not begin with \"O\""},
        {{entry("O", "", "", "A", "Section III - ")}, "is not blank"},
        {{entry("O", "S01", "", "A", "Section I - ")}, "a second Section keyed S01"},
        {{entry("S09", "P01", "", "A", "Part IX.1 - ")}, "no Section S09 comes before"},
        {{entry("S01", "P01", "", "A", "Part I.1 - ")}, "a second Part P01"},
        {{entry("S02", "C01", "S01", "A", "Chapter - ")}, "a Chapter's key is a Section's key"},
        {{entry("C02", "S01", "P09", "A", "Chapter I.9.1 - ")}, "no Part S01/P09"},
        {{entry("C01", "S01", "P01", "A", "Chapter I.1.1 - ")}, "a second Chapter C01"},
        {{entry("C02", "S01", "P01", "M", "Chapter I.1.2 - ")}, "a Chapter is an article"},
        {{entry("S01", "P02", "", "A", "Section I.2 - ")}, "a Part's heading says \"Part\""},
        {{entry("C02", "S01", "P01", "A", "Part I.1.2 - ")}, "a Chapter's heading says \"Chapter\" only"},
        {{entry("S01", "P0001", "", "A", "Part I.2 - ")}, "not one of up to three characters"},
        {{entry("S01", " P2", "", "A", "Part I.2 - ")}, "not one of up to three characters"},
        {{entry("O", "S03", "", "X", "Section III - ")}, "key4 is"},
        {{entry("O", "S03", "", "M", "Section III - ")}, "an entry with children has none"},
        {{entry("S02", "P01", "", "A", "Part II.1 - ")}, "an article has entries under it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        std::vector<Entry> t = good;
        t.insert(t.end(), c.extra.begin(), c.extra.end());
        const auto faults = tree_faults(t);
        // An assertion that stops the test, since faults.front() in the message below is undefined
        // on an empty list.
        ASSERT_FALSE(faults.empty());
        bool named = false;
        // One bad entry may break several rules at once, so the wanted message is looked for in
        // the whole list and not only at its front.
        for (const auto& f : faults) named = named || f.find(c.fault) != std::string::npos;
        EXPECT_TRUE(named) << faults.front();
    }
    // A Chapter listed before its Part is refused too: the Part must come first.
    std::vector<Entry> early = {good[0], good[2], good[1]};
    EXPECT_FALSE(tree_faults(early).empty());
    Entry empty_article = entry("O", "S03", "", "A", "Section III - ");
    // entry() gave this article its text, so it is taken away again to make the fault.
    empty_article.text.clear();
    std::vector<Entry> t = good;
    t.push_back(empty_article);
    EXPECT_FALSE(tree_faults(t).empty());
}

// The contents shows ten items: ten Sections, or nine Parts or Chapters and the way back.
TEST(EssaysFile, ALevelTheContentsCannotListWholeIsRefusedByName) {
    // Numbers below ten get a zero, so 3 gives "S03" and 10 gives "S10". Keys stay at three
    // characters, the longest the tree rules accept, for numbers up to 99.
    auto numbered = [](const char* k, int n) { return std::string(k) + (n < 10 ? "0" : "") + std::to_string(n); };
    const struct {
        int sections, parts, chapters;
        const char* fault;  // empty: the tree is good
    } cases[] = {
        {10, 9, 9, ""},
        {11, 1, 1, "the tree holds 11 Sections, and the main contents lists 10"},
        {1, 10, 1, "(S1): it holds 10 Parts, and its list in the contents shows 9 and the way back"},
        {1, 1, 10, "(P1): it holds 10 Chapters, and its list in the contents shows 9 and the way back"},
    };
    // Grows a full tree from the three counts. The first case is the largest good one: 10
    // Sections, 90 Parts and 810 Chapters, 910 entries. The others go over the limit at a single
    // level.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        std::vector<Entry> t;
        for (int s = 1; s <= c.sections; ++s) {
            t.push_back(entry("O", numbered("S", s), "", "M", "Section - "));
            // The title differs from the key, "S1" against "S01", so the expected "(S1)" shows
            // that the fault names the entry by its title.
            t.back().title = "S" + std::to_string(s);
            for (int p = 1; p <= c.parts; ++p) {
                t.push_back(entry(numbered("S", s), numbered("P", p), "", "M", "Part - "));
                t.back().title = "P" + std::to_string(p);
                for (int ch = 1; ch <= c.chapters; ++ch)
                    t.push_back(entry(numbered("C", ch), numbered("S", s), numbered("P", p), "A", "Chapter - "));
            }
        }
        const auto faults = tree_faults(t);
        if (!*c.fault) {
            EXPECT_TRUE(faults.empty()) << faults.front();
            continue;
        }
        // Exactly one fault: an overfull list is reported once, and the entries in it bring no
        // further complaints.
        ASSERT_EQ(faults.size(), 1u) << faults.front();
        EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
    }
}

TEST(EssaysFile, SuppliedTreeKeepsEveryRuleAndShowsEveryKindOfLevel) {
    const auto& e = supplied_essays();
    EXPECT_TRUE(tree_faults(e).empty());
    bool article_section = false;
    // Lists are keyed by their parent: "main" for the Sections, the Section's key for its Parts,
    // and Section and Part joined, as in "S01/P01", for Chapters.
    std::map<std::string, std::vector<const Entry*>> lists;  // each list the contents shows
    for (const Entry& x : e) {
        const bool section = x.key1 == "O";
        if (section && x.key4 == "A") article_section = true;
        if (section) lists["main"].push_back(&x);
        else if (x.key3.empty()) lists[x.key1].push_back(&x);
        else lists[x.key2 + "/" + x.key3].push_back(&x);
        if (x.key4 == "A") {
            // several paragraphs, each its own
            size_t paragraphs = 1;
            // Counts separators, starting from one: two separators make three paragraphs, the
            // least accepted. The search goes on two characters further, past the separator just
            // found.
            for (size_t at = x.text.find("\r\r"); at != std::string::npos; at = x.text.find("\r\r", at + 2))
                ++paragraphs;
            EXPECT_GE(paragraphs, 3u) << x.title;
        }
        EXPECT_LE(x.title.size(), 60u) << x.title;
    }
    EXPECT_TRUE(article_section);
    for (const auto& [name, list] : lists) {
        SCOPED_TRACE(name);
        EXPECT_GE(list.size(), 1u);
        EXPECT_LE(list.size(), name == "main" ? 10u : 9u);  // each list shown whole, with its way back
        // The padding is deliberate: the headings of one list are of one length, so the titles line up.
        std::set<size_t> widths;
        // The set keeps one copy of each length, so a size of one means that all headings in the
        // list are equally long.
        for (const Entry* x : list) widths.insert(x->heading.size());
        EXPECT_EQ(widths.size(), 1u);
    }
    // No essay repeats another's opening.
    std::set<std::string> openings;
    for (const Entry& x : e)
        if (!x.text.empty()) {
            // insert reports false when the same 60 characters are already there. A text shorter
            // than that is taken whole.
            EXPECT_TRUE(openings.insert(x.text.substr(0, 60)).second) << x.title;
        }
}

// Reads the table back from a complete installation and compares it with the parsed file, in the
// file's order.
TEST(EssaysFile, InstallationHoldsTheTreeAsTheFileHasIt) {
    const zdtest::TempInstallation inst;
    const auto& e = supplied_essays();
    {
        auto t = store::Table::open(inst.root() / "data" / "yi_res1.db");
        // Stops here if the counts differ, because the loop below indexes the entries by record
        // number.
        ASSERT_EQ(t->reccount(), static_cast<long long>(e.size()));
        for (long long n = 1; n <= t->reccount(); ++n) {
            const store::Row r = t->read(n);
            // Records count from 1 and the vector from 0, so record 1 is entry 0.
            const Entry& x = e[static_cast<size_t>(n - 1)];
            SCOPED_TRACE(x.title);
            // The three tree keys are stored at a fixed width of three: "O" comes back as "O" and
            // two blanks.
            EXPECT_EQ(r.text("key1"), store::pad_right(x.key1, 3));
            EXPECT_EQ(r.text("key2"), store::pad_right(x.key2, 3));
            EXPECT_EQ(r.text("key3"), store::pad_right(x.key3, 3));
            EXPECT_EQ(r.text("key4"), x.key4);
            EXPECT_EQ(r.text("heading"), x.heading);
            // The title is compared without trailing blanks, unlike the heading above, whose
            // blanks must match exactly.
            EXPECT_EQ(store::rtrim(r.text("title1")), x.title);
            EXPECT_EQ(r.text("memo1"), x.text);
        }
    }
    EXPECT_TRUE(fs::exists(inst.root() / "reports" / "yi_ess1.report"));
}
