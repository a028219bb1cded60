// Filters run as SQL take exactly the rows the store's C++ rules take; counts, selections and
// updates of many rows in one statement.
#include "store_fixture.h"

#include <algorithm>

using namespace store;
using F = Filter;

namespace {

// q C(12) tagged upper, notes M, n N(5,1), d D, ok L; tag "nq" on n then q.
TableDef notes_def() {
    // The key of "nq" is n as text five wide with one decimal, followed by q padded to twelve, 17
    // characters in all: n 123.5 and q "in ner" give "123.5in ner      ". The field k is in no
    // tag, so filters on it have no key to lean on.
    return {{FieldDef::chr("q", 12), FieldDef::memo("notes"), FieldDef::num("n", 5, 1), FieldDef::date("d"),
             FieldDef::logical("ok"), FieldDef::chr("k", 6)},
            {{"q", {{"q", KeyPart::Form::Upper}}}, {"nq", {{"n", KeyPart::Form::Plain}, {"q", KeyPart::Form::Plain}}}}};
}

// One row in the order of the table's fields. The rows are appended in array order to an empty
// table, so kRows[0] becomes record 1; tests that go back from a record to its source use kRows[r
// - 1]. Inserting a row in the middle shifts the record numbers written out in the tests below.
struct Fixture {
    std::string q, notes;
    double n;
    Date d;
    bool ok;
    std::string k;
};

// Texts with quotes, LIKE's wildcards, inner and outer blanks, a character over one byte.
const Fixture kRows[] = {
    {"it's", "don't \"quote\" me", 1, {2026, 1, 5}, true, "778888"},
    {"100%", "50% off_now", 2.5, {2026, 2, 5}, false, "878887"},
    {"a_b", "a%b", -3, {}, true, "778888"},
    {" lead", "trail   ", 0, {2026, 2, 5}, false, "777777"},
    {"in ner", "", 12.5, {2025, 12, 31}, true, "878887"},
    {"", "  ", 2.5, {2026, 3, 1}, false, ""},
    {"abc", "ABC abc", 7, {2026, 2, 6}, true, "778888"},
    {"ab", "ab", 7, {2026, 2, 4}, false, "888888"},
    {"żółw", "żółw tail", 1, {2026, 1, 5}, true, "778888"},
    {"x' OR 1=1 -", "'; DROP TABLE records; --", 4, {2026, 1, 1}, false, "999999"},
};

// Keeps the order of the rows, so comparing two results checks their sequence as well as their
// members.
std::vector<long long> recnos(const std::vector<Row>& rows) {
    std::vector<long long> v;
    for (const auto& r : rows) v.push_back(r.recno);
    return v;
}

// Gives each test a fresh table of ten rows with record 3 marked deleted. The two helpers reach
// the same answer by separate ways: by_predicate runs a C++ function over every row, by_sql lets
// the database choose. Tests hold one against the other.
class Filters : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        t = Table::create(path("f.db"), notes_def());
        // One transaction around the ten appends, so the rows are committed together rather than
        // one by one.
        t->transaction([&] {
            for (const auto& f : kRows)
                t->append({{"q", f.q}, {"notes", f.notes}, {"n", f.n}, {"d", f.d}, {"ok", f.ok}, {"k", f.k}});
        });
        // Marking leaves the row in place: reccount() still gives 10 and read(3) still works. Only
        // calls told to leave out marked rows skip it, which is why many expected numbers come in
        // pairs such as 5 and 4.
        t->mark_deleted(3);
    }
    // The rows a C++ predicate takes, marked rows included.
    std::vector<long long> by_predicate(const Predicate& p) const {
        std::vector<long long> v;
        t->for_each([&](const Row& r) {
            if (p(r)) v.push_back(r.recno);
        });
        return v;
    }
    // The selection's parts are, in order, the fields to carry, the filter, the sort order (none
    // here), whether marked rows are included, and the field to group by (none here).
    std::vector<long long> by_sql(const Filter& f) const { return recnos(t->select({{"q"}, f, {}, true, {}})); }
    std::shared_ptr<Table> t;
};

}  // namespace

