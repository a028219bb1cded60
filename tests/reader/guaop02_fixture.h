// The Section II tests: a fresh installation, a signed-in user per sequence, and what the reader showed each time it
// opened: the hexagram it opened on, its footer and the members of the group it moves through.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/app.h"
#include "frame/handoff_reader.h"
#include "frame/messages.h"
#include "gua/gua_facts.h"
#include "gua/gua_table.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "reader/gua_form.h"
#include "reader/guaop00.h"
#include "reader/guaop02.h"
#include "store/store.h"
#include "support.h"

namespace groupstest {

namespace fs = std::filesystem;
using platform::Form;
using platform::ModalRunner;

struct ReaderSeen {
    std::string hexno, footer, group;
    std::vector<std::string> members;  // hexno in the reader's order
    bool guagroup = false;
    std::vector<std::string> forms;  // the open forms beneath the reader, bottom first
};

inline std::vector<ReaderSeen>& readers() {
    static std::vector<ReaderSeen> r;
    return r;
}

// The facts of the 64 rows of the installation's `gua`, in record order.
inline const std::vector<gua::GuaRow>& gua_rows() {
    static std::vector<gua::GuaRow> rows = [] {
        std::vector<gua::GuaRow> v;
        auto t = store::Table::open(zdtest::master_installation() / "data" / "gua.db");
        t->for_each([&](const store::Row& r) { v.push_back(gua::gua_row(r)); });
        return v;
    }();
    return rows;
}

// King Wen numbers of the rows that `member` accepts, in record order.
inline std::vector<std::string> hexnos_where(const std::function<bool(const gua::GuaRow&)>& member) {
    std::vector<std::string> v;
    for (const auto& r : gua_rows())
        if (member(r)) v.push_back(r.hexno);
    return v;
}

inline std::vector<std::string> column(const store::Table& t, const std::string& field) {
    std::vector<std::string> v;
    t.for_each([&](const store::Row& r) { v.push_back(store::alltrim(r.text(field))); });
    return v;
}

class Groups : public zdtest::InstalledTest {
protected:
    void SetUp() override {
        zdtest::InstalledTest::SetUp();
        // Users 1..3 read in the King Wen, Ma Wang-dui and Shao Yung sequences.
        auto users = store::Table::open(yiuser_file());
        for (int seq = 1; seq <= 3; ++seq)
            users->append({{"pass1", "USER" + std::to_string(seq)}, {"guaseq", seq}, {"gua_ed", 1}, {"guabkmk", 0}});
        readers().clear();
        as_user(1);
    }

    static void as_user(int user) {  // USER1..USER3 in the shared variables
        auto& a = frame::oapp();
        a.gc_username = "USER" + std::to_string(user);
        a.gn_usernumber = user;
        a.gn_gua_ed = 1;
        a.gc_guaseq = user;
        a.gcdatefmt = "DMY";
        a.glgua = true;
    }
    // Records what the reader shows at each of its next `times` openings.
    static void watch_reader(int times = 3) {
        for (int i = 0; i < times; ++i)
            ModalRunner::script("gua", [](Form& f) {
                auto& g = dynamic_cast<reader::gua&>(f);
                ReaderSeen s;
                s.hexno = store::alltrim(g.current().text("hexno"));
                s.footer = g.lbl_gua_footer->text().toStdString();
                s.group = frame::oapp().reader().gcwhichguagroup;
                s.guagroup = frame::oapp().reader().gl_guagroup;
                for (auto* open : ModalRunner::stack())
                    if (open != &f) s.forms.push_back(open->form_name());
                auto& area = g.gua_area();
                for (area.go_top(); !area.eof(); area.skip()) s.members.push_back(store::alltrim(area.text("hexno")));
                readers().push_back(s);
            });
    }
    // Opens the contents menu, its item 2, and runs `body` on Section II.
    static void section2(const std::function<void(reader::guaop02&)>& body) {
        ModalRunner::script("guaop00", [](Form& f) { dynamic_cast<reader::guaop00&>(f).lblItem2->click(); });
        ModalRunner::script("guaop02", [body](Form& f) { body(dynamic_cast<reader::guaop02&>(f)); });
        ASSERT_TRUE(ModalRunner::open("guaop00"));
    }
};

}  // namespace groupstest
