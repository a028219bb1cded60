// Tables, work areas and cursors.
#include "store_fixture.h"

using namespace store;

namespace {

// name C(10), n N(6,2), d D, ok L; tag "name" upper(name), tag "n" on n.
TableDef people() {
    return {{FieldDef::chr("name", 10), FieldDef::num("n", 6, 2), FieldDef::date("d"), FieldDef::logical("ok"),
             FieldDef::memo("notes"), FieldDef::picture("pic")},
            {{"name", {{"name", KeyPart::Form::Upper}}}, {"n", {{"n", KeyPart::Form::Plain}}}}};
}

}  // namespace

// Values are fitted to the field on writing: text is cut or padded to its width and numbers are
// rounded to their decimals. Values that cannot be fitted, such as impossible dates, are refused
// with StoreError.
TEST_F(StoreTest, ValuesAreKeptAsTheFieldKindSays) {
    auto t = Table::create(path("p.db"), people());
    long long r = t->append({{"NAME", "abcdefghijklmnop"},
                             {"n", 3.14159},
                             {"d", Date{2024, 2, 29}},
                             {"ok", true},
                             {"notes", "long text"},
                             {"pic", Blob{1, 2, 3}}});
    EXPECT_EQ(r, 1);
    // Closing first makes the checks below read what reached the file, not what the first opening
    // might still hold.
    t.reset();
    t = Table::open(path("p.db"));
    Row row = t->read(1);
    EXPECT_EQ(row.text("name"), "abcdefghij");
    EXPECT_DOUBLE_EQ(row.number("n"), 3.14);
    EXPECT_EQ(row.date("d"), (Date{2024, 2, 29}));
    EXPECT_TRUE(row.logical("ok"));
    EXPECT_EQ(row.text("notes"), "long text");
    EXPECT_EQ(row.get("pic").blob(), (Blob{1, 2, 3}));

    // Fields not named in an append become blank: a text of full width in blanks, an empty date.
    t->append({{"name", "ab"}});
    Row blank = t->read(2);
    EXPECT_EQ(blank.text("name"), "ab        ");
    EXPECT_TRUE(blank.date("d").empty());
    EXPECT_EQ(t->reccount(), 2);
    // Record numbers run from 1 to reccount(), so with two rows both 3 and 0 are refused.
    EXPECT_THROW(t->read(3), StoreError);
    EXPECT_THROW(t->read(0), StoreError);
    EXPECT_THROW(t->append({{"nosuch", 1}}), StoreError);
    // 2023 is not a leap year, and the text date on the next line has month 13.
    EXPECT_THROW(t->replace(1, {{"d", Date{2023, 2, 29}}}), StoreError);
    EXPECT_THROW(t->replace(1, {{"d", "20231301"}}), StoreError);
    EXPECT_EQ(t->read(1).date("d"), (Date{2024, 2, 29}));  // refused changes leave the row
    // An empty string is a valid date value and clears the field, unlike the malformed text
    // refused above.
    t->replace(1, {{"d", ""}, {"name", "Zed"}});
    EXPECT_TRUE(t->read(1).date("d").empty());
    EXPECT_EQ(t->read(1).text("name"), "Zed       ");
    // Keys have the full width of their field. The number is right-aligned in 6 characters, so
    // comparing keys as text puts 3.14 before 10.00.
    EXPECT_EQ(t->key_of("name", 1), "ZED       ");
    EXPECT_EQ(t->key_of("n", 1), "  3.14");
    EXPECT_TRUE(t->has_field("NAME"));
    // Creating over an existing file is refused, so a table cannot be wiped by creating it again.
    EXPECT_THROW(Table::create(path("p.db"), people()), StoreError);
}

// Both openings are shared and live in one process. Neither may answer from rows or keys it read
// earlier, so the last line seeks through a for a key that b wrote.
TEST_F(StoreTest, ChangesOfOneOpeningAreSeenByAnother) {
    auto a = Table::create(path("p.db"), people());
    auto b = Table::open(path("p.db"));
    a->append({{"name", "x"}});
    EXPECT_EQ(b->reccount(), 1);
    b->replace(1, {{"name", "y"}});
    EXPECT_EQ(a->read(1).text("name"), "y         ");
    EXPECT_EQ(a->seek("name", "Y", true).recno, 1);
}

