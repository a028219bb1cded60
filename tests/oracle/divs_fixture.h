// An installation for the divination tests, built once per test program and copied per test,
// with one signed-in user JOHN and his empty diary; the casting pauses do not wait.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "builder.h"
#include "frame/app.h"
#include "frame/messages.h"
#include "frame/password.h"
#include "frame/usertables.h"
#include "oracle/yi_divs.h"
#include "platform/form.h"
#include "platform/input.h"
#include "platform/notice.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/screenshot.h"
#include "store/store.h"

namespace divstest {

namespace fs = std::filesystem;

inline const fs::path& master_installation() {
    static fs::path root = [] {
        std::random_device rd;
        fs::path p = fs::temp_directory_path() / ("zd-divs-master-" + std::to_string(rd())) / "zd";
        installation::build(p);
        return p;
    }();
    return root;
}

// A constant draw r: every uniform(n) gives floor(n * r) + 1.
inline void constant_draw(double r) {
    platform::Random::set_source([r] { return r; });
}

// Queues answers for the next questions of the message service.
inline void answer(std::initializer_list<frame::Press> presses) {
    for (auto p : presses) frame::message_script().answers.push_back(p);
}

class Divination : public ::testing::Test {
protected:
    void SetUp() override {
        frame::password::use_minimum_cost_for_tests(true);
        std::random_device rd;
        base = fs::temp_directory_path() / ("zd-divs-" + std::to_string(rd()));
        root = base / "zd";
        fs::create_directories(base);
        fs::copy(master_installation(), root, fs::copy_options::recursive);
        platform::Paths::set_root(root);
        platform::set_shots_dir(fs::path(ZD_BUILD_DIR) / "shots");
        frame::reset_oapp();
        frame::message_script().clear();
        frame::message_script().headless = true;
        platform::ModalRunner::clear_scripts();
        platform::ModalRunner::set_headless(true);
        platform::ModalRunner::default_session().close_all();
        platform::Random::set_source({});
        platform::Notices::set_capture(true);
        platform::Notices::clear_captured();
        oracle::yi_divs::pause() = [](double) {};
        oracle::yi_divs::before_commit() = {};

        auto yiuser = store::Table::open(root / "data" / "yiuser.db");
        user = yiuser->append({{"pass1", std::string("JOHN")}, {"dia_ed", 2}, {"dlstyle", std::string("1")}});
        auto& a = frame::oapp();
        a.gc_username = "JOHN";
        a.gn_usernumber = user;
        a.gc_dlstyle = "1";
        a.gcdatefmt = "DMY";
        a.glgua = true;
        frame::create_user_tables(root, "JOHN");
        diary_file = frame::user_table_file(root, "JOHN", 1);
    }
    void TearDown() override {
        oracle::yi_divs::pause() = [](double s) { platform::timed_wait(s); };
        oracle::yi_divs::before_commit() = {};
        frame::message_script().clear();
        platform::ModalRunner::clear_scripts();
        platform::Random::set_source({});
        platform::Notices::set_capture(false);
        platform::ModalRunner::default_session().close_all();
        std::error_code ec;
        fs::remove_all(base, ec);
    }

    std::vector<int> messages() const {
        std::vector<int> ids;
        for (const auto& m : frame::message_script().log) ids.push_back(m.id);
        return ids;
    }
    std::vector<store::Row> diary_rows() const {
        std::vector<store::Row> rows;
        auto t = store::Table::open(diary_file);
        t->for_each([&](const store::Row& r) { rows.push_back(r); });
        return rows;
    }
    // The Ba Gua table's trigram lines, records 1..8 in the book's order.
    void make_tri() {
        using store::FieldDef;
        std::filesystem::remove(root / "data" / "tri.db");  // in place of the supplied book
        auto tri = store::Table::create(root / "data" / "tri.db",
                                        {{FieldDef::chr("tl1", 1), FieldDef::chr("tl2", 1), FieldDef::chr("tl3", 1)}, {}});
        const char* codes[8] = {"777", "888", "878", "787", "788", "887", "877", "778"};
        for (const char* c : codes)
            tri->append({{"tl1", std::string(1, c[0])}, {"tl2", std::string(1, c[1])}, {"tl3", std::string(1, c[2])}});
    }

    fs::path base, root, diary_file;
    long long user = 0;
};

}  // namespace divstest
