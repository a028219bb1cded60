// The Ba Gua contents: the list and its two panels, the ways out (at once, or after
// confirmation 52), the introduction only with the Foreword book, and the records the panels'
// items hand to the two viewers.
#include "library/yi_optri0.h"
#include "bagua_fixture.h"
#include "frame/handoff_bagua.h"

using namespace baguatest;
using frame::oapp;
using frame::Press;
using library::yi_optri0;
using platform::Form;
using platform::ModalRunner;

namespace {

// The cast is unchecked, so f has to be the form that was opened under the name yi_optri0, as it
// is in each script below.
yi_optri0& contents(Form& f) { return static_cast<yi_optri0&>(f); }

// Which record of `tri` each opening of a viewer stood on, and in which session.
struct Opening {
    std::string form;
    long long record = 0;
    bool own_session = false;
};

// Queues one script for each expected opening of the viewer called form. Every script appends to
// out through a reference, so the vector has to outlive the openings; the form name is copied into
// the lambda and needs no such care.
void record_openings(const std::string& form, std::vector<Opening>& out, int times) {
    for (int i = 0; i < times; ++i)
        ModalRunner::script(form, [form, &out](Form& f) {
            // Looks for the work area in the viewer's own session first. A record of 0 in the
            // result therefore means that "tri" was not open there, and comparing the session's
            // address with the default one tells whether the viewer works apart from its caller.
            store::WorkArea* tri = f.session().find("tri");
            out.push_back({form, tri ? tri->recno() : 0, &f.session() != &ModalRunner::default_session()});
        });
}

}  // namespace

TEST_F(Bagua, OpensOnItsListAndClosesAtOnceByItemFour) {
    // Each flag starts at the opposite of what is expected below, so the test also fails if the
    // script never runs.
    bool list = false, panels = true, bookshelf = false, contents_button = true;
    std::optional<int> mode;
    ModalRunner::script("yi_optri0", [&](Form& f) {
        auto& c = contents(f);
        // Copied while the form is open, because the property is empty again once the form has
        // closed.
        mode = oapp().bagua().gnmenumode;
        list = c.lblcont0->isVisible() && c.lblmenu01->isVisible() && c.lblmenu04->isVisible();
        panels = c.TRIESS1->isVisible() || c.Tridiag1->isVisible();
        bookshelf = c.Cmdbookshelf1->isVisible();
        contents_button = c.Cmdcontents1->isVisible();
        EXPECT_EQ(c.lblcont0->text(), "Contents");
        EXPECT_EQ(c.lblmenu02->text(), "2. Essays & Attributes");
        EXPECT_EQ(c.Cmdbookshelf1->text(), "Boo&Kshelf");
        platform::save_screenshot(f, "yi_optri0_contents");
        c.lblmenu04->click();
        // Checked directly after the click: item four must release the form by itself, with no
        // message in between.
        EXPECT_TRUE(f.released());
    });
    ASSERT_TRUE(ModalRunner::open("yi_optri0"));  // the bookcase opens it by name
    EXPECT_EQ(mode, 1);
    EXPECT_TRUE(list);
    EXPECT_FALSE(panels);
    EXPECT_TRUE(bookshelf);
    EXPECT_FALSE(contents_button);
    EXPECT_TRUE(messages().empty());  // "4. Close Ba Gua" asks nothing
    EXPECT_FALSE(oapp().bagua().gnmenumode.has_value());
}

TEST_F(Bagua, BooKshelfAsksConfirmation52) {
    // The answers are used in order: the first click gets No and must leave the form open, the
    // second gets Yes and must release it. Message 52 is logged both times, so a click that closed
    // without asking would show as a missing entry.
    answer({Press::No, Press::Yes});
    bool open_after_no = false, closed_after_yes = false;
    ModalRunner::script("yi_optri0", [&](Form& f) {
        contents(f).Cmdbookshelf1->click();
        open_after_no = !f.released();
        contents(f).Cmdbookshelf1->click();
        closed_after_yes = f.released();
    });
    ModalRunner::open("yi_optri0");
    EXPECT_TRUE(open_after_no);
    EXPECT_TRUE(closed_after_yes);
    EXPECT_EQ(messages(), (std::vector<int>{52, 52}));
}

