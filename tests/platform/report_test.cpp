/*
 * Prints report layouts to PDF files and reads the files back as text, pixels or a list of images,
 * so the checks see the printout itself and not just the returned status. The fixture gives each
 * test a temporary root with the sample layout in its reports folder, a full set of values, and a
 * printer check that finds no printer. A test then changes a layout, a value, the options or the
 * printer hooks and prints. The root and the hooks belong to the whole program, so the fixture
 * sets root and printer check anew before each of its tests. Layout parsing is also checked
 * directly, without printing.
 */
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/notice.h"
#include "platform/paths.h"
#include "platform/report.h"
#include "widgets.h"

namespace fs = std::filesystem;
using platform::PrintResult;
using platform::ReportLayout;
using platform::ReportValues;

namespace {

// The extracted text carries one form feed at the end of each page, the last one included, so a
// printout of one page counts as 1.
int pdf_pages(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\f')); }

// Joins the words of a text with single blanks, so wrapped lines compare with the original.
std::string words(const std::string& text) {
    // Reading by >> skips blanks, line ends and form feeds alike, so page breaks vanish too; a
    // text without words gives an empty string.
    std::istringstream in(text);
    std::string w, out;
    while (in >> w) out += (out.empty() ? "" : " ") + w;
    return out;
}

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "reports");
        // The copy is called sample.report, which is why the tests print "sample" although the
        // source file is report_sample.
        fs::copy_file(fs::path(ZD_SOURCE_DIR) / "tests/platform/report_sample.report", root / "reports/sample.report");
        old = platform::Paths::root();
        platform::Paths::set_root(root);
        // Makes the outcome the same on machines with and without a printer; a test that wants one
        // replaces this check.
        platform::set_printer_check([] { return false; });
    }
    void TearDown() override { platform::Paths::set_root(old); }
    void write_layout(const std::string& name, const std::string& text) {
        // Binary mode writes carriage returns and control bytes just as the test gives them.
        std::ofstream(root / "reports" / (name + ".report"), std::ios::binary) << text;
    }
    // Looks in the reports folder only. Files from to_file() lie one level up, so whatever turns
    // up here got its name from the printing code.
    std::vector<fs::path> pdfs() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(root / "reports"))
            if (e.path().extension() == ".pdf") out.push_back(e.path());
        return out;
    }
    static platform::PrintOptions prompted() {
        platform::PrintOptions o;
        o.prompt = true;
        return o;
    }
    // Into the build folder, where a person can look at the printout.
    static platform::PrintOptions to_build(const std::string& file) {
        platform::PrintOptions o;
        // Lies outside the temporary root, unlike the files of to_file().
        o.pdf_path = fs::path(ZD_BUILD_DIR) / "printouts" / file;
        return o;
    }
    platform::PrintOptions to_file(const std::string& file) const {
        platform::PrintOptions o;
        o.pdf_path = root / file;
        return o;
    }

    // Each test gets a fresh fixture, so a test may change these values without touching the next
    // one.
    ReportValues fields{{"kwno", "01"},
                        {"chname", "乾"},
                        {"ename", "Qian / Strength of Heaven      "},  // padded like a character field
                        {"ltrans", "Strength that never tires,\r\nsteady as the turning sky."}};
    ReportValues vars{{"mfirst", "Nine at the beginning"}};
    zdtest::TempFolder folder{"zd-report"};
    // Initialised from folder, which therefore has to be declared first.
    const fs::path root = folder.path();
    fs::path old;
};

TEST_F(ReportTest, PrintsFieldsVariablesAndFixedTextOfTheRow) {
    const PrintResult r = platform::print_report("sample", fields, vars, to_build("report_sample.pdf"));
    ASSERT_EQ(r.status, PrintResult::Status::Pdf) << r.error;
    EXPECT_EQ(r.pdf, fs::path(ZD_BUILD_DIR) / "printouts/report_sample.pdf");
    EXPECT_EQ(r.pages, 1);
    const std::string text = zdtest::pdf_text(r.pdf);
    // Counted from the file itself, to compare with the page count that the call reported.
    EXPECT_EQ(pdf_pages(text), 1);
    for (const char* expect :
         {"Ze Doza sample printout", "Hexagram", "01", "乾", "Qian / Strength of Heaven", "Nine at the beginning",
          "Strength that never tires,", "steady as the turning sky.", "End of the printout", "Page 1 of 1"})
        EXPECT_NE(text.find(expect), std::string::npos) << expect << " not in:\n" << text;
}

