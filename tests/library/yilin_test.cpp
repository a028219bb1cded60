// The Yi Lin: the name rule, the listing, the file operations that never leave a half
// resource, the link rule, the supplied resource and the manager's own steps.
#include <QImage>
#include <algorithm>
#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "frame/app.h"
#include "library/yi_lin0.h"
#include "library/yilin.h"
#include "platform/notice.h"
#include "support.h"

namespace fs = std::filesystem;
using frame::oapp;
using frame::Press;
using library::yi_lin0;
using namespace library::yilin;

TEST(YiLinNames, TheNameCheckOfThePanel) {
    // The names already in use; a new name equal to one of them is refused even though its form is
    // right.
    const std::vector<std::string> listed = {"korvale", "mine"};
    // The table also fixes which answer wins when several apply. ".." has two characters but
    // counts as against the rule, not as too short; the empty name is refused and not called too
    // short; "a@b" has a good length and is refused for its "@". Only names made of permitted
    // characters get as far as the length, where 3 to 8 is right: "ab" and the nine letters of
    // "abcdefghi" fail.
    struct Case {
        const char* typed;  // as the panel hands it on: trimmed, lower case
        NameCheck want;
    } const cases[] = {
        {"abc", NameCheck::Usable},
        {"my_notes", NameCheck::Usable},
        {"r2d2", NameCheck::Usable},
        {"ab", NameCheck::Length},
        {"abcdefghi", NameCheck::Length},
        {"", NameCheck::Refused},
        {"@@@@@@@@", NameCheck::Refused},
        {"a@b", NameCheck::Refused},
        {"mine", NameCheck::Refused},
        {"korvale", NameCheck::Refused},
        // Against the rule of names, whatever their length.
        {"a.b", NameCheck::AgainstRule},
        {"a/b", NameCheck::AgainstRule},
        {"..", NameCheck::AgainstRule},
        {"../ab", NameCheck::AgainstRule},
        {"a b", NameCheck::AgainstRule},
        {"my res", NameCheck::AgainstRule},
        {"-x", NameCheck::AgainstRule},
        {"a\\b", NameCheck::AgainstRule},
        {"a:b*", NameCheck::AgainstRule},
        {"über", NameCheck::AgainstRule},
        {"ABC", NameCheck::AgainstRule},  // upper case never reaches here; were it to, it is refused
    };
    for (const Case& c : cases) EXPECT_EQ(check_name(c.typed, listed), c.want) << '"' << c.typed << '"';
    // The file name is guarded a second time where the path is built, so a name that would lead
    // out of the folder throws even if the panel's check was never made.
    EXPECT_THROW(resource_file("/tmp", "../x"), std::invalid_argument);
}

// What a warning says of a failure: its cause alone, without a path or a temporary name.
TEST(YiLinWarnings, TheCauseOfAFailureInPlainWords) {
    // Supplies the system's own wording for the filesystem_error case below, whose full message
    // would also contain both paths.
    const auto full = std::make_error_code(std::errc::no_space_on_device);
    const struct {
        // Held as exception_ptr so that each entry keeps its real type; stored as std::exception
        // by value, the type would be lost.
        std::exception_ptr failure;
        std::string cause;
    } cases[] = {
        {std::make_exception_ptr(store::TableBusy("The table korvale.db is in use by another work area or program.")),
         "it is in use by another program"},
        {std::make_exception_ptr(
             fs::filesystem_error("cannot copy", "/tmp/zd/yilin/korvale.db", "/tmp/zd/yilin/mine.db", full)),
         "no space left on device"},
        {std::make_exception_ptr(std::runtime_error("cannot make /tmp/zd/yilin/mine.db: Permission denied")),
         "permission denied"},
        {std::make_exception_ptr(
             store::StoreError("The table mine.db.new-4711 cannot be created: Read-only file system.")),
         "read-only file system"},
        {std::make_exception_ptr(
             store::StoreError("The table korvale.db could not be used: attempt to write a readonly database")),
         "attempt to write a readonly database"},
        {std::make_exception_ptr(std::runtime_error("/tmp/zd/yilin/mine.db already exists")),
         "its file could not be written"},
        {std::make_exception_ptr(std::runtime_error("disk full")), "disk full"},
        {std::make_exception_ptr(store::TableDamaged("The table /tmp/zd/yilin/mine.db is damaged.")), "it is damaged"},
        {std::make_exception_ptr(store::DiskFull("The table mine.db could not be written: the disk is full.")),
         "the disk is full"},
    };
    for (const auto& c : cases) {
        try {
            // Throwing again and catching by reference hands failure_cause the original object.
            // "cannot make /tmp/zd/yilin/mine.db: Permission denied" must come out as "permission
            // denied", the part after the path with a small first letter. "disk full" has no path
            // and is kept whole, while "already exists" after a bare path gives the general
            // wording.
            std::rethrow_exception(c.failure);
        } catch (const std::exception& e) {
            EXPECT_EQ(failure_cause(e), c.cause) << e.what();
        }
    }
}

