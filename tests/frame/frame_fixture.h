// A fresh installation in a temporary folder, made the current installation root, without the
// Yi Lin.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "frame/app.h"
#include "frame/messages.h"
#include "frame/password.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "support.h"
#include "upgrade_fixture.h"

namespace frametest {

namespace fs = std::filesystem;

// A new temporary folder that the test itself removes.
inline fs::path temp_folder(const std::string& tag) {
    std::random_device rd;
    fs::path p = fs::temp_directory_path() / ("zd-frame-" + tag + "-" + std::to_string(rd()));
    fs::create_directories(p);
    return p;
}

class Installation : public zdtest::InstalledTest {
protected:
    void SetUp() override {
        zdtest::InstalledTest::SetUp();
        installation::fixture::make_gua_if_missing(root);
        fs::remove_all(root / "yilin");
    }
    fs::path data(const std::string& table) const { return root / "data" / (table + ".db"); }
};

}  // namespace frametest