TEST_F(Filters, SqlTakesTheRowsOfTheCppRules) {
    const Date feb5{2026, 2, 5}, feb6{2026, 2, 6};
    struct Case {
        const char* what;
        Filter filter;
        Predicate old;  // the predicate a caller wrote before (none: Filter::matches is the rule)
    };
    // On a text field, equal takes texts that begin with the value and whole takes the complete
    // text without regard to trailing blanks. So equal "ab" takes records 7 ("abc") and 8 ("ab"),
    // while whole "ab" takes record 8 alone. "a_b" is in neither, and an underscore or percent
    // sign in a value stands for itself.
    const Case cases[] = {
        {"all", F(), [](const Row&) { return true; }},
        {"begins", F::equal("q", "ab"), [](const Row& r) { return begins_with(r.text("q"), "ab"); }},
        {"begins, trailing blanks of the value", F::equal("q", "ab   "),
         [](const Row& r) { return begins_with(r.text("q"), "ab   "); }},
        {"begins, empty value", F::equal("q", ""), [](const Row& r) { return begins_with(r.text("q"), ""); }},
        {"begins, blank value", F::equal("q", "   "), [](const Row& r) { return begins_with(r.text("q"), "   "); }},
        {"begins, leading blank", F::equal("q", " le"), [](const Row& r) { return begins_with(r.text("q"), " le"); }},
        {"begins, past the stored text", F::equal("q", "abcd"),
         [](const Row& r) { return begins_with(r.text("q"), "abcd"); }},
        {"begins, quote", F::begins("q", "it'"), [](const Row& r) { return begins_with(r.text("q"), "it'"); }},
        {"begins, percent", F::begins("q", "100%"), [](const Row& r) { return begins_with(r.text("q"), "100%"); }},
        {"begins, underscore", F::begins("q", "a_"), [](const Row& r) { return begins_with(r.text("q"), "a_"); }},
        {"begins, wide characters", F::begins("q", "żó"), [](const Row& r) { return begins_with(r.text("q"), "żó"); }},
        {"begins, memo", F::equal("notes", "a%"), [](const Row& r) { return begins_with(r.text("notes"), "a%"); }},
        {"whole", F::whole("q", "ab"), [](const Row& r) { return equals_whole(r.text("q"), "ab"); }},
        {"whole, blanks", F::whole("q", "ab  "), [](const Row& r) { return equals_whole(r.text("q"), "ab  "); }},
        {"whole, empty", F::whole("q", ""), [](const Row& r) { return equals_whole(r.text("q"), ""); }},
        {"whole, inner blank", F::whole("q", "in ner"),
         [](const Row& r) { return equals_whole(r.text("q"), "in ner"); }},
        {"whole, injection text", F::whole("q", "x' OR 1=1 -"),
         [](const Row& r) { return equals_whole(r.text("q"), "x' OR 1=1 -"); }},
        {"whole, memo with trailing blanks", F::whole("notes", "trail"),
         [](const Row& r) { return equals_whole(r.text("notes"), "trail"); }},
        {"whole, blank memo", F::whole("notes", ""), [](const Row& r) { return equals_whole(r.text("notes"), ""); }},
        {"contains", F::contains("notes", "ab"),
         [](const Row& r) { return r.text("notes").find("ab") != std::string::npos; }},
        {"contains, percent", F::contains("notes", "%"),
         [](const Row& r) { return r.text("notes").find('%') != std::string::npos; }},
        {"contains, underscore", F::contains("notes", "_"),
         [](const Row& r) { return r.text("notes").find('_') != std::string::npos; }},
        {"contains, quote", F::contains("notes", "'"),
         [](const Row& r) { return r.text("notes").find('\'') != std::string::npos; }},
        {"contains, double quote", F::contains("notes", "\"quote"),
         [](const Row& r) { return r.text("notes").find("\"quote") != std::string::npos; }},
        {"contains, inner blank", F::contains("q", "n n"),
         [](const Row& r) { return r.text("q").find("n n") != std::string::npos; }},
        {"contains, letter case counts", F::contains("notes", "ABC"),
         [](const Row& r) { return r.text("notes").find("ABC") != std::string::npos; }},
        {"contains, empty", F::contains("notes", ""),
         [](const Row& r) { return r.text("notes").find("") != std::string::npos; }},
        // Padding blanks are no text to find, in a field or in the value.
        {"contains, a blank", F::contains("q", "b "), {}},
        {"contains, the padding", F::contains("notes", "l "), {}},
        {"number equal", F::equal("n", 2.5), [](const Row& r) { return r.number("n") == 2.5; }},
        {"number range", F::between("n", 0, 7), [](const Row& r) { return r.number("n") >= 0 && r.number("n") <= 7; }},
        {"number range, negative", F::between("n", -5, 1),
         [](const Row& r) { return r.number("n") >= -5 && r.number("n") <= 1; }},
        {"date equal", F::equal("d", feb5), [feb5](const Row& r) { return r.date("d") == feb5; }},
        {"date equal, the empty date", F::equal("d", Date{}), [](const Row& r) { return r.date("d").empty(); }},
        {"date range", F::between("d", feb5, feb6),
         [=](const Row& r) { return !(r.date("d") < feb5) && !(feb6 < r.date("d")); }},
        {"date range from the empty date", F::between("d", Date{}, Date{2026, 1, 5}),
         [](const Row& r) {
             // The empty date sorts before every real one, so record 3 is in this range along with
             // 1, 5, 9 and 10. A range that starts at the empty date therefore means "up to and
             // including the end, or no date".
             return !(Date{2026, 1, 5} < r.date("d"));
         }},
        {"date range to the empty date", F::between("d", Date{2026, 1, 5}, Date{}), [](const Row&) { return false; }},
        {"date given as text", F::between("d", "20260205", "20260206"),
         [=](const Row& r) { return !(r.date("d") < feb5) && !(feb6 < r.date("d")); }},
        {"text range", F::between("q", "a", "abc"),
         [](const Row& r) { return rtrim(r.text("q")) >= "a" && rtrim(r.text("q")) <= "abc"; }},
        {"logical", F::equal("ok", true), [](const Row& r) { return r.logical("ok"); }},
        {"not", !F::equal("ok", true), [](const Row& r) { return !r.logical("ok"); }},
        {"same fields", F::same("q", "notes"), [](const Row& r) { return equals_whole(r.text("q"), r.text("notes")); }},
        {"same, not", F::whole("k", "778888") && !F::same("q", "notes"),
         [](const Row& r) {
             return equals_whole(r.text("k"), "778888") && !equals_whole(r.text("q"), r.text("notes"));
         }},
        {"or", F::whole("k", "888888") || F::equal("n", 2.5),
         [](const Row& r) { return equals_whole(r.text("k"), "888888") || r.number("n") == 2.5; }},
        {"and, or, not nested",
         (F::equal("ok", true) || F::contains("notes", "%")) && !F::between("d", Date{2026, 2, 1}, Date{2026, 2, 28}),
         [](const Row& r) {
             // Both ends of February count as inside. Records 1, 3, 5, 7 and 9 are ok, 2 and 3
             // hold a percent sign; taking out February drops 2 and 7 and leaves 1, 3, 5, 9. If
             // the SQL lost the brackets around the "or", "and" would bind first and record 7
             // would come back.
             const bool feb = !(r.date("d") < Date{2026, 2, 1}) && !(Date{2026, 2, 28} < r.date("d"));
             return (r.logical("ok") || r.text("notes").find('%') != std::string::npos) && !feb;
         }},
        {"not of every row", !F(), [](const Row&) { return false; }},
        {"not begins, an empty text among the rows", !F::equal("q", "ab"),
         [](const Row& r) { return !begins_with(r.text("q"), "ab"); }},
        {"not contains", !F::contains("notes", "a"),
         [](const Row& r) { return rtrim(r.text("notes")).find('a') == std::string::npos; }},
    };
    for (const auto& c : cases) {
        // Filter::matches is the middle term: it is held against the older predicate where there
        // is one, and the SQL rows and counts are then held against it. A failure thus shows which
        // of the two sides moved.
        const auto want = by_predicate([&](const Row& r) { return c.filter.matches(r); });
        // Cases written with {} hold an empty std::function. It tests as false here, and calling
        // it would throw std::bad_function_call.
        if (c.old) {
            EXPECT_EQ(want, by_predicate(c.old)) << c.what;
        }
        EXPECT_EQ(by_sql(c.filter), want) << c.what;
        EXPECT_EQ(t->count(c.filter), static_cast<long long>(want.size())) << c.what;
        // The second round leaves out marked rows on both sides, so it also catches a condition on
        // the mark that is joined wrongly to a filter containing "or".
        const auto live = by_predicate([&](const Row& r) { return !r.deleted && c.filter.matches(r); });
        EXPECT_EQ(recnos(t->select({{"q"}, c.filter, {}, false, {}})), live) << c.what;
        EXPECT_EQ(t->count(c.filter, false), static_cast<long long>(live.size())) << c.what;
    }
    EXPECT_EQ(t->reccount(), 10);  // the injection texts stayed values
}

