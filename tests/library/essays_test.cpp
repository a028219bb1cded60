// The essays tree as the contents reads it: which entries a level lists (whole keys, record
// order, the first ten, the back item), the three ways an entry is shown, and the lines and
// caption of a bookmark.
#include <gtest/gtest.h>

#include "library/essays.h"

using library::EssayLevel;
using store::Table;

namespace {

// One row of the essays tree, its keys in table order. What a key holds depends on the kind of
// entry: a Section has O in key1 and its own key in key2, a Part has its Section's key in key1 and
// its own in key2, a Chapter has its own key in key1, then the keys of its Section and Part. So
// {"C1", "S4", "P1", "A"} is Chapter C1 under Part P1 of Section S4.
struct Rec {
    std::string key1, key2, key3, key4, heading, title;
};

// Rows are appended in list order, so recs[n - 1] becomes record n; the tests below count on that
// when they name records by number.
std::shared_ptr<Table> tree(const std::vector<Rec>& recs) {
    auto t = Table::create_cursor(library::yi_res1_def());
    // The memo follows from key4: a value starting with a capital A gets text, while "M" or "a"
    // leaves it empty.
    for (const Rec& r : recs)
        t->append({{"key1", r.key1},
                   {"key2", r.key2},
                   {"key3", r.key3},
                   {"key4", r.key4},
                   {"heading", r.heading},
                   {"title1", r.title},
                   {"memo1", std::string(r.key4.rfind('A', 0) == 0 ? "Text." : "")}});
    return t;
}

// Sections: S1 an article; S2 with ten Parts; S3 with eleven; S4 with a Part of two Chapters
// and an article Part; S40, whose key S4 is a prefix of; a Section with a blank key, which
// must list nothing (a blank key compared by prefix would take in every Part).
std::shared_ptr<Table> fixture() {
    // These two rows are records 1 and 2, so the Parts of S2 take 3 to 12, S3 is 13 and its eleven
    // Parts take 14 to 24.
    std::vector<Rec> r = {{"O", "S1", "", "A", "Section I - ", "Alone"}, {"O", "S2", "", "M", "Section II - ", "Ten"}};
    for (int i = 1; i <= 10; ++i) r.push_back({"S2", "P" + std::to_string(i), "", "A", "Part - ", "Ten"});
    r.push_back({"O", "S3", "", "M", "Section III - ", "Eleven"});
    for (int i = 1; i <= 10; ++i) r.push_back({"S3", "P" + std::to_string(i), "", "A", "Part - ", "Eleven"});
    // Its title differs from that of the ten before it, so a caption shows whether it was listed
    // by mistake.
    r.push_back({"S3", "P11", "", "A", "Part - ", "Eleventh"});
    r.push_back({"O", "S4", "", "M", "Section IV - ", "Chapters"});
    r.push_back({"S4", "P1", "", "M", "Part IV.1 - ", "With Chapters"});
    r.push_back({"C1", "S4", "P1", "A", "Chapter IV.1.1 - ", "First"});
    // This Part sits between the two Chapters of P1, so listing them has to go on past a row that
    // does not belong.
    r.push_back({"S4", "P2", "", "A", "Part IV.2 - ", "Plain"});
    r.push_back({"C2", "S4", "P1", "A", "Chapter IV.1.2 - ", "Second"});
    r.push_back({"O", "S40", "", "M", "Section XL - ", "Prefix"});
    r.push_back({"S40", "P1", "", "M", "Part XL.1 - ", "Not of S4"});
    r.push_back({"C1", "S40", "P1", "A", "Chapter XL.1.1 - ", "Not of S4 either"});
    // It still counts as a Section, the sixth in the list; only opening it, with its blank key,
    // gives nothing.
    r.push_back({"O", "", "", "M", "Section V - ", "Blank key"});
    return tree(r);
}

// The back item is included when the level has one.
std::vector<std::string> captions(const Table& t, const EssayLevel& l) {
    std::vector<std::string> out;
    for (const auto& i : library::level_items(t, l)) out.push_back(i.caption);
    return out;
}

}  // namespace