// A stamp stays while nothing is written and moves with every change, this opening's or another's.
TEST_F(StoreTest, AStampMovesWithEveryChangeOfTheRows) {
    auto a = Table::create(path("p.db"), people());
    auto b = Table::open(path("p.db"));
    a->append({{"name", "x"}});
    Table::Stamp s = a->stamp();
    // Reads through either opening, a filtered count among them, must leave the stamp alone, or
    // anything that compares stamps would reload for nothing.
    a->read(1);
    a->count(Filter::equal("name", "x"));
    b->read(1);
    EXPECT_EQ(a->stamp(), s);  // reading changes nothing
    // The order counts: the first change adds row 2, which a later one marks.
    const std::function<void()> changes[] = {
        [&] {
            a->append({{"name", "y"}});
        },
        [&] {
            a->replace(1, {{"n", 2}});
        },
        [&] {
            b->replace(1, {{"n", 3}});
        },  // another opening
        [&] { b->mark_deleted(2); },
        [&] { a->update("ok", true); },
        [&] { b->transaction([&] {
                  b->append({{"name", "z"}});
              }); },
    };
    for (const auto& change : changes) {
        change();
        // Each change is compared with the stamp taken after the one before it, so a change that
        // fails to move the stamp cannot hide behind an earlier one.
        EXPECT_NE(a->stamp(), s);
        s = a->stamp();
        // Taking the stamp twice in a row gives the same value, so asking for it is not itself a
        // change.
        EXPECT_EQ(a->stamp(), s);
    }
}

// Rows (recno: name, deleted):  1 dan  2 ann*  3 cat  4 bob  5 eve*  6 amy
// Order by name: amy(6) ann(2)* bob(4) cat(3) dan(1) eve(5)*
class NavigationTest : public StoreTest {
protected:
    // Here n equals the record number of each row, so the order "n" is the record order, and a
    // filter on n picks rows by number. Both ends of the name order matter too: the last row, eve,
    // is marked, while the first, amy, is not.
    void SetUp() override {
        StoreTest::SetUp();
        auto t = Table::create(path("nav.db"), people());
        int i = 0;
        for (const char* n : {"dan", "ann", "cat", "bob", "eve", "amy"}) t->append({{"name", n}, {"n", ++i}});
        t->mark_deleted(2);
        t->mark_deleted(5);
        // The area has its own opening of the file, so it keeps working when t goes away at the
        // end of this function. The session owns the area, and this pointer is good only while the
        // alias stays open there.
        area = &session.use(path("nav.db"));
    }
    // Walks the visible rows in the area's current order and leaves the area at the end of the
    // file.
    std::vector<long long> forward() {
        std::vector<long long> v;
        for (area->go_top(); !area->eof(); area->skip()) v.push_back(area->recno());
        return v;
    }
    // Stepping back from the first visible row sets bof() but leaves the area on that row, so the
    // loop must test bof() rather than watch the record number.
    std::vector<long long> backward() {
        std::vector<long long> v;
        for (area->go_bottom(); !area->bof(); area->skip(-1)) v.push_back(area->recno());
        return v;
    }
    DataSession session;
    WorkArea* area = nullptr;
};

TEST_F(NavigationTest, OrderFilterAndHiddenRows) {
    // Each case sets order, hiding and filter anew on the same area, so nothing is left over from
    // the case before. For example, order "name" with both hiding and the filter drops ann and eve
    // as marked and cat by the filter, leaving amy, bob and dan: 6, 4, 1.
    struct Case {
        const char* order;
        bool hide;
        bool filter;  // drops "cat"
        std::vector<long long> rows;
    };
    const Case cases[] = {
        {"", false, false, {1, 2, 3, 4, 5, 6}},
        {"", true, false, {1, 3, 4, 6}},
        {"name", false, false, {6, 2, 4, 3, 1, 5}},
        {"name", true, false, {6, 4, 3, 1}},
        {"name", true, true, {6, 4, 1}},
        {"n", true, true, {1, 4, 6}},
    };
    // Hidden and filtered rows at both ends: amy is first by name, eve (hidden) last.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.order) + (c.hide ? " hide" : "") + (c.filter ? " filter" : ""));
        // The flag is changed while the area is open, so the area has to follow the session's
        // current setting when it moves.
        session.hide_deleted = c.hide;
        area->set_order(c.order);
        if (c.filter) area->set_filter([](const Row& r) { return rtrim(r.text("name")) != "cat"; });
        else area->clear_filter();
        EXPECT_EQ(forward(), c.rows);
        // The backward walk must meet exactly the same rows. Going both ways catches a hidden or
        // filtered row that is skipped in one direction only.
        auto back = backward();
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(back, c.rows);
    }
}

