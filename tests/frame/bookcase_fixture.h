// Installations for the bookcase, sign-in and per-user table tests: a temporary folder, and a
// new installation as the first start leaves it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "frame/app.h"
#include "frame/messages.h"
#include "frame/password.h"
#include "frame/tables.h"
#include "frame/upgrades.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "builder.h"
#include "store/store.h"
#include "upgrade_fixture.h"

namespace bktest {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("zd-bookcase-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A new installation as the builder makes it (settings, users, messages, pictures), with
// the upgrades of a first start applied.
inline void make_frame_tables(const fs::path& root) {
    installation::build(root);
    installation::fixture::make_gua_if_missing(root);
    platform::Paths::set_root(root);
    frame::alter_yiuser();
    frame::alter_fuxi();
}

// Each test starts from a fresh application object in its own installation.
class FrameTables : public ::testing::Test {
protected:
    void SetUp() override {
        frame::password::use_minimum_cost_for_tests(true);
        make_frame_tables(dir.path() / "zd");
        frame::reset_oapp();
        frame::oapp().gcyiworkdir = platform::Paths::root_with_separator();
        frame::oapp().gc_yidir = frame::oapp().gcyiworkdir;
        frame::message_script().clear();
        frame::message_script().headless = true;
        platform::ModalRunner::clear_scripts();
    }
    void TearDown() override {
        frame::message_script().clear();
        platform::ModalRunner::clear_scripts();
    }
    fs::path root() const { return dir.path() / "zd"; }
    fs::path data(const std::string& t) const { return root() / "data" / (t + ".db"); }
    TempFolder dir;
};

}  // namespace bktest
