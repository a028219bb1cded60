// The diary options menu and the manual entry: a fresh installation, one signed-in user JOHN
// with his diary tables, oracles added as a cast stores them, and a record of the diary forms
// the menu opens (each with the diary as the form found it).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/app.h"
#include "frame/handoff_diary.h"
#include "frame/handoff_divination.h"
#include "frame/messages.h"
#include "frame/usertables.h"
#include "oracle/casting.h"
#include "oracle/dia_ent.h"
#include "oracle/yi_opdia.h"
#include "platform/form.h"
#include "platform/notice.h"
#include "platform/paths.h"
#include "store/store.h"
#include "support.h"

namespace opdiatest {

namespace fs = std::filesystem;

// What a form opened from the menu found.
struct Seen {
    std::string form;
    long long oracleid = 0;            // the diary's current row
    std::vector<long long> selection;  // `oracleid`s the diary's filter lets through, in record order
    std::string gc_idxheader;
    bool gl_diaryidx = false, gl_sessionon = false, gllineset = false;
    double ln_presentry = 0;
};

inline std::vector<Seen>& seen() {
    static std::vector<Seen> s;
    return s;
}

inline Seen snapshot(const std::string& form, platform::Form& f) {
    Seen s;
    s.form = form;
    auto& d = f.session().area("diary");
    s.oracleid = d.eof() ? 0 : d.get("oracleid").integer();
    d.table().for_each([&](const store::Row& r) {
        if (d.visible(r)) s.selection.push_back(r.get("oracleid").integer());
    });
    const auto& a = frame::oapp();
    s.gc_idxheader = a.divination().gc_idxheader.value_or("");
    s.gl_diaryidx = a.divination().gl_diaryidx.value_or(false);
    s.gl_sessionon = a.diary().diamenu && a.diary().diamenu->gl_sessionon;
    s.gllineset = a.diary().gllineset;
    s.ln_presentry = a.diary().dia ? a.diary().dia->ln_presentry : 0;
    return s;
}

class OptionsMenu : public zdtest::InstalledTest {
protected:
    void SetUp() override {
        zdtest::InstalledTest::SetUp();
        seen().clear();
        sign_in("JOHN", {{"dia_ed", 2}, {"dlstyle", std::string("3")}, {"diabkmk", 0}});
        auto& a = frame::oapp();
        a.gn_dia_ed = 1;
        a.gc_dlstyle = "3";
        a.glgua = true;
        diary_file = user_table(1);
        dindex_file = user_table(3);
    }
    // An oracle as a cast stores it (the divination's own engine), dated `d`.
    long long add_oracle(store::Date d, const std::string& question, const std::string& lines,
                         const std::string& divnotes = "") {
        auto diary = store::Table::open(diary_file);
        auto gua = store::Table::open(root / "data" / "gua.db");
        const auto s = oracle::store_oracle(*diary, *gua, oracle::cast_codes(lines), question, d);
        if (!divnotes.empty()) diary->replace(s.recno, {{"divnotes", divnotes}});
        return s.oracleid;
    }
    void add_many(int n) {
        for (int i = 0; i < n; ++i) add_oracle({2026, 1 + i % 12, 1 + i % 28}, "q" + std::to_string(i), "777888");
    }
    // Records the next openings of a form (after `also` has run in it).
    void record(const std::string& form, std::function<void(platform::Form&)> also = {}, int times = 3) {
        for (int i = 0; i < times; ++i)
            platform::ModalRunner::script(form, [form, also](platform::Form& f) {
                if (also) also(f);
                seen().push_back(snapshot(form, f));
            });
    }
    std::vector<store::Row> diary_rows() const { return zdtest::rows_of(diary_file); }
    store::Row user_row() const { return store::Table::open(root / "data" / "yiuser.db")->read(user); }
    void set_user(const store::Values& v) { store::Table::open(root / "data" / "yiuser.db")->replace(user, v); }

    // Opens the menu and runs `body` in it; the menu is then left by item 11.
    void with_menu(const std::function<void(oracle::yi_opdia&)>& body) {
        platform::ModalRunner::script("yi_opdia",
                                      [body](platform::Form& f) { body(dynamic_cast<oracle::yi_opdia&>(f)); });
        ASSERT_TRUE(platform::ModalRunner::open("yi_opdia"));
    }

    fs::path diary_file, dindex_file;
};

inline std::string text_of(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text().toStdString();
    return {};
}

}  // namespace opdiatest
