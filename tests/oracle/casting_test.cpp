// The casting engine: the line tables and their odds under the uniform draw, the words of a
// line, the codes, the summary, and the oracle record as it lands in the diary (or does not).
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "divs_fixture.h"
#include "gua/gua_table.h"
#include "oracle/casting.h"

using namespace divstest;
using oracle::yi_divs;

// Slot 0 of the first table is padding, so a draw of 1 to 16 indexes it directly. The table holds
// 6 once, 9 three times, 7 five times and 8 seven times. The twelve rule gives 8 for the odd draws
// 1 to 9 and 7 for the rest, so 11 gives 7 although it is odd.
TEST(LineTables, SixteenAndTwelveValuesMapAsTheTablesSay) {
    const int sixteen[17] = {0, 8, 9, 8, 7, 8, 9, 7, 8, 6, 8, 7, 9, 8, 7, 8, 7};
    for (int d = 1; d <= 16; ++d) EXPECT_EQ(oracle::yao_number(d), sixteen[d]) << d;
    for (int d = 1; d <= 12; ++d) EXPECT_EQ(oracle::yao_number2(d), (d <= 9 && d % 2 == 1) ? 8 : 7) << d;
}

// Every draw of each family, taken with r at the middle of each of N equal slices of [0, 1):
// the injected source reaches every value exactly once, so each value has the share 1/N and
// the line values of the sixteen table come 1, 3, 5 and 7 times in 16.
TEST(Draws, EveryValueReachableWithEqualShare) {
    yi_divs f;
    // A draw leaves its result in a member of yi_divs instead of returning it, and the member
    // differs: gn_divcycle for sixteen and twelve, gnrandno for eight, nine and three. Each entry
    // therefore pairs the method with the member to read afterwards.
    struct Family {
        int n;
        void (yi_divs::*draw)();
        int yi_divs::*out;
    };
    const Family families[] = {{16, &yi_divs::cast_random_sixteen, &yi_divs::gn_divcycle},
                               {12, &yi_divs::cast_random_twelve, &yi_divs::gn_divcycle},
                               {8, &yi_divs::cast_random_eight, &yi_divs::gnrandno},
                               {9, &yi_divs::cast_random_nine, &yi_divs::gnrandno},
                               {3, &yi_divs::cast_random_three, &yi_divs::gnrandno}};
    for (const auto& fam : families) {
        std::map<int, int> seen;
        for (int k = 0; k < fam.n; ++k) {
            // The middle of a slice keeps floating-point rounding from pushing a draw into the
            // neighbouring one. For N = 3 the draws are about 0.167, 0.5 and 0.833.
            constant_draw((k + 0.5) / fam.n);
            (f.*fam.draw)();
            ++seen[f.*fam.out];
        }
        // The ends of [0, 1) stay inside the range.
        for (double r : {0.0, 0.9999999999}) {
            // r = 1 itself is outside the interval. With N = 16 the upper value scales to just
            // under 16, where a draw that rounded up instead of down would go past N.
            constant_draw(r);
            (f.*fam.draw)();
            EXPECT_GE(f.*fam.out, 1);
            EXPECT_LE(f.*fam.out, fam.n);
        }
        // N draws giving N distinct values within 1 to N can only be one of each, which is what
        // makes the shares equal.
        ASSERT_EQ(seen.size(), static_cast<size_t>(fam.n)) << "N = " << fam.n;
        for (const auto& [v, c] : seen) {
            EXPECT_EQ(c, 1) << "N = " << fam.n << " value " << v;
            EXPECT_GE(v, 1);
            EXPECT_LE(v, fam.n);
        }
    }
    std::map<int, int> lines;
    for (int k = 0; k < 16; ++k) {
        constant_draw((k + 0.5) / 16);
        f.cast_random_sixteen();
        // cast_yao_number takes no argument: it turns the draw just left in gn_divcycle into a
        // line value in gn_divnum, so it has to follow the draw.
        f.cast_yao_number();
        ++lines[f.gn_divnum];
    }
    EXPECT_EQ(lines, (std::map<int, int>{{6, 1}, {7, 5}, {8, 7}, {9, 3}}));
    std::map<int, int> twelve;
    for (int k = 0; k < 12; ++k) {
        constant_draw((k + 0.5) / 12);
        f.cast_random_twelve();
        f.cast_yao_number2();
        ++twelve[f.gn_divnum];
    }
    // 1, 3, 5, 7 and 9 give the five 8s; 2, 4, 6, 8, 10, 11 and 12 give the seven 7s. This family
    // yields no 6 or 9, hence no moving line.
    EXPECT_EQ(twelve, (std::map<int, int>{{7, 7}, {8, 5}}));
    // The source is set through a static call and is not tied to f, so it is reset here for the
    // tests that need real draws.
    platform::Random::set_source({});
}