TEST(YiLinNames, TheListingShowsOnlyWholeResourceNames) {
    zdtest::TempFolder dir;
    // The files hold a single "x" and are no tables, so the listing has to go by the names alone.
    // They cover names too long and too short, a second dot, a temporary name, upper case and
    // another extension.
    for (const char* f :
         {"mine.db", "abc.db", "toolongname.db", "ab.db", "x.y.db", "mine.db.new-12", "Upper.db", "notes.txt"})
        std::ofstream(dir.path() / f) << "x";
    // "dir" would be a usable name and the extension is right, so this entry can be left out only
    // because it is a folder.
    fs::create_directory(dir.path() / "dir.db");
    std::vector<std::string> names;
    for (const Listed& l : list_resources(dir.path())) {
        names.push_back(l.name);
        EXPECT_FALSE(l.date.empty());
    }
    // "mine" was made before "abc", yet the listing gives them in alphabetical order.
    EXPECT_EQ(names, (std::vector<std::string>{"abc", "mine"}));
}

TEST(YiLinFiles, OperationsKeepEveryResourceWhole) {
    zdtest::TempFolder dir;
    // A new resource is not empty: it starts with one article that has the standard title and
    // text.
    create_resource(dir.path(), "first");
    auto rows = zdtest::rows_of(dir.path() / "first.db");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(store::alltrim(rows[0].text("title")), kNewTitle);
    EXPECT_EQ(rows[0].text("article"), kNewArticle);
    store::Table::open(dir.path() / "first.db")->append({{"title", std::string("Gone")}});
    // Marks row 2 as deleted; the row stays in the table, and that is what the copy below is
    // checked for.
    store::Table::open(dir.path() / "first.db")->mark_deleted(2);

    copy_resource(dir.path(), "first", "second");
    rows = zdtest::rows_of(dir.path() / "second.db");
    ASSERT_EQ(rows.size(), 2u);  // the hidden deleted row goes with the copy
    EXPECT_TRUE(rows[1].deleted);

    EXPECT_THROW(copy_resource(dir.path(), "first", "second"), std::runtime_error);  // never over another
    EXPECT_THROW(create_resource(dir.path(), "second"), std::runtime_error);
    rename_resource(dir.path(), "second", "third");
    EXPECT_FALSE(fs::exists(dir.path() / "second.db"));
    // Both rows, the deleted one included, must come through the rename as well.
    EXPECT_EQ(zdtest::rows_of(dir.path() / "third.db").size(), 2u);
    delete_resource(dir.path(), "third");
    EXPECT_FALSE(fs::exists(dir.path() / "third.db"));
    EXPECT_THROW(delete_resource(dir.path(), "third"), std::runtime_error);  // a missing file is a failure

    // The name korvale is protected in the file operations themselves, so both refusals hold even
    // for a caller that does not go through the manager.
    create_resource(dir.path(), "korvale");
    EXPECT_THROW(rename_resource(dir.path(), "korvale", "other"), std::runtime_error);
    EXPECT_THROW(delete_resource(dir.path(), "korvale"), std::runtime_error);
    EXPECT_TRUE(fs::exists(dir.path() / "korvale.db"));
}

