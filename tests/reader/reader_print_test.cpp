// The reader's printouts: each printable reading goes through its layout to a PDF whose text
// holds the hexagram's heading and the reading's words.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "builder.h"
#include "gua/gua_text.h"
#include "platform/paths.h"
#include "platform/report.h"
#include "support.h"

namespace fs = std::filesystem;
using namespace gua;

namespace {

// Builds a complete record of text fields for a hexagram. Nearly every text is different, so a
// phrase found in a PDF shows which field was printed. kua needs at least six characters, since
// the loop below reads kua[0] to kua[5].
std::map<std::string, std::string> record(const std::string& kua) {
    std::map<std::string, std::string> r = {{"kua", kua},
                                            {"hexno", "01"},
                                            {"mwdno", "01"},
                                            {"syno1", "64"},
                                            {"hchname", "Qian"},
                                            {"henname", "The Creative"},
                                            {"structx", "Six unbroken lines."},
                                            {"gs2tuan", "Strength that never tires."},
                                            {"gs2hsuan", "Heaven moves with strength."},
                                            {"gs2ml7", "Every line moves at once."},
                                            {"tuan2x", "Judgement remark."},
                                            {"hsuan2x", "Image remark."},
                                            {"mlx27", "All-lines remark."},
                                            {"gstuan", "yuan heng li zhen"},
                                            {"gshsuan", "tian xing jian"},
                                            {"gsml7", "jian qun long"},
                                            {"tuanx", "Explained judgement."},
                                            {"hsuanx", "Explained image."},
                                            {"mlx7", "Explained all lines."},
                                            {"ed1hen", "My Heaven"},
                                            {"ed1txt", "A page of my own."},
                                            {"ed2hen", ""},
                                            {"ed2txt", ""},
                                            {"ed3hen", ""},
                                            {"ed3txt", ""},
                                            {"icon", "c:\\ze_doza\\bmps\\yglin01.gif"}};
    for (int i = 1; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        // Character i - 1 of kua becomes field l<i>: "787878" gives l1 = "7" and l2 = "8". The
        // tests below expect 7 to read as "a nine" and 8 as "a six".
        r["l" + n] = std::string(1, kua[i - 1]);
        r["gs2ml" + n] = "Translated line " + n + ".";
        r["mlx2" + n] = "Annotation " + n + ".";
        r["gsml" + n] = "literal line " + n;
        r["mlx" + n] = "Exposition " + n + ".";
    }
    return r;
}

}  // namespace

