// The writer every step uses for its report layouts: the text as given, and a write that
// fails (no folder, a full disk) reported by an exception naming the file, never passed over.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "builder.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

std::string file_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ReportLayoutWrite, WritesTheTextAsGivenAndReplacesAnOlderLayout) {
    zdtest::TempFolder root("zd-report-write");
    fs::create_directories(root.path() / "reports");
    const std::string layout = "report 1\r\ntext fixed \"\xE6\x98\x93\" font=small\n";
    {
        std::ofstream old(root.path() / "reports" / "dia011.report");
        old << std::string(200, 'x');
    }
    installation::write_report(root.path(), "dia011", layout);
    EXPECT_EQ(file_text(root.path() / "reports" / "dia011.report"), layout);
}

TEST(ReportLayoutWrite, AFailedWriteThrowsNamingTheFile) {
    struct Case {
        const char* what;
        bool has_folder;
        bool full_disk;
    };
    const Case cases[] = {
        {"no reports folder", false, false},
        // The layout fits the stream's buffer, so only the close finds the disk full.
        {"a full disk", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zdtest::TempFolder root("zd-report-write");
        if (c.has_folder) fs::create_directories(root.path() / "reports");
        if (c.full_disk) {
            if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
            fs::create_symlink("/dev/full", root.path() / "reports" / "gua1c.report");
        }
        try {
            installation::write_report(root.path(), "gua1c", "report 1\n");
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find((root.path() / "reports" / "gua1c.report").string()),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