// Gives the tests that stop an operation at one of its hooks a suite name of their own.
class YiLinSeams : public zdtest::SeamTest {};

TEST_F(YiLinSeams, ACopyThatFailsHalfWayLeavesNoNewResource) {
    zdtest::TempFolder dir;
    create_resource(dir.path(), "first");
    // Fails the operation at the last moment, just before the finished file would receive its
    // name. By then the work on the new file has been done, so there is something to clean up.
    before_link_hook() = [] { throw std::runtime_error("disk full"); };
    EXPECT_THROW(copy_resource(dir.path(), "first", "second"), std::runtime_error);
    EXPECT_THROW(create_resource(dir.path(), "third"), std::runtime_error);
    before_link_hook() = {};
    std::vector<std::string> left;
    // Reads the folder directly instead of using list_resources, which hides temporary names; a
    // leftover of the failed operations would be seen here.
    for (const auto& e : fs::directory_iterator(dir.path())) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, (std::vector<std::string>{"first.db"}));
}

namespace {

// A resource of many long articles, and its articles as stored (title, length of the text).
std::vector<std::string> articles_of(const fs::path& file) {
    // Gives one entry for each row, in table order, such as "Article 7|1000". The length stands
    // for the text, which keeps the comparison short and still shows a lost, added or cut article.
    std::vector<std::string> out;
    for (const auto& r : zdtest::rows_of(file))
        out.push_back(store::rtrim(r.text("title")) + "|" + std::to_string(r.text("article").size()));
    return out;
}

// Fills a new table and returns its articles, which the tests keep as the state that must come
// back after a repair.
std::vector<std::string> make_resource(const fs::path& file, int articles) {
    auto t = store::Table::create(file, resource_def());
    t->transaction([&] {
        for (int i = 0; i < articles; ++i)
            t->append({{"title", "Article " + std::to_string(i)}, {"article", std::string(1000, 'a')}});
    });
    // The table has to be closed before articles_of opens the same file.
    t.reset();
    return articles_of(file);
}

// A writer killed in the middle of one change, as the program would be: more articles than
// the page cache holds, so that part of them reached the file, and the journal holds what
// repairs it.
void stop_a_writer(const fs::path& file) {
    // The writer runs in a child process, because it is to die in the middle of its work while the
    // test lives on.
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            auto t = store::Table::open(file, store::OpenMode::Exclusive);
            t->transaction([&] {
                // 3000 articles of 1500 characters make about 4.5 million bytes in one
                // transaction.
                for (int i = 1; i <= 3000; ++i) {
                    t->append({{"title", std::string("Half written")}, {"article", std::string(1500, 'z')}});
                    // The kill comes inside the transaction, after the last append but before the
                    // commit. SIGKILL cannot be caught, so no destructor runs and nothing is
                    // rolled back; the journal stays next to the table.
                    if (i == 3000) ::kill(::getpid(), SIGKILL);
                }
            });
        } catch (...) {
        }
        ::_exit(3);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Makes sure that the child died by the signal. Had the writer failed with an exception, it
    // would have left with exit code 3 and the file would not be in the state the tests need.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Without a journal there would be nothing to repair, and the tests that follow would pass
    // without proving anything.
    ASSERT_TRUE(fs::exists(file.string() + "-journal"));
}

