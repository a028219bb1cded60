// The store's text semantics and value conversions.
#include "store/store.h"

#include <gtest/gtest.h>

using namespace store;

TEST(StoreText, BeginsWithAgainstWholeComparison) {
    struct Case {
        const char* a;
        const char* b;
        bool begins, whole;
    };
    const Case cases[] = {
        {"ZE DOZA   ", "ZE DOZA", true, true},
        {"ZE DOZA", "ZE DOZA   ", true, true},  // trailing blanks of the right side do not count
        {"ZE DOZA", "ZE", true, false},
        {"ZE", "ZE DOZA", false, false},
        {"anything", "", true, false},  // an empty right side matches
        {"", "", true, true},
        {"   ", "", true, true},
        {" ZE", "ZE", false, false},  // leading blanks count
        {"ze", "ZE", false, false},   // case counts
        {"ann", "anna", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "|" + c.b);
        EXPECT_EQ(begins_with(c.a, c.b), c.begins);
        EXPECT_EQ(equals_whole(c.a, c.b), c.whole);
    }
}

TEST(StoreText, TrimPadCaseAndNumbers) {
    EXPECT_EQ(rtrim("  a b  "), "  a b");
    EXPECT_EQ(ltrim("  a b  "), "a b  ");
    EXPECT_EQ(alltrim("  a b  "), "a b");
    EXPECT_EQ(alltrim("    "), "");
    EXPECT_EQ(pad_right("abc", 5), "abc  ");
    EXPECT_EQ(pad_right("abcdef", 3), "abc");
    EXPECT_EQ(pad_left("7", 3), "  7");
    EXPECT_EQ(pad_right("\xC4\x81"
                        "bc",
                        2),
              "\xC4\x81"
              "b");  // widths count characters
    EXPECT_EQ(pad_right("\xC4\x81", 3), "\xC4\x81  ");
    EXPECT_EQ(proper("the BOOK of changes"), "The Book Of Changes");
    EXPECT_EQ(upper("Yi Jing 1"), "YI JING 1");
    EXPECT_EQ(lower("Yi Jing 1"), "yi jing 1");
    EXPECT_EQ(str(3.14159, 6, 2), "  3.14");
    EXPECT_EQ(str(42, 5), "   42");
    EXPECT_EQ(str(-0.001, 5, 2), " 0.00");
    EXPECT_EQ(str(123.456, 5, 2), "123.5");  // fewer decimals before giving up
    EXPECT_EQ(str(123456, 3), "***");
}

TEST(StoreText, DatesAndLooseValues) {
    EXPECT_EQ((Date{2024, 3, 5}).dtos(), "20240305");
    EXPECT_EQ(Date{}.dtos(), "        ");
    EXPECT_EQ(Date::from_dtos("20240229"), (Date{2024, 2, 29}));
    EXPECT_TRUE(Date::from_dtos("20230229").empty());
    EXPECT_TRUE(Date::from_dtos("2024").empty());
    EXPECT_EQ(Date::from_dtos(" 19991231  "), (Date{1999, 12, 31}));  // padding blanks do not count
    for (const char* bad : {"", "        ", "2024 229", "2024-2-9", "202402290", "20241301", "2024022x"})
        EXPECT_TRUE(Date::from_dtos(bad).empty()) << bad;
    EXPECT_FALSE((Date{1900, 2, 29}).valid());
    EXPECT_TRUE((Date{2000, 2, 29}).valid());
    EXPECT_TRUE(Date{}.valid());
    EXPECT_EQ(Value(12).text(), "12");
    EXPECT_EQ(Value(2.5).text(), "2.5");
    EXPECT_EQ(Value(" 17 ").number(), 17);
    EXPECT_TRUE(Value("T").logical());
    EXPECT_FALSE(Value(Date{}).logical());
    EXPECT_TRUE(Value(3).blob().empty());
}

TEST(StoreText, FoldedKeysCompareRomanisedWordsByTheirLetters) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"Qián", "qian"},          // tone mark
        {"xiǎo chù", "xiao chu"},  // two syllables keep their blank
        {"lǜ", "lu"},              // u with diaeresis and tone
        {"ch'ien2", "ch'ien"},     // tone number, apostrophe kept
        {"hsiao3 ch'u4", "hsiao ch'u"},
        {"GO", "go"},
        {"50% _x", "% _x"},                // only digits go; other signs stay literal
        {"qia\xcc\x81n", "qian"},          // a combining accent after its letter
        {"\xe4\xb9\xbe", "\xe4\xb9\xbe"},  // a Chinese character passes unchanged
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(folded(c.in), c.out);
    }
}