TEST(Draws, TheRealSourceGivesTheYarrowOdds) {
    yi_divs f;
    std::map<int, int> lines;
    const int n = 64000;
    for (int i = 0; i < n; ++i) {
        f.cast_random_sixteen();
        // An assertion that stops the test reports a bad draw once, not thousands of times over
        // the loop.
        ASSERT_GE(f.gn_divcycle, 1);
        ASSERT_LE(f.gn_divcycle, 16);
        f.cast_yao_number();
        ++lines[f.gn_divnum];
    }
    // Within about five standard deviations of 1, 3, 5 and 7 in 16.
    const std::pair<int, int> want[] = {{6, 1}, {9, 3}, {7, 5}, {8, 7}};
    // The expected counts are 4000, 12000, 20000 and 28000. The standard deviation is about 125
    // for the 8s but only about 61 for the 6s, so 600 is looser for the rare value. A weight wrong
    // by one sixteenth would move a count by 4000 and still be caught.
    for (auto [v, sixteenths] : want) EXPECT_NEAR(lines[v], n * sixteenths / 16.0, 600) << v;
}

// The arguments of yao_cast_text are the line value, its place from 1 at the bottom, and the
// wording from 1 to 3. The closing sentence depends on value and place: 7 and 9 are firm, 6 and 8
// yielding, and in these cases the odd places are firm and the even ones yielding. The texts break
// lines with \r, not \n.
TEST(LineWords, LabelAndTheThreeWordings) {
    EXPECT_EQ(oracle::line_label(9, 1), "9 at the beginning");
    EXPECT_EQ(oracle::line_label(6, 6), "6 at the top");
    EXPECT_EQ(oracle::line_label(8, 4), "8 in the fourth place");
    EXPECT_EQ(oracle::yao_cast_text(9, 1, 1),
              "you divined 9 at the beginning, a moving Yang, represented graphically as an unbroken line with a "
              "central circle.\rA strong, hard or firm line in a firm place.\r");
    EXPECT_EQ(oracle::yao_cast_text(6, 2, 2),
              " in the second place, a moving Yin, represented by a broken line with a central cross, the result "
              "of receiving the number 6.\rA weak, soft or yielding line in a yielding place.\r");
    EXPECT_EQ(oracle::yao_cast_text(8, 6, 3),
              "static Yin at the top, the result of divining the number 8. This is written down as a broken "
              "line.\rA weak, soft or yielding line in a yielding place.\r");
    EXPECT_EQ(oracle::yao_cast_text(7, 3, 3),
              "static Yang in the third place, the result of divining the number 7. This is written down as an "
              "unbroken line.\rA strong, hard or firm line in a firm place.\r");
}

// A 9 is read as 7 in the cast code and 8 in the second; a 6 is read as 8 and then 7; 7 and 8 stay
// as they are in both. So 978866 gives 778888 and 878877. With no 6 or 9 the two codes are equal
// and changing() is false.
TEST(Codes, CastAndSecondHexagram) {
    const struct {
        const char *lines, *cast, *second;
    } cases[] = {{"978866", "778888", "878877"},
                 {"999999", "777777", "888888"},
                 {"666666", "888888", "777777"},
                 {"787878", "787878", "787878"}};
    for (const auto& c : cases) {
        const auto codes = oracle::cast_codes(c.lines);
        EXPECT_EQ(codes.lines, c.lines);
        EXPECT_EQ(codes.ident, c.cast) << c.lines;
        EXPECT_EQ(codes.second, c.second) << c.lines;
        EXPECT_EQ(codes.changing(), std::string(c.cast) != c.second);
    }
}

TEST(Summary, WithAndWithoutSecondHexagramAndCutTo100) {
    oracle::GuaNames a{true, "01", "Qian", "The Creative", "Qian"};
    oracle::GuaNames b{true, "02", "Kun", "The Receptive", "Kun"};
    EXPECT_EQ(oracle::guastring(a, nullptr), "Qian The Creative [KW01]");
    EXPECT_EQ(oracle::guastring(a, &b), "Qian The Creative [KW01]   (changing to)   Kun The Receptive [KW02]");
    oracle::GuaNames long_name{true, "03", "Zhun", std::string(90, 'x'), "Zhun"};
    // "Zhun " is 5 characters, the name 90 and " [KW03]" 7, so the first hexagram alone makes 102
    // and passes the limit before the second is added.
    EXPECT_EQ(oracle::guastring(long_name, &b).size(), 100u);
}

TEST(LongDate, WeekdayDayMonthYear) {
    EXPECT_EQ(oracle::long_date({2026, 12, 27}), "Sunday 27 December 2026");
    EXPECT_EQ(oracle::long_date({2000, 1, 1}), "Saturday 1 January 2000");
    EXPECT_EQ(oracle::long_date({2024, 2, 29}), "Thursday 29 February 2024");
    // An empty date gives empty text, not the weekday of some default day.
    EXPECT_EQ(oracle::long_date({}), "");
}

