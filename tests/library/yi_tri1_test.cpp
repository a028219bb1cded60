// The diagram viewer: its own data session, the essay paged under the diagram's title, the
// picture that a click enlarges and a second click returns, the Reference line, and the print
// of the diagram's essay without a printer dialog.
#include "library/yi_tri1.h"
#include "bagua_fixture.h"
#include "frame/handoff_bagua.h"

using namespace baguatest;
using frame::oapp;
using frame::Press;
using library::yi_tri1;
using platform::Form;
using platform::ModalRunner;

namespace {

// Unchecked cast: only a form opened under the name yi_tri1 may be passed.
yi_tri1& viewer(Form& f) { return static_cast<yi_tri1&>(f); }

// Opens the viewer on one record and runs body while it is open. The record number is set before
// the opening and cleared after it, as a menu item does for its click, so one test's record does
// not reach the next opening.
void open_on(long long record, std::function<void(yi_tri1&)> body) {
    ModalRunner::script("yi_tri1", [body](Form& f) { body(viewer(f)); });
    oapp().bagua().tri_whichtext = record;
    ASSERT_TRUE(ModalRunner::open("yi_tri1"));
    oapp().bagua().tri_whichtext.reset();
}

}  // namespace

TEST_F(Bagua, DiagramViewerShowsTheDiagramAndItsEssay) {
    // Records 9 to 15 are the seven diagrams; the lower ones belong to the trigrams.
    for (long long n = 9; n <= 15; ++n) {
        // Read from the table before the viewer opens, so the heading and picture name are
        // compared with the stored row and not with the viewer's own copy.
        const store::Row r = tri()->read(n);
        open_on(n, [&](yi_tri1& v) {
            EXPECT_EQ(v.lbl_heading->text().toStdString(), store::alltrim(r.text("tchname1")));
            EXPECT_EQ(v.session().area("tri").recno(), n);
            EXPECT_FALSE(ModalRunner::default_session().used("tri"));  // a session of its own
            EXPECT_EQ(oapp().edtheight, 18);
            EXPECT_EQ(oapp().edtwidth, 95);
            // The page on view must be the first entry of the shared page list, and the page line
            // must give that list's count.
            EXPECT_EQ(v.Edtpage1->value(), oapp().mpg.front());
            EXPECT_EQ(v.Text2->value(), "Page 1 of " + std::to_string(oapp().mpagenos));
            EXPECT_EQ(v.tripicture->picture_name(), store::alltrim(r.text("triname")));
            EXPECT_FALSE(v.tripicture->is_placeholder());
            EXPECT_EQ(v.tripicture->size(), QSize(220, 220));
            v.tripicture_Click();  // shot of each diagram at its full size
            platform::save_screenshot(v, "yi_tri1_" + std::to_string(n));
        });
    }
}

TEST_F(Bagua, DiagramGrowsAndShrinksByClicks) {
    open_on(13, [](yi_tri1& v) {
        EXPECT_EQ(oapp().bagua().gnpicturesize, 1);
        // One click handler toggles between the two sizes, 220 by 220 and 542 by 522. The
        // container has to change with the picture, so both are measured after each click.
        v.tripicture->click();
        EXPECT_EQ(oapp().bagua().gnpicturesize, 2);
        EXPECT_EQ(v.tripicture->size(), QSize(542, 522));
        EXPECT_EQ(v.obcpctbd1->size(), QSize(542, 522));
        v.tripicture->click();
        EXPECT_EQ(oapp().bagua().gnpicturesize, 1);
        EXPECT_EQ(v.tripicture->size(), QSize(220, 220));
        EXPECT_EQ(v.obcpctbd1->size(), QSize(220, 220));
        v.tripicture->click();  // left enlarged
    });
    // The size is forgotten on closing. The picture was left enlarged on purpose: the next opening
    // must start at size 1 again and not take over size 2.
    EXPECT_FALSE(oapp().bagua().gnpicturesize.has_value());
    open_on(14, [](yi_tri1& v) {
        EXPECT_EQ(oapp().bagua().gnpicturesize, 1);
        EXPECT_EQ(v.tripicture->size(), QSize(220, 220));
        platform::save_screenshot(v, "yi_tri1_normal");
    });
}

TEST_F(Bagua, DiagramReferenceHasTwoBlanksAfterTheColon) {
    answer({Press::Yes});
    open_on(9, [](yi_tri1& v) { v.Cmdreference1->click(); });
    EXPECT_EQ(messages(), (std::vector<int>{44}));
    // The whole line is compared, so a single blank after the colon would fail.
    EXPECT_EQ(notebook_text(),
              "# Looking at the Trigram diagrams and arrangements:  Fu Xi Arrangement : The Early Heaven Sequence");
}

TEST_F(Bagua, DiagramPrintsWithoutADialog) {
    int dialogs = 0;
    // Counts the call and then returns false. If printing did go through the dialog, dialogs would
    // no longer be 0 at the end.
    platform::set_printer_dialog_hook([&](QPrinter&) { return ++dialogs, false; });
    answer({Press::No, Press::Yes});
    platform::PrintResult result;
    open_on(14, [&](yi_tri1& v) {
        v.cmdPrint->click();
        // After No nothing was printed, so last_print still has its starting value: status Error
        // with an empty error text. A real failure would be expected to carry a text.
        EXPECT_EQ(v.last_print.status, platform::PrintResult::Status::Error);  // nothing yet
        EXPECT_TRUE(v.last_print.error.empty());
        v.cmdPrint->click();
        // Copied out while the viewer is open, because v is only valid inside the script.
        result = v.last_print;
    });
    EXPECT_EQ(messages(), (std::vector<int>{151, 151}));
    EXPECT_EQ(dialogs, 0);
    ASSERT_EQ(result.status, platform::PrintResult::Status::Pdf) << result.error;
    const std::string text = zdtest::squeezed(zdtest::pdf_text(result.pdf));
    EXPECT_NE(text.find("The Lo Shu"), std::string::npos);
    EXPECT_NE(text.find("The Writing from the River Lo"), std::string::npos);
    EXPECT_NE(text.find("Its rows, its columns and both its diagonals each add up to fifteen"), std::string::npos)
        << text;
}
