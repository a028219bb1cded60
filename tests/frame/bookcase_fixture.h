// Installations for the bookcase, sign-in and per-user table tests: a temporary folder, and a
// new installation as the first start leaves it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/app.h"
#include "frame/messages.h"
#include "frame/password.h"
#include "frame/tables.h"
#include "frame/upgrades.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "store/store.h"
#include "support.h"
#include "upgrade_fixture.h"

namespace bktest {

namespace fs = std::filesystem;

using TempFolder = zdtest::TempFolder;

// Each test starts from a fresh application object in its own copy of a new installation, with
// the upgrades of a first start applied.
class FrameTables : public ::testing::Test {
protected:
    void SetUp() override {
        installation::fixture::make_gua_if_missing(root());
        zdtest::use_root(root());
        frame::alter_yiuser();
        frame::alter_fuxi();
    }
    void TearDown() override { zdtest::reset_seams(); }  // its tables closed before their folder goes
    fs::path root() const { return installation_.root(); }
    fs::path data(const std::string& t) const { return root() / "data" / (t + ".db"); }

private:
    zdtest::TempInstallation installation_;
};

}  // namespace bktest
