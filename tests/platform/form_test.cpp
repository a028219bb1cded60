/*
 * Drives modal forms without a user: a script registered under a form's name acts on the form
 * while it runs, and the checks afterwards read what the script and the form left behind. Traced
 * forms append each life cycle call to one journal, which the fixture empties before its tests, so
 * whole call sequences can be compared. The form registry, the stack of open forms and the notices
 * belong to the whole program, so scripts and settings must be in place before a form is run. The
 * last test is a plain table of screen sizes.
 */
#include <gtest/gtest.h>
#include "platform/notice.h"
#include "platform/screen_scale.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "platform/form.h"

using platform::Form;
using platform::FormRegistry;
using platform::ModalRunner;
using platform::SessionKind;

namespace {

// Entries stay in call order across nested forms, because every Traced form writes to this one
// list.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

// Records its life cycle; its button opens `child` by name.
class Traced : public Form {
public:
    Traced(std::string name, SessionKind kind, std::string child = {})
        : Form(std::move(name), kind),
          child_(std::move(child)),
          open_child(new QPushButton("open", this)),
          close(new QPushButton("close", this)) {
        // The child runs inside this handler, so the click comes back only once the child has
        // closed.
        connect(open_child, &QPushButton::clicked, this, [this] { ModalRunner::open(child_); });
        connect(close, &QPushButton::clicked, this, [this] { release(); });
    }
    // The comma operator notes the call before giving the answer, so a refused load still leaves
    // its Load entry.
    bool Load() override { return note("Load"), load_ok; }
    void Build() override { note("Build"); }
    bool Init() override { return note("Init"), true; }
    void Activate() override { note("Activate"); }
    void Destroy() override { note("Destroy"); }
    void Unload() override { note("Unload"); }
    void note(const char* what) { journal().push_back(form_name() + "." + what); }