// A date that a tag indexes by itself is compared on the tag's key, through its index: the same
// rows as on the plain column, also for the empty date at either end of a range.
TEST_F(Filters, ADateTaggedByItselfIsComparedThroughItsIndex) {
    TableDef def = notes_def();
    // This tag has the date as its only part, which is what lets a comparison on the date use the
    // tag's index. The table otherwise has the same rows and the same mark as t, so t serves as
    // the reference.
    def.tags.push_back({"d", {{"d", KeyPart::Form::DateText}}});
    auto tagged = Table::create(path("tagged.db"), def);
    tagged->transaction([&] {
        for (const auto& f : kRows)
            tagged->append({{"q", f.q}, {"notes", f.notes}, {"n", f.n}, {"d", f.d}, {"ok", f.ok}, {"k", f.k}});
    });
    tagged->mark_deleted(3);
    const Date jan5{2026, 1, 5}, feb5{2026, 2, 5}, feb6{2026, 2, 6};
    struct Case {
        const char* what;
        Filter filter;
        // False only means that the test does not ask for the index; the rows and counts are
        // compared either way.
        bool indexed;  // SQLite reads it through the tag's index
    };
    const Case cases[] = {
        {"equal", F::equal("d", feb5), true},
        {"whole", F::whole("d", feb5), true},
        {"the empty date", F::equal("d", Date{}), true},
        {"range", F::between("d", feb5, feb6), true},
        {"range from the empty date", F::between("d", Date{}, jan5), true},
        {"range to the empty date", F::between("d", jan5, Date{}), true},
        {"range given as text", F::between("d", "20260101", "20260205"), true},
        {"range and another field", F::between("d", jan5, feb6) && F::equal("ok", true), true},
        {"not in a range", !F::between("d", feb5, feb6), false},
        {"either of two days", F::equal("d", jan5) || F::equal("d", feb6), false},
    };
    for (const auto& c : cases)
        for (bool deleted : {true, false}) {
            // The order is compared too. Read purely in index order, the range from 5 January to 6
            // February would give 1, 9, 8, 2, 4, 7, but with no order asked both tables must give
            // record order.
            EXPECT_EQ(recnos(tagged->select({{"q"}, c.filter, {}, deleted, {}})),
                      recnos(t->select({{"q"}, c.filter, {}, deleted, {}})))
                << c.what;
            EXPECT_EQ(tagged->count(c.filter, deleted), t->count(c.filter, deleted)) << c.what;
            if (c.indexed) {
                // SQLite writes a blank after the index name in its plan. Searching with that
                // blank keeps the name of a longer tag that also starts with "d" from passing for
                // this one.
                EXPECT_NE(tagged->query_plan(c.filter, deleted).find("_ix_d "), std::string::npos)
                    << c.what << ": " << tagged->query_plan(c.filter, deleted);
            }
        }
    // Without a tag of its own the date stays a plain column; a tag of two fields is no index of it.
    EXPECT_EQ(t->query_plan(F::equal("d", feb5)).find("_ix_"), std::string::npos);
}