class Record : public Divination {
protected:
    std::shared_ptr<store::Table> gua() { return store::Table::open(root / "data" / "gua.db"); }
    // The diary handle is local to the call, so the exclusive opening ends on return and
    // diary_rows() or the next store can open the file. The hook runs inside the write
    // transaction, which lets a test break the write part way.
    oracle::StoredOracle store(const char* lines, const std::string& question, store::Date d = {2026, 12, 27},
                               const std::function<void()>& hook = {}) {
        auto diary = store::Table::open(diary_file, store::OpenMode::Exclusive);
        return oracle::store_oracle(*diary, *gua(), oracle::cast_codes(lines), question, d, hook);
    }
};

TEST_F(Record, RowAsWrittenByACast) {
    const auto first = store("978866", "Shall I move house?");
    EXPECT_EQ(first.oracleid, 1);
    const auto rows = diary_rows();
    ASSERT_EQ(rows.size(), 1u);
    const store::Row& r = rows[0];
    EXPECT_EQ(r.text("kua"), "778888");
    EXPECT_EQ(r.text("kua2"), "878877");
    EXPECT_EQ(r.text("kua3"), "978866");
    // The line fields are six characters wide and text() keeps the padding, so the blanks belong
    // to the expected value. l1 is the bottom line, the first character of the code.
    const char* want[6] = {"9     ", "7     ", "8     ", "8     ", "6     ", "6     "};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(r.text("l" + std::to_string(i + 1)), want[i]) << i;
    EXPECT_EQ(r.text("question"), "Shall I move house?");
    EXPECT_EQ(r.date("date"), (store::Date{2026, 12, 27}));
    EXPECT_EQ(r.number("oracleid"), 1);
    EXPECT_FALSE(r.logical("linefilt"));
    EXPECT_EQ(store::alltrim(r.text("hexno")), "");
    EXPECT_EQ(store::alltrim(r.text("notes")), "");
    // The cast hexagram's Chinese name as `gua` holds it, cut to 10.
    auto g = gua();
    const auto rec = gua::find_kua(*g, "778888");
    ASSERT_TRUE(rec);
    const std::string stored = g->read(*rec).text("hchname");
    EXPECT_EQ(r.text("hchname"), store::pad_right(stored, 10));
    const oracle::GuaNames cast = oracle::gua_names(*g, "778888"), second = oracle::gua_names(*g, "878877");
    // The names come from the gua table, so this pins the layout of the summary and not the
    // spelling of the names.
    EXPECT_EQ(first.guastring, cast.hchname + " " + cast.henname + " [KW" + cast.hexno + "]   (changing to)   " +
                                   second.hchname + " " + second.henname + " [KW" + second.hexno + "]");
}

TEST_F(Record, OracleIdFollowsTheLastRowWhateverTheDate) {
    EXPECT_EQ(store("777777", "a", {2026, 12, 27}).oracleid, 1);
    EXPECT_EQ(store("888888", "b", {2027, 1, 3}).oracleid, 2);
    {
        // A gap in the numbers (rows numbered elsewhere): the next follows the last row.
        auto d = store::Table::open(diary_file);
        // Record 2 gets 41, so the next number must be 42; counting the rows would give 3. The
        // block closes this handle before store() asks for exclusive access.
        d->replace(2, {{"oracleid", 41}});
    }
    EXPECT_EQ(store("787878", "c").oracleid, 42);
    const auto rows = diary_rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].number("oracleid"), 42);
    // Without moving lines kua2 is still filled, with the same code as kua; it is the summary that
    // leaves the second hexagram out.
    EXPECT_EQ(rows[0].text("kua"), rows[0].text("kua2"));
}

TEST_F(Record, SummaryWithoutMovingLinesHasNoSecondHexagram) {
    const auto s = store("787878", "q");
    EXPECT_EQ(s.guastring.find("(changing to)"), std::string::npos);
    EXPECT_NE(s.guastring.find("[KW"), std::string::npos);
}

TEST_F(Record, AFailedWriteLeavesTheDiaryUnchanged) {
    store("777777", "kept");
    // The hook throws before the commit, so the new row has to be rolled back and the error has to
    // reach the caller.
    EXPECT_THROW(store("999999", "lost", {}, [] { throw store::StoreError("disk full"); }), std::exception);
    const auto rows = diary_rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text("question"), "kept");
    // The next oracle still follows the last one that was kept.
    EXPECT_EQ(store("888888", "next").oracleid, 2);
}

TEST_F(Record, AKilledWriteLeavesTheDiaryUnchanged) {
    store("777777", "kept");
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            // _exit ends the child at once, with no destructors and no rollback code, as a kill
            // would. What keeps the diary whole must then be the store's state on disk.
            store("999999", "killed", {}, [] { _exit(7); });
        } catch (...) {
        }
        // Reached when the hook did not run or something threw. The different status lets the
        // parent tell this from an exit inside the transaction, and the child must not return into
        // the test runner.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 7);  // killed inside the transaction
    const auto rows = diary_rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text("question"), "kept");
    // The dead child must leave neither a lock that blocks this exclusive opening nor a used
    // number.
    EXPECT_EQ(store("888888", "after").oracleid, 2);
}
