// The installation builder's settings row: no editor unless one is given, only its hash kept.
#include <QProcess>
#include <gtest/gtest.h>

#include "builder.h"
#include "frame/password.h"
#include "frame/start.h"
#include "frame/tables.h"
#include "frame_fixture.h"
#include "store/store.h"

namespace fs = std::filesystem;

TEST(SetupEditor, GivenEditorIsStoredAsAHashBesideThePlaceholderAddress) {
    const zdtest::TempFolder folder("zd-frame-editor");
    const fs::path root = folder.path();
    // Blanks and mixed case are given on purpose: the name comes back as ED, and the password is
    // accepted below as "quill pen".
    installation::build(root / "zd", {" ed ", "Quill Pen"});
    auto t = store::Table::open(root / "zd" / "data" / "fu_xi.db");
    ASSERT_EQ(t->reccount(), 1);
    const store::Row r = t->read(1);
    EXPECT_EQ(store::rtrim(r.text("editname")), "ED");
    // The form is checked apart from the password, so that a value stored in clear could not pass
    // merely because it compares equal.
    EXPECT_EQ(frame::password::form_of(r.text("editpass")), frame::password::Form::Hash);
    EXPECT_TRUE(frame::password::check(r.text("editpass"), "quill pen").ok);
    EXPECT_EQ(store::rtrim(r.text("website")), frame::website_placeholder);
    EXPECT_EQ(r.get("opening").integer(), 0);  // still a new installation
    EXPECT_TRUE(r.date("date").empty());
    struct Case {
        const char* name;
        const char* password;
        bool editor;
    };
    // Case and outer blanks do not matter, but both values must match whole: E and EDD fail
    // against ED, and "quill" fails against "quill pen".
    const Case cases[] = {{"ed", "quill pen", true},   {" ED ", " QUILL PEN ", true}, {"E", "quill pen", false},
                          {"EDD", "quill pen", false}, {"ED", "quill", false},        {"ED", "", false}};
    for (const auto& c : cases)
        EXPECT_EQ(frame::is_editor(r, c.name, c.password), c.editor) << c.name << "/" << c.password;
    // A row whose editor name is blank has no editor. Seven blanks must not match an empty typed
    // name, even with the right password.
    store::Row no_editor = r;
    no_editor.values["editname"] = store::Value(std::string(7, ' '));
    EXPECT_FALSE(frame::is_editor(no_editor, "", "quill pen"));
    no_editor.values["website"] = store::Value(std::string(80, ' '));
    EXPECT_EQ(frame::website_address(no_editor), frame::website_placeholder);
    // Lets go of the table before frame::yi_fuxi() works on the same file; the test opens it
    // afresh afterwards to see what was written.
    t.reset();

    // the first start adds the older columns and keeps the row
    installation::fixture::make_gua_if_missing(root / "zd");
    platform::Paths::set_root(root / "zd");
    // Turns a reported start failure into a test failure that carries its message.
    frame::start_failure_report() = [](const std::string& m) { ADD_FAILURE() << m; };
    const auto no_bookcase = zdtest::FormStandIn::absent(frame::bookcase_form);  // the start only, no run
    EXPECT_EQ(frame::yi_fuxi(), 0);
    t = store::Table::open(root / "zd" / "data" / "fu_xi.db");
    ASSERT_EQ(t->reccount(), 1);
    EXPECT_EQ(store::rtrim(t->read(1).text("datefmt")), "DMY");
    EXPECT_EQ(store::rtrim(t->read(1).text("editname")), "ED");
    t.reset();
}

TEST(SetupEditor, WithoutEditorTheSettingsTableIsEmptyAndBadEditorsAreRefused) {
    const zdtest::TempFolder folder("zd-frame-noeditor");
    const fs::path root = folder.path();
    installation::build(root / "a");
    EXPECT_EQ(store::Table::open(root / "a" / "data" / "fu_xi.db")->reccount(), 0);
    // Refused are a name of eleven characters, a blank password, an empty name, a name with a
    // slash, and passwords holding control characters: a tab, DEL, and U+0085 written as its two
    // UTF-8 bytes.
    const std::vector<installation::Options> refused = {{"TOOLONGNAME", "pw"}, {"ED", "  "},   {"", "pw"},
                                                        {"E/D", "pw"},         {"ED", "a\tb"}, {"ED", "del\x7f"},
                                                        {"ED", "\xc2\x85nel"}};
    for (const auto& bad : refused)
        EXPECT_THROW(installation::build(root / ("b" + bad.editor_name), bad), std::runtime_error) << bad.editor_name;
}

// The builder as a program: a second build into the same folder is refused and changes nothing.
TEST(SetupProgram, RefusesAFolderThatHoldsAnInstallation) {
    const zdtest::TempFolder temp("zd-frame-setup-twice");
    const fs::path root = temp.path();
    const fs::path folder = root / "zd";
    // Runs the real setup program and returns its exit code; err, when given, receives its error
    // output. The offscreen platform lets it run without a display.
    auto run = [](const QStringList& args, std::string* err = nullptr, const QByteArray& input = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(QString(ZD_BUILD_DIR) + "/zedoza-setup", args);
        p.write(input);
        // Closing the channel gives the program an end of input, so a run without a password sees
        // an empty input instead of waiting for more.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(120000));
        if (err) *err = p.readAllStandardError().toStdString();
        return p.exitCode();
    };
    const QString where = QString::fromStdString(folder.string());
    ASSERT_EQ(run({where}), 0);
    for (const char* f : installation::folders) EXPECT_TRUE(fs::is_directory(folder / f)) << f;
    // The write time of one table and the size of another are noted before the second run, to show
    // afterwards that the refused build left them alone.
    const auto users_written = fs::last_write_time(folder / "data" / "yiuser.db");
    const auto version_size = fs::file_size(folder / "data" / "version.db");

    std::string err;
    EXPECT_EQ(run({where, "--editor", "ED"}, &err, "pw\n"), 1);
    EXPECT_NE(err.find(folder.string()), std::string::npos) << err;
    EXPECT_NE(err.find("already holds an installation"), std::string::npos) << err;
    EXPECT_EQ(fs::last_write_time(folder / "data" / "yiuser.db"), users_written);
    EXPECT_EQ(fs::file_size(folder / "data" / "version.db"), version_size);
    EXPECT_EQ(store::Table::open(folder / "data" / "fu_xi.db")->reccount(), 0);  // no editor slipped in

    EXPECT_EQ(run({}), 2);                                           // no folder: the usage line
    EXPECT_EQ(run({where + "-b", "--editor"}, nullptr, "pw\n"), 2);  // an editor needs a name
    EXPECT_EQ(run({where + "-b", "--editor", "ED"}), 1);             // and a password on standard input
    // Neither of the two refused calls may leave a folder behind, so the arguments and the
    // password have to be checked before anything is created.
    EXPECT_FALSE(fs::exists(folder.string() + "-b"));
}
