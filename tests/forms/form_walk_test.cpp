// Opens every registered form offscreen, as a signed-in user with a small diary would meet it,
// and fails on the layout faults a user would see. Each form's shot goes to the shots folder.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "controls/book.h"
#include "controls/forms.h"
#include "controls/paging.h"
#include "forms/layout_check.h"
#include "frame/app.h"
#include "frame/bookcase.h"
#include "frame/default1.h"
#include "frame/handoff_appendix.h"
#include "frame/handoff_bookmark.h"
#include "frame/handoff_divination.h"
#include "frame/handoff_essays.h"
#include "frame/handoff_reader.h"
#include "frame/messages.h"
#include "frame/password.h"
#include "frame/upgrades.h"
#include "frame/usertables.h"
#include "library/essays.h"
#include "library/gua_apx9.h"
#include "library/yi_lex1.h"
#include "library/yilin.h"
#include "oracle/casting.h"
#include "oracle/dia_idx.h"
#include "oracle/divsess.h"
#include "oracle/yi_diar2.h"
#include "oracle/yi_divs.h"
#include "oracle/yi_opdia.h"
#include "platform/form.h"
#include "platform/notice.h"
#include "platform/paths.h"
#include "platform/screenshot.h"
#include "reader/gua_form.h"
#include "reader/guapref1.h"
#include "store/store.h"
#include "support/support.h"