TEST_F(Filters, FieldsTheFilterCannotUseAreRefused) {
    EXPECT_THROW(t->count(F::equal("nosuch", 1)), StoreError);
    // The field n holds a number, so looking for text in it is an error and not an empty result.
    // The same goes for comparing it with the text field q on the next line.
    EXPECT_THROW(t->count(F::contains("n", "1")), StoreError);
    EXPECT_THROW(t->count(F::same("q", "n")), StoreError);
    // The C++ side has to refuse the same pair of fields as the SQL side, or the two would differ
    // on a filter that one of them rejects.
    EXPECT_THROW(F::same("q", "n").matches(t->read(1)), StoreError);
    EXPECT_THROW(t->select({{"nosuch"}, {}, {}, true, {}}), StoreError);
    EXPECT_THROW(t->update("nosuch", 1), StoreError);
}

TEST_F(Filters, SelectionCarriesTheAskedFieldsInOrder) {
    // n descending, then d ascending; equal rows in record order.
    const auto rows = t->select({{"n", "q"}, F::between("n", 1, 7), {{"n", true}, {"d", false}}, true, {}});
    std::vector<long long> got = recnos(rows);
    // Records 8 and 7 share n = 7 and are ordered by date, 4 before 6 February. Then comes 10 with
    // 4, then 2 and 6 with 2.5, again by date. Records 1 and 9 agree in both n and date, so the
    // record number decides. The date sorts the rows although it is not among the fields asked
    // for.
    EXPECT_EQ(got, (std::vector<long long>{8, 7, 10, 2, 6, 1, 9}));
    EXPECT_EQ(rows[0].text("q"), "ab          ");  // padded as the field keeps it
    // A field that was not asked for is absent, not empty: has() says no and get() throws, so a
    // caller cannot mistake it for a blank text.
    EXPECT_FALSE(rows[0].has("notes"));
    EXPECT_THROW(rows[0].get("notes"), StoreError);
    // Stopping early.
    int seen = 0;
    // The callback returns whether to go on. On the third row ++seen < 3 is false, so the
    // remaining seven rows are not delivered.
    t->select({{"q"}, {}, {}, true, {}}, [&](const Row&) { return ++seen < 3; });
    EXPECT_EQ(seen, 3);
    // Every field when none is named; marked rows per include_deleted.
    const auto all = t->select({{}, F::whole("k", "778888"), {}, false, {}});
    // Record 3 has the same k but is marked, so it is missing here.
    EXPECT_EQ(recnos(all), (std::vector<long long>{1, 7, 9}));
    EXPECT_EQ(all[1].text("notes"), "ABC abc");
}

