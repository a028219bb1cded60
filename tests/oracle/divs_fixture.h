// The divination tests: a fresh installation with JOHN signed in and his empty diary; the
// casting pauses do not wait.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/app.h"
#include "frame/messages.h"
#include "frame/usertables.h"
#include "oracle/yi_divs.h"
#include "platform/form.h"
#include "platform/input.h"
#include "platform/notice.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "store/store.h"
#include "support.h"

namespace divstest {

namespace fs = std::filesystem;

// A constant draw r: every uniform(n) gives floor(n * r) + 1.
inline void constant_draw(double r) {
    platform::Random::set_source([r] { return r; });
}

class Divination : public zdtest::InstalledTest {
protected:
    void SetUp() override {
        zdtest::InstalledTest::SetUp();
        oracle::yi_divs::pause() = [](double) {};
        sign_in("JOHN", {{"dia_ed", 2}, {"dlstyle", std::string("1")}});
        auto& a = frame::oapp();
        a.gc_dlstyle = "1";
        a.glgua = true;
        diary_file = user_table(1);
    }

    std::vector<store::Row> diary_rows() const { return zdtest::rows_of(diary_file); }
    // The Ba Gua table's trigram lines, records 1..8 in the book's order.
    void make_tri() {
        using store::FieldDef;
        std::filesystem::remove(root / "data" / "tri.db");  // in place of the supplied book
        auto tri =
            store::Table::create(root / "data" / "tri.db",
                                 {{FieldDef::chr("tl1", 1), FieldDef::chr("tl2", 1), FieldDef::chr("tl3", 1)}, {}});
        const char* codes[8] = {"777", "888", "878", "787", "788", "887", "877", "778"};
        for (const char* c : codes)
            tri->append({{"tl1", std::string(1, c[0])}, {"tl2", std::string(1, c[1])}, {"tl3", std::string(1, c[2])}});
    }

    fs::path diary_file;
};

}  // namespace divstest
