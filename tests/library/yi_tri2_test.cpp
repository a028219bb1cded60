// The trigram viewer: the essay and the list of attributes, paged; the fly-out that changes
// the trigram in the current view; the Reference line; printing the essay with its prologue
// through the printer dialog whatever is on view.
#include <QApplication>
#include <QPrinter>

#include "bagua_fixture.h"
#include "frame/handoff_bagua.h"
#include "library/bagua.h"
#include "library/yi_tri2.h"

using namespace baguatest;
using frame::oapp;
using frame::Press;
using library::yi_tri2;
using platform::Form;
using platform::ModalRunner;

namespace {

// Unchecked cast: only a form opened under the name yi_tri2 may be passed.
yi_tri2& viewer(Form& f) { return static_cast<yi_tri2&>(f); }

// Opens the viewer as a trigram item does: `record` for the one click.
void open_on(long long record, std::function<void(yi_tri2&)> body) {
    ModalRunner::script("yi_tri2", [body](Form& f) { body(viewer(f)); });
    // Has to be set before the opening, since the viewer takes its record from here; it is cleared
    // again below, as it lives for one click only.
    oapp().bagua().tri_whichtext = record;
    ASSERT_TRUE(ModalRunner::open("yi_tri2"));
    oapp().bagua().tri_whichtext.reset();
}

// Gives the text on view at the moment of the call, so it has to be called again after every page
// turn or change of view.
std::string page(yi_tri2& v) { return v.Edtpage1->value(); }

}  // namespace

TEST_F(Bagua, TrigramViewerOpensOnTheEssay) {
    // Record 5 is Zhen, although it is the second item of the panel. The row supplies the picture
    // names expected below.
    const store::Row zhen = tri()->read(5);
    open_on(5, [&](yi_tri2& v) {
        EXPECT_EQ(oapp().bagua().gcattess, "ESSAY");
        EXPECT_EQ(v.session().area("tri").recno(), 5);
        EXPECT_EQ(v.mtrhead1->text(), "The Trigram");
        EXPECT_EQ(v.txttchname1->text(), "Zhen");
        EXPECT_EQ(v.txttattrib1->text(), "The Arousing");
        EXPECT_EQ(page(v), oapp().mpg.front());
        EXPECT_NE(page(v).find("Zhen is one whole line beneath two broken ones"), std::string::npos);
        EXPECT_EQ(v.Text2->value(), "Page 1 of " + std::to_string(oapp().mpagenos));
        EXPECT_EQ(oapp().edtwidth, 95);
        EXPECT_EQ(oapp().edtheight, 19);
        EXPECT_EQ(v.guaname->picture_name(), store::alltrim(zhen.text("triname")));
        EXPECT_EQ(v.gualines->picture_name(), store::alltrim(zhen.text("trilines")));
        EXPECT_FALSE(v.guaname->is_placeholder());
        EXPECT_FALSE(v.gualines->is_placeholder());
        EXPECT_EQ(v.cmdEssay->text(), "&Essay");
        EXPECT_EQ(v.Cmdreference1->gcrefcaller, "TRIESS");
        platform::save_screenshot(v, "yi_tri2_essay");
        // The Contents button closes this viewer at once, without a question.
        v.Cmdcontents1->click();
        EXPECT_TRUE(v.released());
    });
    // The view is remembered only while the viewer is open.
    EXPECT_FALSE(oapp().bagua().gcattess.has_value());
}