std::vector<std::string> files_in(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted to be comparable with a
    // list.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

// Each operation first lets SQLite repair the resource from its journal: the result holds every
// article as it was before the stopped write, and no journal is left under any name.
TEST(YiLinFiles, RenameCopyAndDeleteOfAResourceLeftHalfWrittenKeepEveryArticle) {
    // The field left is the exact content of the folder, which is how a journal under the old or
    // the new name would be noticed.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> op;
        std::vector<std::string> left;   // the folder afterwards
        std::vector<std::string> whole;  // resources holding every article
    } const cases[] = {
        {"rename", [](const fs::path& d) { rename_resource(d, "alpha", "beta"); }, {"beta.db"}, {"beta"}},
        {"copy",
         [](const fs::path& d) { copy_resource(d, "alpha", "gamma"); },
         {"alpha.db", "gamma.db"},
         {"alpha", "gamma"}},
        {"delete", [](const fs::path& d) { delete_resource(d, "alpha"); }, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each operation, so each one meets its own damaged table.
        zdtest::TempFolder dir;
        // Taken before the writer starts: none of its "Half written" rows may appear in the
        // result, and all 2000 articles must.
        const auto before = make_resource(dir.path() / "alpha.db", 2000);
        stop_a_writer(dir.path() / "alpha.db");
        // The operation is the first to touch the table after the kill, so the repair has to
        // happen within it.
        c.op(dir.path());
        EXPECT_EQ(files_in(dir.path()), c.left);
        for (const auto& name : c.whole) EXPECT_EQ(articles_of(dir.path() / (name + ".db")), before) << name;
    }
}

// A journal whose table has gone (as the old rename left one) is never played into a new
// resource of that name.
TEST(YiLinFiles, NewOverALeftoverJournalStartsClean) {
    zdtest::TempFolder dir;
    make_resource(dir.path() / "delta.db", 3);
    stop_a_writer(dir.path() / "delta.db");
    // Removes the table alone, so delta.db-journal stays behind.
    fs::remove(dir.path() / "delta.db");
    // SQLite finds a journal by the name of its database. If the old one were still there when the
    // new delta.db is opened, its pages could be written back into the new table.
    create_resource(dir.path(), "delta");
    const auto rows = zdtest::rows_of(dir.path() / "delta.db");
    // The single starting article shows that none of the 3 old articles came back through the
    // journal.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(store::alltrim(rows[0].text("title")), kNewTitle);
    EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{"delta.db"});
}

// A resource that another opening holds (the reader of another copy) is neither renamed,
// copied nor deleted, and the refusal names it.
TEST(YiLinFiles, AResourceInUseIsLeftAsItIs) {
    zdtest::TempFolder dir;
    create_resource(dir.path(), "alpha");
    // Has to stay open through the whole loop, as this is what makes the resource count as in use.
    auto other = store::Table::open(dir.path() / "alpha.db", store::OpenMode::Exclusive);
    const std::function<void()> ops[] = {[&] { rename_resource(dir.path(), "alpha", "beta"); },
                                         [&] { copy_resource(dir.path(), "alpha", "gamma"); },
                                         [&] { delete_resource(dir.path(), "alpha"); }};
    for (const auto& op : ops) {
        // Written as a try block instead of EXPECT_THROW because the message of the exception is
        // examined too.
        try {
            op();
            ADD_FAILURE() << "an operation went on over a resource in use";
        } catch (const std::runtime_error& e) {
            // The message must contain the name as the user sees it, with a capital, although the
            // file is called alpha.db.
            EXPECT_NE(std::string(e.what()).find("Alpha"), std::string::npos) << e.what();
            EXPECT_EQ(failure_cause(e), "it is in use by another program");
        }
    }
    // No half-made beta.db or gamma.db may remain, and no temporary file either.
    EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{"alpha.db"});
}