namespace {

namespace fs = std::filesystem;
using formtest::LayoutRules;

// How a form is reached when opening it by name alone would not show it as a user meets it.
const std::map<std::string, std::function<void()>> openers = {
    {"bkmkres", [] { frame::oapp().bookmark().gn_whichbkmk = 1; }},
    {"yi_basic", [] { frame::oapp().res_whichtext = 1; }},
    // An essay, as its contents opens it: the one with the longest heading.
    {"yi_res",
     [] {
         const auto essays = store::Table::open(*library::essays_file());
         long long longest = 1;
         size_t width = 0;
         for (long long r = 1; r <= essays->reccount(); ++r) {
             const store::Row e = essays->read(r);
             const size_t w = store::alltrim(e.text("heading")).size() + store::alltrim(e.text("title1")).size();
             if (w > width) longest = r, width = w;
         }
         const auto lines = library::bookmark_lines(*essays, longest);
         auto& a = frame::oapp();
         a.res_whichtext = longest;
         a.essays().lc_title1 = lines.title1;
         a.essays().lc_title2 = lines.title2;
         a.essays().lc_title3 = lines.title3;
     }},
    {"yi_ed1", [] { frame::oapp().gl_editor = true; }},
    // The Yi Lin reader opens on the resource the manager holds open, here as the editor.
    {"yi_lin1b",
     [] {
         auto& s = platform::ModalRunner::default_session();
         s.hide_deleted = true;
         auto& w = s.use(platform::Paths::resolve("yilin") / "korvale.db", "yilin", store::OpenMode::Exclusive);
         s.use(library::yilin::az_cursor(w.table()), "c_yilin");
         s.select("yilin");
         library::yilin::state().gcyilin = "korvale";
         frame::oapp().gl_editor = frame::oapp().glessays = true;
     }},
    // The bookcase after a sign-in of the user already set up.
    {"yi_base3",
     [] {
         platform::ModalRunner::script("pass1b", [](platform::Form&) { frame::oapp().pass_ok = true; });
         frame::oapp().gl_opmed = false;
     }},
    // Appendix I opens only over the reader.
    {"gua_apx1",
     [] {
         platform::ModalRunner::script("gua", [](platform::Form&) {
             frame::oapp().appendix().lc_thisgua = std::string("777888");
             platform::ModalRunner::open("gua_apx1");
         });
     }},
};

// The states a form passes through that change its layout, each reached from the one before.
using State = std::pair<std::string, std::function<void(platform::Form&)>>;
template <class F>
F& as(platform::Form& f) {
    return dynamic_cast<F&>(f);
}
const std::map<std::string, std::vector<State>> states = {
    {"gua",
     {{"page_2", [](platform::Form& f) { as<reader::gua>(f).Pageturner->cmdForward->click(); }},
      {"commands", [](platform::Form& f) { as<reader::gua>(f).Shape2_MouseMove(); }},
      {"readings", [](platform::Form& f) { as<reader::gua>(f).Gua_menu->cmd_reading->click(); }},
      // The Chinese readings bring the character strip and the entry panel.
      {"chinese_english",
       [](platform::Form& f) {
           auto& g = as<reader::gua>(f);
           g.Guamenureading->cmd_readchengl->click();
           EXPECT_TRUE(g.pct_guach[0]->isVisible());
       }},
      {"lexical_chinese",
       [](platform::Form& f) {
           auto& g = as<reader::gua>(f);
           g.cmd_reading_Click();
           g.Guamenureading->cmd_readlexchin->click();
           EXPECT_TRUE(g.pct_lexideoentry->isVisible());
       }},
      {"commands_again",
       [](platform::Form& f) {
           as<reader::gua>(f).Shape1_MouseMove();
           as<reader::gua>(f).Shape2_MouseMove();
       }}}},
    {"yi_lex1",
     {{"letters", [](platform::Form& f) { as<library::yi_lex1>(f).cmd_goto_Click(); }},
      {"search",
       [](platform::Form& f) {
           auto& l = as<library::yi_lex1>(f);
           l.cmdcancel_Click();
           l.cmdsearch_Click();
       }},
      {"search_not_found",
       [](platform::Form& f) {
           auto& l = as<library::yi_lex1>(f);
           l.Lexsearch1->txt_sch_input->setText("zzzzqqq");
           l.Lexsearch1->txt_sch_input_Valid();
           EXPECT_TRUE(l.Lexsearch1->lbl_sch_nofind->isVisible());
       }},
      // Words longer than any key, quoted back in the notice: Latin, and Chinese at twice the width.
      {"search_long_word",
       [](platform::Form& f) {
           auto& l = as<library::yi_lex1>(f);
           l.Lexsearch1->txt_sch_input->setText(QString(60, 'w'));
           l.Lexsearch1->txt_sch_input_Valid();
           EXPECT_TRUE(l.Lexsearch1->lbl_sch_nofind->isVisible());
       }},
      {"search_long_chinese_word",
       [](platform::Form& f) {
           auto& l = as<library::yi_lex1>(f);
           QString word;
           for (int i = 0; i < 15; ++i) word += QString::fromUtf8("既濟未");
           l.Lexsearch1->txt_sch_input->setText(word);
           l.Lexsearch1->txt_sch_input_Valid();
           EXPECT_TRUE(l.Lexsearch1->lbl_sch_nofind->isVisible());
       }},
      // A long concordance on its second page.
      {"concordance_page_2",
       [](platform::Form& f) {
           auto& l = as<library::yi_lex1>(f);
           l.cmd_sch_cancel_Click();
           l.yidic().go(1);  // the first hexagram's character, found in fifteen hexagrams
           l.show_entry();
           l.cmdConc_Click();
           l.Pageturner->cmdForward->click();
           EXPECT_EQ(l.Text2->value().rfind("Page 2", 0), 0u) << l.Text2->value();
       }}}},
    {"divsess",
     {{"edit", [](platform::Form& f) { as<oracle::divsess>(f).cmdEdit_Click(); }},
      {"help",
       [](platform::Form& f) {
           auto& d = as<oracle::divsess>(f);
           d.cmdCancel_Click();
           d.cmdHelp_Click();
           EXPECT_TRUE(d.cntHelp->isVisible());
       }},
      {"list", [](platform::Form& f) { as<oracle::divsess>(f).cmdList_Click(); }}}},
    // The index book's panel for each kind of new index, and its help.
    {"dia_idx",
     {{"new_subject", [](platform::Form& f) { as<oracle::dia_idx>(f).idx_newidx(1); }},
      {"new_hexagram",
       [](platform::Form& f) {
           auto& d = as<oracle::dia_idx>(f);
           d.cmd_canc_Click();
           d.idx_newidx(2);
       }},
      {"new_period",
       [](platform::Form& f) {
           auto& d = as<oracle::dia_idx>(f);
           d.cmd_canc_Click();
           d.idx_newidx(3);
       }},
      {"help",
       [](platform::Form& f) {
           auto& d = as<oracle::dia_idx>(f);
           d.cmd_canc_Click();
           d.idx_newidx(4);
       }}}},
    {"gua_apx9",
     {{"jump",
       [](platform::Form& f) {
           auto& a = as<library::gua_apx9>(f);
           a.gua_mutate();
           a.cmdJump_Click();
           a.gua_mutate();
       }},
      {"over",
       [](platform::Form& f) {
           auto& a = as<library::gua_apx9>(f);
           while (a.gnmutating() != 0) a.gua_mutate();
       }}}},
    {"yi_diar2",
     {{"menu", [](platform::Form& f) { as<oracle::yi_diar2>(f).Shape7_MouseMove(); }},
      {"notes", [](platform::Form& f) { as<oracle::yi_diar2>(f).cmd_memo_Click(); }},
      {"notes_edit", [](platform::Form& f) { as<oracle::yi_diar2>(f).cmdEdit_Click(); }},
      {"query",
       [](platform::Form& f) {
           auto& d = as<oracle::yi_diar2>(f);
           d.cmdCancel_Click();
           d.notes_deactivate();
           d.cmd_query_Click();
       }},
      {"catalogue",
       [](platform::Form& f) {
           auto& d = as<oracle::yi_diar2>(f);
           d.notes_deactivate();
           d.cmd_catal_Click();
       }}}},
    {"yi_opdia",
     {{"oracle_list", [](platform::Form& f) { as<oracle::yi_opdia>(f).lbl_diamenu_Click(5); }},
      {"both_lists", [](platform::Form& f) { as<oracle::yi_opdia>(f).lbl_diamenu_Click(6); }}}},
    // The two choice panels of the preferences page.
    {"guapref1",
     {{"readings", [](platform::Form& f) { as<reader::guapref1>(f).lblReading_Click(); }},
      {"sequences",
       [](platform::Form& f) {
           auto& p = as<reader::guapref1>(f);
           p.cmdcancel_Click();
           p.lblSequence_Click();
           // Opaque, it stands over the page: clear of the buttons below it.
           EXPECT_LT(p.Guaprefseq1->geometry().bottom(), p.cmdcancel->y());
       }}}},
    {"yi_base3", {{"preferences", [](platform::Form& f) { as<frame::yi_base3>(f).Default1->show(); }}}},
    {"yi_divs",
     {{"query", [](platform::Form& f) { as<oracle::yi_divs>(f).cmd_query_Click(); }},
      {"notes",
       [](platform::Form& f) {
           auto& d = as<oracle::yi_divs>(f);
           d.cmdQueryCanc_Click();
           d.cmd_notes_Click();
       }}}},
};

// Controls placed over each other on purpose, by form.
const std::map<std::string, LayoutRules> exceptions = {
    // The frame around the diagram and the diagram itself answer the same click.
    {"yi_tri1", {{}, {{"obcpctbd1", "tripicture"}}, {}}},
    // The pointer spots that open the menus cover the whole page and take no clicks.
    // The command strips open over the character strip while the pointer is on them.
    {"gua",
     {{}, {{"Gua_menu", "pct_guach*"}, {"Gua_menu_appx", "pct_guach*"}, {"Guamenureading", "pct_guach*"}}, {"Shape1"}}},
    {"yi_diar2", {{}, {}, {"Shape1"}}},
    {"yi_optri0", {{}, {}, {"pcttriop"}}},  // the cover picture, as on the other contents pages
    // The preferences panel opens over the shelf while the pointer is on it.
    {"yi_base3", {{}, {{"Default1", "*"}}, {}}},
};

// The frame, the margin and the exceptions of the form `name`.
LayoutRules rules_for(const std::string& name, const platform::Form& f) {
    LayoutRules rules = formtest::frame_rules(f);
    if (auto it = exceptions.find(name); it != exceptions.end()) {
        rules.overlaps = it->second.overlaps;
        rules.outside = it->second.outside;
    }
    // The contents pages' cover picture and spine are drawn to meet the page's line.
    if (dynamic_cast<const controls::yiguaop*>(&f)) rules.outside.insert({"PctContents", "lnSeparator"});
    if (dynamic_cast<const controls::yidiaop*>(&f)) rules.outside.insert("Image1");
    return rules;
}

class FormWalk : public zdtest::InstalledTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        zdtest::InstalledTest::SetUp();
        frame::alter_yiuser();
        frame::alter_fuxi();
        frame::alter_gua();
        frame::alter_tri();
        sign_in("JOHN", {{"dia_ed", 1}, {"dlstyle", std::string("1")}});
        auto& a = frame::oapp();
        a.gcdatefmt = "DMY";
        a.glgua = true;
        a.reader().gc_guanum = "24";
        a.divination().gcprefreading = "The Translation of the Ze Doza text";
        a.divination().gc_idxheader = "All oracles";
        a.gllexicon = true;  // found on the shelf, as the bookcase's presence check would
        a.gclexed = "yidic";
        auto diary = store::Table::open(user_table(1));
        auto gua = store::Table::open(root / "data" / "gua.db");
        oracle::store_oracle(*diary, *gua, oracle::cast_codes("978866"), "Shall I move to the coast?", {2026, 12, 20});
        oracle::store_oracle(*diary, *gua, oracle::cast_codes("787878"), "What of the new work?", {2026, 12, 21});
    }
};

