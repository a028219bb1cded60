// The table `tri` as the installation supplies it: its rows against the trigram facts of the
// reader, the arrangements against the heaven groups, the start-up upgrade on the supplied
// layout, the list of attributes, and the two report layouts.
#include "library/bagua.h"
#include "bagua_fixture.h"
#include "controls/paging.h"
#include "frame/report_rules.h"
#include "gua/gua_facts.h"
#include "platform/picture.h"

using namespace baguatest;
using namespace library;

namespace {

std::vector<store::Row> rows_of(const store::Table& t) {
    std::vector<store::Row> out;
    t.for_each([&](const store::Row& r) { out.push_back(r); });
    return out;
}

std::string word_of(const std::string& direction) {
    const std::pair<const char*, const char*> words[] = {
        {"S", "South"}, {"SW", "South-west"}, {"W", "West"}, {"NW", "North-west"},
        {"N", "North"}, {"NE", "North-east"}, {"E", "East"}, {"SE", "South-east"}};
    for (const auto& [a, w] : words)
        if (direction == a) return w;
    return "?";
}

}  // namespace

// Rows and codes, the menu's captions and records.
TEST_F(Bagua, RowsCarryTheTrigramCodesAndTitles) {
    const auto rows = rows_of(*tri());
    ASSERT_EQ(rows.size(), 15u);
    const char* const codes[8] = {"777", "888", "878", "787", "788", "887", "877", "778"};
    for (int n = 1; n <= 8; ++n) {
        const store::Row& r = rows[static_cast<size_t>(n - 1)];
        const std::string tl = store::rtrim(r.text("tl"));
        EXPECT_EQ(tl, codes[n - 1]) << n;
        EXPECT_TRUE(gua::is_trigram_code(tl));
        EXPECT_EQ(r.text("tl1") + r.text("tl2") + r.text("tl3"), tl) << n;
        EXPECT_EQ(store::upper(store::alltrim(r.text("tchname1"))), gua::trigram_name(tl)) << n;
        EXPECT_FALSE(store::alltrim(r.text("tattrib1")).empty());
        EXPECT_FALSE(store::alltrim(r.text("triess1")).empty());
    }
    // Each menu item names the trigram of the record it opens.
    for (const auto& m : kTrigramMenu)
        EXPECT_EQ(std::string(m.caption).substr(3),
                  store::alltrim(rows[static_cast<size_t>(m.record - 1)].text("tchname1")));
    for (const auto& m : kDiagramMenu) {
        const store::Row& r = rows[static_cast<size_t>(m.record - 1)];
        EXPECT_EQ(std::string(m.caption).substr(3), store::alltrim(r.text("tchname1")));
        EXPECT_TRUE(store::alltrim(r.text("tl")).empty());
        EXPECT_FALSE(store::alltrim(r.text("triess1")).empty());
    }
}

// Family, directions and the two arrangements agree with the facts the reader's groups use.
TEST_F(Bagua, AttributesFollowTheArrangementsAndTheFamily) {
    const auto rows = rows_of(*tri());
    for (int n = 1; n <= 8; ++n) {
        const store::Row& r = rows[static_cast<size_t>(n - 1)];
        const std::string tl = store::rtrim(r.text("tl"));
        EXPECT_EQ(store::alltrim(r.text("fuxicomp")), word_of(direction_in(kEarlyHeaven, tl))) << tl;
        EXPECT_EQ(store::alltrim(r.text("wencomp")), word_of(direction_in(kLaterHeaven, tl))) << tl;
        // The family: three alike are the parents; otherwise the odd line names the child.
        const int yang = gua::line_count(tl + "777", '7') - 3;
        const char odd = yang == 1 ? '7' : '8';
        const std::string order[3] = {"Eldest", "Middle", "Youngest"};
        const std::string member = store::alltrim(r.text("tattrib3"));
        if (yang == 3) EXPECT_EQ(member, "Father");
        else if (yang == 0) EXPECT_EQ(member, "Mother");
        else EXPECT_EQ(member, order[tl.find(odd)] + (odd == '7' ? " Son" : " Daughter")) << tl;
    }
    for (size_t d = 0; d < 8; ++d) {
        // The Early Heaven substitution of the reader stands on the same two circles.
        EXPECT_EQ(gua::early_heaven_trigram(kLaterHeaven[d]), kEarlyHeaven[d]);
        // Opposites face each other across the Early Heaven circle.
        const std::string a = kEarlyHeaven[d], b = kEarlyHeaven[(d + 4) % 8];
        EXPECT_EQ(gua::opposite(a + a).substr(0, 3), b);
        EXPECT_TRUE(gua::in_combined_heaven_group(gua::hexagram_of(kEarlyHeaven[d], kLaterHeaven[d])));
    }
}

