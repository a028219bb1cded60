// A whole start, sign-in and bookcase on an installation that lacks one book: the start goes
// on (only the Ze Doza is needed), the book list says the book is missing, and every road
// into it ends where the book's absence is foreseen, not in a crash or a refusal.
#include <gtest/gtest.h>

#include <QLabel>

#include <cstring>
#include <fstream>
#include <functional>
#include <map>

#include "frame/app.h"
#include "frame/bookcase.h"
#include "frame/handoff_reader.h"
#include "frame/presence.h"
#include "frame/signin.h"
#include "frame/start.h"
#include "library/yi_optri0.h"
#include "platform/form.h"
#include "platform/hotkeys.h"
#include "platform/notice.h"
#include "platform/paths.h"
#include "reader/gua_form.h"
#include "reader/guaop00.h"
#include "reader/reader_strips.h"
#include "support.h"

namespace fs = std::filesystem;
using frame::oapp;
using frame::Press;
using frame::yi_base3;
namespace shelf = frame::shelf;

namespace {

// Every file of the installation with a hash of its bytes.
std::map<std::string, size_t> contents_of(const fs::path& root) {
    // Keys are paths relative to the root, so two snapshots of one folder are equal only when the
    // same files exist with the same hashes. A test can thus see a file added, removed or
    // rewritten.
    std::map<std::string, size_t> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        // Folders are passed over, so a new empty folder does not show in a comparison.
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[fs::relative(e.path(), root).string()] =
            std::hash<std::string>{}(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    return files;
}

// The forms opened, by name, while a test watches them: each closes at once.
std::vector<std::string> opened;
std::vector<zdtest::FormStandIn> watch(std::initializer_list<const char*> names) {
    std::vector<zdtest::FormStandIn> stand_ins;
    for (const char* name : names)
        stand_ins.emplace_back(name, [name] {
            // The name is recorded when the form is built, so even a form that closes immediately
            // counts as opened.
            opened.push_back(name);
            return std::make_unique<platform::Form>(name);
        });
    return stand_ins;
}

// The message numbers in the order they were asked, repeats included: two tries answered by 164
// give {164, 164}.
std::vector<int> asked() { return zdtest::messages(); }

// In the reader, `body` reaches for the absent book: `form` does not open, and the tries are
// answered by the `notices`.
void reader_answers(const char* form, const std::vector<int>& notices, const std::function<void(reader::gua&)>& body) {
    // Neither `opened` nor the message log is cleared here, so anything an earlier step of the
    // road left would spoil the exact comparison. The callers run shows_missing first, which
    // checks that both are still empty.
    const auto stand_in = watch({form});
    zdtest::with_reader(24, body);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(asked(), notices);
}

// Opens the Ze Doza contents (message 16) or the Ba Gua contents (18) and runs `body` in it.
template <class Contents>
void in_contents(yi_base3& b, int book, const std::function<void(Contents&)>& body) {
    // The script is registered before the click, because the click itself runs the contents form.
    // The cast is unchecked: Contents must be guaop00 for shelf::Yi and yi_optri0 for the Ba Gua,
    // since any book other than Yi selects "yi_optri0".
    platform::ModalRunner::script(book == shelf::Yi ? "guaop00" : "yi_optri0",
                                  [&](platform::Form& f) { body(static_cast<Contents&>(f)); });
    // The Yes is queued before the click that asks the question; each call queues one answer for
    // its one question.
    zdtest::answer({Press::Yes});
    b.book_Click(book);
}

// The shelf shows the book's missing-book picture, and a click on the book does nothing.
void shows_missing(yi_base3& b, int book, QWidget* missing, QWidget* picture, const char* form) {
    // Qt reports a widget as visible only while its parents are shown too, so this works only
    // inside the running bookcase, not on a form that was merely built.
    const auto stand_in = watch({form});
    EXPECT_TRUE(missing->isVisible());
    EXPECT_FALSE(picture->isVisible());
    b.book_Click(book);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(asked().empty());
}

// One absent book: the file to delete, the caption expected in the book list at sign-in, and the
// road to walk once the bookcase is open. Index 0 of the list is the Ze Doza, which has no row
// here because the start cannot do without it; the rows use 1 to 6.
struct Case {
    const char* file;  // under the installation
    int label;         // its line in the book list, from the Ze Doza
    const char* caption;
    std::function<void(yi_base3&)> road;
};

// Captions are compared whole, so a leading space or the empty brackets count. The roads run
// inside the bookcase's script with the logs just cleared, and must leave the bookcase open,
// because the test closes it afterwards.
const Case cases[] = {
    {"data/misc.db", 1, "Foreword []",
     [](yi_base3& b) {
         // Both viewers are watched through the whole road, since three ways are tried: the shelf
         // itself, the Ze Doza contents and the Ba Gua contents. The notices are compared right
         // after the shelf click, before the contents can add their own.
         const auto viewers = watch({"yi_basic", "yi_opfor2"});
         b.book_Click(shelf::Forword);
         EXPECT_EQ(platform::Notices::captured(), std::vector<std::string>{"timed: NOT AVAILABLE"});
         in_contents<reader::guaop00>(b, shelf::Yi, [](reader::guaop00& m) { m.lblIntro_Click(); });
         in_contents<library::yi_optri0>(b, shelf::BaGua, [](library::yi_optri0& m) { m.lblmenu01_Click(); });
         // The streamed text is evaluated only when the check fails, that is when `opened` has an
         // element, so front() is not called on an empty vector.
         EXPECT_TRUE(opened.empty()) << opened.front();
         EXPECT_EQ(asked(), (std::vector<int>{16, 18}));  // the two contents, no introduction
     }},
    {"data/aterms.db", 2, "Glossary []",
     [](yi_base3& b) {
         // The click below does not cover the keyboard, so F2 is checked separately: it must not
         // be armed while the glossary's table is absent.
         EXPECT_FALSE(platform::HotKeys::armed(Qt::Key_F2));
         b.book_Click(shelf::Gloss);
         EXPECT_EQ(platform::Notices::captured(), std::vector<std::string>{"timed: NOT AVAILABLE"});
         EXPECT_TRUE(asked().empty());
     }},
    {"data/yidic.lex", 3, " Lexicon is missing",
     [](yi_base3& b) {
         // The shelf is tried first, then two ways from inside the reader, the button handler and
         // the reading menu; each of the two is answered by its own message 164.
         shows_missing(b, shelf::Lexicon, b.pctLexMiss, b.pct_lexicon, "yi_lex1");
         reader_answers("yi_lex1", {164, 164}, [](reader::gua& g) {
             g.cmd_lexicon_Click();
             g.Guamenureading->cmd_readchengl->click();
             EXPECT_EQ(oapp().reader().gn_guareading, 1);
         });
     }},
    {"data/yi_res1.db", 4, " Essays & Articles are missing",
     [](yi_base3& b) { shows_missing(b, shelf::Essays, b.pctEssMiss, b.pct_essays, "yi_opres"); }},
    {"data/tri.db", 5, " Ba Gua is missing",
     [](yi_base3& b) {
         // In the reader the road to the appendix takes three steps, the mouse over Shape2, the
         // menu button and the button in the submenu. The expected {165} means that the three
         // together bring up one message.
         shows_missing(b, shelf::BaGua, b.pctBaGuaMiss, b.pct_bagua, "yi_optri0");
         reader_answers("gua_apx5", {165}, [](reader::gua& g) {
             g.Shape2_MouseMove();
             g.Gua_menu->cmd_appndx->click();
             g.Gua_menu_appx->cmd_appdxtrigram->click();
         });
     }},
    {"yilin/korvale.db", 6, " Yi Lin is missing",
     [](yi_base3& b) { shows_missing(b, shelf::YiLin, b.pctYilinMiss, b.pct_yiLin, "yi_lin0"); }},
};

}  // namespace

// Each turn deletes one file from a fresh installation and runs yi_fuxi from start to finish. The
// test acts only through the scripts registered beforehand: they are called while yi_fuxi runs the
// forms, first the sign-in, then the bookcase, and they carry their findings out in local
// variables checked after it returns.
TEST(AbsentBooks, EachBookButTheZeDozaMayBeAbsentAndEveryRoadIntoItSaysSo) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The scripts and the failure reporter registered below refer to locals of one turn, so a
        // turn resets the seams before it sets up its own.
        zdtest::reset_seams();
        zdtest::TempInstallation installation;
        const fs::path root = installation.root();
        platform::Paths::set_root(root);
        // remove returns false for a file that does not exist. Without the assertion a mistyped
        // path would run the turn on a complete installation.
        ASSERT_TRUE(fs::remove(root / c.file));
        frame::yi_base3::splash_seconds = 0;
        std::vector<std::string> failures;
        frame::start_failure_report() = [&](const std::string& m) { failures.push_back(m); };
        platform::ModalRunner::script("opseq", [](platform::Form&) {});
        platform::ModalRunner::script("opmed1", [](platform::Form&) {});
        std::string caption;
        // Caption and input are handled in one visit to the sign-in. The labels must be listed in
        // the order that Case::label counts, with the Ze Doza at 0, and the text is copied out
        // because it is needed after the form has closed.
        platform::ModalRunner::script("pass1b", [&](platform::Form& f) {
            auto& s = static_cast<frame::pass1b&>(f);
            const QLabel* lines[] = {s.Booklist1->lblYi,   s.Booklist1->lblMisc, s.Booklist1->lblGloss,
                                     s.Booklist1->lblLex,  s.Booklist1->lblEss,  s.Booklist1->lblBaGua,
                                     s.Booklist1->lblYiLin};
            caption = lines[c.label]->text().toStdString();
            // Setting the text from code is followed by an explicit call of the field's _Valid
            // handler, the name before the password.
            s.txtnewpassname->setText("ANNE");
            s.txtnewpassname_Valid();
            s.txtnewpassword->setText("pw");
            s.txtnewpassword_Valid();
        });
        // The road's checks sit in a callback. If the bookcase never opened they would be skipped
        // silently, so `ran` makes that a failure.
        bool ran = false;
        platform::ModalRunner::script(frame::bookcase_form, [&](platform::Form& f) {
            auto& b = static_cast<yi_base3&>(f);
            ran = true;
            // Questions, answers and notices from the sign-in must not count for the road, so the
            // lists are emptied after the bookcase opens and before the road begins.
            frame::message_script().log.clear();
            frame::message_script().answers.clear();
            platform::Notices::clear_captured();
            opened.clear();
            c.road(b);
            // The Yes for the exit is queued only after the road has finished, so that no question
            // on the road can use it up.
            zdtest::answer({Press::Yes});
            b.Yiexit1_Click();
        });
        EXPECT_EQ(frame::yi_fuxi(), 0);
        EXPECT_TRUE(failures.empty()) << failures.front();
        EXPECT_TRUE(ran);
        EXPECT_EQ(caption, c.caption);
    }
}