TEST_F(Filters, FirstRowOfEachValueWithItsCount) {
    // The first row (record order) of each date, dates ascending; the empty date sorts first.
    const auto rows = t->select({{"d", "q"}, {}, {{"d", false}}, true, "d"});
    std::vector<std::pair<long long, long long>> got;
    for (const auto& r : rows) got.emplace_back(r.recno, r.group_rows);
    // Each pair is a record and its group's size. Records 1 and 9 share 5 January, giving {1, 2};
    // records 2 and 4 share 5 February, giving {2, 2}. The sizes add up to the ten rows, marked
    // one included.
    const std::vector<std::pair<long long, long long>> want = {{3, 1}, {5, 1}, {10, 1}, {1, 2},
                                                               {8, 1}, {2, 2}, {7, 1},  {6, 1}};
    EXPECT_EQ(got, want);
    // The other fields must come from the group's first row as well: the text is that of record 1,
    // not of record 9.
    EXPECT_EQ(rows[3].text("q"), "it's        ");
    // Under a filter, marked rows left out.
    const auto some = t->select({{"k"}, F::equal("ok", true), {{"k", true}}, false, "k"});
    ASSERT_EQ(some.size(), 2u);
    // Sorted by k descending, 878887 comes first. Only record 5 stands behind it, since record 2
    // has the same k but is not ok.
    EXPECT_EQ(some[0].text("k"), "878887");
    EXPECT_EQ(some[1].recno, 1);
    EXPECT_EQ(some[1].group_rows, 3);  // 1, 7, 9; 3 is marked
}

