// Appendix III: the four constituent trigrams, opened from the reader's strip.
#include <gtest/gtest.h>

#include "frame/app.h"
#include "frame/handoff_appendix.h"
#include "frame/upgrades.h"
#include "gua/sequences.h"
#include "library/bagua.h"
#include "library/gua_apx5.h"
#include "platform/clipboard.h"
#include "platform/form.h"
#include "platform/paths.h"
#include "reader/gua_form.h"
#include "support.h"

using frame::oapp;
using library::gua_apx5;
using store::alltrim;

namespace {

// Opens the trigram appendix from the reader on a chosen hexagram and checks what its selectors,
// text buttons, page turner and exits do to the form and to the state on oapp(). in_appendix
// prepares that state, hands the open form to the test body, and passes the reader to an optional
// second callback. Most expected texts are read from the gua and tri tables, so the tests follow
// the data instead of repeating it. The page size is shared through oapp(): the appendix's 90 by
// 15 can be asserted only inside the body, because closing restores the reader's 80 by 25.
class TrigramAppendix : public zdtest::ReaderTest {
protected:
    void in_appendix(int king_wen, const std::function<void(gua_apx5&)>& body,
                     const std::function<void(reader::gua&)>& after = {}) {
        oapp().glbagua = true;
        frame::alter_tri();  // the pictures' fields, as the start adds them
        zdtest::with_appendix(
            king_wen, "gua_apx5", [](reader::gua& g) { return g.Gua_menu_appx->cmd_appdxtrigram; },
            [&](platform::Form& a, reader::gua& g) {
                // The form works in a session of its own, apart from the one that holds the
                // reader's current hexagram.
                EXPECT_NE(&a.session(), &g.session());
                body(static_cast<gua_apx5&>(a));
            },
            after);
    }
    static store::Row gua_row(int king_wen) {
        // The King Wen number doubles as the record number in the gua table.
        return store::Table::open(platform::Paths::table("gua"))->read(king_wen);
    }
    // Finds a trigram by scanning the records, which count from 1, and trims the stored code
    // before comparing. An unknown code records a failure and yields an empty row; ADD_FAILURE
    // does not stop the test, so the caller's later comparisons still run.
    static store::Row tri_row(const std::string& code) {
        auto t = store::Table::open(platform::Paths::table("tri"));
        for (long long n = 1; n <= t->reccount(); ++n)
            if (alltrim(t->read(n).text("tl")) == code) return t->read(n);
        ADD_FAILURE() << "no trigram " << code;
        return {};
    }
    static QColor colour_of(controls::xlbl* l) { return l->palette().color(QPalette::WindowText); }
    // chosen counts from 1 and the arrays from 0: with chosen 4, index 3 must be red and 0 to 2
    // dark. Checking all four pairs also catches a former choice that kept its red.
    static void expect_on_view(gua_apx5& a, int chosen) {
        for (int i = 0; i < 4; ++i) {
            const QColor want = i == chosen - 1 ? QColor(255, 0, 0) : QColor(64, 0, 0);
            EXPECT_EQ(colour_of(a.selector[i]), want) << chosen << " " << i;
            EXPECT_EQ(colour_of(a.bracket[i]), want) << chosen << " " << i;
        }
    }
};

}  // namespace

TEST_F(TrigramAppendix, OpensOnTheLowerPrimaryEssayAtPageOne) {
    for (int kw : {3, 24, 63}) {
        const store::Row g = gua_row(kw);
        in_appendix(kw, [&](gua_apx5& a) {
            EXPECT_EQ(a.lbl_title->text(), "Appendix III : The Four Constituent Trigrams");
            EXPECT_EQ(a.lbl_numeral->text(), "III");
            EXPECT_EQ(a.lbl_hexdetails->text().toStdString(), library::display_name(g));
            // Choice 4 goes with the row's lkua trigram and kind 1 with its triess1 essay; the row
            // read below rests on that pairing.
            EXPECT_EQ(a.chosen(), 4);
            EXPECT_EQ(a.text_kind(), 1);
            expect_on_view(a, 4);
            const store::Row t = tri_row(alltrim(g.text("lkua")));
            EXPECT_EQ(oapp().textfield, t.text("triess1"));
            EXPECT_EQ(oapp().edtwidth, 90);
            EXPECT_EQ(oapp().edtheight, 15);
            // textfield keeps the whole essay while the box holds one page, so the expected page
            // is cut with the same 90 by 15.
            EXPECT_EQ(a.Edtpage->value(), controls::cut_pages(t.text("triess1"), 90, 15).front());
            // Searching backwards from position 0 can match only at the very start, so this tests
            // the prefix and leaves the total open.
            EXPECT_TRUE(a.Text2->value().rfind("Page 1 of ", 0) == 0);
            EXPECT_FALSE(a.Pageturner->cmdBack->isEnabled());
            EXPECT_FALSE(a.Pageturner->cmdFirstPage->isVisibleTo(&a));
            EXPECT_EQ(a.lbl_trinames->text().toStdString(),
                      alltrim(t.text("tchname1")) + ", " + alltrim(t.text("tattrib1")));
            EXPECT_EQ(a.bagualines->picture_name(), alltrim(t.text("trilines")));
            EXPECT_EQ(a.guaname->picture_name(), alltrim(t.text("triname")));
        });
    }
}

