// The reader's appendix strip and its hand-off, on a real installation. A script per opening
// plays the appendix's part (reads the hand-off, moves `gua`, answers).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "controls/forms.h"
#include "controls/paging.h"
#include "frame/app.h"
#include "frame/handoff_appendix.h"
#include "frame/handoff_reader.h"
#include "frame/messages.h"
#include "frame/upgrades.h"
#include "platform/clipboard.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "platform/screenshot.h"
#include "reader/gua_form.h"
#include "support.h"

namespace fs = std::filesystem;
using namespace reader;
using namespace gua;
using frame::oapp;

namespace {

// Clicks buttons on the reader's appendix strip while a script plays the appendix, then checks
// where the reader stands. A test opens a reader with run(), shows the strip, and registers the
// script before the click, because the click is what runs it. The two sides talk through
// oapp().appendix(): the appendix turns the reader by writing lc_newgua and setting
// lc_backto_oldgua to false, and leaving that flag true sends the reader back to its start.
const char* const kTurning[] = {"gua_apx1", "gua_apx2", "gua_apx4", "gua_apx6", "gua_apx7", "gua_apx8", "gua_apx9"};

class AppendixStrip : public zdtest::ReaderTest {
protected:
    static void show_strip(reader::gua& g) {
        g.Shape2_MouseMove();
        g.Gua_menu->cmd_appndx->click();
        ASSERT_TRUE(g.Gua_menu_appx->isVisible());
    }
    // Reads by record number, which in this table is the King Wen number, and trims the padding so
    // that codes compare equal.
    static std::string kua_of(reader::gua& g, int king_wen) {
        return store::alltrim(g.gua_area().table().read(king_wen).text("kua"));
    }
    // An unlisted form gives nullptr, and the caller clicks the result unchecked, so a form added
    // to kTurning needs its pair here too.
    static controls::xcmdstd* button_for(reader::gua& g, const std::string& form) {
        auto& s = *g.Gua_menu_appx;
        const std::pair<const char*, controls::xcmdstd*> by_form[] = {
            {"gua_apx1", s.cmd_appdxchange}, {"gua_apx2", s.cmd_appdxcompare}, {"gua_apx5", s.cmd_appdxtrigram},
            {"gua_apx4", s.cmd_appdxRelate}, {"gua_apx6", s.cmd_appdxsingle},  {"gua_apx7", s.cmd_appdxfuxi},
            {"gua_apx8", s.cmd_appdxyaorel}, {"gua_apx9", s.cmd_appdxMutate}};
        for (const auto& [name, b] : by_form)
            if (form == name) return b;
        return nullptr;
    }
    // The appendix's answer: back to the start (empty code) or on to `code`; it may move `gua`.
    static void answer_with(const std::string& form, const std::string& code, long long wander_to = 0) {
        // Captured by value, because the script runs at the later click, when this function's
        // arguments are gone.
        platform::ModalRunner::script(form, [code, wander_to](platform::Form& f) {
            // The turning appendices share the reader's session, so this moves the reader's own
            // record; 0 means stay put.
            if (wander_to) f.session().area("gua").go(wander_to);
            // With an empty code neither field is touched, and lc_backto_oldgua keeps the true it
            // has when the appendix opens.
            if (!code.empty()) {
                oapp().appendix().lc_newgua = code;
                oapp().appendix().lc_backto_oldgua = false;
            }
            f.release();
        });
    }
};

}  // namespace