// ---------------------------------------------------------------- what the start refuses

namespace {

// Overwrites the last page of a table file, as a failing disk would.
void damage_last_page(const fs::path& file) {
    // The file must hold at least 4096 bytes: the size is unsigned, and a smaller file would make
    // the subtraction wrap round.
    const auto size = fs::file_size(file);
    // Opening for both input and output keeps the existing bytes; output alone would truncate the
    // file. The size stays the same, so the damage shows only in the content.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(size - 4096));
    f << std::string(4096, '\xA5');
}

// Rows count from 1. With rows = 63 only row 64 is marked; with rows = 0 the loop marks 1 to 64.
// The marked rows leave the table with pack, in the same transaction.
void keep_rows_of_gua(const fs::path& root, long long rows) {
    auto t = store::Table::open(root / "data/gua.db", store::OpenMode::Exclusive);
    t->transaction([&] {
        for (long long n = rows + 1; n <= t->reccount(); ++n) t->mark_deleted(n);
        t->pack();
    });
}

// Points the program at a temporary installation and collects the start's failure messages. The
// reporter captures the fixture, so it must not be called once the fixture is gone.
class StartRefusal : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Paths::set_root(root());
        frame::start_failure_report() = [this](const std::string& m) { failures.push_back(m); };
    }
    void TearDown() override { zdtest::reset_seams(); }  // its tables closed before their folder goes
    fs::path root() const { return installation_.root(); }
    // A start that goes no further than its checks: it must stop, with one message.
    std::string refused_start() {
        failures.clear();
        const auto no_bookcase = zdtest::FormStandIn::absent(frame::bookcase_form);
        EXPECT_EQ(frame::yi_fuxi(), 1);
        EXPECT_EQ(failures.size(), 1u);
        // With no message an empty string goes back rather than an access past the end; the
        // caller's searches then fail with readable output.
        return failures.empty() ? std::string() : failures[0];
    }
    std::vector<std::string> failures;