// The program killed between the steps of a rename: the resource goes by one name, whole.
TEST_F(YiLinSeams, ARenameStoppedBetweenItsStepsLeavesOneName) {
    zdtest::TempFolder dir;
    const auto before = make_resource(dir.path() / "alpha.db", 20);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Set in the child after the fork, so the parent's copy of the hook is untouched and its
        // later calls run normally.
        between_steps_hook() = [] { ::kill(::getpid(), SIGKILL); };
        try {
            rename_resource(dir.path(), "alpha", "beta");
        } catch (...) {
        }
        ::_exit(3);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Asserted because the next line reads element 0. The new name must already be in force at the
    // point of the kill, and the old one must no longer be listed.
    ASSERT_EQ(list_resources(dir.path()).size(), 1u);
    EXPECT_EQ(list_resources(dir.path())[0].name, "beta");
    EXPECT_EQ(articles_of(dir.path() / "beta.db"), before);
    // Changes beta before alpha is made anew. If both names still led to one file, the creation
    // below would meet the old table.
    store::Table::open(dir.path() / "beta.db")->replace(1, {{"title", std::string("Changed")}});
    create_resource(dir.path(), "alpha");  // the old name is free and shares nothing
    EXPECT_EQ(zdtest::rows_of(dir.path() / "alpha.db").size(), 1u);
}

TEST(YiLinLinks, TheLinkRule) {
    // A title links when the text contains it followed by a blank, in upper or lower case and even
    // inside a longer word: "taotao is here" contains "tao ". A bracket or comma after the title
    // prevents the link. A title at the very end of the text links too, but an empty title needs a
    // real blank, so "noblank" gives nothing.
    struct Case {
        const char* text;
        const char* title;
        bool linked;
    } const cases[] = {
        {"the yin principle", "Yin", true},
        {"(Yin)", "Yin", false},
        {"Yin, first", "Yin", false},
        {"taotao is here", "Tao", true},
        {"ends with tao", "Tao", true},
        {"noblank", "", false},
        {"a blank", "", true},  // an empty title is the blank alone
        {"Moving Lines move", "moving lines", true},
    };
    for (const Case& c : cases) {
        // The first article carries the text and the second the title, so links[0] holds what the
        // text refers to. Each found title is stored trimmed, followed by a blank and a carriage
        // return.
        const auto links = link_words({{"Reader", c.text}, {c.title, "other"}});
        EXPECT_EQ(links[0], c.linked ? store::alltrim(c.title) + " \r" : "") << c.text << " / " << c.title;
    }
    // Never to itself, nor to an article of the same title; two titles in the order of the rows.
    const auto links = link_words({{"Yin", "yin and yang "}, {"Yang", "the yin "}, {"Yin", "yang yin "}});
    // The text also contains "yin ", but that is the article's own title, so only Yang remains.
    EXPECT_EQ(links[0], "Yang \r");
    // Rows 0 and 2 are both called Yin, and each gives an entry of its own; repeated titles are
    // not merged here.
    EXPECT_EQ(links[1], "Yin \rYin \r");
    EXPECT_EQ(links[2], "Yang \r");
    // The display list drops the article's own name and the padding, and Ask comes before Yin
    // although it is stored after it.
    EXPECT_EQ(see_also("Yin \rAsk \rown \r", "own"), (std::vector<std::string>{"Ask", "Yin"}));
}

class YiLin : public zdtest::InstalledTest {
protected:
    fs::path folder() const { return root / "yilin"; }
    // Runs body inside the open manager. The lambda holds references, which is enough because the
    // opening returns only after the script has run.
    void run(const std::function<void(yi_lin0&)>& body) {
        platform::ModalRunner::script("yi_lin0", [&](platform::Form& f) { body(static_cast<yi_lin0&>(f)); });
        ASSERT_TRUE(platform::ModalRunner::open("yi_lin0"));
    }
    // Finds a resource by its lower-case name. The result also serves as the index into the list
    // control, since both have the same order; -1 means not listed.
    static int row_of(yi_lin0& m, const std::string& name) {
        for (size_t i = 0; i < m.listing().size(); ++i)
            if (m.listing()[i].name == name) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(YiLin, TheSuppliedResourceHoldsLinkedArticlesAndAPicture) {
    const auto rows = zdtest::rows_of(folder() / "korvale.db");
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(store::alltrim(rows[0].text("title")), "Author's Note");
    std::vector<Article> articles;
    int pictures = 0;
    for (const auto& r : rows) {
        articles.push_back({r.text("title"), r.text("article")});
        const auto& blob = r.get("picture").blob();
        // An empty blob stands for an article without a picture.
        if (!blob.empty()) {
            ++pictures;
            QImage img;
            EXPECT_TRUE(img.loadFromData(blob.data(), static_cast<int>(blob.size())));
        }
    }
    EXPECT_EQ(pictures, 1);
    // The stored keywords must equal what the link rule gives today. A change to the rule, or to
    // an article of the supplied resource, therefore needs its keywords made again.
    const auto links = link_words(articles);
    int linked = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].text("keywords"), links[i]) << rows[i].text("title");
        // The comparison adds 1 for each article that has at least one link.
        linked += !links[i].empty();
    }
    EXPECT_GE(linked, 3);
}

