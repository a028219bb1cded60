// Cursors filled from one query: the one-statement fill (the source attaches the cursor) and
// the row-by-row copy made inside a transaction of the source give the same cursor.
#include "store_fixture.h"

#include <stdexcept>

using namespace store;

namespace {

// The short widths matter to the tests below: name is padded with blanks to 8 characters, which is
// why they trim it before comparing, and n keeps one decimal, so 2.5 is stored whole.
TableDef entries() {
    return {{FieldDef::chr("name", 8), FieldDef::num("n", 5, 1), FieldDef::date("d"), FieldDef::logical("ok"),
             FieldDef::memo("notes"), FieldDef::picture("pic")},
            {{"name", {{"name", KeyPart::Form::Upper}}}}};
}

// Every row of a cursor with its number, mark and values, in record order.
std::vector<Row> rows_of(const Table& t) {
    // Rows are copied out because callers pass the cursor of a temporary pointer, which is gone
    // once their statement ends.
    std::vector<Row> rows;
    t.for_each([&](const Row& r) { rows.push_back(r); });
    return rows;
}

class SelectIntoTest : public StoreTest {
protected:
    // Rows get record numbers 1 to 6 in the order they are added, and the tests refer to them by
    // those numbers. Fields left out, such as the date of row 6, are stored blank.
    void SetUp() override {
        StoreTest::SetUp();
        t = Table::create(path("e.db"), entries());
        t->append_rows([](const auto& add) {
            add({{"name", "kim"}, {"n", 3}, {"d", Date{2026, 1, 2}}, {"notes", "second day, first"}, {"pic", Blob{7}}});
            add({{"name", "al"}, {"n", 1}, {"d", Date{2026, 1, 1}}, {"ok", true}, {"notes", "it's 100% _so_"}});
            add({{"name", "kim"}, {"n", 2.5}, {"d", Date{2026, 1, 2}}, {"notes", "second day, second"}});
            add({{"name", "bo"}, {"n", 9}, {"d", Date{2026, 1, 3}}});
            add({{"name", "al"}, {"n", 4}, {"d", Date{2026, 1, 1}}, {"notes", "  blanks  "}});
            add({{"name", "zed"}, {"n", 5}});  // no date
        });
        // Row 1 is the first of the two rows dated January 2, so leaving marked rows out changes
        // both the head of that group (row 3 instead of 1) and its count (1 instead of 2).
        t->mark_deleted(1);
    }
    std::shared_ptr<Table> t;
};

}  // namespace