// Opens the form `name` as a user meets it (over the reader, the options menu or with the
// hand-off it needs) and runs `body` while it is open. Returns false with the reason when it
// did not open; `skipped` tells a diary book that opens only with a choice made before it.
bool open_as_met(const std::string& name, const std::function<void(platform::Form&)>& body, bool& skipped) {
    bool opened = false;
    platform::ModalRunner::script(name, [&](platform::Form& f) {
        opened = true;
        body(f);
    });
    if (auto it = openers.find(name); it != openers.end()) it->second();
    // The appendices open only over the reader.
    const bool appendix = name.rfind("gua_apx", 0) == 0;
    if (appendix)
        platform::ModalRunner::script("gua", [name](platform::Form&) {
            frame::oapp().appendix().lc_thisgua = std::string("777888");
            platform::ModalRunner::open(name);
        });
    // The diary's books open over the options menu, in its data session.
    const bool diary_book = name == "divsess" || name == "dia_idx" || name == "dialines";
    if (diary_book)
        platform::ModalRunner::script("yi_opdia", [name](platform::Form&) { platform::ModalRunner::open(name); });
    const bool ran = platform::ModalRunner::open(appendix ? "gua" : diary_book ? "yi_opdia" : name);
    platform::ModalRunner::clear_scripts();  // they hold this call's locals
    skipped = ran && !opened && diary_book;
    return ran && opened;
}

