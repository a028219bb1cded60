// Every test executable runs inside one QApplication so that form tests can create widgets;
// QT_QPA_PLATFORM=offscreen keeps them headless.
#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>

#include "support.h"

namespace {

// Every test, plain TEST()s included, starts and ends with the seams at their start, so a
// fixture cannot forget them and a failing test cannot pass its replacements on.
class SeamReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { zdtest::reset_seams(); }
    void OnTestEnd(const ::testing::TestInfo&) override { zdtest::reset_seams(); }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's runtime folder in the build folder, not a leftover in the temporary one.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const std::filesystem::path runtime = std::filesystem::path(ZD_BUILD_DIR) / "runtime";
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        qputenv("XDG_RUNTIME_DIR", runtime.c_str());
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SeamReset);
    return RUN_ALL_TESTS();
}
