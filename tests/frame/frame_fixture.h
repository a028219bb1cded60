// A fresh installation in a temporary folder, made the current installation root, without the
// Yi Lin.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "frame/app.h"
#include "frame/messages.h"
#include "frame/password.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "support.h"
#include "upgrade_fixture.h"

namespace frametest {

namespace fs = std::filesystem;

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