TEST_F(NavigationTest, PointerAtTheEnds) {
    session.hide_deleted = true;
    area->set_order("name");
    // The last key belongs to eve, who is hidden, so the bottom is dan, row 1.
    area->go_bottom();
    EXPECT_EQ(area->recno(), 1);
    area->skip();
    EXPECT_TRUE(area->eof());
    // Past the last row the record number is one more than the row count, here 6 + 1, and fields
    // read as blanks of their width.
    EXPECT_EQ(area->recno(), 7);
    EXPECT_EQ(area->text("name"), std::string(10, ' '));
    // Skipping forward at the end stays there without an error; a single step back then returns to
    // the last visible row.
    area->skip();
    EXPECT_TRUE(area->eof());
    area->skip(-1);
    EXPECT_FALSE(area->eof());
    EXPECT_EQ(area->recno(), 1);

    area->go_top();
    // The beginning differs from the end: bof() becomes true, but the area still stands on a real
    // row with its number and values.
    area->skip(-1);
    EXPECT_TRUE(area->bof());
    EXPECT_FALSE(area->eof());
    EXPECT_EQ(area->recno(), 6);  // stays on the first visible row
    EXPECT_EQ(area->text("name"), "amy       ");
    // Counting starts from that first row, amy: one step to bob, the second to cat, row 3. Hidden
    // ann, between amy and bob, takes no step.
    area->skip(2);
    EXPECT_EQ(area->recno(), 3);
    // Fewer than ten visible rows are left, so the move stops at the end.
    area->skip(10);
    EXPECT_TRUE(area->eof());

    // With no visible row at all, both ends are true at once, so loops testing either one stop
    // immediately.
    area->set_filter([](const Row&) { return false; });
    area->go_top();
    EXPECT_TRUE(area->eof());
    EXPECT_TRUE(area->bof());
    area->go(2);  // go ignores order and filter
    EXPECT_EQ(area->recno(), 2);
    EXPECT_TRUE(area->row().deleted);
    // Row 7 is the number reported at the end of the file, but it is not a row that can be gone
    // to.
    EXPECT_THROW(area->go(7), StoreError);
    EXPECT_THROW(area->set_order("nosuch"), StoreError);
}

TEST_F(NavigationTest, GoAndTryReadTakeOnlyRecordNumbersOfTheTable) {
    session.hide_deleted = true;
    // The filter drops every row and marked ones are hidden too, so any row reached below is
    // reached by its number alone.
    area->set_filter([](const Row&) { return false; });
    const struct {
        long long recno;
        const char* name;  // nullptr: no such row
    } cases[] = {{-1, nullptr}, {0, nullptr}, {1, "dan"}, {2, "ann"}, {6, "amy"}, {7, nullptr}, {1000, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recno);
        const auto row = area->table().try_read(c.recno);
        // Must stop here on a mismatch, because the lines below use the row without testing it
        // again.
        ASSERT_EQ(row.has_value(), c.name != nullptr);
        // Gives the area a known place before each move, so that a refused one can be seen to
        // leave it on row 3.
        area->go(3);
        if (!c.name) {
            EXPECT_THROW(area->go(c.recno), StoreError);
            EXPECT_EQ(area->recno(), 3);  // a refused move leaves the area where it stood
            continue;
        }
        EXPECT_EQ(row->recno, c.recno);
        EXPECT_EQ(rtrim(row->text("name")), c.name);
        area->go(c.recno);  // marked, filtered out: go takes the row all the same
        EXPECT_EQ(area->recno(), c.recno);
        EXPECT_EQ(rtrim(area->text("name")), c.name);
    }
}

