// A logical field written on every row in one statement: true where a filter takes the row,
// false on all the others, and nothing at all for a field that is not logical.
#include "store_fixture.h"

using namespace store;
using F = Filter;

namespace {

class UpdateFlag : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        t = Table::create(path("flag.db"),
                          {{FieldDef::chr("l1", 6), FieldDef::memo("question"), FieldDef::logical("pick")},
                           {{"pick", {{"pick", KeyPart::Form::Plain}}}}});
        const char* const rows[][2] = {{"9", "a 100% plan"}, {"7", "it's"}, {"6", "x"}, {"8", "it's 100%"}};
        t->transaction([&] {
            for (const auto& r : rows)
                t->append({{"l1", std::string(r[0])}, {"question", std::string(r[1])}, {"pick", true}});
        });
        t->mark_deleted(2);
    }
    std::string picks() const {
        std::string s;
        t->for_each([&](const Row& r) { s += r.logical("pick") ? 'T' : 'F'; });
        return s;
    }
    std::shared_ptr<Table> t;
};

}  // namespace

TEST_F(UpdateFlag, TrueExactlyWhereTheFilterTakesTheRow) {
    const struct {
        Filter f;
        bool include_deleted;
        const char* picks;
        long long written;
    } cases[] = {
        {F::begins("l1", "6") || F::begins("l1", "9"), true, "TFTF", 4},
        {F::contains("question", "100%"), true, "TFFT", 4},
        {F::contains("question", "it's"), false, "FTFT", 3},  // the marked row keeps its flag
        {!F(), true, "FFFF", 4},
        {F(), true, "TTTT", 4},
    };
    for (const auto& c : cases) {
        t->update("pick", true);
        EXPECT_EQ(t->update_flag("pick", c.f, c.include_deleted), c.written) << c.picks;
        EXPECT_EQ(picks(), c.picks);
        // The key follows the value, so a seek on the tag finds the rows as written.
        EXPECT_EQ(t->count(F::equal("pick", true)), static_cast<long long>(std::count(c.picks, c.picks + 4, 'T')));
    }
    EXPECT_EQ(t->key_of("pick", 1), "T");
}

TEST_F(UpdateFlag, RefusesAFieldThatIsNotLogical) {
    EXPECT_THROW(t->update_flag("l1", F()), StoreError);
    EXPECT_EQ(picks(), "TTTT");
}