TEST_F(TrigramAppendix, EachSelectorShowsItsTrigramAndTheKindOfTextStays) {
    const store::Row g = gua_row(3);  // four different trigrams
    // In selector order: selector n shows the trigram coded in fields[n - 1].
    const char* const fields[4] = {"ukua", "unkua", "lnkua", "lkua"};
    in_appendix(3, [&](gua_apx5& a) {
        // Switched once, before the loop, so the loop proves that choosing another trigram does
        // not fall back to the essay.
        a.cmdatt->click();
        EXPECT_EQ(a.text_kind(), 2);
        for (int chosen = 1; chosen <= 4; ++chosen) {
            for (bool by_label : {false, true}) {
                if (by_label) static_cast<controls::xlblmenu*>(a.selector[chosen - 1])->click();
                else a.Xcmdstd[chosen - 1]->click();
                const store::Row t = tri_row(alltrim(g.text(fields[chosen - 1])));
                EXPECT_EQ(a.chosen(), chosen);
                expect_on_view(a, chosen);
                EXPECT_EQ(oapp().textfield, library::trimems1(t)) << chosen;  // the Ba Gua's own list
                EXPECT_EQ(oapp().edtpagecnt, 1);
                EXPECT_EQ(a.lbl_trinames->text().toStdString(),
                          alltrim(t.text("tchname1")) + ", " + alltrim(t.text("tattrib1")));
            }
        }
        a.cmdess->click();  // the trigram on view stays
        EXPECT_EQ(a.chosen(), 4);
        EXPECT_EQ(oapp().textfield, tri_row(alltrim(g.text("lkua"))).text("triess1"));
    });
}

TEST_F(TrigramAppendix, OnTheCreativeOnlyTheColoursMove) {
    in_appendix(1, [&](gua_apx5& a) {
        // King Wen 1 is 777777, so whichever three neighbouring lines are taken the code is 777.
        // The text therefore stays the same and only the red mark can show which selector was
        // used.
        for (int chosen = 1; chosen <= 4; ++chosen) {
            a.Xcmdstd[chosen - 1]->click();
            EXPECT_EQ(a.code(chosen), "777");
            EXPECT_EQ(oapp().textfield, tri_row("777").text("triess1"));
            expect_on_view(a, chosen);
        }
    });
}

TEST_F(TrigramAppendix, PagesTurnWithinTheText) {
    in_appendix(24, [&](gua_apx5& a) {
        const store::Row t = tri_row(a.code(4));
        // The disabled buttons below depend on a text of one page; if the data grew past that,
        // this stops the body before they mislead.
        ASSERT_EQ(controls::cut_pages(library::trimems1(t), 90, 15).size(), 1u);  // fourteen short lines
        a.cmdatt->click();
        EXPECT_FALSE(a.Pageturner->cmdBack->isEnabled());
        EXPECT_FALSE(a.Pageturner->cmdForward->isEnabled());
        const auto pages = controls::cut_pages(t.text("triess1"), 90, 15);
        a.cmdess->click();
        EXPECT_EQ(a.Pageturner->cmdForward->isEnabled(), pages.size() > 1);
        // An essay that fits one page has nothing to turn to, so the second page is checked only
        // when the cut yields one.
        if (pages.size() > 1) {
            a.Pageturner->cmdForward->click();
            EXPECT_EQ(oapp().edtpagecnt, 2);
            EXPECT_EQ(a.Edtpage->value(), pages[1]);
            EXPECT_TRUE(a.Pageturner->cmdBack->isEnabled());
            EXPECT_TRUE(a.Text2->value().rfind("Page 2 of ", 0) == 0);
        }
    });
}

TEST_F(TrigramAppendix, CloseAndThePictureLeaveTheReaderAsItWas) {
    for (bool by_picture : {false, true}) {
        std::string heading;
        in_appendix(
            24,
            [&](gua_apx5& a) {
                oapp().appendix().lc_backto_oldgua = true;
                // Both exits must release the form; the second callback then runs on the reader,
                // after the close.
                if (by_picture) a.gualines->click();
                else a.Cmdclose->click();
                EXPECT_TRUE(a.released());
            },
            [&](reader::gua& g) {
                EXPECT_EQ(alltrim(g.current().text("hexno")), "24");
                EXPECT_EQ(oapp().edtwidth, 80);  // the reader's own page size again
                EXPECT_EQ(oapp().edtheight, 25);
            });
    }
}

TEST_F(TrigramAppendix, Screenshot) {
    in_appendix(3, [&](gua_apx5& a) {
        // Index 1 is the second selector, so the picture shows a choice other than the one on
        // opening.
        a.Xcmdstd[1]->click();
        EXPECT_FALSE(platform::save_screenshot(a, "gua_apx5").empty());
    });
}