TEST_F(Filters, UpdateSetsOneFieldOnTheMatchingRowsAndTheirKeys) {
    // Without a fourth argument, update also changes marked rows: the two are record 2 and the
    // marked record 3.
    EXPECT_EQ(t->update("notes", std::string(), F::contains("notes", "%")), 2);
    EXPECT_EQ(t->read(2).text("notes"), "");
    EXPECT_EQ(t->read(3).text("notes"), "");
    EXPECT_EQ(t->read(1).text("notes"), "don't \"quote\" me");

    // A field of two tags: the keys follow, so seeks and tag order see the new value.
    EXPECT_EQ(t->update("q", "zed", F::whole("k", "778888"), false), 3);
    for (long long r : {1, 7, 9}) {
        EXPECT_EQ(t->read(r).text("q"), "zed         ");
        EXPECT_EQ(t->key_of("q", r), "ZED         ");
        // Only the q part of this key is new; n has to stay as it was. For record 7 the key is n =
        // 7 written five wide with one decimal, then the padded "zed".
        EXPECT_EQ(t->key_of("nq", r), str(kRows[r - 1].n, 5, 1) + "zed         ");
    }
    EXPECT_EQ(t->read(3).text("q"), "a_b         ");  // marked: left out
    // Three records now share this key: seek lands on the lowest record number and last on the
    // highest. Record 9 had a q that sorted after every plain letter; now that it is "zed" too, no
    // key lies beyond these three.
    EXPECT_EQ(t->seek("q", "ZED", true).recno, 1);
    EXPECT_EQ(*t->last("q", true), 9);

    // A number in a key, cut and rounded as the field keeps it.
    EXPECT_EQ(t->update("n", 123.456, F::equal("q", "in")), 1);
    EXPECT_DOUBLE_EQ(t->read(5).number("n"), 123.5);
    // 123.456 is rounded to the field's one decimal, and 123.5 fills its five places exactly.
    // Field and key must hold the same rounded number, or the tag would order the row by a value
    // it does not have.
    EXPECT_EQ(t->key_of("nq", 5), "123.5in ner      ");

    // A refused value changes nothing.
    EXPECT_THROW(t->update("d", "20261301"), StoreError);
    EXPECT_EQ(t->read(1).date("d"), (Date{2026, 1, 5}));
    // A filter that matches nothing is no error; the result is 0.
    EXPECT_EQ(t->update("ok", false, F::equal("q", "no such")), 0);
    // The result counts the matching rows, not those whose value differs: half of the ten were
    // false already.
    EXPECT_EQ(t->update("ok", false), 10);
    EXPECT_EQ(t->count(F::equal("ok", true)), 0);
}

