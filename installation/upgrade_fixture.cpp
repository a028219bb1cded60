/*
 * Builds small database tables under a given root folder, filled with predictable made-up rows.
 * Each builder describes its columns in a TableDef, creates the file under data/ and appends the
 * rows. They differ in how they treat an existing file: the hexagram table is left alone if
 * present, the user table is deleted first, and the trigram table is created without any check
 * here. The hexagram builder takes its line codes from the lookup at the top.
 */
#include "upgrade_fixture.h"

#include <array>

#include "frame/tables.h"
#include "store/store.h"

namespace fs = std::filesystem;
using store::FieldDef;

namespace installation::fixture {

// Looks the code up by n - 1, as the array starts at 0; n outside 1..64 gives an empty string.
// Each digit is one line, 7 unbroken and 8 broken: n = 3 gives "788878", which is zhen (788) below
// kan (878).
std::string king_wen_kua(int n) {
    static const std::array<const char*, 64> kua = {
        "777777", "888888", "788878", "878887", "777878", "878777", "878888", "888878", "777877", "778777", "777888",
        "888777", "787777", "777787", "887888", "888788", "788778", "877887", "778888", "888877", "788787", "787887",
        "888887", "788888", "788777", "777887", "788887", "877778", "878878", "787787", "887778", "877788", "887777",
        "777788", "888787", "787888", "787877", "778787", "887878", "878788", "778887", "788877", "777778", "877777",
        "888778", "877888", "878778", "877878", "787778", "877787", "788788", "887887", "887877", "778788", "787788",
        "887787", "877877", "778778", "878877", "778878", "778877", "887788", "787878", "878787"};
    return n >= 1 && n <= 64 ? kua[static_cast<size_t>(n - 1)] : std::string();
}

void make_tri(const fs::path& root) {
    // The order matters: the first eight names pair by index with codes, and the other seven are
    // diagrams without a line code.
    static const char* const names[15] = {"qian", "kun",     "kan",  "li",     "zhen",  "gen",     "xun",    "dui",
                                          "fuxi", "wenwang", "hetu", "luoshu", "taiji", "yinyang", "sixiang"};
    static const char* const codes[8] = {"777", "888", "878", "787", "788", "887", "877", "778"};
    store::TableDef def{{FieldDef::chr("tl", 3), FieldDef::chr("tl1", 1), FieldDef::chr("tl2", 1),
                         FieldDef::chr("tl3", 1), FieldDef::chr("tchname1", 20), FieldDef::chr("tattrib1", 40),
                         FieldDef::chr("guanm1", 40), FieldDef::chr("tricon1", 40), FieldDef::chr("tricon2", 40),
                         FieldDef::picture("tricon3"), FieldDef::picture("trinm3")},
                        {}};
    auto t = store::Table::create(root / "data" / "tri.db", def);
    const store::Blob picture(4096, 0x47);
    for (int i = 0; i < 15; ++i) {
        const std::string n = names[i];
        // Rows 8 to 14 get an empty code, and the tests on code.empty() below are needed because
        // substr(1, 1) on an empty string throws std::out_of_range. For "kan" the code 878 is
        // split into tl1 = 8, tl2 = 7 and tl3 = 8.
        const std::string code = i < 8 ? codes[i] : "";
        t->append({{"tl", code},
                   {"tl1", code.empty() ? "" : code.substr(0, 1)},
                   {"tl2", code.empty() ? "" : code.substr(1, 1)},
                   {"tl3", code.empty() ? "" : code.substr(2, 1)},
                   {"tchname1", n},
                   {"tattrib1", "attributes of " + n},
                   // stored picture names: a ten-character folder, the name, an ending
                   {"guanm1", "c:\\yi\\bmp\\" + n + "nm.bmp"},
                   {"tricon1", "c:\\yi\\bmp\\" + n + "dg.bmp"},
                   {"tricon2", "c:\\yi\\bmp\\" + n + "ln.bmp"},
                   {"tricon3", picture},
                   {"trinm3", picture}});
    }
}

void make_gua_if_missing(const fs::path& root) {
    const fs::path file = root / "data" / "gua.db";
    // An existing table is kept as it is, whatever its fields or rows, so the contents below hold
    // only for a file created here.
    if (fs::exists(file)) return;
    store::TableDef def{{FieldDef::chr("hexno", 2), FieldDef::chr("kua", 6), FieldDef::chr("hchname", 10),
                         FieldDef::chr("henname", 40), FieldDef::memo("gs2hsuan")},
                        {{"hexno", {{"hexno"}}}}};
    auto t = store::Table::create(file, def);
    t->transaction([&] {
        for (int n = 1; n <= 64; ++n) {
            // Padding to two digits fills the two-character column and makes text order agree with
            // number order: "09" sorts before "10", where "9" would not.
            const std::string hexno = (n < 10 ? "0" : "") + std::to_string(n);
            t->append({{"hexno", hexno},
                       {"kua", king_wen_kua(n)},
                       {"hchname", "Gua " + hexno},
                       {"henname", "Hexagram " + hexno},
                       {"gs2hsuan", std::string()}});
        }
    });
}

void make_old_yiuser(const fs::path& root, const std::vector<OldUser>& users) {
    const fs::path file = root / "data" / "yiuser.db";
    std::error_code ec;
    // The error_code overload does not throw, and a file that is not there is no error, so a first
    // run passes through here too.
    fs::remove(file, ec);
    store::TableDef def = frame::supplied_yiuser_def();
    // Only the width of pass3 departs from the supplied definition; the other columns follow
    // whatever that definition holds, so the names used in the rows below must exist in it.
    for (auto& f : def.fields)
        if (f.name == "pass3") f.width = 10;
    auto t = store::Table::create(file, def);
    for (const auto& u : users)
        t->append({{"pass1", u.name},
                   {"pass3", u.password},
                   {"opmed", true},
                   {"sconf", true},
                   {"smessage", true},
                   {"smess", 3},
                   {"sicons", true},
                   {"guaseq", 1},
                   {"gua_ed", 1},
                   {"dia_ed", 1},
                   {"dlstyle", std::string("1")},
                   {"guabkmk", u.guabkmk},
                   {"diabkmk", 0},
                   {"resbkmk", 0},
                   {"lexbkmk", 0}});
}

}  // namespace installation::fixture
