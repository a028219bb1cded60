/*
 * Checks which report layouts are known, which of them ask for a printer first, and which reader
 * reading leads to which layout. The first two tests query the lookups directly. The
 * PrintLayoutTest fixture builds a temporary root with two tiny layout files and sends prints
 * through frame::print_layout. There a dialog hook that counts its calls and answers false, and a
 * printer check set by the test, stand in for real printers.
 */
#include <gtest/gtest.h>

#include <QPrinter>

#include <filesystem>
#include <fstream>
#include <set>

#include "frame/report_rules.h"
#include "platform/paths.h"
#include "support.h"

namespace fs = std::filesystem;
using platform::PrintResult;

namespace {

TEST(ReportRulesTest, OnlyTheTrigramAndMutationPrintoutsOfferThePrinterDialog) {
    const std::pair<const char*, bool> expected[] = {
        {"gua2c", false},   {"gua6c", false},   {"gua3c", false},   {"gua1c", false},
        {"gua7c", false},   {"dia011", false},  {"divsess", false}, {"triess1", true},
        {"tridiag", false}, {"yi_ess1", false}, {"yi_ess2", false}, {"guamut1", true},
    };
    // Comparing sizes makes the list complete in both directions: a rule added to the table
    // without an entry here fails, as does one removed.
    ASSERT_EQ(frame::report_rules().size(), std::size(expected));
    std::set<std::string_view> names;
    for (const auto& [layout, dialog] : expected) {
        const frame::ReportRule* rule = frame::report_rule(layout);
        ASSERT_NE(rule, nullptr) << layout;
        EXPECT_EQ(rule->printer_dialog, dialog) << layout;
        names.insert(rule->layout);
    }
    // The set drops duplicates, so twelve lookups must have given twelve different layout names;
    // two names resolving to one rule would leave eleven.
    EXPECT_EQ(names.size(), std::size(expected));
    // An unknown name gives a null pointer, and case counts: gua2c is found above, GUA2C is not.
    EXPECT_EQ(frame::report_rule("gua4c"), nullptr);
    EXPECT_EQ(frame::report_rule("GUA2C"), nullptr);
}

TEST(ReportRulesTest, ReaderReadingsWithoutALayoutPrintNothing) {
    // Readings 7, 8 and 9 share gua7c, while 5, 6 and the values just outside the range, 0 and 10,
    // give an empty result.
    const std::pair<int, const char*> expected[] = {{1, "gua2c"}, {2, "gua6c"}, {3, "gua3c"}, {4, "gua1c"},
                                                    {5, nullptr}, {6, nullptr}, {7, "gua7c"}, {8, "gua7c"},
                                                    {9, "gua7c"}, {0, nullptr}, {10, nullptr}};
    for (const auto& [reading, layout] : expected) {
        const auto got = frame::reader_layout(reading);
        if (layout) {
            ASSERT_TRUE(got) << reading;
            EXPECT_EQ(*got, layout) << reading;
        } else {
            EXPECT_FALSE(got) << reading;
        }
    }
}

class PrintLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "reports");
        for (const char* name : {"gua2c", "guamut1"})
            std::ofstream(root / "reports" / (std::string(name) + ".report")) << "report 1\ntext field text1\n";
        old = platform::Paths::root();
        platform::Paths::set_root(root);
        // Returning false refuses the dialog, which print_layout reports as Cancelled.
        platform::set_printer_dialog_hook([this](QPrinter&) {
            ++asked;
            return false;
        });
    }
    void TearDown() override { platform::Paths::set_root(old); }
    int asked = 0;
    zdtest::TempFolder report_folder{"zd-report-rules"};
    // Members are initialised in the order they are declared, so root has to stay below
    // report_folder, whose path it reads.
    const fs::path root = report_folder.path();
    fs::path old;
};

TEST_F(PrintLayoutTest, TheRuleDecidesWhetherTheDialogComesFirst) {
    platform::set_printer_check([] { return true; });
    const PrintResult r = frame::print_layout("guamut1", {{"text1", "Mutation"}}, {});
    EXPECT_EQ(r.status, PrintResult::Status::Cancelled);
    EXPECT_EQ(asked, 1);

    platform::set_printer_check([] { return false; });  // straight to the default: here a file
    const PrintResult d = frame::print_layout("gua2c", {{"text1", "Hexagram"}}, {});
    EXPECT_EQ(d.status, PrintResult::Status::Pdf) << d.error;
    // Still 1 from the guamut1 print: the gua2c print did not call the hook.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(fs::exists(d.pdf));
}

TEST_F(PrintLayoutTest, ANameThatIsNotASystemLayoutIsRefused) {
    // The file is really there, so the refusal comes from the name check and not from a missing
    // layout file.
    std::ofstream(root / "reports/other.report") << "report 1\n";
    const PrintResult r = frame::print_layout("other", {}, {});
    EXPECT_EQ(r.status, PrintResult::Status::Error);
    EXPECT_NE(r.error.find("is not one of the report layouts"), std::string::npos);
}

}  // namespace