TEST_F(Filters, AWorkAreaMovesAndCountsUnderAFilter) {
    // The first part takes records 1, 3, 7 and 9, the second 2 and 3. Together that is 1, 2, 3, 7,
    // 9: five rows, or four once the marked record 3 is hidden.
    const Filter f = F::whole("k", "778888") || F::contains("notes", "%");
    const Predicate p = [](const Row& r) {
        return equals_whole(r.text("k"), "778888") || r.text("notes").find('%') != std::string::npos;
    };
    for (bool hide : {false, true}) {
        // The empty name means record order; the other two walk by a tag, so a filter has to work
        // together with the index order as well.
        for (const char* order : {"", "q", "nq"}) {
            // Two sessions on one table, so that each area has its own position, order and filter.
            // One area gets the SQL filter, the other the C++ predicate, and everything else is
            // set alike.
            DataSession s1, s2;
            s1.hide_deleted = s2.hide_deleted = hide;
            WorkArea& a = s1.use(t, "a");
            WorkArea& b = s2.use(t, "b");
            a.set_order(order);
            b.set_order(order);
            a.set_filter(f);
            b.set_filter(p);
            std::vector<long long> fa, fb, ba, bb;
            for (a.go_top(); !a.eof(); a.skip()) fa.push_back(a.recno());
            for (b.go_top(); !b.eof(); b.skip()) fb.push_back(b.recno());
            // The way back is walked separately, since going to the bottom and stepping by -1
            // looks for the previous matching row and must stop at bof, not at eof.
            for (a.go_bottom(); !a.bof(); a.skip(-1)) ba.push_back(a.recno());
            for (b.go_bottom(); !b.bof(); b.skip(-1)) bb.push_back(b.recno());
            EXPECT_EQ(fa, fb) << order << hide;
            EXPECT_EQ(ba, bb) << order << hide;
            EXPECT_EQ(a.count(), b.count()) << order << hide;
            EXPECT_EQ(a.count(F::equal("ok", true)), b.count([](const Row& r) { return r.logical("ok"); }));
            EXPECT_EQ(a.count(), hide ? 4 : 5);
            EXPECT_TRUE(a.has_filter());
            a.clear_filter();
            EXPECT_FALSE(a.has_filter());
            // Clearing the filter leaves the hiding of marked rows in force, because that belongs
            // to the session: nine rows with it, ten without.
            EXPECT_EQ(a.count(), hide ? 9 : 10);
        }
    }
}