// The supplied layout, and what the start-up upgrade makes of it.
TEST(BaguaUpgrade, SuppliedTableGainsItsPicturePaths) {
    const fs::path root = zdtest::master_installation();
    auto supplied = store::Table::open(root / "data" / "tri.db");
    for (const char* f :
         {"guanm1", "tricon1", "tricon2", "tricon3", "trinm3", "tchname1", "tattrib1", "triess1", "triess2"})
        EXPECT_TRUE(supplied->has_field(f)) << f;
    EXPECT_FALSE(supplied->has_field("triname"));
    EXPECT_FALSE(supplied->has_field("trilines"));
    EXPECT_FALSE(supplied->read(1).get("tricon3").blob().empty());
    EXPECT_FALSE(supplied->read(9).get("tricon3").blob().empty());
    supplied.reset();

    // A copy of it, upgraded as the start does.
    const zdtest::TempInstallation copy;
    const fs::path base = copy.base();
    platform::Paths::set_root(copy.root());
    frame::alter_tri();
    auto t = store::Table::open(base / "zd" / "data" / "tri.db");
    ASSERT_TRUE(t->has_field("triname"));
    ASSERT_TRUE(t->has_field("trilines"));
    EXPECT_EQ(t->field("triname")->width, 40);
    for (long long n = 1; n <= 15; ++n) {
        const store::Row r = t->read(n);
        const std::string stem = tri_facts()[static_cast<size_t>(n - 1)].stem;
        const std::string name = store::rtrim(r.text("triname")), lines = store::rtrim(r.text("trilines"));
        EXPECT_EQ(name, "c:\\ze_doza\\bmps\\" + std::string(n <= 8 ? "bgc" : "bgd") + stem + ".gif") << n;
        EXPECT_TRUE(platform::picture_exists(name)) << name;
        if (n <= 8) {
            EXPECT_EQ(lines, "c:\\ze_doza\\bmps\\bgl" + stem + ".gif");
            EXPECT_TRUE(platform::picture_exists(lines)) << lines;
        } else {
            EXPECT_EQ(lines, "");
        }
        EXPECT_TRUE(r.get("tricon3").blob().empty()) << n;
        EXPECT_TRUE(r.get("trinm3").blob().empty()) << n;
    }
    // A second start changes nothing, not even a path edited since.
    t->replace(1, {{"triname", std::string("c:\\ze_doza\\bmps\\mine.gif")}});
    t.reset();
    frame::alter_tri();
    EXPECT_EQ(store::rtrim(store::Table::open(base / "zd" / "data" / "tri.db")->read(1).text("triname")),
              "c:\\ze_doza\\bmps\\mine.gif");
    std::error_code ec;
    fs::remove_all(base, ec);
}

// Fourteen labelled lines and a final blank; one page of the trigram viewer for every trigram.
TEST_F(Bagua, ListOfAttributesFillsOnePage) {
    const auto rows = rows_of(*tri());
    for (int n = 1; n <= 8; ++n) {
        const std::string list = trimems1(rows[static_cast<size_t>(n - 1)]);
        ASSERT_EQ(list.back(), ' ');
        std::vector<std::string> lines;
        std::string line;
        for (char c : list) {
            if (c != '\r') {
                line += c;
                continue;
            }
            lines.push_back(line);
            line.clear();
        }
        EXPECT_EQ(line, " ");
        ASSERT_EQ(lines.size(), 14u);
        for (size_t i = 0; i < 14; ++i) {
            const std::string value = store::alltrim(rows[static_cast<size_t>(n - 1)].text(kAttributeFields[i].field));
            EXPECT_EQ(lines[i], std::string(kAttributeFields[i].label) + value);
            EXPECT_FALSE(value.empty());
        }
        EXPECT_EQ(controls::cut_pages(list, 95, 19).size(), 1u) << n;
    }
    EXPECT_EQ(trimems1(rows[0]).substr(0, 28), "Natural phenomenon: Heaven\rF");
    EXPECT_NE(trimems1(rows[0]).find("\rFu-Xi Direction : South\r"), std::string::npos);
}

TEST_F(Bagua, ReportLayoutsAreSupplied) {
    for (const char* name : {"triess1", "tridiag"}) {
        std::string error;
        const auto layout = platform::ReportLayout::load(name, &error);
        ASSERT_TRUE(layout) << error;
        ASSERT_NE(frame::report_rule(name), nullptr);
    }
    EXPECT_TRUE(frame::report_rule("triess1")->printer_dialog);
    EXPECT_FALSE(frame::report_rule("tridiag")->printer_dialog);
    // The trigram print puts the prologue before the essay.
    const store::Row qian = tri()->read(1);
    EXPECT_EQ(mguatxt(qian), qian.text("triess2") + "\r\r" + qian.text("triess1"));
    EXPECT_EQ(qian.text("triess2").substr(0, 19), "Qian, The Creative\r");
}