TEST_F(Bagua, AttributesAndTheFlyOutKeepTheView) {
    open_on(1, [&](yi_tri2& v) {
        v.cmdAttributes->click();
        EXPECT_EQ(oapp().bagua().gcattess, "ATTRIB");
        EXPECT_EQ(v.mtrhead1->text(), "List of Attributes");
        EXPECT_EQ(v.Text2->value(), "Page 1 of 1");
        EXPECT_NE(page(v).find("Natural phenomenon: Heaven"), std::string::npos);
        EXPECT_NE(page(v).find("Characteristics: Strong, untiring, firm"), std::string::npos);
        platform::save_screenshot(v, "yi_tri2_attributes");

        v.cmdList->click();
        ASSERT_TRUE(v.Trilist1->isVisible());
        // The fly-out covers the left 280 pixels from the top. The pointer test below picks its
        // points inside this area.
        EXPECT_EQ(v.Trilist1->geometry(), QRect(0, 0, 280, 599));
        // The fly-out holds a trigram panel of the same kind as the contents form, but without the
        // heading and the item that leads back to the main list, which have no use here.
        EXPECT_FALSE(v.Trilist1->TRIESS1->lbl_heading->isVisible());
        EXPECT_FALSE(v.Trilist1->TRIESS1->lblmenu19->isVisible());
        EXPECT_TRUE(v.Trilist1->lblview->isVisible());
        EXPECT_FALSE(v.Trilist1->lbllist->isVisible());
        platform::save_screenshot(v, "yi_tri2_list");
        // Index 4 is the fifth item. It moves the open viewer to record 2 instead of opening
        // another one, and the attributes stay on view because the choice changes only the
        // trigram.
        v.Trilist1->TRIESS1->items[4]->click();  // "5. Kun"
        EXPECT_FALSE(v.Trilist1->isVisible());
        EXPECT_EQ(v.session().area("tri").recno(), 2);
        EXPECT_EQ(oapp().bagua().gcattess, "ATTRIB");
        EXPECT_NE(page(v).find("Natural phenomenon: Earth"), std::string::npos);
        EXPECT_EQ(v.txttchname1->text(), "Kun");
        // The page counter must stand on the first page after the trigram has changed.
        EXPECT_EQ(oapp().edtpagecnt, 1);

        // The essay has to be that of Kun, the trigram chosen since, and not that of record 1 on
        // which the viewer was opened.
        v.cmdEssay->click();
        EXPECT_NE(page(v).find("Kun is the trigram of three broken lines"), std::string::npos);
    });
    // A viewer opened again starts with the essay.
    open_on(8, [](yi_tri2& v) {
        // The last viewer had been switched between both views; nothing of that may carry over
        // into a new opening.
        EXPECT_EQ(oapp().bagua().gcattess, "ESSAY");
        EXPECT_EQ(v.mtrhead1->text(), "The Trigram");
    });
}

TEST_F(Bagua, FlyOutHidesWhenThePointerCrossesItsSurface) {
    open_on(3, [](yi_tri2& v) {
        v.cmdList->click();
        // Over one of its controls: stays.
        const QPoint over_item = v.Trilist1->TRIESS1->items[0]->geometry().center() + v.Trilist1->TRIESS1->pos();
        // The event goes to the fly-out itself, so its position must be in the fly-out's
        // coordinates: the item's centre within the list, plus the list's own place in the
        // fly-out.
        QMouseEvent on_item(QEvent::MouseMove, QPointF(over_item), QPointF(v.Trilist1->mapToGlobal(over_item)),
                            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v.Trilist1, &on_item);
        EXPECT_TRUE(v.Trilist1->isVisible());
        // Over its own surface, the margin below the list: hides, nothing chosen.
        const QPoint margin(140, 590);
        // The point (140, 590) lies inside the 280 by 599 surface, 9 pixels above its lower edge,
        // where no control of the list is.
        QMouseEvent on_surface(QEvent::MouseMove, QPointF(margin), QPointF(v.Trilist1->mapToGlobal(margin)),
                               Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v.Trilist1, &on_surface);
        EXPECT_FALSE(v.Trilist1->isVisible());
        // Hiding the fly-out this way is no choice, so the viewer still stands on the record it
        // was opened with.
        EXPECT_EQ(v.session().area("tri").recno(), 3);
    });
}

