// An installation for the Ze Doza contents, Section I, bookmark and reference tests: built once
// per test program and copied per test, with one signed-in user JOHN, his diary and notebook,
// and a stand-in for any form of the chain that is not built (its opening is recorded).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "builder.h"
#include "frame/app.h"
#include "frame/messages.h"
#include "frame/password.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/screenshot.h"
#include "store/store.h"

namespace contentstest {

namespace fs = std::filesystem;
using store::FieldDef;

// The hand-off as a form of the chain found it when it opened.
struct Opened {
    std::string form, gc_guanum, gc_gua_footer, gc_guaseq_txt, gcnotebookcaller;
    bool gl_guagroup = false;
    int gc_guaseq = 0, gn_gua_ed = 0;
};

inline std::vector<Opened>& opened() {
    static std::vector<Opened> o;
    return o;
}

inline Opened snapshot(const std::string& form) {
    const auto& a = frame::oapp();
    return {form, a.gc_guanum, a.gc_gua_footer, a.gc_guaseq_txt, a.gcnotebookcaller, a.gl_guagroup, a.gc_guaseq,
            a.gn_gua_ed};
}

inline const fs::path& master_installation() {
    static fs::path root = [] {
        std::random_device rd;
        fs::path p = fs::temp_directory_path() / ("zd-contents-master-" + std::to_string(rd())) / "zd";
        installation::build(p);
        return p;
    }();
    return root;
}

inline store::TableDef diary_def() {
    return {{FieldDef::date("date"), FieldDef::memo("question"), FieldDef::chr("hexno", 2), FieldDef::chr("kua", 6),
             FieldDef::chr("kua2", 6), FieldDef::chr("kua3", 6), FieldDef::chr("l1", 6), FieldDef::chr("l2", 6),
             FieldDef::chr("l3", 6), FieldDef::chr("l4", 6), FieldDef::chr("l5", 6), FieldDef::chr("l6", 6),
             FieldDef::memo("notes"), FieldDef::chr("temp", 1), FieldDef::chr("hchname", 10),
             FieldDef::memo("divnotes"), FieldDef::memo("ortexts"), FieldDef::memo("or2texts"),
             FieldDef::logical("linefilt"), FieldDef::num("oracleid", 6)},
            {{"date", {{"date"}}}}};
}
inline store::TableDef notebook_def() {
    return {{FieldDef::date("date"), FieldDef::memo("entry"), FieldDef::chr("title", 40)}, {{"date", {{"date"}}}}};
}

// The forms of the chain that other parts build; a stand-in is registered only where none is.
inline const char* const chain_forms[] = {"gua", "guaop02", "gua_seq", "guapref1", "guaeds1", "yi_basic", "yi_dnote"};

class Contents : public ::testing::Test {
protected:
    void SetUp() override {
        frame::password::use_minimum_cost_for_tests(true);
        std::random_device rd;
        base = fs::temp_directory_path() / ("zd-contents-" + std::to_string(rd()));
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
        opened().clear();
        for (const char* name : chain_forms)
            if (!platform::FormRegistry::has(name)) {
                platform::FormRegistry::add(name, [n = std::string(name)] {
                    auto f = std::make_unique<platform::Form>(n);
                    return f;
                });
                stand_ins.insert(name);
            }

        // JOHN, signed in: King Wen sequence, the Translation, no bookmark.
        auto yiuser = store::Table::open(root / "data" / "yiuser.db");
        user = yiuser->append({{"pass1", std::string("JOHN")}, {"guaseq", 1}, {"gua_ed", 1}, {"guabkmk", 0}});
        auto& a = frame::oapp();
        a.gc_username = "JOHN";
        a.gn_usernumber = user;
        a.gn_gua_ed = 1;
        a.gc_guaseq = 1;
        a.gcdatefmt = "DMY";
        a.glgua = true;
        fs::create_directories(root / "diary");
        diary = store::Table::create(root / "diary" / "JOHN1.db", diary_def());
        notebook = store::Table::create(root / "diary" / "JOHN2.db", notebook_def());
    }
    void TearDown() override {
        for (const auto& n : stand_ins) platform::FormRegistry::remove(n);
        frame::message_script().clear();
        platform::ModalRunner::clear_scripts();
        platform::Random::set_source({});
        platform::ModalRunner::default_session().close_all();
        diary.reset();
        notebook.reset();
        std::error_code ec;
        fs::remove_all(base, ec);
    }

    // Records every opening of the chain's forms (the script of each opening).
    void record(const std::string& form, int times = 4) {
        for (int i = 0; i < times; ++i)
            platform::ModalRunner::script(form, [form](platform::Form&) { opened().push_back(snapshot(form)); });
    }
    void answer(std::initializer_list<frame::Press> presses) {
        for (auto p : presses) frame::message_script().answers.push_back(p);
    }
    std::vector<int> messages() const {
        std::vector<int> ids;
        for (const auto& m : frame::message_script().log) ids.push_back(m.id);
        return ids;
    }
    void set_user(const store::Values& v) {
        auto yiuser = store::Table::open(root / "data" / "yiuser.db");
        yiuser->replace(user, v);
    }
    double user_field(const std::string& f) {
        auto yiuser = store::Table::open(root / "data" / "yiuser.db");
        return yiuser->read(user).number(f);
    }

    fs::path base, root;
    long long user = 0;
    std::shared_ptr<store::Table> diary, notebook;
    std::set<std::string> stand_ins;
};

}  // namespace contentstest