TEST_F(ReportTest, LongTextFlowsOverAsManyPagesAsItNeeds) {
    std::string long_text;
    // Numbered words make a lost, doubled or misplaced word show up in the comparison. Line breaks
    // follow word200, word400 and so on up to word2400, twelve in all; the last word is followed
    // by a blank.
    for (int i = 1; i <= 2500; ++i) {
        long_text += "word" + std::to_string(i);
        long_text += i % 200 == 0 ? "\n" : " ";  // a few paragraph breaks too
    }
    fields["ltrans"] = long_text;
    const PrintResult r = platform::print_report("sample", fields, vars, to_build("report_long.pdf"));
    ASSERT_EQ(r.status, PrintResult::Status::Pdf) << r.error;
    ASSERT_GE(r.pages, 3);
    const std::string text = zdtest::pdf_text(r.pdf);
    EXPECT_EQ(pdf_pages(text), r.pages);
    // Every word in order, nothing lost at the page breaks; page furniture removed first.
    std::string body;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // The header, the page numbers and the closing item do not contain "word", so this test
        // keeps the long text alone.
        if (line.find("word") != std::string::npos) body += line + " ";
    }
    EXPECT_EQ(words(body), words(long_text));
    const std::string last = "Page " + std::to_string(r.pages) + " of " + std::to_string(r.pages);
    EXPECT_NE(text.find(last), std::string::npos);
    // The item after the long text comes after its last word, on the last page.
    const auto end_at = text.find("End of the printout");
    ASSERT_NE(end_at, std::string::npos);
    // No other word starts with word2500, so the search cannot stop too early. Were the word
    // missing, find() would return npos, the largest value, and the check would fail as well.
    EXPECT_GT(end_at, text.find("word2500"));
    // Exactly one form feed after the item means that no further page follows it.
    EXPECT_EQ(std::count(text.begin() + static_cast<long>(end_at), text.end(), '\f'), 1);
}

TEST_F(ReportTest, BadLayoutsGiveAClearErrorAndPrintNothing) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        const char* message;
    } cases[] = {
        {"absent", nullptr, "The report layout absent is missing"},
        {"../secret", nullptr, "is not a report layout name"},
        {"empty", "", "the file is empty"},
        {"binary", "\x89PNG\r\n\x1a\n\x01\x02", "not a report layout"},
        {"noversion", "page A4\n", "line 1: not a report layout"},
        {"version9", "report 9\n", "unknown layout version 9"},
        {"directive", "report 1\nDEVICE=HP LaserJet\n", "line 2: unknown directive \"DEVICE=HP\""},
        {"font", "report 1\ntext fixed \"x\" font=huge\n", "line 2: unknown font \"huge\""},
        {"quote", "report 1\ntext fixed \"open\n", "line 2: a quoted text is not closed"},
        {"margin", "report 1\nmargins 20 x 20 20\n", "a margin must be a number, not \"x\""},
        {"source", "report 1\ntext column a\n", "unknown source \"column\""},
        {"page", "report 1\npage B7\n", "unknown page size \"B7\""},
        {"nospace", "report 1\nmargins 150 15 150 15\ntext fixed \"x\"\n", "leave no room"},
        {"keep", "report 1\ntext fixed \"x\" keep=prev\n", "line 2: keep must be \"next\""},
        {"unset", "report 1\ntext fixed \"In the {nowhere} place\"\n", "the report variable nowhere, which is not set"},
    };
    for (const auto& c : cases) {
        // A null text leaves the file out, while an empty one still writes a file of no bytes; the
        // two give different errors.
        if (c.text) write_layout(c.name, c.text);
        const PrintResult r = platform::print_report(c.name, fields, vars, to_file("bad.pdf"));
        EXPECT_EQ(r.status, PrintResult::Status::Error) << c.name;
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.name << ": " << r.error;
        EXPECT_FALSE(fs::exists(root / "bad.pdf")) << c.name;
    }
    // The loop looks for the file that was asked for; this makes sure none was put in the reports
    // folder in its place.
    EXPECT_TRUE(pdfs().empty());
}

TEST_F(ReportTest, AFieldOrVariableTheCallerDidNotSupplyIsAnError) {
    // Works on a copy, because the second call below needs the complete fields to fail on the
    // variable alone.
    ReportValues no_field = fields;
    no_field.erase("ename");
    PrintResult r = platform::print_report("sample", no_field, vars, to_file("x.pdf"));
    EXPECT_EQ(r.status, PrintResult::Status::Error);
    EXPECT_NE(r.error.find("prints the field ename"), std::string::npos) << r.error;
    r = platform::print_report("sample", fields, {}, to_file("x.pdf"));
    EXPECT_NE(r.error.find("the report variable mfirst, which is not set"), std::string::npos) << r.error;
    EXPECT_FALSE(fs::exists(root / "x.pdf"));
}

