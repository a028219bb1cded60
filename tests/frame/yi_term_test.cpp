#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <set>

#include "builder.h"
#include "store/store.h"

namespace {

// Runs only the glossary step of the installation builder into a fresh folder.
std::filesystem::path build_glossary() {
    const auto root = std::filesystem::temp_directory_path() / ("zd_aterms_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    for (const auto& step : installation::steps())
        if (step.name == "glossary") step.run(root, {});
    return root;
}

}  // namespace

TEST(Aterms, TheGlossaryTableHoldsTheTermsInTitleOrder) {
    const auto root = build_glossary();
    {
        auto t = store::Table::open(root / "data" / "aterms.db");
        ASSERT_TRUE(t->has_tag("title"));
        ASSERT_EQ(t->field("term1")->width, 40);
        ASSERT_EQ(t->field("term2")->kind, store::FieldKind::Memo);
        EXPECT_GE(t->reccount(), 50);
        std::set<std::string> seen;
        std::string previous;
        for (auto r = t->first("title", false); r; r = t->next("title", *r, false)) {
            const store::Row row = t->read(*r);
            const std::string key = store::upper(store::rtrim(row.text("term1")));
            EXPECT_LE(previous, key);
            EXPECT_TRUE(seen.insert(key).second) << "twice: " << key;
            EXPECT_GT(store::alltrim(row.text("term2")).size(), 40u) << key;
            previous = key;
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(t->reccount()));
        EXPECT_TRUE(seen.count("NUCLEAR HEXAGRAM"));
        EXPECT_TRUE(seen.count("MOVING LINE"));
        EXPECT_TRUE(seen.count("HOUSE"));
    }
    std::filesystem::remove_all(root);
}
