// An installation for the notebook, text viewer and Foreword tests: built once per test program
// and copied per test, with one signed-in user JOHN and his (empty) notebook.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "builder.h"
#include "frame/app.h"
#include "frame/messages.h"
#include "frame/usertables.h"
#include "platform/form.h"
#include "platform/notice.h"
#include "platform/paths.h"
#include "platform/screenshot.h"
#include "store/store.h"

namespace librarytest {

namespace fs = std::filesystem;

inline const fs::path& master_installation() {
    static fs::path root = [] {
        std::random_device rd;
        fs::path p = fs::temp_directory_path() / ("zd-library-master-" + std::to_string(rd())) / "zd";
        installation::build(p);
        return p;
    }();
    return root;
}

class Library : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        base = fs::temp_directory_path() / ("zd-library-" + std::to_string(rd()));
        root = base / "zd";
        fs::create_directories(base);
        fs::copy(master_installation(), root, fs::copy_options::recursive);
        platform::Paths::set_root(root);
        platform::set_shots_dir(fs::path(ZD_BUILD_DIR) / "shots");
        frame::reset_oapp();
        frame::message_script().clear();
        frame::message_script().headless = true;
        platform::Notices::set_capture(true);
        platform::Notices::clear_captured();
        platform::ModalRunner::clear_scripts();
        platform::ModalRunner::set_headless(true);
        platform::ModalRunner::default_session().close_all();
        auto& a = frame::oapp();
        a.gc_username = "JOHN";
        a.gcdatefmt = "DMY";
        a.glmisc = true;
        fs::create_directories(root / "diary");
        notebook_file = root / "diary" / "JOHN2.db";
        store::Table::create(notebook_file, frame::notebook_def());
    }
    void TearDown() override {
        frame::message_script().clear();
        platform::ModalRunner::clear_scripts();
        platform::ModalRunner::set_headless(false);
        platform::ModalRunner::default_session().close_all();
        platform::Notices::set_capture(false);
        std::error_code ec;
        fs::remove_all(base, ec);
    }

    void answer(std::initializer_list<frame::Press> presses) {
        for (auto p : presses) frame::message_script().answers.push_back(p);
    }
    std::vector<int> messages() const {
        std::vector<int> ids;
        for (const auto& m : frame::message_script().log) ids.push_back(m.id);
        return ids;
    }
    // The notebook's pages as stored: date and text.
    std::vector<store::Row> pages() const {
        auto t = store::Table::open(notebook_file);
        std::vector<store::Row> out;
        t->for_each([&](const store::Row& r) { out.push_back(r); });
        return out;
    }
    void add_pages(const std::vector<std::pair<store::Date, std::string>>& p) {
        auto t = store::Table::open(notebook_file);
        for (const auto& [d, e] : p) t->append({{"date", d}, {"entry", e}});
    }

    fs::path base, root, notebook_file;
};

}  // namespace librarytest