TEST_P(FormWalk, OpensWithoutLayoutFaults) {
    const std::string name = GetParam();
    std::vector<std::string> faults;
    bool skipped = false;
    const bool opened = open_as_met(
        name,
        [&](platform::Form& f) {
            const LayoutRules rules = rules_for(name, f);
            faults = formtest::layout_faults(f, rules);
            platform::save_screenshot(f, "walk_" + name);
            if (auto it = states.find(name); it != states.end())
                for (const auto& [state, reach] : it->second) {
                    reach(f);
                    for (const auto& fault : formtest::layout_faults(f, rules)) faults.push_back(state + ": " + fault);
                    platform::save_screenshot(f, "walk_" + name + "_" + state);
                }
        },
        skipped);
    if (skipped) GTEST_SKIP() << "opened from the options menu with a choice made there";
    ASSERT_TRUE(opened) << name << " did not open";
    std::string all;
    for (const auto& s : faults) all += "\n  " + s;
    EXPECT_TRUE(faults.empty()) << name << ":" << all;
}

// A text of short lines with runs of one to three separators between them, so that separators
// fall on every line of a page: in every paged box each line is drawn on some page.
class PagedBoxes : public FormWalk {};

TEST_F(PagedBoxes, EveryLineOfATextFullOfSeparatorsIsDrawnOnSomePage) {
    std::string text;
    constexpr int count = 60;
    for (int k = 1; k <= count; ++k) {
        text += "line " + std::to_string(k) + "\r";
        for (int s = 0; s < k % 4; ++s) text += s == 1 ? "  * a note that is not shown\r" : "*\r";
    }
    for (const char* host :
         {"gua", "gua_seq", "yi_diar2", "yi_lex1", "yi_basic", "yi_res", "yi_tri1", "yi_tri2", "gua_apx5"}) {
        SCOPED_TRACE(host);
        std::set<std::string> drawn;
        int pages = 0;
        bool skipped = false;
        const bool opened = open_as_met(
            host,
            [&](platform::Form& f) {
                // Neither class has its own meta-object: findChild would take any frame.
                controls::pageturner* turner = nullptr;
                controls::edtpage* page = nullptr;
                for (QWidget* w : f.findChildren<QWidget*>()) {
                    if (auto* t = dynamic_cast<controls::pageturner*>(w)) turner = t;
                    if (auto* p = dynamic_cast<controls::edtpage*>(w)) page = p;
                }
                ASSERT_TRUE(turner && page);
                frame::oapp().textfield = text;
                turner->open_text(page);
                ASSERT_GT(page->lines(), 3);
                for (;;) {
                    ++pages;
                    // The box draws its first lines() rows: a row past them is not seen.
                    const QStringList rows = page->toPlainText().split('\n');
                    for (int i = 0; i < rows.size(); ++i) {
                        if (i < page->lines()) drawn.insert(rows[i].trimmed().toStdString());
                        else
                            EXPECT_TRUE(rows[i].trimmed().isEmpty())
                                << "page " << pages << " row " << i + 1 << " is not drawn";
                    }
                    if (!turner->cmdForward->isEnabled() || pages > 200) break;
                    turner->cmdForward->click();
                }
            },
            skipped);
        ASSERT_TRUE(opened);
        EXPECT_GT(pages, 1);
        for (int k = 1; k <= count; ++k) EXPECT_TRUE(drawn.count("line " + std::to_string(k))) << "line " << k;
    }
}