TEST(ReaderPrint, EveryPrintableReadingReachesThePdf) {
    const zdtest::TempFolder dir("zd-reader-print");
    const fs::path root = dir.path();
    fs::create_directories(root / "reports");
    platform::Paths::set_root(root);
    // Runs just the step that installs the layouts, picked by its name. The loop says nothing if
    // no step matches, so a renamed step would be noticed only later, when printing.
    for (const auto& step : installation::steps())
        if (step.name == "reader report layouts") step.run(root, {});

    // All six lines are 7, so the "All nines" parts have something to print. The next test uses a
    // mixed hexagram, where they stay empty.
    const auto rec = record("777777");
    // A field that is not in the record reads as empty text instead of making at() throw. The
    // lambda holds rec by reference, so rec must outlive f.
    const Fields f = [&rec](const std::string& k) { return rec.count(k) ? rec.at(k) : std::string(); };
    struct Case {
        int reading;
        std::string layout;
        std::vector<std::string> words;
    };
    // The words are searched for as substrings, so "1: Qian, The Creative" also matches a heading
    // that begins "01:". Place words and line word are separate entries here; their spacing is
    // checked in LineHeadingsReadAsOnTheScreen.
    const Case cases[] = {
        {1,
         "gua2c",
         {"1: Qian, The Creative", "Strength that never tires.", "In the third place", "a nine", "All nines",
          "Every line moves at once."}},
        {2, "gua6c", {"Notes on the top line", "Annotation 6.", "Notes on all nines", "All-lines remark."}},
        {3, "gua3c", {"yuan heng li zhen", "literal line 6", "jian qun long"}},
        {4, "gua1c", {"The Hexagram Structure", "Six unbroken lines.", "Exposition 5.", "Explained all lines."}},
        {7, "gua7c", {"My Heaven", "A page of my own."}},
    };
    for (const Case& c : cases) {
        const PrintJob job = print_job(f, c.reading, 1);
        // The layout name also names the PDF, so a wrong one ends the test before anything is
        // printed.
        ASSERT_EQ(job.layout, c.layout) << c.reading;
        platform::PrintOptions opt;
        opt.pdf_path = root / (c.layout + ".pdf");
        // The layout draws on two sources: the record's own fields and the variables that
        // print_job worked out from the same record.
        const platform::PrintResult r = platform::print_report(job.layout, rec, job.variables, opt);
        ASSERT_TRUE(r.ok()) << c.layout << ": " << r.error;
        const std::string text = zdtest::pdf_text(*opt.pdf_path, zdtest::PdfLines::AsLaidOut);
        for (const auto& w : c.words)
            EXPECT_NE(text.find(w), std::string::npos) << c.layout << " lacks " << w << "\n" << text;
    }
    // Readings 5 and 6 have no printout, which print_job reports as an empty layout name.
    EXPECT_EQ(print_job(f, 5, 1).layout, "");
    EXPECT_EQ(print_job(f, 6, 1).layout, "");
}

// Only kua differs from the record of the previous test. hexno and the names stay those of
// hexagram 1, so the heading still says "01: Qian" although the lines alternate.
TEST(ReaderPrint, AllLinesPartsStayEmptyForOtherHexagrams) {
    const auto rec = record("787878");
    const Fields f = [&rec](const std::string& k) { return rec.count(k) ? rec.at(k) : std::string(); };
    const PrintJob job = print_job(f, 1, 2);
    // at() throws on an unknown key, so these checks need the variables to be present and empty,
    // not just left out.
    EXPECT_EQ(job.variables.at("mallhead"), "");
    EXPECT_EQ(job.variables.at("malltext"), "");
    EXPECT_EQ(job.variables.at("ml2val"), "a six");
    EXPECT_EQ(job.variables.at("lcguaheading"), "01: Qian, The Creative");
}

namespace {

// A temporary installation holding the reader's layouts.
struct LayoutRoot {
    // dir has to be declared before root: members are initialised in the order of their
    // declaration, and root is taken from dir.path().
    zdtest::TempFolder dir{"zd-reader-layouts"};
    fs::path root = dir.path();
    LayoutRoot() {
        fs::create_directories(root / "reports");
        platform::Paths::set_root(root);
        for (const auto& step : installation::steps())
            if (step.name == "reader report layouts") step.run(root, {});
    }
    // Prints one reading and returns the PDF's text after spelled_out. The result is checked with
    // EXPECT_TRUE because a gtest ASSERT can't be used in a function that returns a value; after a
    // failed print it still goes on to read the file.
    std::string print(const std::map<std::string, std::string>& rec, int reading, const std::string& name) {
        const Fields f = [&rec](const std::string& k) { return rec.count(k) ? rec.at(k) : std::string(); };
        const PrintJob job = print_job(f, reading, 1);
        platform::PrintOptions opt;
        opt.pdf_path = root / (name + ".pdf");
        const platform::PrintResult r = platform::print_report(job.layout, rec, job.variables, opt);
        EXPECT_TRUE(r.ok()) << r.error;
        return zdtest::spelled_out(zdtest::pdf_text(*opt.pdf_path, zdtest::PdfLines::AsLaidOut));
    }
};

}  // namespace

