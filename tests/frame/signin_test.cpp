/*
 * Works the sign-in form with typed keys and clicked buttons, then checks its message, the global
 * oapp() state, the user table and the files in the diary folder. The Signin fixture's run() opens
 * the form and executes the test's body inside the modal loop, while add_user() prepares someone
 * who can sign in. Answers to message boxes are queued in message_script() before the form asks
 * for them, and ids() tells which boxes came up. The lock tests add a child process that plays a
 * second copy of the program. Shorter tests cover the texts, the name look-up, the editor decision
 * and the wiping of passwords.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <SQLiteCpp/SQLiteCpp.h>

#include <functional>
#include <memory>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bookcase_fixture.h"
#include "frame/accounts.h"
#include "frame/app.h"
#include "frame/messages.h"
#include "frame/password.h"
#include "frame/presence.h"
#include "frame/secret.h"
#include "frame/signin.h"
#include "frame/tables.h"
#include "frame/userlock.h"
#include "frame/usertables.h"

namespace fs = std::filesystem;
using frame::oapp;
using frame::pass1b;
using frame::Press;

// ---------------------------------------------------------------- pure parts

TEST(SigninTexts, CarryTheNameAsTypedOrInProperCase) {
    const auto t = frame::message_store("JOHNNY", "\r");
    // The same input appears in two ways: messages for a known or unknown name repeat JOHNNY as
    // typed, those for a new name say Johnny.
    EXPECT_EQ(t.gcnoname,
              "There is NO such name as JOHNNY\rSTEP 1: Try again.  Enter the name, no more than seven "
              "characters long, which you put in when you registered as a new user.  Then press <ENTER>.");
    EXPECT_EQ(t.gcwelcomeback,
              "Hello, JOHNNY. Welcome back to the Ze Doza.\r\rStep 2 : Now please enter your password below and press "
              "<ENTER>:");
    EXPECT_EQ(t.gcnewnameok.substr(0, 27), "Hello, Johnny. Thank you.\rS");
    EXPECT_EQ(t.gcnewnameno.substr(0, 40), "The name Johnny is already being used. \r");
    EXPECT_EQ(t.gcpassnewmust.substr(0, 72),
              "You MUST enter a password, otherwise you cannot open the Ze Doza......\r\r");
    EXPECT_EQ(t.gcwelcome.substr(0, 33), "Welcome to the Ze Doza bookcase.\r");
}

TEST(SigninLookUp, NamesAreComparedWholeWithoutCaseOrOuterBlanks) {
    bktest::TempFolder dir;
    auto t = store::Table::create(dir.path() / "yiuser.db", frame::supplied_yiuser_def());
    t->append({{"pass1", "JOHNNY"}});
    t->append({{"pass1", "ANN"}});
    // ANN is stored twice on purpose: the look-up has to give the first of the two, record 2.
    t->append({{"pass1", "ANN"}});
    const struct {
        const char* typed;
        long long rec;
    } cases[] = {{"JOHN", 0}, {"JOHNNY", 1}, {"johnny", 1}, {" Johnny ", 1}, {"JOHNNYS", 0},
                 {"ANN", 2},  {"AN", 0},     {"", 0},       {"  ", 0}};
    // Record numbers start at 1, so value_or(0) turns "not found" into a number that no record
    // has. JOHN and JOHNNYS both give 0, because a part of a name or a longer name does not match.
    for (const auto& c : cases) EXPECT_EQ(frame::find_user(*t, c.typed).value_or(0), c.rec) << c.typed;
}

TEST(EditorDecision, NameAndPasswordBothWhole) {
    const std::string hash = frame::password::hash("quill pen");
    const struct {
        // EDWARD and ED are tried in both roles, so neither the stored name nor the typed one may
        // be a mere beginning of the other.
        const char *editname, *name, *typed;
        bool editpass_is_hash, editor;
    } cases[] = {
        {"ED", "ED", "quill pen", true, true},
        {"ED", "ED", " QUILL PEN ", true, true},
        {"ED", "EDWARD", "quill pen", true, false},
        {"EDWARD", "ED", "quill pen", true, false},
        {"ED", "ED", "quill", true, false},
        {"", "ED", "quill pen", true, false},
        {"ED", "ED", "quill pen", false, false},  // no hash stored: no editor
        {"ED", "", "", true, false},
    };
    auto settings = [](const std::string& editname, const std::string& editpass) {
        store::Row r;
        // The name is padded to seven characters as a stored field would be, so the decision has
        // to cope with trailing blanks.
        r.values = {{"editname", store::Value(store::pad_right(editname, 7))}, {"editpass", store::Value(editpass)}};
        return r;
    };
    for (const auto& c : cases)
        EXPECT_EQ(frame::is_editor(settings(c.editname, c.editpass_is_hash ? hash : std::string()), c.name, c.typed),
                  c.editor)
            << c.editname << "/" << c.name << "/" << c.typed;
    EXPECT_FALSE(frame::is_editor(settings("ED", "QUILL"), "ED", "quill"));  // a clear value never counts
    EXPECT_FALSE(frame::is_editor(store::Row{}, "ED", "quill pen"));         // no editor columns
}

// ---------------------------------------------------------------- the form

namespace {

// Fixture for the form tests. It adds to the frame tables a way to run the form, to make users and
// to read back the messages shown.
class Signin : public bktest::FrameTables {
protected:
    void SetUp() override {
        FrameTables::SetUp();
        fs::create_directories(fs::path(ZD_BUILD_DIR) / "shots");
    }
    // Opens the sign-in form and runs `body` inside its modal loop.
    void run(const std::function<void(pass1b&)>& body) {
        pass1b form;
        // The script is registered before the form is run, because run() comes back only when the
        // modal loop has ended. The runner hands over a plain Form, and the cast holds because the
        // script is registered for pass1b, the form run here.
        platform::ModalRunner::script("pass1b", [&](platform::Form& f) { body(static_cast<pass1b&>(f)); });
        platform::ModalRunner::run(form);
    }
    // Stores a user with settings that differ from those a new user gets, for example guaseq 2
    // instead of 1 and opmed false instead of true. A sign-in that fell back on defaults instead
    // of reading the row would therefore be noticed.
    void add_user(const std::string& name, const std::string& stored_pass) {
        auto t = store::Table::open(data("yiuser"));
        t->append({{"pass1", name},
                   {"pass3", stored_pass},
                   {"opmed", false},
                   {"sconf", true},
                   {"smessage", true},
                   {"guaseq", 2},
                   {"gua_ed", 3},
                   {"dia_ed", 2},
                   {"dlstyle", "2"},
                   {"diabkmk", 0}});
        // The row alone is not enough: without the three table files the sign-in would ask message
        // 203 about the missing ones.
        frame::create_user_tables(root(), name);
    }
    static void type(QLineEdit* box, const QString& text) {
        // Selecting everything first makes the keys replace what the box holds, such as the single
        // blank the new password box starts with.
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    static void enter(QLineEdit* box, const QString& text) {
        type(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    static void shot(QWidget& w, const char* name) {
        w.grab().save(QString::fromStdString((fs::path(ZD_BUILD_DIR) / "shots" / name).string()));
    }
    // The numbers of the logged messages in the order they came, for comparing a whole run at
    // once. A message too many fails the comparison just as a missing one does.
    std::vector<int> ids() const {
        std::vector<int> v;
        for (const auto& m : frame::message_script().log) v.push_back(m.id);
        return v;
    }
};

}  // namespace

TEST_F(Signin, NewInstallationCreatesTheUserWithItsRowAndTables) {
    oapp().glnewinstall = true;
    run([&](pass1b& f) {
        EXPECT_TRUE(f.glnewuser);
        EXPECT_FALSE(f.gluser);
        EXPECT_TRUE(f.txtnewpassname->isVisible());
        EXPECT_FALSE(f.cmduser->isVisible());
        EXPECT_EQ(f.message(), f.texts.gcgivenewname);
        shot(f, "signin_new_name.png");
        type(f.txtnewpassname, "john");
        EXPECT_EQ(f.txtnewpassname->text(), "JOHN");  // upper case as typed
        QTest::keyClick(f.txtnewpassname, Qt::Key_Return);
        EXPECT_EQ(f.message(), frame::message_store("JOHN", "\r").gcnewnameok);
        EXPECT_FALSE(f.txtnewpassname->isEnabled());
        EXPECT_TRUE(f.txtnewpassword->isEnabled());
        EXPECT_EQ(f.txtnewpassword->text(), " ");
        type(f.txtnewpassword, "Secret");
        // One bracket for each letter of Secret: displayText() gives what the box shows, while
        // text() would give the password.
        EXPECT_EQ(f.txtnewpassword->displayText(), "[[[[[[");
        shot(f, "signin_new_password.png");
        QTest::keyClick(f.txtnewpassword, Qt::Key_Return);
        EXPECT_TRUE(f.released());
    });
    EXPECT_TRUE(oapp().pass_ok);
    EXPECT_EQ(oapp().gc_username, "JOHN");
    EXPECT_EQ(oapp().gn_usernumber, 1);
    // No answers were queued for this run, so the log holds plain notices as well as questions.
    EXPECT_EQ(ids(), (std::vector<int>{4, 10}));
    auto users = store::Table::open(data("yiuser"));
    ASSERT_EQ(users->reccount(), 1);
    const store::Row r = users->read(1);
    EXPECT_EQ(store::rtrim(r.text("pass1")), "JOHN");
    // Typed as Secret and checked as secret: the case of a password does not matter once it is
    // hashed either.
    EXPECT_TRUE(frame::password::check(r.text("pass3"), "secret").ok);
    EXPECT_EQ(frame::password::form_of(r.text("pass3")), frame::password::Form::Hash);
    EXPECT_TRUE(r.logical("opmed"));
    EXPECT_TRUE(r.logical("sconf"));
    EXPECT_TRUE(r.logical("smessage"));
    EXPECT_TRUE(r.logical("sicons"));
    EXPECT_FALSE(r.logical("ruler"));
    EXPECT_EQ(r.number("smess"), 3);
    EXPECT_EQ(r.number("guaseq"), 1);
    EXPECT_EQ(r.number("gua_ed"), 1);
    EXPECT_EQ(r.number("dia_ed"), 1);
    EXPECT_EQ(store::rtrim(r.text("dlstyle")), "1");
    EXPECT_EQ(store::rtrim(r.text("deflex")), "yidic");
    for (const char* b : {"diabkmk", "guabkmk", "resbkmk", "lexbkmk"}) EXPECT_EQ(r.number(b), 0) << b;
    // A new user owns three tables, named after the user with 1, 2 or 3 at the end.
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(fs::exists(root() / "diary" / ("JOHN" + std::to_string(n) + ".db")));
    EXPECT_TRUE(oapp().gl_opmed);
    EXPECT_EQ(oapp().gc_guaseq, 1);
    EXPECT_EQ(oapp().gc_dlstyle, "1");
    EXPECT_TRUE(oapp().gceditname.empty());
    EXPECT_FALSE(oapp().gl_editor);
}

TEST_F(Signin, AfterCancelOnANewInstallationOpenIsDisabledAndNewUserAsksNothing) {
    oapp().glnewinstall = true;
    frame::message_script().answers = {Press::Yes};  // message 9
    run([&](pass1b& f) {
        f.cmdCancel->click();
        EXPECT_FALSE(f.glnewuser);
        EXPECT_EQ(f.message(), f.texts.gcwelcome);
        EXPECT_TRUE(f.cmduser->isVisible());
        EXPECT_FALSE(f.cmduser->isEnabled());
        EXPECT_TRUE(f.Booklist1->isVisible());
        shot(f, "signin_welcome.png");
        f.cmdnewuser->click();
        EXPECT_TRUE(f.glnewuser);
    });
    // Message 9 comes from Cancel. The click on New User after it adds nothing, or a second number
    // would stand here.
    EXPECT_EQ(ids(), (std::vector<int>{9}));
}

TEST_F(Signin, FastOpeningStartsAtTheNameAndOpenAsksNothingAfterCancel) {
    add_user("ANN", frame::password::hash("pw"));
    oapp().glopenfast = true;
    frame::message_script().answers = {Press::Yes};
    run([&](pass1b& f) {
        EXPECT_TRUE(f.gluser);
        EXPECT_EQ(f.message(), f.texts.gcentername);
        shot(f, "signin_name.png");
        f.cmdCancel->click();
        f.cmduser->click();
        EXPECT_TRUE(f.gluser);
    });
    // As on a new installation, the log shows that Cancel asked and that the click on Open
    // afterwards did not.
    EXPECT_EQ(ids(), (std::vector<int>{9}));
}

TEST_F(Signin, WholeNamesOnlyJohnIsNotJohnny) {
    add_user("JOHNNY", frame::password::hash("pw"));
    // Answers are taken in the order the questions come, so this list has to follow the clicks
    // below.
    frame::message_script().answers = {Press::Yes, Press::Yes, Press::Yes};  // 3 (Open), 9 (Cancel), 1 (New User)
    run([&](pass1b& f) {
        // With neither a new installation nor the fast opening set, the form starts on its welcome
        // page and no mode is chosen yet.
        EXPECT_FALSE(f.gluser || f.glnewuser);
        f.cmduser->click();
        enter(f.txtpassname, "john");
        EXPECT_EQ(f.message(), frame::message_store("JOHN", "\r").gcnoname);
        EXPECT_TRUE(f.txtpassname->text().isEmpty());
        EXPECT_FALSE(f.txtpassword->isEnabled());
        shot(f, "signin_no_such_name.png");
        f.cmdCancel->click();
        f.cmdnewuser->click();
        enter(f.txtnewpassname, "johnny");
        EXPECT_EQ(f.message(), frame::message_store("JOHNNY", "\r").gcnewnameno);
        EXPECT_TRUE(f.txtnewpassname->isEnabled());
        EXPECT_EQ(f.txtnewpassname->text(), "JOHNNY");
        enter(f.txtnewpassname, "JOHN");
        EXPECT_TRUE(f.txtnewpassword->isEnabled());
        enter(f.txtnewpassword, "x");
    });
    EXPECT_EQ(oapp().gc_username, "JOHN");
    EXPECT_TRUE(fs::exists(root() / "diary/JOHN1.db"));
    EXPECT_TRUE(fs::exists(root() / "diary/JOHNNY1.db"));
    // JOHN was made beside JOHNNY: two rows, and each name has its own files.
    EXPECT_EQ(store::Table::open(data("yiuser"))->reccount(), 2);
}

TEST_F(Signin, PasswordsIgnoreCaseAndOuterBlanksAndAreAskedAgainWithoutLimit) {
    add_user("ANN", frame::password::hash("Secret"));
    oapp().glopenfast = true;
    run([&](pass1b& f) {
        enter(f.txtpassname, "Ann");
        EXPECT_EQ(f.message(), frame::message_store("ANN", "\r").gcwelcomeback);
        EXPECT_FALSE(f.txtpassname->isEnabled());
        shot(f, "signin_password.png");
        // A password of blanks counts as none given, so the form asks for one instead of calling
        // it invalid.
        enter(f.txtpassword, "   ");
        EXPECT_EQ(f.message(), f.texts.gcpassmust);
        // Five wrong attempts in a row are each answered alike, and the box is emptied for the
        // next one; the right password still works afterwards.
        for (int attempt = 0; attempt < 5; ++attempt) {
            enter(f.txtpassword, "wrong");
            EXPECT_EQ(f.message(), f.texts.gcpassinvalid);
            EXPECT_TRUE(f.txtpassword->text().isEmpty());
            EXPECT_FALSE(oapp().pass_ok);
        }
        shot(f, "signin_invalid_password.png");
        enter(f.txtpassword, " SECRET ");
        EXPECT_TRUE(f.released());
    });
    EXPECT_TRUE(oapp().pass_ok);
    EXPECT_EQ(oapp().gc_username, "ANN");
    // These values come from the row that add_user() stored; a new user would have 1 in both.
    EXPECT_EQ(oapp().gc_guaseq, 2);
    EXPECT_EQ(oapp().gn_gua_ed, 3);
    EXPECT_FALSE(oapp().gl_opmed);
    EXPECT_EQ(ids(), (std::vector<int>{8}));
}

TEST_F(Signin, AnOlderClearPasswordIsAcceptedOnceAndReplacedByItsHash) {
    // The password goes into the row as plain text, the way this test needs an older row to look.
    add_user("OLD", "OLDPW");
    oapp().glopenfast = true;
    run([&](pass1b& f) {
        enter(f.txtpassname, "OLD");
        enter(f.txtpassword, "oldpw");
    });
    ASSERT_TRUE(oapp().pass_ok);
    // The row is read from the file again, which shows that the hash was written back and not just
    // computed.
    const std::string stored = store::Table::open(data("yiuser"))->read(1).text("pass3");
    EXPECT_EQ(frame::password::form_of(stored), frame::password::Form::Hash);
    EXPECT_TRUE(frame::password::check(stored, "OLDPW").ok);
}

TEST_F(Signin, TheEditorIsDecidedOnceAndNoPasswordIsKept) {
    {
        auto fuxi = store::Table::open(data("fu_xi"));
        store::DataSession s;
        frame::append_settings_row(s.use(fuxi, "fuxi"));
        // The settings row is appended first because replace() works on an existing record, here
        // record 1.
        fuxi->replace(1, {{"editname", "ED"}, {"editpass", frame::password::hash("quill")}});
    }
    const struct {
        const char *name, *pass;
        bool editor;
    } cases[] = {{"ED", "quill", true}, {"EDWARD", "quill", false}};
    // EDWARD begins with the editor's name and uses the same password, yet must not become the
    // editor.
    for (const auto& c : cases) {
        // The reset also clears the work folder and the fast opening, so both are set again for
        // each round. Without the reset, the second user would start from the first one's state.
        frame::reset_oapp();
        oapp().gcyiworkdir = platform::Paths::root_with_separator();
        oapp().glopenfast = true;
        // Adds the user only if the name is not there yet. The table opened for the look-up is a
        // temporary that ends with the condition, so it is closed before add_user() opens the file
        // itself.
        if (!frame::find_user(*store::Table::open(data("yiuser")), c.name))
            add_user(c.name, frame::password::hash("quill"));
        run([&](pass1b& f) {
            enter(f.txtpassname, c.name);
            enter(f.txtpassword, c.pass);
            // The box is emptied even after a successful sign-in, so the password does not stay in
            // the form.
            EXPECT_TRUE(f.txtpassword->text().isEmpty());
        });
        ASSERT_TRUE(oapp().pass_ok) << c.name;
        EXPECT_EQ(oapp().gl_editor, c.editor) << c.name;
        EXPECT_EQ(oapp().gceditname, c.name);
    }
}

TEST_F(Signin, DiaryFilesOfTheNewNameAreNeverOverwritten) {
    fs::create_directories(root() / "diary");
    // The row matters: a diary file that holds nothing would be replaced, as a later test shows,
    // while this one has to be kept.
    store::Table::create(root() / "diary/JOHN1.db", frame::diary_def())->append({{"question", "mine"}});
    oapp().glnewinstall = true;
    run([&](pass1b& f) {
        enter(f.txtnewpassname, "JOHN");
        EXPECT_EQ(f.message(), frame::files_kept_text("JOHN", {"JOHN1.db"}, "\r"));
        EXPECT_FALSE(f.txtnewpassword->isEnabled());
        // Files that appear between the name and the password are refused as well.
        enter(f.txtnewpassname, "MARY");
        ASSERT_TRUE(f.txtnewpassword->isEnabled());
        // MARY was free when the name was given, so this file can be caught only by a second check
        // at the password step.
        store::Table::create(root() / "diary/MARY3.db", frame::dindex_def())->append({{"title", "hers"}});
        enter(f.txtnewpassword, "pw");
        EXPECT_FALSE(f.released());
        // The refusal leads back to the name box, since another password would not help against a
        // file that is in the way.
        EXPECT_TRUE(f.txtnewpassname->isEnabled());
        EXPECT_NE(f.message().find("MARY3.db"), std::string::npos) << f.message();
    });
    EXPECT_FALSE(oapp().pass_ok);
    EXPECT_EQ(store::Table::open(data("yiuser"))->reccount(), 0);
    EXPECT_EQ(store::Table::open(root() / "diary/JOHN1.db")->read(1).text("question"), "mine");
    // MARY3.db is the last of the three, yet the first two must not be left behind either: the
    // making takes all three or none.
    EXPECT_FALSE(fs::exists(root() / "diary/MARY1.db"));
    EXPECT_FALSE(fs::exists(root() / "diary/MARY2.db"));
    EXPECT_TRUE(frame::message_script().log.empty());
}

// The user table refuses the new row (a full disk): the tables made for it go again, and the
// password may be given once more.
TEST_F(Signin, ARefusedRowTakesTheNewTablesBack) {
    {
        SQLite::Database db(data("yiuser").string(), SQLite::OPEN_READWRITE);
        // The trigger lets the user table be opened and read as usual but makes SQLite abort each
        // insert. The making of a user thus fails at its last step, when the diary tables exist
        // already. The braces close this connection before the form uses the file.
        db.exec("CREATE TRIGGER refuse BEFORE INSERT ON records BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }
    oapp().glnewinstall = true;
    run([&](pass1b& f) {
        enter(f.txtnewpassname, "JOHN");
        enter(f.txtnewpassword, "pw");
        EXPECT_FALSE(f.released());
        // rfind with start 0 can match only at the beginning, so this tests that the message
        // starts with the sentence; the cause follows it.
        EXPECT_EQ(f.message().rfind("The new user could not be stored: ", 0), 0u) << f.message();
        EXPECT_TRUE(f.txtnewpassword->isEnabled());
        EXPECT_FALSE(f.txtnewpassname->isEnabled());
        // The sign-in did not succeed and the form is still open, so the test has to end the modal
        // loop itself.
        f.release();
    });
    EXPECT_FALSE(oapp().pass_ok);
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(fs::exists(frame::user_table_file(root(), "JOHN", n))) << n;
}

TEST_F(Signin, TabGivesTheNameButACancelClickDoesNot) {
    add_user("ANN", frame::password::hash("pw"));
    oapp().glopenfast = true;
    frame::message_script().answers = {Press::No};  // message 9: stay
    run([&](pass1b& f) {
        // BOB is not a stored name. Had the click on Cancel, which takes the focus away, set off a
        // look-up, the message would now say that there is no such name.
        type(f.txtpassname, "BOB");
        f.cmdCancel->click();
        EXPECT_TRUE(f.gluser);
        EXPECT_EQ(f.message(), f.texts.gcentername);  // no look-up happened
        type(f.txtpassname, "ANN");
        // Tab leaves the box as Return does, and here the name is taken and the password box
        // opens.
        QTest::keyClick(f.txtpassname, Qt::Key_Tab);
        EXPECT_EQ(f.message(), f.texts.gcwelcomeback);
        EXPECT_TRUE(f.txtpassword->isEnabled());
    });
}

TEST_F(Signin, MissingDiaryFilesAreMadeAndAnOlderDiaryIsUpgraded) {
    add_user("ANN", frame::password::hash("pw"));
    // A bookmark other than 0 shows at the end whether making the diary anew has reset it; it must
    // still be 12.
    store::Table::open(data("yiuser"))->replace(1, {{"diabkmk", 12}});
    fs::remove(root() / "diary/ANN1.db");
    fs::remove(root() / "diary/ANN2.db");
    oapp().glopenfast = true;
    frame::message_script().answers = {Press::Yes};  // 203: begin them anew
    run([&](pass1b& f) {
        enter(f.txtpassname, "ANN");
        enter(f.txtpassword, "pw");
    });
    ASSERT_TRUE(oapp().pass_ok);
    // One question covers both missing tables, and the second 203 reports on the making. Two
    // separate questions would give a longer list.
    EXPECT_EQ(ids(), (std::vector<int>{203, 203, 8}));  // the question, the follow-up after the making
    EXPECT_NE(frame::message_script().log[0].question.find("Oracles Diary (ANN1.db) and Study Notebook (ANN2.db)"),
              std::string::npos)
        << frame::message_script().log[0].question;
    EXPECT_TRUE(fs::exists(root() / "diary/ANN1.db"));
    EXPECT_TRUE(fs::exists(root() / "diary/ANN2.db"));
    EXPECT_EQ(store::Table::open(data("yiuser"))->read(1).number("diabkmk"), 12);  // the new diary had oracleid
}

// A table lost to a restore gone wrong is never replaced unasked: No signs the user out with
// nothing made, so that a copy can be put back; Yes begins it anew.
TEST_F(Signin, AMissingTableIsNamedAndBegunAnewOnlyOnYes) {
    add_user("ANN", frame::password::hash("pw"));
    oapp().glopenfast = true;
    // Signs ANN in with `press` as the answer to 203, then runs `then` on the form.
    auto sign_in_answering = [&](Press press, const std::function<void(pass1b&)>& then) {
        // The log is cleared for each sign-in, because ids() returns everything logged since then
        // and the checks expect exactly one run.
        frame::message_script().log.clear();
        frame::message_script().answers = {press};
        run([&](pass1b& f) {
            enter(f.txtpassname, "ANN");
            enter(f.txtpassword, "pw");
            then(f);
        });
    };
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const fs::path file = frame::user_table_file(root(), "ANN", n);
        // Moves one table out of the way, which leaves the user with a row and two of the three
        // files.
        fs::rename(file, root() / "kept.db");
        sign_in_answering(Press::No, [&](pass1b& f) {
            EXPECT_FALSE(f.released());
            EXPECT_FALSE(f.gluser);
            EXPECT_TRUE(f.cmduser->isVisible());
            EXPECT_FALSE(f.txtpassword->isVisible());
            EXPECT_EQ(f.message(), frame::tables_not_made_text("ANN", {n}, (root() / "diary").string(), "\r"));
            if (n == 1) shot(f, "signin_table_missing.png");
            // The user's lock has to be given back on No, or the name would count as signed in
            // although nobody is.
            EXPECT_FALSE(frame::UserLock::held(root(), "ANN"));
            f.release();
        });
        // Declining leaves no trace in the global state: no accepted password, no user name and no
        // new file.
        EXPECT_FALSE(oapp().pass_ok);
        EXPECT_TRUE(oapp().gc_username.empty());
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(ids(), std::vector<int>{203});
        EXPECT_NE(frame::message_script().log[0].question.find(frame::user_table_title("ANN", n)), std::string::npos);

        sign_in_answering(Press::Yes, [](pass1b& f) { EXPECT_TRUE(f.released()); });
        EXPECT_TRUE(oapp().pass_ok);
        EXPECT_EQ(ids(), (std::vector<int>{203, 203, 8}));  // the question, the follow-up after the making
        EXPECT_EQ(store::Table::open(file)->reccount(), 0);
        // The new, empty table goes and the original returns, then the state is reset. The next
        // round thus starts with all three tables present and nobody signed in, and misses a
        // different one.
        fs::remove(file);
        fs::rename(root() / "kept.db", file);  // the copy put back
        frame::reset_oapp();
        oapp().gcyiworkdir = platform::Paths::root_with_separator();
        oapp().glopenfast = true;
    }
}

// What an interrupted making of a user left (its table files holding nothing, a table under
// its staging name) no longer keeps the name from being made.
TEST_F(Signin, EmptyTablesOfANameWithoutItsRowAreReplaced) {
    fs::create_directories(root() / "diary");
    // Three kinds of leftovers without a row in the user table: two finished tables without
    // records, and a third still under its staging name.
    store::Table::create(root() / "diary/JOHN1.db", frame::diary_def());
    store::Table::create(root() / "diary/JOHN2.db", frame::notebook_def());
    store::Table::create(root() / "diary/JOHN3.making.db", frame::dindex_def());
    oapp().glnewinstall = true;
    run([&](pass1b& f) {
        enter(f.txtnewpassname, "JOHN");
        EXPECT_EQ(f.message(), frame::message_store("JOHN", "\r").gcnewnameok);
        enter(f.txtnewpassword, "pw");
        EXPECT_TRUE(f.released());
    });
    EXPECT_TRUE(oapp().pass_ok);
    EXPECT_EQ(store::Table::open(data("yiuser"))->reccount(), 1);
    // Each table opens and holds no record, and the check below shows that the staging file is
    // gone as well.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(store::Table::open(frame::user_table_file(root(), "JOHN", n))->reccount(), 0);
    EXPECT_FALSE(fs::exists(root() / "diary/JOHN3.making.db"));
}

TEST_F(Signin, AStoredNameThatCannotNameFilesIsRefused) {
    auto t = store::Table::open(data("yiuser"));
    // The row is written directly instead of through add_user(), which would also try to make
    // files from this name. User names become parts of file names, and "../X" would lead out of
    // the diary folder.
    t->append({{"pass1", "../X"}, {"pass3", frame::password::hash("pw")}});
    oapp().glopenfast = true;
    frame::message_script().answers = {Press::Yes};
    run([&](pass1b& f) {
        enter(f.txtpassname, "../X");
        enter(f.txtpassword, "pw");
        // The right password does not help: the name itself is refused and the form stays open.
        EXPECT_EQ(f.message(), f.texts.gcbadname);
        EXPECT_FALSE(f.released());
    });
    EXPECT_FALSE(oapp().pass_ok);
    EXPECT_TRUE(oapp().gc_username.empty());
}

TEST_F(Signin, ExitLeavesNothingShownAndPassOkFalse) {
    frame::message_script().answers = {Press::Yes};  // message 6
    run([&](pass1b& f) {
        f.cmdExit->click();
        EXPECT_TRUE(f.released());
        for (QWidget* w : std::initializer_list<QWidget*>{f.cmduser, f.cmdnewuser, f.cmdExit, f.edtMessage, f.Booklist1,
                                                          f.Yi11, f.Yi12})
            EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    });
    EXPECT_FALSE(oapp().pass_ok);
    EXPECT_EQ(ids(), (std::vector<int>{6}));
}

// ---------------------------------------------------------------- one copy per user

namespace {

// Another copy of the program signed in as one user: a child process holding that user's lock
// until it is killed, as a copy that dies would.
class OtherCopy {
public:
    // Starts the child and waits until it has tried for the lock, so held is final when the
    // constructor returns. The child reports through a pipe, as a fixed waiting time could be too
    // short.
    explicit OtherCopy(const fs::path& lock_file) {
        const std::string path = lock_file.string();
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(path.c_str(), O_RDWR | O_CREAT, 0600);
            // LOCK_NB makes a lock that is already taken fail at once; the child then reports 0
            // instead of hanging and blocking the parent.
            const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? '1' : '0';
            // The child leaves with _exit, which skips the exit handlers and buffered output it
            // inherited from the test program.
            if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
            // Keeps the child, and with it the open descriptor, alive, because the lock lasts as
            // long as that descriptor does.
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char c = '0';
        // The parent has closed its own writing end by now, so a child that dies early gives an
        // end of file here and not an endless wait. held becomes true only if a byte arrived and
        // it says 1.
        held = ::read(ready[0], &c, 1) == 1 && c == '1';
        ::close(ready[0]);
    }
    ~OtherCopy() { die(); }
    // May be called more than once, as the destructor calls it too: pid_ is set to -1 after the
    // first time. Waiting for the child makes sure that it is gone, and its lock with it, before
    // this returns.
    void die() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    bool held = false;

private:
    pid_t pid_ = -1;
};

// The permission bits of a file; the mask drops the file type that st_mode also holds, so a result
// compares directly with 0600.
unsigned mode_of(const fs::path& p) {
    struct stat sb {};
    EXPECT_EQ(::stat(p.c_str(), &sb), 0) << p;
    return sb.st_mode & 07777;
}

}  // namespace

TEST_F(Signin, ANameSignedInFromAnotherCopyGoesNoFurtherUntilThatCopyIsGone) {
    add_user("ANN", frame::password::hash("pw"));
    oapp().glopenfast = true;
    OtherCopy other(frame::UserLock::file_of(root(), "ANN"));
    ASSERT_TRUE(other.held);
    run([&](pass1b& f) {
        // The name is typed in lower case while the lock is held for ANN, so the name is matched
        // to its stored form before the lock is tried.
        enter(f.txtpassname, "ann");
        EXPECT_EQ(f.message(), f.texts.gcelsewhere);
        EXPECT_EQ(f.message().rfind("ANN is signed in to this Ze Doza from another copy", 0), 0u);
        EXPECT_FALSE(f.txtpassword->isEnabled());
        shot(f, "signin_elsewhere.png");
        other.die();  // the system lets a dead copy's lock go
        enter(f.txtpassname, "ann");
        EXPECT_EQ(f.message(), f.texts.gcwelcomeback);
        enter(f.txtpassword, "pw");
        EXPECT_TRUE(f.released());
    });
    EXPECT_TRUE(oapp().pass_ok);
    // Signed in, this process holds the lock itself. The hold belongs to the global state, so
    // reset_oapp() gives it back, as the end of a run does.
    EXPECT_TRUE(frame::UserLock::held(root(), "ANN"));
    EXPECT_EQ(frame::UserLock::take(root(), "ANN"), nullptr);  // a third copy is refused by this one
    frame::reset_oapp();                                       // the run ends
    EXPECT_FALSE(frame::UserLock::held(root(), "ANN"));
}

// The other copy signs in between this one's name and password steps.
TEST_F(Signin, ALockTakenBetweenTheNameAndThePasswordStillRefuses) {
    add_user("ANN", frame::password::hash("pw"));
    oapp().glopenfast = true;
    // Declared outside the body but filled inside it: the second copy must start after the name
    // was accepted, and must live until the checks are done.
    std::unique_ptr<OtherCopy> other;
    run([&](pass1b& f) {
        enter(f.txtpassname, "ann");
        EXPECT_EQ(f.message(), f.texts.gcwelcomeback);
        other = std::make_unique<OtherCopy>(frame::UserLock::file_of(root(), "ANN"));
        ASSERT_TRUE(other->held);
        enter(f.txtpassword, "pw");
        // A lock that was free at the name step is not enough, so it is tried again with the
        // password. The correct password is refused here and its box emptied.
        EXPECT_EQ(f.message(), f.texts.gcelsewhere);
        EXPECT_TRUE(f.txtpassword->text().isEmpty());
        EXPECT_FALSE(f.released());
        f.release();
    });
    EXPECT_FALSE(oapp().pass_ok);
    EXPECT_TRUE(oapp().gc_username.empty());
    EXPECT_EQ(ids(), std::vector<int>{});
}

// Diaries and notebooks are no one else's to read, whatever the umask.
TEST_F(Signin, ANewUsersTablesAndLockAreTheOwnersOnly) {
    oapp().glnewinstall = true;
    // With a umask of 0 the system takes no permissions away, so the modes checked below must come
    // from the program. The umask belongs to the whole process and is put back once the form has
    // closed.
    const mode_t old = ::umask(0);
    run([&](pass1b& f) {
        enter(f.txtnewpassname, "mei");
        enter(f.txtnewpassword, "plum");
        EXPECT_TRUE(f.released());
    });
    ::umask(old);
    ASSERT_TRUE(oapp().pass_ok);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(mode_of(root() / "diary" / ("MEI" + std::to_string(n) + ".db")), 0600u) << n;
    EXPECT_EQ(mode_of(frame::UserLock::file_of(root(), "MEI")), 0600u);
    // A folder needs the execute bit to be entered, hence 0700 here against 0600 for the files in
    // it.
    EXPECT_EQ(mode_of(root() / "diary"), 0700u);
    EXPECT_TRUE(frame::UserLock::held(root(), "MEI"));  // held from the new user's first moment
}

// A copy of the text taken before (as the box's own undo or a caller could hold it) shares the
// buffer: zeroing must reach that buffer, not a fresh copy.
TEST(Secret, WipingABoxZeroesTheTextItHeldNotACopy) {
    QLineEdit box;
    box.setEchoMode(QLineEdit::Password);
    box.setText("PLUMBLOSSO");
    // QString copies share one buffer until one of them is changed, so shared lets the test look
    // at the very characters the box held.
    const QString shared = box.text();
    const std::string taken = frame::take_text(&box);
    EXPECT_EQ(taken, "PLUMBLOSSO");
    EXPECT_EQ(box.text(), "PLUMBLOSSO");  // taking the text leaves the box as it was
    frame::wipe(&box);
    EXPECT_TRUE(box.text().isEmpty());
    // The ten letters have become ten null characters. Clearing the box alone would have left
    // shared reading PLUMBLOSSO.
    EXPECT_EQ(shared, QString(10, QChar(0)));
    std::string s = taken;
    frame::wipe(s);
    EXPECT_TRUE(s.empty());
}