TEST(EssaysTree, LevelsListTheirEntriesAndTheBackItemByLevelAndCount) {
    auto t = fixture();
    struct Case {
        const char* what;
        EssayLevel level;
        long long entries;
        size_t items;
        bool back;
        const char* last_entry;  // the caption of the last entry listed
    } const cases[] = {
        {"Sections: no back item", {1, "", ""}, 6, 6, false, "Section V - Blank key"},
        {"exactly ten: all ten, no back item", {2, "S2", ""}, 10, 10, false, "Part - Ten"},
        {"eleven: the first ten only", {2, "S3", ""}, 11, 10, false, "Part - Eleven"},
        {"two Parts, not those of S40", {2, "S4", ""}, 2, 3, true, "Part IV.2 - Plain"},
        {"two Chapters in record order", {3, "S4", "P1"}, 2, 3, true, "Chapter IV.1.2 - Second"},
        {"one Part under S40", {2, "S40", ""}, 1, 2, true, "Part XL.1 - Not of S4"},
        {"an article Section has no entries", {2, "S1", ""}, 0, 0, false, nullptr},
        {"a blank key lists nothing", {2, "", ""}, 0, 0, false, nullptr},
        {"a Part keyed by prefix lists nothing", {3, "S", "P"}, 0, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All matching records count here, so S3 gives 11 although its list stops at ten.
        EXPECT_EQ(static_cast<long long>(library::level_records(*t, c.level).size()), c.entries);
        const auto items = library::level_items(*t, c.level);
        ASSERT_EQ(items.size(), c.items);
        // back() on an empty list is undefined, and these cases have no last_entry to compare.
        if (c.items == 0) continue;
        // The back item is known by its caption and by record number 0, which no real record has;
        // both signs must agree.
        EXPECT_EQ(items.back().caption == library::kTurnBack, c.back);
        EXPECT_EQ(items.back().recno == 0, c.back);
        // A back item pushes the last entry one place up: three items with it give index 1, ten
        // without it give index 9.
        EXPECT_EQ(items[c.items - (c.back ? 2 : 1)].caption, c.last_entry);
    }
    // The tenth of eleven is listed with its record; the eleventh is not.
    const auto eleven = library::level_items(*t, {2, "S3", ""});
    EXPECT_EQ(t->read(eleven[9].recno).text("key2"), "P10");
    // P11 was appended straight after P10, so its record number is one higher.
    EXPECT_EQ(library::level_records(*t, {2, "S3", ""}).back(), eleven[9].recno + 1);
    EXPECT_EQ(captions(*t, {3, "S4", "P1"}),
              (std::vector<std::string>{"Chapter IV.1.1 - First", "Chapter IV.1.2 - Second", library::kTurnBack}));
}

// The flags are judged by the first letter after leading blanks, and case counts: " O" and "OX"
// make a Section, "A" and "Ab" an article. Record 3 has its O in key2, which must not make it a
// Section.
TEST(EssaysTree, SectionsAreFlaggedByOAndArticlesByA) {
    auto t = tree({{" O", "S1", "", "A", "Section - ", "Leading blank"},
                   {"OX", "S2", "", "Ab", "Section - ", "O then more"},
                   {"S1", "O1", "", "M", "Part - ", "Not a Section"},
                   {"0", "S3", "", "a", "Section - ", "A zero, not an O"}});
    EXPECT_EQ(library::level_records(*t, {1, "", ""}), (std::vector<long long>{1, 2}));
    const bool articles[] = {true, true, false, false};
    for (long long n = 1; n <= 4; ++n) EXPECT_EQ(library::is_article(t->read(n)), articles[n - 1]) << n;
}

// The three formats differ in how they join the same two fields. The heading ends in two blanks
// and the title starts with two: item_line keeps both for four, level_heading adds one more for
// five, and own_line trims the title and leaves two.
TEST(EssaysTree, ThreeLineFormatsKeepTheHeadingsPadding) {
    auto t = tree({{"O", "S1", "", "A", "Chapter III.3.1   -  ", "  The House  "}});
    const store::Row r = t->read(1);
    EXPECT_EQ(r.text("heading"), "Chapter III.3.1   -  ");  // stored as written, trailing blanks and all
    EXPECT_EQ(library::item_line(r), "Chapter III.3.1   -    The House");
    EXPECT_EQ(library::level_heading(r), "Chapter III.3.1   -     The House");
    EXPECT_EQ(library::own_line(r), "Chapter III.3.1   -  The House");
}

// A bookmark on a Chapter finds its Section and Part through the row's keys, and a level without
// an entry is given as one blank. The Appendix row has none of the three words and is placed like
// a Section; record 9 lies past the six rows and yields three blanks.
TEST(EssaysTree, BookmarkLinesByTheWordTheHeadingHolds) {
    auto t = tree({{"O", "S1", "", "M", "Section I  -  ", "Lines"},
                   {"S1", "P1", "", "M", "Part I.1  -  ", "Places"},
                   {"C1", "S1", "P1", "A", "Chapter I.1.1  -  ", " Rulers "},
                   {"O", "S2", "", "A", "Section II  -  ", "Casting"},
                   {"O", "S3", "", "A", "Appendix  -  ", "Tables"},
                   {"S9", "P1", "", "A", "Part IX.1  -  ", "Lost"}});
    struct Case {
        long long rec;
        const char *t1, *t2, *t3, *caption;
    } const cases[] = {
        {3, "Section I  -  Lines", "Part I.1  -  Places", "Chapter I.1.1  -  Rulers",
         "Your bookmark is placed in Section I  -  Lines Part I.1  -  Places Chapter I.1.1  -  Rulers"},
        {2, "Section I  -  Lines", "Part I.1  -  Places", " ",
         "Your bookmark is placed in Section I  -  Lines Part I.1  -  Places "},
        {4, "Section II  -  Casting", " ", " ", "Your bookmark is placed in Section II  -  Casting  "},
        {5, "Appendix  -  Tables", " ", " ", "Your bookmark is placed in Appendix  -  Tables  "},
        // a Part whose Section is not there: a blank in its place
        {6, " ", "Part IX.1  -  Lost", " ", "Your bookmark is placed in  Part IX.1  -  Lost "},
        {9, " ", " ", " ", "Your bookmark is placed in   "},
    };
    // The expected captions are the three lines, trimmed and joined by single blanks, so an empty
    // level still leaves its separator: record 4 ends in two blanks, record 6 has two before its
    // Part.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rec);
        const auto l = library::bookmark_lines(*t, c.rec);
        EXPECT_EQ(l.title1, c.t1);
        EXPECT_EQ(l.title2, c.t2);
        EXPECT_EQ(l.title3, c.t3);
        EXPECT_EQ(library::bookmark_caption(l), c.caption);
    }
}