TEST_F(YiLin, NewMakesAResourceAndTheListShowsIt) {
    answer({Press::Yes, Press::Yes});
    run([&](yi_lin0& m) {
        EXPECT_EQ(m.lblHeader->text(), "The following Resources are available");
        // Nothing is selected yet, so there is nothing to open.
        EXPECT_FALSE(m.cmdLinOpen->isEnabled());
        platform::save_screenshot(m, "yi_lin0_manager");
        m.cmdNewLin->click();  // 173
        ASSERT_TRUE(m.Newlin1->isVisible());
        EXPECT_EQ(m.Newlin1->txtNewName->text(), "@@@@@@@@");
        // While the name panel is open the list and the New button are out of use, so no second
        // operation can be started behind it.
        EXPECT_FALSE(m.lstYiLin->isEnabled());
        EXPECT_FALSE(m.cmdNewLin->isEnabled());
        platform::save_screenshot(m, "yi_lin0_name_panel");
        m.Newlin1->cmdProceed->click();  // the placeholder: 185
        EXPECT_EQ(oapp().gcmsgplus, "@@@@@@@@");
        m.Newlin1->txtNewName->setText("ab");
        m.Newlin1->cmdProceed->click();  // 186
        // The typed name is put into lower case before it is checked, so this counts as the
        // existing korvale and not as a name with forbidden letters.
        m.Newlin1->txtNewName->setText("KORVALE");
        m.Newlin1->cmdProceed->click();  // taken in another case: 185
        EXPECT_TRUE(m.Newlin1->isVisible());
        m.Newlin1->txtNewName->setText("Notes");
        m.Newlin1->cmdProceed->click();  // 178
        EXPECT_FALSE(m.Newlin1->isVisible());
        // One name appears in three forms: "Notes" in messages, "notes" in the listing and for the
        // file, and "NOTES" in the list control.
        EXPECT_EQ(oapp().gcmsgplus, "Notes");
        EXPECT_GE(row_of(m, "notes"), 0);
        EXPECT_EQ(m.lstYiLin->topLevelItemCount(), 2);
        EXPECT_EQ(m.lstYiLin->topLevelItem(row_of(m, "notes"))->text(0), "NOTES");
    });
    EXPECT_EQ(messages(), (std::vector<int>{173, 185, 186, 185, 178}));
    EXPECT_TRUE(fs::exists(folder() / "notes.db"));
}

