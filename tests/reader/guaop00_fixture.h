// The Ze Doza contents, Section I, bookmark and reference tests: a fresh installation with one
// signed-in user JOHN, his diary and notebook, and a record of the forms the chain opens.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/app.h"
#include "frame/handoff_reader.h"
#include "frame/messages.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "store/store.h"
#include "support.h"

namespace contentstest {

namespace fs = std::filesystem;
using store::FieldDef;

// The hand-off as a form of the chain found it when it opened.
struct Opened {
    std::string form, gc_guanum, gc_gua_footer, gc_guaseq_txt, gcnotebookcaller;
    bool gl_guagroup = false;
    int gc_guaseq = 0, gn_gua_ed = 0;
};

inline std::vector<Opened>& opened() {
    static std::vector<Opened> o;
    return o;
}

inline Opened snapshot(const std::string& form) {
    const auto& a = frame::oapp();
    return {form,
            a.reader().gc_guanum,
            a.reader().gc_gua_footer,
            a.reader().gc_guaseq_txt,
            a.gcnotebookcaller,
            a.reader().gl_guagroup,
            a.gc_guaseq,
            a.gn_gua_ed};
}

class Contents : public zdtest::InstalledTest {
protected:
    void SetUp() override {
        zdtest::InstalledTest::SetUp();
        opened().clear();
        // JOHN, signed in: King Wen sequence, the Translation, no bookmark.
        sign_in("JOHN", {{"guaseq", 1}, {"gua_ed", 1}, {"guabkmk", 0}});
        frame::oapp().glgua = true;
        diary = store::Table::open(user_table(1));
        notebook = store::Table::open(user_table(2));
    }
    void TearDown() override {
        diary.reset();
        notebook.reset();
        zdtest::InstalledTest::TearDown();
    }

    // Records every opening of the chain's forms (the script of each opening).
    void record(const std::string& form, int times = 4) {
        for (int i = 0; i < times; ++i)
            platform::ModalRunner::script(form, [form](platform::Form&) { opened().push_back(snapshot(form)); });
    }
    void set_user(const store::Values& v) {
        auto yiuser = store::Table::open(root / "data" / "yiuser.db");
        yiuser->replace(user, v);
    }
    double user_field(const std::string& f) {
        auto yiuser = store::Table::open(root / "data" / "yiuser.db");
        return yiuser->read(user).number(f);
    }

    std::shared_ptr<store::Table> diary, notebook;
};

}  // namespace contentstest
