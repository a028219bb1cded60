// The main of every test program. Those on widgets (ZD_TEST_WIDGETS) run inside one
// QApplication so that form tests can create widgets, QT_QPA_PLATFORM=offscreen keeping them
// headless; those on the program (ZD_TEST_PROGRAM) register every form and installation step
// first, as the program's main does. The store's tests need neither.
#include <gtest/gtest.h>

#if ZD_TEST_WIDGETS
#include <QApplication>
#include <filesystem>
#endif
#if ZD_TEST_PROGRAM
#include "builder.h"
#include "frame/register_forms.h"
#include "library/register_forms.h"
#include "oracle/register_forms.h"
#include "reader/register_forms.h"
#include "support.h"
#elif ZD_TEST_WIDGETS
#include "widgets.h"
#else
#include "core.h"
#endif

namespace {

// The seams of every layer the program links back at their start.
void reset_linked_seams() {
#if ZD_TEST_PROGRAM
    zdtest::reset_seams();
#elif ZD_TEST_WIDGETS
    zdtest::reset_platform_seams();
#else
    zdtest::reset_store_seams();
#endif
}

// Every test, plain TEST()s included, starts and ends with the seams at their start, so a
// fixture cannot forget them and a failing test cannot pass its replacements on.
class SeamReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { reset_linked_seams(); }
    void OnTestEnd(const ::testing::TestInfo&) override { reset_linked_seams(); }
};

}  // namespace

int main(int argc, char** argv) {
#if ZD_TEST_WIDGETS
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
#endif
#if ZD_TEST_PROGRAM
    frame::register_forms();
    reader::register_forms();
    library::register_forms();
    oracle::register_forms();
    installation::register_steps();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SeamReset);
    return RUN_ALL_TESTS();
}