TEST_F(SelectIntoTest, OneStatementAndRowByRowGiveTheSameCursor) {
    // These functions see the source row, not the cursor's: "from" keeps the source record number,
    // and "gone" tells whether the source row was marked, which the cursor's own mark does not
    // show.
    const std::vector<Computed> computed = {
        {FieldDef::num("rows", 4), [](const Row& r) { return Value(r.group_rows); }},
        {FieldDef::num("from", 6), [](const Row& r) { return Value(r.recno); }},
        {FieldDef::chr("head", 5), [](const Row& r) { return Value(rtrim(r.text("notes"))); }},  // cut to 5
        {FieldDef::logical("gone"), [](const Row& r) { return Value(r.deleted); }},
        {FieldDef::date("next"), [](const Row& r) { return Value(r.date("d")); }},
    };
    // A query lists, in order, its fields, filter, sort keys (true for descending), whether marked
    // rows are taken, and the field to group by. An empty field list takes every field.
    const struct {
        const char* what;
        Table::Query query;
    } cases[] = {
        {"first of each date", {{"d", "notes", "name"}, {}, {{"d", false}}, true, "d"}},
        {"first of each date, marked rows left out", {{"d", "notes", "name"}, {}, {{"d", false}}, false, "d"}},
        {"groups by name, latest date first", {{"name", "d", "notes"}, {}, {{"d", true}}, true, "name"}},
        {"equal names keep record order", {{"name", "n", "d", "notes"}, {}, {{"name", false}}, true, {}}},
        {"a filter with a quote and a percent sign",
         {{"name", "notes", "d"}, Filter::contains("notes", "'s 100%"), {}, true, {}}},
        {"every field, newest first", {{}, {}, {{"d", true}, {"n", false}}, true, {}}},
        {"no row taken", {{"name", "d", "notes"}, Filter::equal("name", "nobody"), {}, true, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Row> one = rows_of(*select_into_cursor(*t, c.query, computed));
        std::vector<Row> copied;
        // The open transaction on the source is what forces the row-by-row copy; the same call
        // just above runs outside one. The rows are taken out inside the lambda because the cursor
        // does not outlive it.
        t->transaction([&] { copied = rows_of(*select_into_cursor(*t, c.query, computed)); });
        // The sizes must agree before the loop indexes both vectors. When the filter takes no row
        // both are empty and the loop does not run.
        ASSERT_EQ(one.size(), copied.size());
        for (size_t i = 0; i < one.size(); ++i) {
            // A cursor numbers its rows from 1 in the query's order, whatever their numbers in the
            // source.
            EXPECT_EQ(one[i].recno, static_cast<long long>(i + 1));
            EXPECT_EQ(one[i].recno, copied[i].recno);
            // Marks are not carried over: marked source row 1 arrives as an ordinary row.
            EXPECT_FALSE(one[i].deleted);
            EXPECT_EQ(one[i].values, copied[i].values) << "row " << i + 1;
        }
    }
    // What the grouped case holds, spelled out once.
    const std::vector<Row> days =
        rows_of(*select_into_cursor(*t, {{"d", "notes"}, {}, {{"d", false}}, false, "d"}, computed));
    // The groups are the blank date (row 6), January 1 (rows 2 and 5), January 2 (row 3) and
    // January 3 (row 4); a blank date sorts first.
    ASSERT_EQ(days.size(), 4u);
    EXPECT_TRUE(days[0].date("d").empty());
    EXPECT_EQ(days[1].text("notes"), "it's 100% _so_");
    EXPECT_EQ(days[1].number("rows"), 2);
    EXPECT_EQ(days[2].text("notes"), "second day, second");  // the marked first row is left out
    EXPECT_EQ(days[2].number("from"), 3);
    EXPECT_EQ(days[2].text("head"), "secon");
    EXPECT_EQ(days[3].date("next"), (Date{2026, 1, 3}));
}

// A computed column that fails stops the fill with its own error, and leaves the source as
// usable as before.
TEST_F(SelectIntoTest, AFailingComputedColumnReportsItsError) {
    const Table::Query query{{"name"}, {}, {}, true, {}};
    const std::vector<Computed> failing = {{FieldDef::chr("x", 3), [](const Row& r) -> Value {
                                                // With the rows taken in record order, "bo" is row
                                                // 4, so the failure comes after some rows have
                                                // already been computed.
                                                if (rtrim(r.text("name")) == "bo") throw StoreError("no value for bo");
                                                return Value("ok");
                                            }}};
    try {
        select_into_cursor(*t, query, failing);
        FAIL() << "no error";
    } catch (const StoreError& e) {
        EXPECT_STREQ(e.what(), "no value for bo");
    }
    // The count includes marked row 1.
    EXPECT_EQ(t->count(), 6);
    auto again = select_into_cursor(*t, query, {{FieldDef::chr("x", 3), [](const Row&) { return Value("ok"); }}});
    EXPECT_EQ(again->reccount(), 6);
    // A new transaction and a write would fail if the stopped fill had left something open on the
    // source.
    t->transaction([&] { t->replace(2, {{"name", "al2"}}); });
    EXPECT_EQ(rtrim(t->read(2).text("name")), "al2");
}

// Cursors with the same fields start empty and stay apart.
TEST_F(SelectIntoTest, CursorsOfTheSameFieldsAreApart) {
    // Marked rows are taken, so each cursor starts with two rows, copied from source rows 1 and 3.
    const Table::Query query{{"name", "n"}, Filter::equal("name", "kim"), {}, true, {}};
    auto a = select_into_cursor(*t, query);
    auto b = select_into_cursor(*t, query);
    a->append({{"name", "only a"}});
    b->replace(1, {{"n", 42}});
    auto empty = Table::create_cursor(TableDef{{FieldDef::chr("name", 8), FieldDef::num("n", 5, 1)}, {}});
    EXPECT_EQ(empty->reccount(), 0);
    EXPECT_EQ(a->reccount(), 3);
    EXPECT_EQ(b->reccount(), 2);
    // Both cursors began with n = 3 in row 1; b's change to 42 must not show here.
    EXPECT_EQ(a->read(1).number("n"), 3);
    EXPECT_EQ(b->read(1).number("n"), 42);
}
