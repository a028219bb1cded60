/*
 * Checks how the books of an installation are found and dated. put_book() writes files with chosen
 * modification dates into a temporary folder, check_books() turns them into captions, presence
 * flags and date texts, and check_books1() sets the flags and dates in a yi_app and arms F2. The
 * F2 test depends on the order of its three calls, since each follows a change to the same folder.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

#include "bookcase_fixture.h"
#include "frame/app.h"
#include "frame/presence.h"
#include "platform/hotkeys.h"

namespace fs = std::filesystem;
using namespace frame;

namespace {

// A book's table file dated `d` (its edition date).
void put_book(const fs::path& root, const std::string& file, QDate d = QDate(2021, 3, 5)) {
    // A new temporary folder may not have data/ or yilin/ yet.
    fs::create_directories((root / file).parent_path());
    QFile f(QString::fromStdString((root / file).string()));
    // A fatal failure here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("table");
    // Bytes still buffered would be written after the date is set and would move the modification
    // time to now.
    f.flush();
    ASSERT_TRUE(f.setFileTime(QDateTime(d, QTime(12, 0)), QFileDevice::FileModificationTime));
}

// Listed in the order of the caption and presence arrays, so the lexicon is index 3 and korvale
// index 6.
const char* const all_books[] = {"data/gua.db",     "data/misc.db", "data/aterms.db",  "data/yidic.lex",
                                 "data/yi_res1.db", "data/tri.db",  "yilin/korvale.db"};

}  // namespace

TEST(DateText, DayOrMonthFirstWithFourDigitYears) {
    // Day and month differ, so swapping them shows in the text.
    const store::Date d{2021, 3, 5};
    EXPECT_EQ(date_text(d, "DMY"), "05/03/2021");
    EXPECT_EQ(date_text(d, "MDY"), "03/05/2021");
    EXPECT_EQ(date_text(d, ""), "05/03/2021");  // an empty format counts as DMY
    EXPECT_EQ(date_text(store::Date{}, "DMY"), "");
    EXPECT_EQ(date_format_of("  "), "DMY");
    EXPECT_EQ(date_format_of("mdy"), "MDY");
}

TEST(BookCheck, EveryBookPresentShowsItsDateInTheInstallationsOrder) {
    bktest::TempFolder root;
    for (const char* f : all_books) put_book(root.path(), f);
    const BookCheck dmy = check_books(root.path(), "DMY");
    const std::array<std::string, book_count> want = {
        "Ze Doza [05/03/2021]", "Foreword [05/03/2021]", "Glossary [05/03/2021]", "Lexicon [05/03/2021]",
        "Essays [05/03/2021]",  "Ba Gua [05/03/2021]",   "Yi Lin [05/03/2021]"};
    EXPECT_EQ(dmy.caption, want);
    for (bool p : dmy.present) EXPECT_TRUE(p);
    EXPECT_EQ(check_books(root.path(), "MDY").caption[0], "Ze Doza [03/05/2021]");
}

TEST(BookCheck, AbsentBooksKeepEmptyBracketsOrSayTheyAreMissing) {
    const struct {
        const char* removed;
        int index;
        const char* caption;
    } cases[] = {
        {"data/gua.db", 0, "Ze Doza []"},
        {"data/misc.db", 1, "Foreword []"},
        {"data/aterms.db", 2, "Glossary []"},
        {"data/yidic.lex", 3, " Lexicon is missing"},
        {"data/yi_res1.db", 4, " Essays & Articles are missing"},
        {"data/tri.db", 5, " Ba Gua is missing"},
        {"yilin/korvale.db", 6, " Yi Lin is missing"},
    };
    // Each case gets a new folder with all the books but one, so no file from an earlier case can
    // hide the gap.
    for (const auto& c : cases) {
        bktest::TempFolder root;
        for (const char* f : all_books)
            if (std::string(f) != c.removed) put_book(root.path(), f);
        const BookCheck k = check_books(root.path(), "DMY");
        // The leading blank in the four "missing" captions is part of the text compared.
        EXPECT_EQ(k.caption[static_cast<size_t>(c.index)], c.caption);
        EXPECT_FALSE(k.present[static_cast<size_t>(c.index)]);
        EXPECT_EQ(k.date[static_cast<size_t>(c.index)], "");
        // Shows that losing one file affects no other book.
        EXPECT_EQ(std::count(k.present.begin(), k.present.end(), true), book_count - 1);
    }
}

TEST(BookCheck, AnOlderLexiconFileTakesItsOwnEnding) {
    bktest::TempFolder root;
    put_book(root.path(), "data/yidic.db", QDate(2019, 12, 31));
    BookCheck k = check_books(root.path(), "DMY");
    EXPECT_TRUE(k.present[3]);
    // The file keeps its modification time through the rename, so the old edition date is still
    // shown.
    EXPECT_EQ(k.date[3], "31/12/2019");
    EXPECT_TRUE(fs::exists(root.path() / "data/yidic.lex"));
    EXPECT_FALSE(fs::exists(root.path() / "data/yidic.db"));
    // Both there: the newer file stays, the older is not renamed over it.
    put_book(root.path(), "data/yidic.db", QDate(2018, 1, 1));
    k = check_books(root.path(), "DMY");
    // Had the 2018 file replaced the .lex one, this would read 01/01/2018.
    EXPECT_EQ(k.date[3], "31/12/2019");
    EXPECT_TRUE(fs::exists(root.path() / "data/yidic.db"));
}

TEST(BookCheck, SetsTheSharedFlagsAndDatesAndArmsF2WithTheGlossary) {
    bktest::TempFolder root;
    put_book(root.path(), "data/gua.db");
    yi_app app;
    app.gcyiworkdir = root.path().string() + "/";
    app.gcdatefmt = "MDY";
    check_books1(app);
    EXPECT_TRUE(app.glgua);
    EXPECT_EQ(app.gcguadate, "03/05/2021");
    EXPECT_FALSE(app.glglossary);
    EXPECT_EQ(app.gcglossdate, "");
    // Hotkeys are reached through static calls and not through app, so this needs F2 to be unarmed
    // when the test starts.
    EXPECT_FALSE(platform::HotKeys::armed(Qt::Key_F2));
    put_book(root.path(), "data/aterms.db");
    check_books1(app);
    EXPECT_TRUE(platform::HotKeys::armed(Qt::Key_F2));
    fs::remove(root.path() / "data/aterms.db");
    check_books1(app);  // the check never disarms
    EXPECT_FALSE(app.glglossary);
    EXPECT_TRUE(platform::HotKeys::armed(Qt::Key_F2));
}