// The names of every hexagram, of one line or three, fit the reader's and Appendix VIII's labels
// and buttons: at the first stage (the start, what it becomes), the second (the mutating
// hexagram) and after a Jump (the jump hexagram).
class NameLabels : public FormWalk {};

TEST_F(NameLabels, EveryHexagramsNameFitsTheReaderAndAppendixEight) {
    std::vector<std::string> faults;
    for (int n = 1; n <= 64; ++n) {
        const std::string kw = "KW" + std::to_string(n) + " ";
        bool opened = false;
        zdtest::with_reader(n, [&](reader::gua& g) {
            for (const auto& fault : formtest::layout_faults(g, rules_for("gua", g)))
                faults.push_back(kw + "reader: " + fault);
            platform::ModalRunner::script("gua_apx9", [&](platform::Form& f) {
                opened = true;
                auto& a = as<library::gua_apx9>(f);
                const LayoutRules rules = rules_for("gua_apx9", f);
                auto check = [&](const char* state) {
                    for (const auto& fault : formtest::layout_faults(f, rules))
                        faults.push_back(kw + state + ": " + fault);
                };
                check("stage 1");
                a.gua_mutate();
                check("stage 2");
                a.cmdJump_Click();
                check("jump");
                if (n == 3) platform::save_screenshot(f, "walk_gua_apx9_kw03");
            });
            g.Shape2_MouseMove();
            g.Gua_menu->cmd_appndx->click();
            g.Gua_menu_appx->cmd_appdxMutate->click();
        });
        EXPECT_TRUE(opened) << kw;
    }
    std::string all;
    for (const auto& s : faults) all += "\n  " + s;
    EXPECT_TRUE(faults.empty()) << all;
}

// The message box, as a question and as its follow-up notice.
class MessageWalk : public FormWalk {};

TEST_F(MessageWalk, TheMessageBoxWithoutLayoutFaults) {
    frame::message_script().clear();  // the real dialog
    std::vector<std::string> faults;
    int shown = 0;
    platform::ModalRunner::script("yi_msg", [&](platform::Form& f) {
        LayoutRules rules;
        rules.inner = f.rect();
        for (const char* state : {"question", "notice"}) {
            for (const auto& fault : formtest::layout_faults(f, rules))
                faults.push_back(std::string(state) + ": " + fault);
            platform::save_screenshot(f, std::string("walk_yi_msg_") + state);
            ++shown;
            auto* yes = f.findChild<QAbstractButton*>("cmd_confyn1");
            if (yes && yes->isVisible()) yes->click();
        }
    });
    frame::oapp().gl_sconf = frame::oapp().gl_smess = true;
    frame::ask(1);
    EXPECT_EQ(shown, 2);
    std::string all;
    for (const auto& s : faults) all += "\n  " + s;
    EXPECT_TRUE(faults.empty()) << all;
}

INSTANTIATE_TEST_SUITE_P(EveryForm, FormWalk, ::testing::ValuesIn(platform::FormRegistry::names()),
                         [](const auto& param_info) { return param_info.param; });

}  // namespace