TEST_F(Bagua, TrigramPanelOpensTheViewerOnEachRecord) {
    std::vector<Opening> opened;
    // One script for each of the eight items, so that no opened viewer waits for a user.
    record_openings("yi_tri2", opened, 8);
    std::vector<std::string> captions;
    bool panel_after = false, mode2 = false, contents_shown = false, bookshelf_hidden = false, heading = false;
    bool back_to_list = false;
    ModalRunner::script("yi_optri0", [&](Form& f) {
        auto& c = contents(f);
        c.lblmenu02->click();
        mode2 = oapp().bagua().gnmenumode == 2;
        contents_shown = c.Cmdcontents1->isVisible();
        bookshelf_hidden = !c.Cmdbookshelf1->isVisible();
        heading = c.TRIESS1->lbl_heading->isVisible() && c.TRIESS1->lblmenu19->isVisible() && !c.lblmenu01->isVisible();
        platform::save_screenshot(f, "yi_optri0_trigrams");
        // Captions and openings are filled in the same pass, so index i means the same item in
        // both lists when they are compared after the form has closed.
        for (auto* item : c.TRIESS1->items) {
            captions.push_back(item->text().toStdString());
            item->click();
        }
        // Back from a viewer: the same panel, not the list.
        panel_after = c.TRIESS1->isVisible() && oapp().bagua().gnmenumode == 2;
        EXPECT_FALSE(oapp().bagua().tri_whichtext.has_value());  // lived for the click only
        // The panel's own last item must undo all that opening the panel did: the list is back,
        // the mode is 1 again and the two buttons have changed places.
        c.TRIESS1->lblmenu19->click();
        back_to_list = !c.TRIESS1->isVisible() && c.lblmenu02->isVisible() && oapp().bagua().gnmenumode == 1 &&
                       c.Cmdbookshelf1->isVisible() && !c.Cmdcontents1->isVisible();
        c.lblmenu04->click();
    });
    ModalRunner::open("yi_optri0");
    EXPECT_TRUE(mode2);
    EXPECT_TRUE(contents_shown);
    EXPECT_TRUE(bookshelf_hidden);
    EXPECT_TRUE(heading);
    EXPECT_EQ(captions, (std::vector<std::string>{"1. Qian", "2. Zhen", "3. Kan", "4. Gen", "5. Kun", "6. Xun", "7. Li",
                                                  "8. Dui"}));
    ASSERT_EQ(opened.size(), 8u);
    // The order of the items is not the order of the table. The item at index 1 must hand over 5,
    // so a record number worked out from the item's place, which would be 2, fails here.
    const long long records[8] = {1, 5, 3, 6, 2, 7, 4, 8};  // "2. Zhen" is record 5, "5. Kun" record 2
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(opened[i].record, records[i]) << captions[i];
        EXPECT_FALSE(opened[i].own_session);  // the trigram viewer works in its caller's session
    }
    EXPECT_TRUE(panel_after);
    EXPECT_TRUE(back_to_list);
}

TEST_F(Bagua, DiagramPanelOpensTheDiagramViewer) {
    std::vector<Opening> opened;
    // Seven scripts for the seven diagram items; the eighth entry of this panel leads back to the
    // list and opens no viewer.
    record_openings("yi_tri1", opened, 7);
    std::vector<std::string> captions;
    bool panel_after = false, back = false;
    ModalRunner::script("yi_optri0", [&](Form& f) {
        auto& c = contents(f);
        c.lblmenu03->click();
        EXPECT_EQ(c.Tridiag1->lbl_heading->text(), "Arrangements & Diagrams");
        EXPECT_EQ(c.Tridiag1->lblmenu28->text(), "8. Main contents page");
        platform::save_screenshot(f, "yi_optri0_diagrams");
        for (auto* item : c.Tridiag1->items) {
            captions.push_back(item->text().toStdString());
            item->click();
        }
        // Read after the last viewer has closed: the form must still show the diagram panel and
        // must not have fallen back to the list or to the trigram panel.
        panel_after = c.Tridiag1->isVisible() && !c.TRIESS1->isVisible();
        c.Cmdcontents1->click();  // the shared Contents button goes back to the list too
        back = !c.Tridiag1->isVisible() && c.lblmenu03->isVisible() && oapp().bagua().gnmenumode == 1;
        c.lblmenu04->click();
    });
    ModalRunner::open("yi_optri0");
    EXPECT_EQ(captions.front(), "1. Fu Xi Arrangement");
    EXPECT_EQ(captions.back(), "7. Fu Xi & King Wen");
    ASSERT_EQ(opened.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        // Here the records do follow the items, starting after the eight trigrams: item 1 at index
        // 0 stands on record 9 and item 7 at index 6 on record 15.
        EXPECT_EQ(opened[i].record, static_cast<long long>(9 + i));
        EXPECT_TRUE(opened[i].own_session);
    }
    EXPECT_TRUE(panel_after);
    EXPECT_TRUE(back);
}

TEST_F(Bagua, IntroductionOnlyWithTheForewordBook) {
    // The round without the book comes first, then the same clicks are made with it present.
    for (const bool present : {false, true}) {
        oapp().glmisc = present;
        // Stays at -1 unless the viewer's script runs, which tells "never opened" from every
        // record the script could report.
        long long seen = -1;
        std::string title;
        ModalRunner::script("yi_basic", [&](Form& f) {
            // Read inside the viewer, because the property is back at 0 by the time the contents
            // form has closed.
            seen = oapp().res_whichtext;
            if (store::WorkArea* misc = f.session().find("misc")) title = store::alltrim(misc->text("title1"));
        });
        ModalRunner::script("yi_optri0", [](Form& f) {
            contents(f).lblmenu01->click();
            contents(f).lblmenu04->click();
        });
        ModalRunner::open("yi_optri0");
        // In the round without the book the yi_basic script is never used. It holds references to
        // seen and title of this round, so it has to go before the next round starts with new
        // variables.
        ModalRunner::clear_scripts();
        ModalRunner::set_headless(true);
        if (present) {
            EXPECT_EQ(seen, 2);
            EXPECT_EQ(title, "Introduction to the Ba Gua");
        } else {
            EXPECT_EQ(seen, -1);  // nothing opened
        }
        EXPECT_EQ(oapp().res_whichtext, 0);
        // In both rounds no message appears: without the book the item simply opens nothing and
        // does not say why.
        EXPECT_TRUE(messages().empty());
    }
}