TEST_F(NavigationTest, EmptyTable) {
    auto t = Table::create(path("empty.db"), people());
    // This form of use() takes a table already open, with the alias given by the caller.
    WorkArea& e = session.use(t, "e");
    EXPECT_TRUE(e.eof());
    EXPECT_TRUE(e.bof());
    // An empty table reports record 0, not the row count plus one that a filled table gives at its
    // end.
    EXPECT_EQ(e.recno(), 0);
    // Moving either way on an empty table does nothing and raises no error.
    e.skip(-1);
    e.skip(1);
    EXPECT_TRUE(e.eof());
    // Replacing needs a current row and is refused without one, while append works and moves the
    // area to the new row.
    EXPECT_THROW(e.replace({{"name", "x"}}), StoreError);
    EXPECT_EQ(e.append({{"name", "x"}}), 1);
    EXPECT_EQ(e.recno(), 1);
    EXPECT_EQ(e.text("name"), "x         ");
}

// A key matches any row whose tag key begins with it. When no visible row matches, the area goes
// to the next visible key in order, or to the end if there is none, and found() is false.
TEST_F(NavigationTest, SeekNearSemantics) {
    area->set_order("name");
    struct Case {
        const char* key;
        bool hide;
        bool found;
        long long recno;  // 0: EOF
    };
    // "B" finds bob as a prefix. "ANNA" sorts after ann and before bob, so it lands on row 4
    // unfound. The empty key is a prefix of everything and finds the first row, amy. With marked
    // rows hidden, "EVE" has nothing after it and ends at the end of the file.
    const Case cases[] = {
        {"BOB", false, true, 4},   {"B", false, true, 4},   {"AN", false, true, 2},
        {"AN", true, false, 4},     // ann is hidden: next key in order
        {"ANNA", false, false, 4},  // not found: next key
        {"CA   ", false, true, 3},  // trailing blanks of the key do not count
        {"", false, true, 6},      {"EVE", false, true, 5}, {"EVE", true, false, 0},  // nothing after: EOF
        {"ZZZ", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        session.hide_deleted = c.hide;
        EXPECT_EQ(area->seek(c.key), c.found);
        // The result of the last seek stays readable through found() and must agree with what
        // seek() returned.
        EXPECT_EQ(area->found(), c.found);
        if (c.recno) {
            EXPECT_EQ(area->recno(), c.recno);
        } else {
            EXPECT_TRUE(area->eof());
        }
    }
    // Without an order there is no tag to search, so seeking is an error, not a miss.
    area->set_order("");
    EXPECT_THROW(area->seek("A"), StoreError);
}

TEST_F(NavigationTest, SeekUnderFilterLandsOnVisibleRow) {
    area->set_order("name");
    area->set_filter([](const Row& r) { return rtrim(r.text("name")) != "bob"; });
    // A filtered row is treated like a hidden one: bob exists but is not found, and the area moves
    // on to cat, row 3.
    EXPECT_FALSE(area->seek("BOB"));
    EXPECT_EQ(area->recno(), 3);
    EXPECT_TRUE(area->seek("C"));
    EXPECT_EQ(area->recno(), 3);
}

// Locating tests rows one by one in the area's order, and continue_locate() goes on after the last
// hit with the same condition.
TEST_F(NavigationTest, LocateAndContinue) {
    area->set_order("name");
    auto has_a = [](const Row& r) { return r.text("name").find('a') != std::string::npos; };
    std::vector<long long> hits;
    for (bool ok = area->locate(has_a); ok; ok = area->continue_locate()) hits.push_back(area->recno());
    // By name the rows are amy, ann, bob, cat, dan, eve; four of them contain an "a", giving 6, 2,
    // 3, 1. The search that then fails leaves the area at the end and found() false.
    EXPECT_EQ(hits, (std::vector<long long>{6, 2, 3, 1}));
    EXPECT_TRUE(area->eof());
    EXPECT_FALSE(area->found());
    session.hide_deleted = true;
    // Counting obeys hiding: ann drops out of the four hits, and without a condition only the four
    // unmarked rows count.
    EXPECT_EQ(area->count(has_a), 3);
    EXPECT_EQ(area->count(), 4);
    // Row 5 exists but is marked, so while hidden it cannot be located.
    EXPECT_FALSE(area->locate([](const Row& r) { return r.recno == 5; }));
}

// Record order whatever the area's order and hidden rows: marked rows count.
TEST_F(NavigationTest, FirstRowInRecordOrder) {
    area->set_order("name");
    session.hide_deleted = true;
    const Table& t = area->table();
    // The letter "a" tells the orders apart: by name the first match would be amy, row 6, but in
    // record order it is dan, row 1. A letter found in no row gives no number.
    const struct {
        char letter;
        std::optional<long long> first;
    } cases[] = {{'a', 1}, {'v', 5}, {'o', 4}, {'m', 6}, {'z', std::nullopt}};  // eve (5) is marked
    for (const auto& c : cases)
        EXPECT_EQ(first_row(t, [&](const Row& r) { return r.text("name").find(c.letter) != std::string::npos; }),
                  c.first)
            << c.letter;
}

// Changes made through the area apply to its current row and are seen at once through the same
// area.
TEST_F(NavigationTest, WorkAreaChanges) {
    area->go(3);
    area->replace({{"name", "cy"}});
    EXPECT_EQ(area->text("name"), "cy        ");
    area->delete_current();
    EXPECT_TRUE(area->row().deleted);
    // Passing false takes the mark off again, so marking can be undone until the table is packed.
    area->delete_current(false);
    EXPECT_FALSE(area->row().deleted);
    session.hide_deleted = true;
    // Row 1 fails this filter and rows 2 and 5 are marked, which leaves rows 3, 4 and 6 to be
    // changed.
    area->set_filter([](const Row& r) { return r.number("n") > 1; });
    area->replace_all([](const Row&) { return Values{{"ok", true}}; });  // visible rows only
    // Reading through the table bypasses the area's filter and hiding, so rows that should be
    // untouched can be checked as well.
    auto t = area->table_ptr();
    std::vector<bool> ok;
    for (long long r = 1; r <= t->reccount(); ++r) ok.push_back(t->read(r).logical("ok"));
    EXPECT_EQ(ok, (std::vector<bool>{false, false, true, true, false, true}));
    // The new blank row becomes current even though its n is 0 and the filter would drop it.
    EXPECT_EQ(area->append_blank(), 7);
    EXPECT_EQ(area->recno(), 7);
}

// Packing removes marked rows and closes the gaps in the numbering: of e*, d, c, b*, a the rows d,
// c, a remain as 1, 2, 3. Record numbers kept from before a pack therefore no longer point at the
// same rows.
TEST_F(StoreTest, PackRenumbersAndKeepsTags) {
    auto t = Table::create(path("p.db"), people());
    for (const char* n : {"e", "d", "c", "b", "a"}) t->append({{"name", n}});
    t->mark_deleted(1);
    t->mark_deleted(4);
    EXPECT_THROW(t->pack(), StoreError);  // shared
    // The shared opening has to go first, since an exclusive one is refused while any other is
    // open.
    t.reset();
    t = Table::open(path("p.db"), OpenMode::Exclusive);
    t->pack();
    ASSERT_EQ(t->reccount(), 3);
    std::vector<std::string> names;
    for (long long r = 1; r <= 3; ++r) names.push_back(rtrim(t->read(r).text("name")));
    EXPECT_EQ(names, (std::vector<std::string>{"d", "c", "a"}));
    std::vector<long long> order;
    // The tag must hold the new numbers: a, c, d by name are now rows 3, 2, 1. A key left with an
    // old number would show up here.
    for (auto r = t->first("name", true); r; r = t->next("name", *r, true)) order.push_back(*r);
    EXPECT_EQ(order, (std::vector<long long>{3, 2, 1}));
    EXPECT_EQ(t->seek("name", "C", true).recno, 2);
    // Numbering goes on from the new row count, not from the highest number used before the pack.
    EXPECT_EQ(t->append({{"name", "b"}}), 4);
    t->compact();
    EXPECT_EQ(t->read(4).text("name"), "b         ");
    // Zapping empties the table, and its tags with it, so there is no first key.
    t->zap();
    EXPECT_EQ(t->reccount(), 0);
    EXPECT_FALSE(t->first("name", true));
}

TEST_F(StoreTest, AddFieldsToTableWithRows) {
    auto t = Table::create(path("p.db"), {{FieldDef::chr("name", 5)}, {}});
    t->append({{"name", "a"}});
    t->append({{"name", "b"}});
    EXPECT_THROW(t->add_fields({FieldDef::num("x", 3)}), StoreError);  // needs exclusive use
    t.reset();
    t = Table::open(path("p.db"), OpenMode::Exclusive);
    // Rows that already exist get the blank value of each new field: 0, an empty date, three
    // blanks.
    t->add_fields({FieldDef::num("size", 4), FieldDef::date("when"), FieldDef::chr("code", 3)});
    // The function is called for the existing rows and computes the new field from the others, so
    // "b" gives "B", padded to width 5.
    t->add_fields({FieldDef::chr("up", 5)}, [](const Row& r) { return Values{{"up", upper(r.text("name"))}}; });
    // Field names are compared without regard to case, so NAME clashes with name.
    EXPECT_THROW(t->add_fields({FieldDef::chr("NAME", 3)}), StoreError);
    // Reopening reads the definitions from the file, which shows that the added fields were saved
    // and not just known to the exclusive opening.
    t.reset();
    t = Table::open(path("p.db"));
    ASSERT_EQ(t->fields().size(), 5u);
    Row r = t->read(2);
    EXPECT_EQ(r.number("size"), 0);
    EXPECT_TRUE(r.date("when").empty());
    EXPECT_EQ(r.text("code"), "   ");
    EXPECT_EQ(r.text("up"), "B    ");
    // Adding a tag works on a shared opening, unlike adding fields, and makes keys for the rows
    // already there.
    t->add_tag({"up", {{"up"}}});
    EXPECT_EQ(t->seek("up", "B", false).recno, 2);
}

// A table held exclusively knows its own definitions: after a change that is rolled back it
// has the fields of the file again, and after one that holds it has the new ones.
TEST_F(StoreTest, ExclusiveTableKeepsItsDefinitionsThroughChangesAndRollbacks) {
    // The table returned by create() is closed at the end of this statement, so the exclusive
    // opening below is not refused.
    Table::create(path("p.db"), {{FieldDef::chr("name", 5)}, {}})->append({{"name", "a"}});
    auto t = Table::open(path("p.db"), OpenMode::Exclusive);
    EXPECT_THROW(t->transaction([&] {
        t->add_fields({FieldDef::num("size", 4)});
        t->add_tag({"name", {{"name", KeyPart::Form::Upper}}});
        // Any exception leaving the function rolls the transaction back and reaches the caller
        // unchanged, even one that is not a StoreError.
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(t->fields().size(), 1u);
    EXPECT_FALSE(t->has_field("size"));
    EXPECT_FALSE(t->has_tag("name"));
    // A field that was rolled back must be unknown to writes too, not just missing from the list
    // of fields.
    EXPECT_THROW(t->append({{"size", 3}}), StoreError);
    EXPECT_EQ(rtrim(t->read(1).text("name")), "a");
    // Adding the same field and tag again would fail if the rollback had left either behind in the
    // file or in memory.
    t->add_fields({FieldDef::num("size", 4)});
    t->add_tag({"name", {{"name", KeyPart::Form::Upper}}});
    t->append({{"name", "b"}, {"size", 3}});
    EXPECT_EQ(t->read(2).number("size"), 3);
    EXPECT_EQ(t->seek("name", "B", false).recno, 2);
    t.reset();
    t = Table::open(path("p.db"));
    EXPECT_EQ(t->fields().size(), 2u);
    EXPECT_TRUE(t->has_tag("name"));
}

TEST_F(StoreTest, TransactionsNestAndRollBack) {
    auto t = Table::create(path("p.db"), people());
    t->append({{"name", "a"}});
    EXPECT_THROW(t->transaction([&] {
        t->append({{"name", "b"}});
        // The inner transaction succeeds, but its change is only as lasting as the outer one: when
        // that throws, row 1 goes back from "z" to "a".
        t->transaction([&] { t->replace(1, {{"name", "z"}}); });
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(t->reccount(), 1);
    EXPECT_EQ(rtrim(t->read(1).text("name")), "a");
    t->transaction([&] {
        t->append({{"name", "b"}});
        // The opposite case: an inner failure that is caught undoes just the inner changes. Row
        // "c" is gone, while "b" is committed with the outer transaction, making two rows.
        EXPECT_THROW(t->transaction([&] {
            t->append({{"name", "c"}});
            throw StoreError("inner");
        }),
                     StoreError);
    });
    EXPECT_EQ(t->reccount(), 2);
    // A failed change in replace_all leaves every row as it was.
    EXPECT_THROW(t->replace_all([](const Row& r) {
        return Values{{"d", r.recno == 2 ? Value("bad") : Value(Date{2020, 1, 1})}};
    }),
                 StoreError);
    EXPECT_TRUE(t->read(1).date("d").empty());
}

TEST_F(StoreTest, SelectIntoCursor) {
    auto t = Table::create(path("p.db"), people());
    int i = 0;
    for (const char* n : {"dan", "ann", "cat", "bob"}) t->append({{"name", n}, {"n", ++i}});
    t->mark_deleted(3);
    SelectSpec spec;
    spec.fields = {"NAME"};
    spec.computed = {
        {FieldDef::chr("line", 20), [](const Row& r) { return Value("<" + rtrim(r.text("name")) + ">"); }}};
    // The condition sees whole source rows, so it can test n although n is not among the chosen
    // fields.
    spec.where = [](const Row& r) { return r.number("n") > 1; };
    spec.order_by = [](const Row& a, const Row& b) { return a.text("name") < b.text("name"); };
    // Of the four rows, dan fails the condition and cat is marked, so ann and bob are left, in
    // that order.
    spec.include_deleted = false;
    auto c = select_into_cursor(*t, spec);
    EXPECT_TRUE(c->is_cursor());
    ASSERT_EQ(c->fields().size(), 2u);
    ASSERT_EQ(c->reccount(), 2);
    EXPECT_EQ(rtrim(c->read(1).text("line")), "<ann>");
    EXPECT_EQ(rtrim(c->read(2).text("name")), "bob");
    // A field used by the condition alone does not get into the cursor.
    EXPECT_FALSE(c->read(1).has("n"));

    DataSession s;
    // The area and c share one cursor, so a change made through the area is read back through c.
    WorkArea& w = s.use(c, "c_list");
    w.replace({{"line", "changed"}});  // cursors are writable
    EXPECT_EQ(rtrim(c->read(1).text("line")), "changed");
    // Tags can be added to a cursor that already has rows, after which an area on it can be
    // ordered and searched like any other. Row 2 holds "<bob>", so the prefix "<b" finds it.
    c->add_tag({"line", {{"line"}}});
    w.set_order("line");
    EXPECT_TRUE(w.seek("<b"));
    EXPECT_EQ(w.recno(), 2);

    auto dummy = one_row_cursor("fill", 30);
    EXPECT_EQ(dummy->reccount(), 1);
    EXPECT_EQ(dummy->read(1).text("fill"), std::string(30, ' '));
    EXPECT_THROW(select_into_cursor(*t, SelectSpec{{"nosuch"}, {}, {}, {}, true}), StoreError);
}

// Many rows through one statement: numbered after the rows there, values kept as the fields
// say, keys made for every tag; a refused value leaves the table as it was.
TEST_F(StoreTest, AppendRowsAddsManyRowsWithTheirKeys) {
    auto t = Table::create(path("p.db"), people());
    t->append({{"name", "first"}, {"n", 9}});
    const long long added = t->append_rows([](const auto& add) {
        // As a binary number 1.005 lies slightly below its decimal value, so rounding to two
        // decimals gives 1.00, not 1.01.
        for (const char* n : {"dan", "ann", "a name longer than ten"}) add({{"NAME", n}, {"n", 1.005}});
        add({});  // a blank row
    });
    // Returns the number of rows added by this call, not the table's total of five.
    EXPECT_EQ(added, 4);
    ASSERT_EQ(t->reccount(), 5);
    EXPECT_EQ(t->read(4).text("name"), "a name lon");
    EXPECT_DOUBLE_EQ(t->read(2).number("n"), 1.0);
    EXPECT_EQ(t->read(5).text("name"), std::string(10, ' '));
    EXPECT_TRUE(t->read(5).date("d").empty());
    DataSession s;
    WorkArea& w = s.use(t, "p");
    w.set_order("name");
    EXPECT_TRUE(w.seek("ANN"));
    EXPECT_EQ(w.recno(), 3);
    std::vector<long long> by_name;
    for (w.go_top(); !w.eof(); w.skip()) by_name.push_back(w.recno());
    // The blank name sorts first, then "A NAME LON" before "ANN" because a blank comes before a
    // letter, then "DAN" and "FIRST". Row 1 was added with append(), so both ways of adding must
    // make keys alike.
    EXPECT_EQ(by_name, (std::vector<long long>{5, 4, 3, 2, 1}));
    EXPECT_THROW(t->append_rows([](const auto& add) {
        // This row is valid and goes in first; it has to disappear along with the refused one,
        // which keeps the count at 5.
        add({{"name", "kept?"}});
        add({{"d", "not a date"}});
    }),
                 StoreError);
    EXPECT_EQ(t->reccount(), 5);
}

// A grouped selection goes straight into a cursor: the query's fields, then computed columns
// that see the group's count.
TEST_F(StoreTest, SelectIntoCursorFromAQuery) {
    auto t = Table::create(path("p.db"), people());
    t->append_rows([](const auto& add) {
        add({{"name", "b"}, {"d", Date{2026, 1, 2}}, {"notes", "first of the 2nd"}});
        add({{"name", "a"}, {"d", Date{2026, 1, 1}}, {"notes", "first of the 1st"}});
        add({{"name", "c"}, {"d", Date{2026, 1, 2}}, {"notes", "second of the 2nd"}});
        add({{"name", "d"}, {"d", Date{2026, 1, 2}}});
    });
    // The marked row heads the January 2 group of rows 1, 3 and 4. Without it the group counts 2
    // instead of 3 and row 3 takes its place as head.
    t->mark_deleted(1);
    for (bool include_deleted : {true, false}) {
        auto c = select_into_cursor(
            *t, Table::Query{{"d", "notes"}, {}, {{"d", false}}, include_deleted, "d"},
            {{FieldDef::num("rows", 3), [](const Row& r) { return Value(r.group_rows); }},
             {FieldDef::chr("tag", 4), [](const Row& r) { return Value(rtrim(r.text("notes")).substr(0, 6)); }}});
        ASSERT_TRUE(c->is_cursor());
        // Two fields come from the query and two are computed, in that order.
        ASSERT_EQ(c->fields().size(), 4u);
        EXPECT_EQ(c->fields()[0].kind, FieldKind::Date);
        EXPECT_EQ(c->fields()[1].kind, FieldKind::Memo);
        ASSERT_EQ(c->reccount(), 2);
        const Row jan1 = c->read(1), jan2 = c->read(2);
        EXPECT_EQ(jan1.date("d"), (Date{2026, 1, 1}));
        EXPECT_EQ(jan1.number("rows"), 1);
        EXPECT_EQ(jan2.date("d"), (Date{2026, 1, 2}));
        EXPECT_EQ(jan2.number("rows"), include_deleted ? 3 : 2);
        EXPECT_EQ(jan2.text("notes"), include_deleted ? "first of the 2nd" : "second of the 2nd");
        EXPECT_EQ(jan2.text("tag"), include_deleted ? "firs" : "seco");  // cut to the field's width
    }
    // An empty field list takes all the source's fields.
    auto filtered = select_into_cursor(*t, Table::Query{{}, Filter::equal("name", "c"), {}, true, {}});
    ASSERT_EQ(filtered->reccount(), 1);
    EXPECT_EQ(filtered->fields().size(), t->fields().size());
    EXPECT_EQ(filtered->read(1).text("notes"), "second of the 2nd");
    EXPECT_THROW(select_into_cursor(*t, Table::Query{{"nosuch"}, {}, {}, true, {}}), StoreError);
}

TEST_F(StoreTest, DataSessionAliases) {
    // The created table is closed as the statement ends; were it kept open, the exclusive opening
    // further down would be refused.
    Table::create(path("Books.db"), people())->append({{"name", "x"}});
    DataSession s;
    WorkArea& a = s.use(path("Books.db"));
    // Without a given alias, the file name without its extension is used in lower case, and
    // aliases are looked up without regard to case.
    EXPECT_EQ(a.alias(), "books");
    EXPECT_TRUE(s.used("BOOKS"));
    // Opening a table also selects its area and places it on the first row.
    EXPECT_EQ(s.selected(), &a);
    EXPECT_EQ(a.recno(), 1);
    // Reusing an alias closes the old opening first, so the file can be taken exclusively.
    WorkArea& b = s.use(path("Books.db"), "books", OpenMode::Exclusive);
    EXPECT_EQ(b.table().mode(), OpenMode::Exclusive);
    EXPECT_THROW(s.area("other"), StoreError);
    s.close("books");
    EXPECT_FALSE(s.used("books"));
    // Closing the selected area leaves nothing selected.
    EXPECT_EQ(s.selected(), nullptr);
}