// Counting fields by their first character, as the diary counts moving lines: the SQL sum takes
// the rows the C++ count takes, whatever the values around the counted characters.
TEST_F(Filters, TallyCountsTheFieldsThatBeginWithTheCharacters) {
    const std::vector<std::string> lines = {"l1", "l2", "l3", "l4", "l5", "l6"};
    TableDef def;
    for (const auto& l : lines) def.fields.push_back(FieldDef::chr(l, 6));
    def.fields.push_back(FieldDef::memo("m"));
    def.fields.push_back(FieldDef::num("n", 2));
    auto lt = Table::create(path("lines.db"), def);
    // Six values a row: every 6 or 9 moving, none, blanks, a leading blank, "%" and "_",
    // longer texts whose first character alone counts.
    const std::vector<std::string> rows[] = {
        {"9", "9", "9", "9", "9", "9"},       {"6", "6", "6", "6", "6", "6"}, {"7", "8", "7", "8", "7", "8"},
        {"9", "7", "6", "8", "9", "8"},       {"", " ", "9", "", "", ""},     {" 9", "6", "%", "_", "9 ", "8"},
        {"96", "69", "79", "89", "x6", "6x"}, {"6", "9", "7", "7", "7", "7"}, {"8", "8", "8", "8", "8", "6"},
    };
    lt->transaction([&] {
        for (const auto& r : rows) {
            Values v;
            for (size_t i = 0; i < lines.size(); ++i) v.emplace_back(lines[i], r[i]);
            // The memo joins the first two values, so it normally begins with the same character
            // as l1. For the case "a memo" the count is therefore 2 where l1 begins with 9:
            // records 1, 4 and 7.
            v.emplace_back("m", r[0] + r[1]);
            lt->append(v);
        }
    });
    lt->mark_deleted(4);
    // The reference count, done field by field. Only the first character matters: in record 7,
    // "96", "69" and "6x" count for "69" while "79", "89" and "x6" do not, which makes 3.
    auto counted = [](const Row& r, const std::vector<std::string>& fs, const std::string& firsts) {
        int k = 0;
        for (const auto& f : fs) {
            const std::string s = r.text(f);
            // The test for an empty text comes before s[0] is looked up. With no characters to
            // look for, find gives npos each time and the count stays 0.
            k += !s.empty() && firsts.find(s[0]) != std::string::npos;
        }
        return k;
    };
    struct Case {
        const char* what;
        std::vector<std::string> fields;
        std::string firsts;
        int low, high;
    };
    std::vector<Case> cases;
    for (int n = 0; n <= 6; ++n) {
        cases.push_back({"exactly n moving lines", lines, "69", n, n});
        cases.push_back({"n or more", lines, "69", n, 6});
        // For n = 0 this asks for 1 to 0, a range that no count can meet, so no row may be taken.
        cases.push_back({"one to n", lines, "69", 1, n});
    }
    // Some results by hand: exactly three sevens occur in record 3 only, as record 8 has four;
    // "869" fills all six fields in records 1, 2 and 9; "%_" counts 2 in record 6 only. No fields
    // with 0 to 0 takes every row, and the reversed range takes none.
    const Case more[] = {
        {"one character", lines, "7", 3, 3},
        {"three characters", lines, "869", 6, 6},
        {"wildcards are characters", lines, "%_", 2, 2},
        {"some of the fields", {"l1", "l2"}, "9", 1, 2},
        {"a memo", {"m", "l1"}, "9", 2, 2},
        {"an empty range", lines, "69", 4, 3},
        {"no fields: the count is 0", {}, "69", 0, 0},
        {"no characters: the count is 0", lines, "", 1, 6},
        {"past the fields", lines, "69", 7, 9},
    };
    cases.insert(cases.end(), std::begin(more), std::end(more));
    for (const auto& c : cases) {
        const Filter f = F::tally(c.fields, c.firsts, c.low, c.high);
        for (bool include_deleted : {true, false}) {
            std::vector<long long> want;
            lt->for_each([&](const Row& r) {
                const int k = counted(r, c.fields, c.firsts);
                if ((include_deleted || !r.deleted) && k >= c.low && k <= c.high) want.push_back(r.recno);
                // Filter::matches looks at the values alone, so it is checked on the marked record
                // 4 in both rounds.
                EXPECT_EQ(f.matches(r), k >= c.low && k <= c.high) << c.what << " row " << r.recno;
            });
            EXPECT_EQ(recnos(lt->select({{"l1"}, f, {}, include_deleted, {}})), want)
                << c.what << " " << c.low << ".." << c.high;
            EXPECT_EQ(lt->count(f, include_deleted), static_cast<long long>(want.size())) << c.what;
        }
    }
    // Inside other filters, and as the flag a table write sets.
    EXPECT_EQ(recnos(lt->select({{"l1"}, F::tally(lines, "69", 6, 6) && !F::equal("l1", "6"), {}, true, {}})),
              (std::vector<long long>{1}));
    // Eight of nine, because the marked record 4 is counted by default.
    EXPECT_EQ(lt->count(F::tally(lines, "69", 1, 6)), 8);  // row 3 alone has none
    EXPECT_THROW(lt->count(F::tally({"n"}, "6", 1, 1)), StoreError);
    EXPECT_THROW(lt->count(F::tally({"nosuch"}, "6", 1, 1)), StoreError);
    // Padding makes the first character of an empty field a blank, so a blank is not accepted
    // among the characters to count. This throws without any table, unlike a wrong field name,
    // which shows only when the filter meets a table.
    EXPECT_THROW(F::tally(lines, "6 9", 1, 1), StoreError);
    // The count compares a single byte per field, and this letter takes two in UTF-8, so it cannot
    // be one of the characters.
    EXPECT_THROW(F::tally(lines, "ż", 1, 1), StoreError);
}