TEST_F(ReportTest, WithNoPrinterEachPrintoutIsANewPdfInTheReportsFolder) {
    platform::Notices::set_capture(true);
    // The list of captured notices is shared by the whole program, so older entries must go before
    // the count of two can hold.
    platform::Notices::clear_captured();
    const PrintResult a = platform::print_report("sample", fields, vars);
    // Follows the first printout at once, so the two names have to differ even when both are made
    // within the same second.
    const PrintResult b = platform::print_report("sample", fields, vars, prompted());  // no dialog to show
    // Copied before capture is switched off, so the checks below do not depend on what that does
    // to the list.
    const std::vector<std::string> notices = platform::Notices::captured();
    platform::Notices::set_capture(false);
    ASSERT_EQ(a.status, PrintResult::Status::Pdf) << a.error;
    ASSERT_EQ(b.status, PrintResult::Status::Pdf) << b.error;
    EXPECT_NE(a.pdf, b.pdf);
    // each time a notice names the file
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_NE(notices[0].find(a.pdf.string()), std::string::npos) << notices[0];
    EXPECT_NE(notices[1].find(b.pdf.string()), std::string::npos) << notices[1];
    for (const auto& r : {a, b}) {
        EXPECT_EQ(r.pdf.parent_path(), root / "reports");
        EXPECT_TRUE(r.pdf.filename().string().starts_with("sample-"));
        EXPECT_NE(zdtest::pdf_text(r.pdf).find("Nine at the beginning"), std::string::npos);
    }
    EXPECT_EQ(pdfs().size(), 2u);
}

TEST_F(ReportTest, ThePrinterDialogDecides) {
    platform::set_printer_check([] { return true; });
    int asked = 0;
    // The hook reads this by reference, so the same hook cancels the first printout and accepts
    // the second.
    bool accept = false;
    const fs::path chosen = root / "chosen.pdf";
    platform::set_printer_dialog_hook([&](QPrinter& printer) {
        ++asked;
        // Accepting stands for the user choosing to print to a file in the dialog.
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The output file is set even when the answer is no, so printing after a cancel would
        // leave a file at this place and be noticed.
        printer.setOutputFileName(QString::fromStdString(chosen.string()));
        return accept;
    });
    PrintResult r = platform::print_report("sample", fields, vars, prompted());
    EXPECT_EQ(r.status, PrintResult::Status::Cancelled);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(fs::exists(chosen));
    EXPECT_TRUE(pdfs().empty());

    accept = true;
    r = platform::print_report("sample", fields, vars, prompted());
    // The dialog led the job into a file, but the status is Printed and not Pdf, because the job
    // went by way of the printer.
    EXPECT_EQ(r.status, PrintResult::Status::Printed) << r.error;
    EXPECT_EQ(asked, 2);
    EXPECT_NE(zdtest::pdf_text(chosen).find("Strength of Heaven"), std::string::npos);
}

TEST_F(ReportTest, AnUnwritableFileIsAnErrorNotASuccess) {
    // A plain file stands where the path needs a folder, so creating the PDF fails for any user,
    // even one whom file permissions do not stop.
    std::ofstream(root / "plain") << "a file, not a folder";
    const PrintResult r = platform::print_report("sample", fields, vars, to_file("plain/out.pdf"));
    EXPECT_EQ(r.status, PrintResult::Status::Error);
    EXPECT_NE(r.error.find("cannot be written"), std::string::npos) << r.error;
}

TEST(ReportLayoutTest, ParsesTheSampleLayout) {
    std::string error;
    auto layout = ReportLayout::load_file(fs::path(ZD_SOURCE_DIR) / "tests/platform/report_sample.report", &error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->name, "report_sample");
    EXPECT_EQ(layout->page_size, "A4");
    EXPECT_DOUBLE_EQ(layout->margin_left, 20);
    EXPECT_DOUBLE_EQ(layout->fonts.at("title").points, 18);
    EXPECT_TRUE(layout->fonts.at("title").bold);
    ASSERT_EQ(layout->header.size(), 1u);
    // Asserted rather than expected, because the lines below index into the body and would
    // otherwise read past its end.
    ASSERT_EQ(layout->body.size(), 8u);
    const auto& kwno = layout->body[1];
    EXPECT_EQ(kwno.source, platform::ReportItem::Source::Field);
    EXPECT_EQ(kwno.value, "kwno");
    EXPECT_TRUE(kwno.same_line);
    EXPECT_DOUBLE_EQ(kwno.x, 40);
    EXPECT_EQ(layout->body[4].kind, platform::ReportItem::Kind::Rule);
    EXPECT_EQ(layout->body[5].source, platform::ReportItem::Source::Variable);
}