TEST_F(AppendixStrip, EachTurningButtonOpensItsAppendixWithTheHandOffAndTurnsTheReader) {
    // gua_apx5 is not in the list, as it never turns the reader and has tests of its own.
    for (const char* form : kTurning) {
        run([&](reader::gua& g) {
            const std::string start = kua_of(g, 24), target = kua_of(g, 11);
            oapp().appendix().lc_newgua = "stale!";  // the reader never clears it
            g.cmdForward_Click();                    // the reader on its second page
            show_strip(g);
            // The checks inside the script would be skipped in silence if it never ran, so this
            // flag proves that it did.
            bool opened = false;
            platform::ModalRunner::script(form, [&](platform::Form& f) {
                opened = true;
                auto& app = oapp();
                EXPECT_EQ(app.appendix().lc_thisgua.value_or(""), start) << form;
                EXPECT_EQ(app.appendix().lc_backto_oldgua, std::optional<bool>(true)) << form;
                EXPECT_EQ(app.appendix().lc_newgua.value_or(""), "stale!") << form;
                EXPECT_EQ(&f.session(), &g.session()) << form;  // the reader's own `gua`
                EXPECT_EQ(store::alltrim(f.session().area("gua").text("kua")), start) << form;
                EXPECT_FALSE(g.Gua_menu_appx->isVisible()) << form;
                EXPECT_FALSE(g.Gua_menu->isVisible()) << form;
                app.appendix().lc_newgua = target;
                app.appendix().lc_backto_oldgua = false;
                f.release();
            });
            button_for(g, form)->click();
            EXPECT_TRUE(opened) << form;
            EXPECT_EQ(hexno(g), "11") << form;
            EXPECT_TRUE(g.lbl_guaheading->text().contains("11")) << form;
            EXPECT_EQ(oapp().edtpagecnt, 1) << form;
            EXPECT_TRUE(g.Text2->value().rfind("Page 1 of ", 0) == 0) << form;
            EXPECT_EQ(g.gualines->picture_name(), store::alltrim(g.current().text("icon"))) << form;
        });
    }
}

// The appendix leaves the shared `gua` on 40 with lc_backto_oldgua still true, so the reader has
// to put the record back itself. Next shows whether it did: from 24 it gives 25, from a record
// left on 40 it would give 41.
TEST_F(AppendixStrip, BackToTheStartLeavesTheReaderOnItsHexagramWhereverTheAppendixWent) {
    run([&](reader::gua& g) {
        const std::string heading = g.lbl_guaheading->text().toStdString();
        g.cmdForward_Click();
        const std::string page = oapp().gc_current_pagenum;
        show_strip(g);
        answer_with("gua_apx6", "", 40);  // moved `gua` to 40, closed by Close
        g.Gua_menu_appx->cmd_appdxsingle->click();
        EXPECT_EQ(hexno(g), "24");
        EXPECT_EQ(g.lbl_guaheading->text().toStdString(), heading);
        EXPECT_EQ(oapp().gc_current_pagenum, page);  // not redrawn
        g.Navigate->cmdNext->click();                // the next move starts from 24
        EXPECT_EQ(hexno(g), "25");
    });
}

// The code sent back is that of 24, where the reader already stands. It still counts as a turn, so
// the page goes from 2 to 1, while a plain return keeps the page.
TEST_F(AppendixStrip, TurningToTheSameHexagramShowsItAgainFromTheFirstPage) {
    run([&](reader::gua& g) {
        g.cmdForward_Click();
        ASSERT_EQ(oapp().edtpagecnt, 2);
        show_strip(g);
        answer_with("gua_apx1", kua_of(g, 24));
        g.Gua_menu_appx->cmd_appdxchange->click();
        EXPECT_EQ(hexno(g), "24");
        EXPECT_EQ(oapp().edtpagecnt, 1);
        EXPECT_TRUE(g.Text2->value().rfind("Page 1 of ", 0) == 0);
    });
}

TEST_F(AppendixStrip, ACodeThatNamesNoHexagramLeavesTheReaderWhereItWas) {
    run([&](reader::gua& g) {
        show_strip(g);
        // The shared record is moved to 7 and the code finds nothing, so the reader can rely on
        // neither and must return to 24 by itself.
        answer_with("gua_apx4", "123456", 7);
        g.Gua_menu_appx->cmd_appdxRelate->click();
        EXPECT_EQ(hexno(g), "24");
        EXPECT_FALSE(g.gua_area().eof());
    });
}

// All Lines is off on 3, on at 1 and off again on 5. The second turn shows that the button is set
// anew for each hexagram and not merely switched on once.
TEST_F(AppendixStrip, InTheExpoundedReadingAllLinesFollowsTheHexagramTurnedTo) {
    oapp().gn_gua_ed = 4;
    oapp().reader().gc_guanum = "03";
    run([&](reader::gua& g) {
        EXPECT_FALSE(g.Textviewer1->cmdLineAll->isEnabled());
        show_strip(g);
        answer_with("gua_apx2", kua_of(g, 1));
        g.Gua_menu_appx->cmd_appdxcompare->click();
        EXPECT_EQ(hexno(g), "01");
        EXPECT_TRUE(g.Textviewer1->cmdLineAll->isEnabled());
        EXPECT_EQ(g.gc_whichtext, 1);  // on its structure
        show_strip(g);
        answer_with("gua_apx8", kua_of(g, 5));
        g.Gua_menu_appx->cmd_appdxyaorel->click();
        EXPECT_EQ(hexno(g), "05");
        EXPECT_FALSE(g.Textviewer1->cmdLineAll->isEnabled());
    });
}