private:
    zdtest::TempInstallation installation_;
};

}  // namespace

// Every refused start names the table and what is wrong with it, in whole sentences, changes
// no byte, and advises a new installation only while no user has a diary.
TEST_F(StartRefusal, AMissingOrUnsoundTableIsNamedAndNothingIsChanged) {
    // `harm` works on a fresh copy of the installation, and each fragment in `says` must occur in
    // the single message. With `diaries` set a diary table is made first, and the advice to build
    // a new installation must then be missing.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> harm;
        std::vector<const char*> says;
        bool diaries = false;
    };
    // The rows separate a missing table from an unsound one. tri.db, yidic.lex and korvale.db may
    // be absent, as the test above shows, yet a damaged one still stops the start.
    const Case cases[] = {
        {"no hexagram table",
         [](const fs::path& r) { fs::remove(r / "data/gua.db"); },
         {"is incomplete: the table gua is missing", "or build a new installation"}},
        {"no user table",
         [](const fs::path& r) { fs::remove(r / "data/yiuser.db"); },
         {"is incomplete: the table yiuser is missing"}},
        {"63 hexagrams",
         [](const fs::path& r) { keep_rows_of_gua(r, 63); },
         {"The table gua.db is damaged: it holds 63 rows in place of the 64 hexagrams."}},
        {"no hexagram",
         [](const fs::path& r) { keep_rows_of_gua(r, 0); },
         {"The table gua.db is damaged: it holds no rows in place of the 64 hexagrams."}},
        {"a hexagram twice",
         [](const fs::path& r) {
             // Row 2 takes the line code of row 1, so the count is still 64 while only 63 codes
             // are distinct; counting rows would not find this.
             auto t = store::Table::open(r / "data/gua.db");
             t->replace(2, {{"kua", t->read(1).text("kua")}});
         },
         {"gua.db is damaged: its 64 rows hold 63 distinct line codes"}},
        {"a damaged last page of the hexagrams",
         [](const fs::path& r) { damage_last_page(r / "data/gua.db"); },
         {"The table gua.db is damaged."}},
        {"a damaged page of a book that may be absent",
         [](const fs::path& r) { damage_last_page(r / "data/tri.db"); },
         {"The table tri.db is damaged."}},
        {"a truncated lexicon",
         [](const fs::path& r) { fs::resize_file(r / "data/yidic.lex", fs::file_size(r / "data/yidic.lex") - 4096); },
         {"yidic.lex is not a table (it is truncated).", "The table is damaged."}},
        {"a damaged default Yi Lin resource",
         [](const fs::path& r) { damage_last_page(r / "yilin/korvale.db"); },
         {"The table korvale.db is damaged."}},
        {"a missing table beside users' diaries",
         [](const fs::path& r) { fs::remove(r / "data/messconf.db"); },
         {"the table messconf is missing", "a new installation built with zedoza-setup in another folder holds one",
          "Keep this installation"},
         true},
        {"a damaged user table beside users' diaries",
         [](const fs::path& r) { damage_last_page(r / "data/yiuser.db"); },
         {"The table yiuser.db is damaged.", "from a backup of this installation", "Keep this installation"},
         true},
    };
    // The clean copy lies beside the root, not in it, so it is neither copied into itself nor
    // counted in the snapshots.
    const fs::path pristine = root().parent_path() / "pristine";
    fs::copy(root(), pristine, fs::copy_options::recursive);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root());
        fs::copy(pristine, root(), fs::copy_options::recursive);
        if (c.diaries) {
            fs::create_directories(root() / "diary");
            store::Table::create(root() / "diary/ANNE1.db",
                                 store::TableDef{{store::FieldDef::chr("question", 60)}, {}});
        }
        c.harm(root());
        // Taken after the harm and the diary, so a difference at the end can only come from the
        // start.
        const auto before = contents_of(root());
        const std::string said = refused_start();
        EXPECT_NE(said.find(root().string()), std::string::npos) << said;
        for (const char* part : c.says) EXPECT_NE(said.find(part), std::string::npos) << said;
        if (c.diaries) {
            EXPECT_EQ(said.find("or build a new installation"), std::string::npos) << said;
        }
        // Two full stops in a row would betray a sentence pasted onto another that already had its
        // stop.
        EXPECT_EQ(said.find(".."), std::string::npos) << said;
        EXPECT_TRUE(said.ends_with('.')) << said;
        EXPECT_EQ(contents_of(root()), before);
    }
    fs::remove_all(pristine);
}

