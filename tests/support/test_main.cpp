// Every test executable runs inside one QApplication so that form tests can create widgets;
// QT_QPA_PLATFORM=offscreen keeps them headless.
#include <QApplication>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/screenshot.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::set_shots_dir(std::filesystem::path(ZD_BUILD_DIR) / "shots");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