TEST_F(AppendixStrip, WithAGroupOnlyTrigramsIsOffered) {
    auto& app = oapp();
    app.reader().gl_guagroup = true;
    app.reader().gcwhichguagroup = "HS";
    app.reader().ln_yy_select = 1;
    app.reader().gc_guanum = "";
    run([&](reader::gua& g) {
        show_strip(g);
        for (auto* b : g.Gua_menu_appx->buttons)
            EXPECT_EQ(b->isEnabled(), b == g.Gua_menu_appx->cmd_appdxtrigram) << b->objectName().toStdString();
    });
}

TEST_F(AppendixStrip, TrigramsWithoutTheBaGuaRaisesNotice165AndKeepsTheStrip) {
    oapp().glbagua = false;
    run([&](reader::gua& g) {
        show_strip(g);
        bool opened = false;
        // No opening is expected; the script only records one if it happens. Being unused, it is
        // cleared at the end, or it would stand first in line for the next opening of gua_apx5.
        platform::ModalRunner::script("gua_apx5", [&](platform::Form&) { opened = true; });
        g.Gua_menu_appx->cmd_appdxtrigram->click();
        EXPECT_FALSE(opened);
        EXPECT_TRUE(g.Gua_menu_appx->isVisible());
        ASSERT_EQ(frame::message_script().log.size(), 1u);
        EXPECT_EQ(frame::message_script().log[0].id, 165);
        platform::ModalRunner::clear_scripts();
    });
}

// Trigrams has its own session but shares oapp(), so it overwrites the size, text and page count
// the reader pages with. The reader takes them back and starts at page 1, although it was on its
// second page.
TEST_F(AppendixStrip, TrigramsNeverTurnsTheReaderAndTheReaderTakesBackItsPages) {
    oapp().glbagua = true;
    oapp().glcliptexton = true;
    run([&](reader::gua& g) {
        const std::string heading = g.lbl_guaheading->text().toStdString();
        const std::string lines = g.gualines->picture_name(), start = kua_of(g, 24);
        g.cmdForward_Click();
        show_strip(g);
        bool opened = false;
        platform::ModalRunner::script("gua_apx5", [&](platform::Form& f) {
            opened = true;
            auto& app = oapp();
            EXPECT_NE(&f.session(), &g.session());
            EXPECT_EQ(app.appendix().lc_thisgua.value_or(""), start);
            // It pages its own text at its own size and leaves a hand-off the reader must ignore.
            controls::pageturner turner(&f);
            // The size of 90 by 15, the text and page 3 all differ from the values expected
            // afterwards, so anything left over shows up.
            app.edtwidth = 90, app.edtheight = 15;
            app.textfield = std::string(4000, 'x');
            turner.edtpages_reset();
            app.edtpagecnt = 3;
            // From a turning appendix this pair would take the reader to hexagram 1; here it must
            // stay on 24.
            app.appendix().lc_backto_oldgua = false;
            app.appendix().lc_newgua = kua_of(g, 1);
            f.release();
        });
        g.Gua_menu_appx->cmd_appdxtrigram->click();
        ASSERT_TRUE(opened);
        auto& app = oapp();
        EXPECT_EQ(hexno(g), "24");
        EXPECT_EQ(app.edtwidth, 80);
        EXPECT_EQ(app.edtheight, 25);
        EXPECT_EQ(g.lbl_guaheading->text().toStdString(), heading);
        EXPECT_EQ(g.gualines->picture_name(), lines);
        EXPECT_EQ(app.edtpagecnt, 1);
        EXPECT_EQ(app.textfield, g.gc_texts);
        EXPECT_EQ(app.gc_current_page, controls::cut_pages(g.gc_texts, 80, 25).front());
        EXPECT_TRUE(g.Text2->value().rfind("Page 1 of ", 0) == 0);
        EXPECT_EQ(platform::Clipboard::text(), g.gc_texts);
    });
}

TEST_F(AppendixStrip, Screenshot) {
    run([&](reader::gua& g) {
        show_strip(g);
        EXPECT_FALSE(platform::save_screenshot(g, "reader_appendix_strip").empty());
    });
}