// A real full disk: a small file system of its own, filled to the last page.
TEST_F(StartRefusal, OnAFullDiskItSaysSoAndThatFreeingSpaceIsAllThatIsNeeded) {
    zdtest::SmallDisk disk(32);
    // Where the small file system cannot be mounted the test is skipped with the reason, not
    // failed.
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const fs::path root = disk.path() / "zd";
    fs::copy(zdtest::master_installation(), root, fs::copy_options::recursive);
    fs::create_directories(root / "diary");
    store::Table::create(root / "diary/ANNE1.db", store::TableDef{{store::FieldDef::chr("question", 60)}, {}});
    platform::Paths::set_root(root);
    // Filled only after the installation and the diary are written, because those writes need the
    // space. The filler lies outside the installation's folder and so stays out of the snapshot.
    disk.fill();
    const auto before = contents_of(root);
    const std::string said = refused_start();
    EXPECT_NE(said.find("the disk is full"), std::string::npos) << said;
    EXPECT_NE(said.find("free some space on the disk and start the program again; nothing else is needed."),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("new installation"), std::string::npos) << said;
    EXPECT_EQ(contents_of(root), before);

    // Puts the message's promise to the test: with only the filler gone, the same installation
    // must start and return 0.
    fs::remove(disk.path() / "filler");
    const auto no_bookcase = zdtest::FormStandIn::absent(frame::bookcase_form);
    failures.clear();
    EXPECT_EQ(frame::yi_fuxi(), 0) << (failures.empty() ? "" : failures[0]);
}