// The resources the Yi Lin keeps are refused at once: no question first that promises what
// will not happen.
TEST_F(YiLin, TheDefaultResourceIsNeitherDeletedNorRenamed) {
    // Eight characters, the longest name permitted. It shows that the ban on deleting goes by the
    // beginning of the name, while the ban on renaming concerns korvale alone.
    create_resource(folder(), "korvale1");
    answer({Press::Yes});
    std::vector<std::string> extras;
    run([&](yi_lin0& m) {
        m.lstYiLin_Click(row_of(m, "korvale"));
        m.cmdLinDelete->click();  // 262 alone
        // Copied after each click, because the next message overwrites it.
        extras.push_back(oapp().gcmsgplus);
        EXPECT_TRUE(m.cmdLinDelete->isEnabled());
        m.cmdLinRename->click();  // 261 alone
        extras.push_back(oapp().gcmsgplus);
        EXPECT_FALSE(m.Newlin1->isVisible());
        m.lstYiLin_Click(row_of(m, "korvale1"));
        m.cmdLinDelete->click();  // 262: a name beginning so is kept too
        extras.push_back(oapp().gcmsgplus);
        m.cmdLinRename->click();  // 175: it may be renamed
        EXPECT_TRUE(m.Newlin1->isVisible());
    });
    // A question asked before a refusal, such as 174 or 175, would appear in this list ahead of
    // the 262 or 261.
    EXPECT_EQ(messages(), (std::vector<int>{262, 261, 262, 175}));
    EXPECT_EQ(extras, (std::vector<std::string>{"Korvale", "Korvale", "Korvale1"}));
    EXPECT_TRUE(fs::exists(folder() / "korvale.db"));
    EXPECT_TRUE(fs::exists(folder() / "korvale1.db"));
}

// A name against the rule of names is told the rule; 185 keeps the empty, "@" and taken names.
TEST_F(YiLin, ANameAgainstTheRuleIsToldTheRule) {
    answer({Press::Yes});
    std::vector<std::string> extras;
    run([&](yi_lin0& m) {
        m.cmdNewLin->click();  // 173
        // The first four names break the rule and give 260, the last three give 185. "my res" and
        // "über" have a permitted length, so it is their characters that count.
        for (const char* typed : {"../ab", "my res", "a:b*", "über", "@@@@@@@@", "korvale", ""}) {
            m.Newlin1->txtNewName->setText(QString::fromUtf8(typed));
            m.Newlin1->cmdProceed->click();
            EXPECT_TRUE(m.Newlin1->isVisible()) << typed;
            // The text is left as it was typed, so that it can be corrected instead of entered
            // again.
            EXPECT_EQ(m.Newlin1->txtNewName->text(), QString::fromUtf8(typed));
            extras.push_back(oapp().gcmsgplus);
        }
    });
    EXPECT_EQ(messages(), (std::vector<int>{173, 260, 260, 260, 260, 185, 185, 185}));
    // For the message each word gets a capital, as in "My Res". A name that starts with a dot or
    // with "ü" stays as typed.
    EXPECT_EQ(extras, (std::vector<std::string>{"../ab", "My Res", "A:b*", "über", "@@@@@@@@", "Korvale", ""}));
    EXPECT_EQ(list_resources(folder()).size(), 1u);  // nothing made
    // Entry 0 is the 173 of the New button, so entry 1 is the refusal of "../ab", the name looked
    // for in the notice below.
    const auto& told = frame::message_script().log.at(1);
    ASSERT_EQ(told.id, 260);
    ASSERT_FALSE(told.notices.empty());
    // The notice must give the length limits, the permitted characters and the refused name.
    for (const char* words : {"3 to 8", "a to z", "0 to 9", "\"_\"", "../ab"})
        EXPECT_NE(told.notices[0].find(words), std::string::npos) << told.notices[0];
}

