// The diary viewer's tests: a fresh installation with JOHN signed in and a small diary of
// oracles with and without moving lines. The viewer is opened from a host form that holds `diary`, `gua` and `yiuser`
// in its data session, as the diary options menu and the divination session do.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/app.h"
#include "frame/handoff_diary.h"
#include "frame/handoff_divination.h"
#include "frame/messages.h"
#include "frame/usertables.h"
#include "oracle/yi_diar2.h"
#include "platform/form.h"
#include "platform/hotkeys.h"
#include "platform/notice.h"
#include "platform/paths.h"
#include "store/store.h"
#include "support.h"

namespace diarytest {

namespace fs = std::filesystem;

// One oracle of the fixture: date, question, cast values of lines 1..6.
struct Oracle {
    store::Date date;
    std::string question;
    std::string values;  // "978866"
    std::string notes;
};

inline store::Values oracle_values(const Oracle& o, long long id) {
    std::string kua, kua2;
    for (char c : o.values) {
        kua += (c == '9' || c == '7') ? '7' : '8';
        kua2 += (c == '6' || c == '7') ? '7' : '8';
    }
    store::Values v = {{"date", o.date},   {"question", o.question}, {"kua", kua},     {"kua2", kua2},
                       {"kua3", o.values}, {"notes", o.notes},       {"oracleid", id}, {"linefilt", false}};
    for (int i = 0; i < 6; ++i) v.push_back({"l" + std::to_string(i + 1), std::string(1, o.values[size_t(i)])});
    return v;
}

class Diary : public zdtest::InstalledTest {
protected:
    void SetUp() override {
        zdtest::InstalledTest::SetUp();
        store::Table::open(yiuser_file())
            ->append({{"pass1", std::string("MARY")}, {"dia_ed", 1}, {"dlstyle", std::string("1")}});
        sign_in("JOHN", {{"dia_ed", 1}, {"dlstyle", std::string("1")}});
        auto& a = frame::oapp();
        a.divination().gcprefreading = "The Translation of the Ze Doza text";
        a.divination().gc_idxheader = "All oracles";
        a.divination().gl_diaryidx = false;
        diary = store::Table::open(platform::Paths::table("diary\\JOHN1.dbf"));
    }
    void TearDown() override {
        diary.reset();
        zdtest::InstalledTest::TearDown();
    }

    // The fixture diary: 9 7 8 8 6 6 (three moving lines), a static one, six nines, one moving.
    void standard_diary() {
        add({{2026, 12, 20}, "Shall I move to the coast?", "978866", "First thoughts."});
        add({{2026, 12, 20}, "What of the new work?", "787878", ""});
        add({{2026, 12, 21}, "How to begin?", "999999", ""});
        add({{2026, 12, 22}, "The garden", "777787", ""});
    }
    void add(const Oracle& o) { diary->append(oracle_values(o, diary->reccount() + 1)); }
    void add_plain(int n) {
        for (int i = 0; i < n; ++i) add({{2026, 1, 1 + i % 28}, "Question " + std::to_string(i), "787878", ""});
    }

    // Opens the viewer from a host standing on diary row `at` (filtered by `filter` when given).
    void view(long long at, const std::function<void(oracle::yi_diar2&)>& body, store::Predicate filter = {}) {
        platform::Form host("diaryhost", platform::SessionKind::Own);
        platform::ModalRunner::script("diaryhost", [&](platform::Form& f) {
            auto& s = f.session();
            s.use(platform::Paths::table("gua"), "gua");
            s.use(platform::Paths::table("yiuser"), "yiuser").go(user);
            s.use(platform::Paths::table("diary\\JOHN3.dbf"), "dindex");
            auto& d = s.use(platform::Paths::table("diary\\JOHN1.dbf"), "diary");
            if (filter) d.set_filter(filter);
            if (at > 0) d.go(at);
            else d.go_top();
            s.select("diary");
            host_session = &s;
            frame::oapp().dia_mems_init();
            frame::oapp().diary().dia->gn_oracles = static_cast<double>(diary->reccount());
            platform::ModalRunner::script("yi_diar2",
                                          [&](platform::Form& v) { body(dynamic_cast<oracle::yi_diar2&>(v)); });
            ASSERT_TRUE(platform::ModalRunner::open("yi_diar2"));
            after_close_recno = d.recno();
            after_close_filtered = d.has_filter();
        });
        platform::ModalRunner::run(host);
        host_session = nullptr;
    }

    store::Row stored(long long recno) const {
        return store::Table::open(platform::Paths::table("diary\\JOHN1.dbf"))->read(recno);
    }
    double user_field(const std::string& f) const {
        return store::Table::open(root / "data" / "yiuser.db")->read(user).number(f);
    }
    store::Row gua_row(const std::string& kua) const {
        auto g = store::Table::open(platform::Paths::table("gua"));
        for (long long r = 1; r <= g->reccount(); ++r) {
            auto row = g->read(r);
            if (store::alltrim(row.text("kua")) == kua) return row;
        }
        return g->blank_row();
    }

    std::shared_ptr<store::Table> diary;
    store::DataSession* host_session = nullptr;
    long long after_close_recno = 0;
    bool after_close_filtered = false;
};

}  // namespace diarytest