// A line's heading reads as the screen writes it: the place words, one blank, the line word.
TEST(ReaderPrint, LineHeadingsReadAsOnTheScreen) {
    LayoutRoot layouts;
    const auto rec = record("787878");
    // From the bottom up, "787878" alternates 7 and 8, so places one, three and five are nines and
    // places two, four and six are sixes.
    const char* const headings[6] = {"In the first place a nine", "In the second place a six",
                                     "In the third place a nine", "In the fourth place a six",
                                     "In the fifth place a nine", "At the top a six"};
    for (const int reading : {1, 2}) {
        SCOPED_TRACE(reading == 1 ? "gua2c" : "gua6c");
        const std::string text = layouts.print(rec, reading, "headings" + std::to_string(reading));
        // Each heading is searched for as one phrase, so a second blank or a line break between
        // the place words and the line word makes it fail.
        for (const char* h : headings) EXPECT_NE(text.find(h), std::string::npos) << h << "\n" << text;
    }
}

// However long the texts before them, no page of the Expounded Transliteration ends with a
// heading: each stands on the page of its text's first line.
TEST(ReaderPrint, AHeadingNeverEndsAPage) {
    LayoutRoot layouts;
    auto rec = record("787878");
    // Replaces the long texts and leaves alone the numbers, the names, the icon path and, through
    // size() > 2, the line values l1 to l6. Each new text begins with "body" and ends with a full
    // stop, the two marks by which the check further down tells text from a heading.
    for (auto& [field, value] : rec)
        if (field != "kua" && field != "icon" && field.size() > 2 && field != "hexno" && field != "mwdno" &&
            field != "syno1" && field != "hchname" && field != "henname")
            value =
                "body text of " + field + ", long enough to fill the line beside it and to wrap onto the next one too.";
    int pages_seen = 0;
    // Each pass makes the structure text one line longer, from 1 line to 56, which pushes what
    // follows down the page step by step and brings headings to the page's foot at different
    // points.
    for (int extra = 0; extra < 56; ++extra) {
        std::string structure;
        for (int i = 0; i <= extra; ++i) structure += "body line " + std::to_string(i) + "\r";
        rec["structx"] = structure;
        const std::string text = layouts.print(rec, 4, "kept");
        std::vector<std::string> pages;
        size_t from = 0;
        // Cuts the text at its form feeds: "A\fB\f" gives the pages A and B. Whatever follows the
        // last form feed is not taken as a page.
        for (size_t ff; (ff = text.find('\f', from)) != std::string::npos; from = ff + 1)
            pages.push_back(text.substr(from, ff - from));
        // With a single page the loop below would have nothing to check and the pass would prove
        // nothing.
        ASSERT_GE(pages.size(), 2u);
        // The last page is left out, because it ends where the text ends and not at a page break.
        for (size_t p = 0; p + 1 < pages.size(); ++p) {
            // The last line of the page's body, above its footer.
            std::vector<std::string> lines;
            size_t at = 0;
            for (size_t nl; (nl = pages[p].find('\n', at)) != std::string::npos; at = nl + 1) {
                std::string l = pages[p].substr(at, nl - at);
                while (!l.empty() && l.back() == ' ') l.pop_back();
                // Drops blank lines and any line holding "Page ", which is how the footer is
                // recognised. What remains last is the end of the body.
                if (l.find_first_not_of(' ') != std::string::npos && l.find("Page ") == std::string::npos)
                    lines.push_back(l);
            }
            ASSERT_FALSE(lines.empty());
            // A text's line holds "body" or ends its sentence; a heading does neither.
            const std::string& last = lines.back();
            EXPECT_TRUE(last.find("body") != std::string::npos || last.back() == '.')
                << "with " << extra + 1 << " lines of structure, page " << p + 1 << " ends with \"" << last << "\"";
            ++pages_seen;
        }
    }
    // Each of the 56 passes checks at least one page, so a total above 56 means that at least one
    // pass ran to three pages or more.
    EXPECT_GT(pages_seen, 56);
}