// A "*" line of a text prints as the rule the page turner shows, not as an asterisk.
TEST_F(ReportTest, AStarLinePrintsAsARule) {
    write_layout("starred", "report 1\ntext field ltrans\n");
    // The asterisk has a line to itself between two carriage return and line feed pairs, so the
    // line end has to be stripped before the line can be recognised.
    const ReportValues row{{"ltrans", "Above the rule.\r\n*\r\nBelow the rule."}};
    const PrintResult r = platform::print_report("starred", row, {}, to_build("starred.pdf"));
    ASSERT_TRUE(r.ok()) << r.error;
    const std::string text = zdtest::pdf_text(r.pdf);
    EXPECT_NE(text.find("Above the rule."), std::string::npos);
    EXPECT_NE(text.find("Below the rule."), std::string::npos);
    EXPECT_EQ(text.find('*'), std::string::npos);
    // The rule lies between the two lines: the page has a drawn line there.
    QProcess p;
    // With -singlefile the page number is left out of the output name, and -gray makes it a PGM,
    // hence starred.pgm below.
    p.start("pdftoppm", {"-r", "50", "-gray", "-singlefile", QString::fromStdString(r.pdf.string()),
                         QString::fromStdString((root / "starred").string())});
    // Also returns false when the program could not be started, so a machine without pdftoppm
    // fails here.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QImage page((root / "starred.pgm").string().c_str());
    ASSERT_FALSE(page.isNull());
    int long_dark_rows = 0;
    for (int y = 0; y < page.height(); ++y) {
        int dark = 0;
        // The comparison adds 1 for each dark pixel. The limit of 160 out of 255 still takes in a
        // thin line that the low resolution has blurred to grey.
        for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 160;
        // The two short lines of text do not darken half of a pixel row, but a rule across the
        // page does. It may cover more than one row, so the check asks for at least one.
        if (dark > page.width() / 2) ++long_dark_rows;
    }
    EXPECT_GE(long_dark_rows, 1) << "no rule across the page";
}

// A picture item prints the file a field names (or a fixed path); a missing file leaves its
// place empty and the texts print; a picture option on a text is refused.
TEST_F(ReportTest, APictureItemPrintsTheNamedPicture) {
    QImage figure(60, 60, QImage::Format_RGB32);
    figure.fill(Qt::black);
    ASSERT_TRUE(figure.save(QString::fromStdString((root / "figure.png").string())));
    // The heading is 100 wide and the picture starts at 120 on the same line, so the two stand
    // side by side. The text after them shows that printing goes on past the picture, whether or
    // not its file was found.
    write_layout("pictured",
                 "report 1\ntext fixed \"Heading\" width=100\n"
                 "picture field icon x=120 width=20 height=20 line=same\ntext fixed \"After\"\n");
    struct Case {
        const char* name;
        std::string icon;
        int images;
    };
    const Case cases[] = {{"the field's file", (root / "figure.png").string(), 1},
                          {"a missing file", (root / "none.png").string(), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases print to the same file, so the second replaces the first and each listing
        // shows the printout just made.
        const PrintResult r = platform::print_report("pictured", {{"icon", c.icon}}, {}, to_file("pictured.pdf"));
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_NE(zdtest::pdf_text(r.pdf).find("After"), std::string::npos);
        QProcess p;
        p.start("pdfimages", {"-list", QString::fromStdString(r.pdf.string())});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString listing = QString::fromUtf8(p.readAllStandardOutput());
        // The listing has a row for each image, starting with page number, image number and type.
        // The pattern wants a row of page 1 with the type image, so the table's heading does not
        // match.
        const bool printed =
            listing.contains(QRegularExpression("^\\s*1\\s+\\d+\\s+image", QRegularExpression::MultilineOption));
        // The images value is used only as yes or no; the rows themselves are not counted.
        EXPECT_EQ(printed, c.images > 0) << listing.toStdString();
    }
    std::string error;
    EXPECT_FALSE(ReportLayout::parse("report 1\ntext fixed \"x\" height=3\n", "bad", &error));
    EXPECT_NE(error.find("height"), std::string::npos) << error;
}

}  // namespace