TEST_F(YiLin, CopyRenameAndDeleteActOnTheNameSelectedWhenThePanelOpened) {
    answer({Press::Yes, Press::Yes, Press::Yes, Press::Yes, Press::Yes});
    run([&](yi_lin0& m) {
        m.lstYiLin_Click(row_of(m, "korvale"));
        m.cmdLinCopy->click();  // 176
        // Takes the selection away while the panel is open. The copy must still be made from
        // korvale, which shows that the source was fixed when the panel opened.
        m.lstYiLin_Click(-1);   // the list waits while the panel is open
        m.Newlin1->txtNewName->setText("mine");
        m.Newlin1->cmdProceed->click();  // 181
        EXPECT_EQ(oapp().gcmsgplus, "Korvale copied as Mine");
        m.lstYiLin_Click(row_of(m, "mine"));
        m.cmdLinRename->click();  // 175
        m.Newlin1->txtNewName->setText("ours");
        m.Newlin1->cmdProceed->click();  // 180
        EXPECT_EQ(oapp().gcmsgplus, "Mine renamed Ours");
        m.lstYiLin_Click(row_of(m, "ours"));
        m.cmdLinDelete->click();  // 174, 179
        EXPECT_EQ(oapp().gcmsgplus, "Ours");
        // Only korvale is left, since the copy was renamed and then deleted under its new name.
        EXPECT_EQ(m.lstYiLin->topLevelItemCount(), 1);
    });
    EXPECT_EQ(messages(), (std::vector<int>{176, 181, 175, 180, 174, 179}));
    EXPECT_FALSE(fs::exists(folder() / "mine.db"));
    EXPECT_FALSE(fs::exists(folder() / "ours.db"));
}

TEST_F(YiLin, AFailedOperationWarnsAndAGoneFileIsReListed) {
    answer({Press::Yes, Press::Yes, Press::Yes});
    run([&](yi_lin0& m) {
        m.lstYiLin_Click(row_of(m, "korvale"));
        m.cmdLinCopy->click();
        // Set only now, after the panel has opened, so the copy started by Proceed is the
        // operation that fails.
        before_link_hook() = [] { throw std::runtime_error("disk full"); };
        m.Newlin1->txtNewName->setText("mine");
        m.Newlin1->cmdProceed->click();  // no 181: a warning instead, the panel stays
        EXPECT_TRUE(m.Newlin1->isVisible());
        // Cleared before create_resource below, which passes the same hook and would throw as
        // well.
        before_link_hook() = {};
        m.Newlin1->cmdCancel->click();  // 184
        // Prepared for the second half of the test, where a newly opened manager lists it.
        create_resource(folder(), "gone");
        m.cmdLinExit->setFocus();
    });
    EXPECT_EQ(messages(), (std::vector<int>{176, 184}));
    EXPECT_FALSE(fs::exists(folder() / "mine.db"));
    ASSERT_EQ(platform::Notices::captured().size(), 1u);
    EXPECT_EQ(platform::Notices::captured()[0],
              "warning: The resource Korvale could not be copied as Mine: disk full.");

    // The notices and the message log are emptied so that the second half can count its own from
    // the start.
    platform::Notices::clear_captured();
    frame::message_script().log.clear();
    answer({Press::Yes});
    run([&](yi_lin0& m) {
        m.lstYiLin_Click(row_of(m, "gone"));
        // The file goes after it was listed and selected, so the manager holds an entry that no
        // longer matches the folder when Open is clicked.
        fs::remove(folder() / "gone.db");
        m.cmdLinOpen->click();  // 177, then the re-listing and a warning
        EXPECT_EQ(row_of(m, "gone"), -1);
    });
    EXPECT_EQ(messages(), (std::vector<int>{177}));
    ASSERT_EQ(platform::Notices::captured().size(), 1u);
    EXPECT_EQ(platform::Notices::captured()[0], "warning: The resource Gone is no longer there.");
}

TEST_F(YiLin, AnEmptyFolderOffersOnlyNew) {
    // korvale.db is the only supplied resource, so the folder is empty before the manager opens.
    // The list and the buttons that need a selection must then be hidden, not just disabled.
    fs::remove(folder() / "korvale.db");
    run([&](yi_lin0& m) {
        EXPECT_EQ(m.lblHeader->text(), "There are no Resources available.");
        EXPECT_FALSE(m.lstYiLin->isVisible());
        EXPECT_FALSE(m.cmdLinOpen->isVisible());
        EXPECT_TRUE(m.cmdNewLin->isVisible());
        platform::save_screenshot(m, "yi_lin0_empty");
    });
}