TEST_F(Bagua, LongEssayTurnsItsPages) {
    std::string essay;
    // Each paragraph ends in a carriage return and is short enough for one line of 95 characters,
    // so paragraphs and lines count the same.
    for (int i = 0; i < 60; ++i) essay += "Paragraph " + std::to_string(i) + " of a long essay on heaven.\r";
    // Written before the opening, because the viewer makes its pages from the stored essay.
    tri()->replace(1, {{"triess1", essay}});
    open_on(1, [](yi_tri2& v) {
        auto* t = v.Pageturner1;
        // Three full pages take 3 x 19 = 57 lines and the last 3 lines need a fourth page.
        EXPECT_EQ(oapp().mpagenos, 4);  // 60 lines, 19 a page
        EXPECT_FALSE(t->cmdBack->isEnabled());
        EXPECT_TRUE(t->cmdForward->isEnabled());
        t->cmdForward->click();
        EXPECT_EQ(v.Text2->value(), "Page 2 of 4");
        // Page 1 holds paragraphs 0 to 18, so paragraph 19 is the first on page 2.
        EXPECT_NE(page(v).find("Paragraph 19 "), std::string::npos);
        t->cmdForward->click();
        t->cmdForward->click();
        // Two more steps lead from page 2 to page 4, the last, where the forward button must
        // switch off.
        EXPECT_FALSE(t->cmdForward->isEnabled());
        t->cmdBack->click();
        EXPECT_EQ(v.Text2->value(), "Page 3 of 4");
        t->cmdFirstPage->click();
        EXPECT_EQ(v.Text2->value(), "Page 1 of 4");
        EXPECT_NE(page(v).find("Paragraph 0 "), std::string::npos);
    });
}

TEST_F(Bagua, ReferenceWritesTheTrigramLine) {
    // Message 43 is asked at both clicks, but only the second answer writes, so the notebook must
    // hold exactly one line.
    answer({Press::No, Press::Yes});
    open_on(7, [](yi_tri2& v) {
        v.Cmdreference1->click();  // No: nothing written
        v.Cmdreference1->click();
    });
    EXPECT_EQ(messages(), (std::vector<int>{43, 43}));
    EXPECT_EQ(notebook_text(), "# Looking at the Trigram essays and attributes: Xun : The Gentle");
}

TEST_F(Bagua, PrintGivesTheEssayWithItsPrologueThroughTheDialog) {
    const fs::path pdf = root / "reports" / "trigram.pdf";
    int dialogs = 0;
    platform::set_printer_check([] { return true; });
    // Stands in for the user at the printer dialog: it turns the output into a PDF file the test
    // can read and returns true, as if the dialog had been accepted.
    platform::set_printer_dialog_hook([&](QPrinter& p) {
        ++dialogs;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    });
    answer({Press::No, Press::Yes});
    platform::PrintResult result;
    open_on(4, [&](yi_tri2& v) {
        v.cmdAttributes->click();  // the essay is printed whatever is on view
        v.cmdPrint->click();       // No
        // The question comes before the dialog, so after No the dialog must not have been reached.
        EXPECT_EQ(dialogs, 0);
        v.cmdPrint->click();
        result = v.last_print;
        // Printing must leave "tri" as the selected work area, since the viewer goes on working
        // with it.
        EXPECT_EQ(v.session().selected_alias(), "tri");
    });
    EXPECT_EQ(messages(), (std::vector<int>{151, 151}));
    EXPECT_EQ(dialogs, 1);
    ASSERT_TRUE(result.ok()) << result.error;
    const std::string text = zdtest::squeezed(zdtest::pdf_text(pdf));
    const size_t prologue = text.find("Lines from the bottom: whole, broken, whole.");
    const size_t essay = text.find("Li is one broken line held between two whole ones");
    EXPECT_NE(text.find("The Clinging Fire"), std::string::npos);
    // Both places have to be found before they are compared. npos is the largest value of size_t,
    // so a missing essay would otherwise pass the comparison below.
    ASSERT_NE(prologue, std::string::npos) << text;
    ASSERT_NE(essay, std::string::npos) << text;
    EXPECT_LT(prologue, essay);
    // The attributes were on view when the print was started, and their list must not get into the
    // printed essay.
    EXPECT_EQ(text.find("Natural phenomenon: Fire\n"), std::string::npos);
}
