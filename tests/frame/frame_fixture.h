// A fresh installation in a temporary folder, made the current installation root.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "builder.h"
#include "frame/app.h"
#include "frame/messages.h"
#include "frame/password.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "upgrade_fixture.h"

namespace frametest {

namespace fs = std::filesystem;

inline fs::path temp_folder(const std::string& tag) {
    std::random_device rd;
    fs::path p = fs::temp_directory_path() / ("zd-frame-" + tag + "-" + std::to_string(rd()));
    fs::create_directories(p);
    return p;
}

class Installation : public ::testing::Test {
protected:
    void SetUp() override {
        frame::password::use_minimum_cost_for_tests(true);
        root = temp_folder("inst");
        installation::build(root / "zd");
        root = root / "zd";
        installation::fixture::make_gua_if_missing(root);
        fs::remove_all(root / "yilin");
        platform::Paths::set_root(root);
        frame::reset_oapp();
        frame::message_script().clear();
        platform::ModalRunner::clear_scripts();
    }
    void TearDown() override {
        frame::message_script().clear();
        platform::ModalRunner::clear_scripts();
        std::error_code ec;
        fs::remove_all(root.parent_path(), ec);
    }
    fs::path data(const std::string& table) const { return root / "data" / (table + ".db"); }
    fs::path root;
};

}  // namespace frametest
