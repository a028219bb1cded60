// The installation builder's settings row: no editor unless one is given, only its hash kept.
#include <gtest/gtest.h>

#include "builder.h"
#include "frame/password.h"
#include "frame/start.h"
#include "frame/tables.h"
#include "frame_fixture.h"
#include "store/store.h"

namespace fs = std::filesystem;

TEST(SetupEditor, GivenEditorIsStoredAsAHashBesideThePlaceholderAddress) {
    frame::password::use_minimum_cost_for_tests(true);
    const fs::path root = frametest::temp_folder("editor");
    installation::build(root / "zd", {" ed ", "Quill Pen"});
    auto t = store::Table::open(root / "zd" / "data" / "fu_xi.db");
    ASSERT_EQ(t->reccount(), 1);
    const store::Row r = t->read(1);
    EXPECT_EQ(store::rtrim(r.text("editname")), "ED");
    EXPECT_EQ(frame::password::form_of(r.text("editpass")), frame::password::Form::Hash);
    EXPECT_TRUE(frame::password::check(r.text("editpass"), "quill pen").ok);
    EXPECT_EQ(store::rtrim(r.text("website")), frame::website_placeholder);
    EXPECT_EQ(r.get("opening").integer(), 0);  // still a new installation
    EXPECT_TRUE(r.date("date").empty());
    struct Case { const char* name; const char* password; bool editor; };
    const Case cases[] = {{"ed", "quill pen", true}, {" ED ", " QUILL PEN ", true}, {"E", "quill pen", false},
                          {"EDD", "quill pen", false}, {"ED", "quill", false}, {"ED", "", false}};
    for (const auto& c : cases) EXPECT_EQ(frame::is_editor(r, c.name, c.password), c.editor) << c.name << "/" << c.password;
    store::Row no_editor = r;
    no_editor.values["editname"] = store::Value(std::string(7, ' '));
    EXPECT_FALSE(frame::is_editor(no_editor, "", "quill pen"));
    no_editor.values["website"] = store::Value(std::string(80, ' '));
    EXPECT_EQ(frame::website_address(no_editor), frame::website_placeholder);
    t.reset();

    // the first start adds the older columns and keeps the row
    installation::fixture::make_gua_if_missing(root / "zd");
    platform::Paths::set_root(root / "zd");
    frame::start_failure_report() = [](const std::string& m) { ADD_FAILURE() << m; };
    platform::FormRegistry::remove(frame::bookcase_form);  // the start only, no run
    EXPECT_EQ(frame::yi_fuxi(), 0);
    t = store::Table::open(root / "zd" / "data" / "fu_xi.db");
    ASSERT_EQ(t->reccount(), 1);
    EXPECT_EQ(store::rtrim(t->read(1).text("datefmt")), "DMY");
    EXPECT_EQ(store::rtrim(t->read(1).text("editname")), "ED");
    t.reset();
    fs::remove_all(root);
}

TEST(SetupEditor, WithoutEditorTheSettingsTableIsEmptyAndBadEditorsAreRefused) {
    const fs::path root = frametest::temp_folder("noeditor");
    installation::build(root / "a");
    EXPECT_EQ(store::Table::open(root / "a" / "data" / "fu_xi.db")->reccount(), 0);
    for (const auto& bad : std::vector<installation::Options>{{"TOOLONGNAME", "pw"}, {"ED", "  "}, {"", "pw"}, {"E/D", "pw"}})
        EXPECT_THROW(installation::build(root / ("b" + bad.editor_name), bad), std::runtime_error) << bad.editor_name;
    fs::remove_all(root);
}
