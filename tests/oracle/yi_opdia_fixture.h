// An installation for the diary options menu and the manual entry: built once per test program
// and copied per test, one signed-in user JOHN with his diary tables, oracles added as a cast
// stores them, and stand-ins for the diary forms that are not built (each opening is recorded
// with the diary as the form found it).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "builder.h"
#include "frame/app.h"
#include "frame/messages.h"
#include "frame/password.h"
#include "frame/usertables.h"
#include "oracle/casting.h"
#include "oracle/dia_ent.h"
#include "oracle/yi_opdia.h"
#include "platform/form.h"
#include "platform/notice.h"
#include "platform/paths.h"
#include "platform/screenshot.h"
#include "store/store.h"

namespace opdiatest {

namespace fs = std::filesystem;

// What a form opened from the menu found.
struct Seen {
    std::string form;
    long long oracleid = 0;            // the diary's current row
    std::vector<long long> selection;  // `oracleid`s the diary's filter lets through, in record order
    std::string gc_idxheader;
    bool gl_diaryidx = false, gl_sessionon = false, gllineset = false;
    double ln_presentry = 0;
};

inline std::vector<Seen>& seen() {
    static std::vector<Seen> s;
    return s;
}

inline Seen snapshot(const std::string& form, platform::Form& f) {
    Seen s;
    s.form = form;
    auto& d = f.session().area("diary");
    s.oracleid = d.eof() ? 0 : d.get("oracleid").integer();
    d.table().for_each([&](const store::Row& r) {
        if (d.visible(r)) s.selection.push_back(r.get("oracleid").integer());
    });
    const auto& a = frame::oapp();
    s.gc_idxheader = a.gc_idxheader.value_or("");
    s.gl_diaryidx = a.gl_diaryidx.value_or(false);
    s.gl_sessionon = a.diamenu && a.diamenu->gl_sessionon;
    s.gllineset = a.gllineset;
    s.ln_presentry = a.dia ? a.dia->ln_presentry : 0;
    return s;
}

inline const fs::path& master_installation() {
    static fs::path root = [] {
        std::random_device rd;
        fs::path p = fs::temp_directory_path() / ("zd-opdia-master-" + std::to_string(rd())) / "zd";
        installation::build(p);
        return p;
    }();
    return root;
}

inline const char* const diary_forms[] = {"yi_diar2", "divsess", "dia_idx", "dialines"};

class OptionsMenu : public ::testing::Test {
protected:
    void SetUp() override {
        frame::password::use_minimum_cost_for_tests(true);
        std::random_device rd;
        base = fs::temp_directory_path() / ("zd-opdia-" + std::to_string(rd()));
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
        platform::Notices::set_capture(true);
        platform::Notices::clear_captured();
        oracle::dia_ent::before_commit() = {};
        seen().clear();
        for (const char* name : diary_forms)
            if (!platform::FormRegistry::has(name)) {
                platform::FormRegistry::add(name, [n = std::string(name)] { return std::make_unique<platform::Form>(n); });
                stand_ins.insert(name);
            }

        auto yiuser = store::Table::open(root / "data" / "yiuser.db");
        user = yiuser->append({{"pass1", std::string("JOHN")}, {"dia_ed", 2}, {"dlstyle", std::string("3")},
                               {"diabkmk", 0}});
        auto& a = frame::oapp();
        a.gc_username = "JOHN";
        a.gn_usernumber = user;
        a.gn_dia_ed = 1;
        a.gc_dlstyle = "3";
        a.gcdatefmt = "DMY";
        a.glgua = true;
        frame::create_user_tables(root, "JOHN");
        diary_file = frame::user_table_file(root, "JOHN", 1);
        dindex_file = frame::user_table_file(root, "JOHN", 3);
    }
    void TearDown() override {
        for (const auto& n : stand_ins) platform::FormRegistry::remove(n);
        oracle::dia_ent::before_commit() = {};
        frame::message_script().clear();
        platform::ModalRunner::clear_scripts();
        platform::Notices::set_capture(false);
        platform::ModalRunner::default_session().close_all();
        std::error_code ec;
        fs::remove_all(base, ec);
    }

    // An oracle as a cast stores it (the divination's own engine), dated `d`.
    long long add_oracle(store::Date d, const std::string& question, const std::string& lines,
                         const std::string& divnotes = "") {
        auto diary = store::Table::open(diary_file);
        auto gua = store::Table::open(root / "data" / "gua.db");
        const auto s = oracle::store_oracle(*diary, *gua, oracle::cast_codes(lines), question, d);
        if (!divnotes.empty()) diary->replace(s.recno, {{"divnotes", divnotes}});
        return s.oracleid;
    }
    void add_many(int n) {
        for (int i = 0; i < n; ++i) add_oracle({2026, 1 + i % 12, 1 + i % 28}, "q" + std::to_string(i), "777888");
    }
    // Records the next openings of a form (after `also` has run in it).
    void record(const std::string& form, std::function<void(platform::Form&)> also = {}, int times = 3) {
        for (int i = 0; i < times; ++i)
            platform::ModalRunner::script(form, [form, also](platform::Form& f) {
                if (also) also(f);
                seen().push_back(snapshot(form, f));
            });
    }
    void answer(std::initializer_list<frame::Press> presses) {
        for (auto p : presses) frame::message_script().answers.push_back(p);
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
    store::Row user_row() const { return store::Table::open(root / "data" / "yiuser.db")->read(user); }
    void set_user(const store::Values& v) { store::Table::open(root / "data" / "yiuser.db")->replace(user, v); }

    // Opens the menu and runs `body` in it; the menu is then left by item 11.
    void with_menu(const std::function<void(oracle::yi_opdia&)>& body) {
        platform::ModalRunner::script("yi_opdia", [body](platform::Form& f) { body(dynamic_cast<oracle::yi_opdia&>(f)); });
        ASSERT_TRUE(platform::ModalRunner::open("yi_opdia"));
    }

    fs::path base, root, diary_file, dindex_file;
    long long user = 0;
    std::set<std::string> stand_ins;
};

inline std::string text_of(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text().toStdString();
    return {};
}

}  // namespace opdiatest