    std::string child_;
    QPushButton* open_child;
    QPushButton* close;
    bool load_ok = true;
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override { journal().clear(); }
    // The registry outlives a test: a child_form left in it would be a taken name for the next
    // test that enrols it.
    void TearDown() override { FormRegistry::remove("child_form"); }
};

TEST_F(FormTest, ScriptedNestedModalFormsRunTheirLifeCycleInOrder) {
    FormRegistry::add("child_form", [] { return std::make_unique<Traced>("child_form", SessionKind::Opener); });
    // The child is asked for in capitals but registered in small letters, so the run also shows
    // that letter case does not matter in form names.
    Traced top("top_form", SessionKind::Own, "CHILD_FORM");
    std::vector<size_t> depth_seen;
    store::DataSession* child_session = nullptr;
    ModalRunner::script("top_form", [&](Form& f) {
        depth_seen.push_back(ModalRunner::stack().size());
        QTest::mouseClick(static_cast<Traced&>(f).open_child, Qt::LeftButton);  // opens the child, nested
        depth_seen.push_back(ModalRunner::stack().size());
        QTest::mouseClick(static_cast<Traced&>(f).close, Qt::LeftButton);
    });
    ModalRunner::script("child_form", [&](Form& f) {
        depth_seen.push_back(ModalRunner::stack().size());
        EXPECT_EQ(ModalRunner::current(), &f);
        child_session = &f.session();
        // The script has to close the child itself, since the click in top_form's script is still
        // waiting for it.
        static_cast<Traced&>(f).close->click();
    });
    ModalRunner::run(top);

    // 1 with top_form alone, 2 inside the child, and 1 again once the child is closed and its
    // opener goes on.
    EXPECT_EQ(depth_seen, (std::vector<size_t>{1, 2, 1}));
    EXPECT_EQ(child_session, &top.session()) << "a sharing form works in its opener's data session";
    EXPECT_NE(&top.session(), &ModalRunner::default_session());
    EXPECT_TRUE(ModalRunner::stack().empty());
    // The child's six entries lie between top_form.Activate and top_form.Destroy, because the
    // opener's script clicks only after its form is activated.
    const std::vector<std::string> expect = {"top_form.Load",     "top_form.Build",      "top_form.Init",
                                             "top_form.Activate", "child_form.Load",     "child_form.Build",
                                             "child_form.Init",   "child_form.Activate", "child_form.Destroy",
                                             "child_form.Unload", "top_form.Destroy",    "top_form.Unload"};
    EXPECT_EQ(journal(), expect);
}

TEST_F(FormTest, AnUnregisteredFormNameDoesNothing) {
    EXPECT_FALSE(FormRegistry::has("yi_nosuch"));
    EXPECT_FALSE(ModalRunner::open("yi_nosuch"));
    EXPECT_TRUE(ModalRunner::stack().empty());
}

// Two modules registering one name: the first form stays, and the name is listed for the test
// that wants the list empty.
TEST_F(FormTest, AFormEnrolledUnderATakenNameKeepsTheFirstAndIsListed) {
    // The list may already hold names from elsewhere in the program, so only its growth by one is
    // checked.
    const size_t listed = FormRegistry::enrolled_twice().size();
    FormRegistry::enrol("child_form", [] { return std::make_unique<Traced>("child_form", SessionKind::Opener); });
    // The second form calls itself impostor, so form_name() tells which of the two factories made
    // the form.
    FormRegistry::enrol("CHILD_FORM", [] { return std::make_unique<Traced>("impostor", SessionKind::Own); });
    ASSERT_TRUE(FormRegistry::has("child_form"));
    EXPECT_EQ(FormRegistry::create("Child_Form")->form_name(), "child_form");
    ASSERT_EQ(FormRegistry::enrolled_twice().size(), listed + 1);
    EXPECT_EQ(FormRegistry::enrolled_twice().back(), "child_form");
}

TEST_F(FormTest, LoadRefusingStopsTheOpeningButUnloadRuns) {
    Traced f("refuser", SessionKind::Own);
    f.load_ok = false;
    ModalRunner::run(f);
    // Build, Init, Activate and Destroy are all missing here, so an Unload override must cope with
    // a form that was never built.
    EXPECT_EQ(journal(), (std::vector<std::string>{"refuser.Load", "refuser.Unload"}));
}

TEST_F(FormTest, NeitherEscapeNorTheWindowFrameClosesAForm) {
    Traced f("stubborn", SessionKind::Own);
    bool still_open_after_escape = false, still_open_after_close = false;
    ModalRunner::script("stubborn", [&](Form& form) {
        QTest::keyClick(&form, Qt::Key_Escape);
        still_open_after_escape = form.is_open() && form.isVisible();
        // Through a Form reference this is the window's close(), not the button member of the same
        // name in Traced.
        form.close();
        still_open_after_close = form.is_open() && form.isVisible();
    });
    ModalRunner::run(f);
    EXPECT_TRUE(still_open_after_escape);
    EXPECT_TRUE(still_open_after_close);
    // The script released nothing, and still the run has to end with the form closed.
    EXPECT_FALSE(f.is_open());
    EXPECT_EQ(f.size(), QSize(800, 600));
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(FormTest, HeadlessClosesUnscriptedFormsAndScriptFailuresReachTheCaller) {
    ModalRunner::set_headless(true);
    Traced quiet("quiet", SessionKind::Opener);
    // This form has no script, so in headless mode the run has to end by itself.
    ModalRunner::run(quiet);
    EXPECT_EQ(journal().back(), "quiet.Unload");
    // No form is open beneath this one, so a form that shares its opener's session gets the
    // default one.
    EXPECT_EQ(&quiet.session(), &ModalRunner::default_session());

    Traced bad("bad", SessionKind::Own);
    ModalRunner::script("bad", [](Form&) { throw std::runtime_error("script failed"); });
    EXPECT_THROW(ModalRunner::run(bad), std::runtime_error);
    // The exception crosses run(), and the form must still come off the stack, or later forms
    // would open above a dead one.
    EXPECT_TRUE(ModalRunner::stack().empty());
}

// The notice of a printout written to a file passes: at the next form that opens, or on its own.
TEST(TransientNotice, GoesAtTheNextFormOrOnItsOwn) {
    // A captured notice is only recorded, so capture has to be off for anything to be shown.
    platform::Notices::set_capture(false);
    platform::Notices::transient_seconds() = 0.1;
    platform::Notices::transient("written to x.pdf");
    EXPECT_TRUE(platform::Notices::transient_shown());
    platform::Form next("nextform", platform::SessionKind::Own);
    // Starts as true, so the check also fails when the script never runs.
    bool shown_over_next = true;
    platform::ModalRunner::script("nextform",
                                  [&](platform::Form&) { shown_over_next = platform::Notices::transient_shown(); });
    platform::ModalRunner::run(next);
    EXPECT_FALSE(shown_over_next);

    platform::Notices::transient("written to y.pdf");
    EXPECT_TRUE(platform::Notices::transient_shown());
    // qWaitFor keeps the event loop turning while it polls, which lets the notice's timer fire.
    EXPECT_TRUE(QTest::qWaitFor([] { return !platform::Notices::transient_shown(); })) << "it never went";
}

// Over a form the notice of a printout stands inside the form's frame, below its title, its long
// file name wrapped rather than running past the frame.
TEST(TransientNotice, StandsInsideTheFormClearOfItsTitle) {
    platform::Notices::set_capture(false);
    platform::Form form("printingform", platform::SessionKind::Own);
    form.resize(800, 600);
    QRect place, inside;
    platform::ModalRunner::script("printingform", [&](platform::Form& f) {
        platform::Notices::transient(
            "No printer is installed: the printout was written to "
            "/home/reader/ze_doza/reports/gua1c_2026-03-14_10-22-31_the_long_name_of_it.pdf");
        place = platform::Notices::transient_place();
        const QRect frame(f.mapToGlobal(QPoint(0, 0)), f.size());
        // For the 800 by 600 form this leaves an area 700 wide and 430 high.
        inside = frame.adjusted(50, 120, -50, -50);  // within the frame, below the title lines
        platform::Notices::close_transient();
    });
    platform::ModalRunner::run(form);
    // A default QRect is empty, so this also stops the test when the script did not run or no
    // notice was placed.
    ASSERT_FALSE(place.isEmpty());
    EXPECT_TRUE(inside.contains(place)) << place.x() << "," << place.y() << " " << place.width() << "x"
                                        << place.height();
    EXPECT_GT(place.height(), 2 * QFontMetrics(QApplication::font()).lineSpacing()) << "wrapped";
}

// The scale of the whole program from the screen it starts on.
TEST(ScreenScale, FitsTheFormsToTheScreenWithinItsBounds) {
    struct Case {
        QSize available;
        double scale;
    };
    // The figures in the rows match nine tenths of the available height over 600: 1050 * 0.9 / 600
    // = 1.575, taken down to the half step 1.5. The result stays between 1 and 2.5. At 1366 by 728
    // the width would allow 1.54 (1366 * 0.9 / 800), but the height only 1.09, and the smaller one
    // counts. A default QSize is invalid, and the scale is then 1.
    const Case cases[] = {
        {{800, 570}, 1.0},    // smaller than a form: never shrunk
        {{1024, 740}, 1.0},   // 1.11 rounds down to the step of 1
        {{1366, 728}, 1.0},   // a short screen: the height decides
        {{1920, 1050}, 1.5},  // 1.575 by height
        {{2560, 1400}, 2.0},  // 2.1
        {{3840, 2100}, 2.5},  // 3.15, held at the largest
        {{}, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(platform::screen_scale(c.available), c.scale)
            << c.available.width() << "x" << c.available.height();
}

}  // namespace
