#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <unistd.h>

#include "core.h"
#include "platform/form.h"
#include "platform/hotkeys.h"
#include "platform/input.h"
#include "platform/notice.h"
#include "platform/paths.h"
#include "platform/picture.h"

using namespace platform;

namespace {

// Presses `key` on `w` from outside the running handler (as the user would), inside the wait
// the handler starts next, once a timer of no form has ticked there `ticks` times: long
// enough for a form's timer of the same interval to have ticked too, were it let through.
class PressInNextWait {
public:
    PressInNextWait(QWidget* w, Qt::Key key, int ticks = 5) {
        probe_.setInterval(10);
        QObject::connect(&probe_, &QTimer::timeout, [this, w, key, ticks] {
            if (++seen_ < ticks) return;
            probe_.stop();
            QTest::keyClick(w, key);
        });
        probe_.start();
    }

private:
    QTimer probe_;
    int seen_ = 0;
};

// Long enough that only the key or click can end a wait in a test.
constexpr double kLongWait = 60.0;

class Counter : public Form {
public:
    Counter() : Form("counter", SessionKind::Own), edit(new QLineEdit(this)), tick(new QTimer(this)) {
        connect(tick, &QTimer::timeout, this, [this] { ++ticks; });
        // At 10 ms a tick, even a short wait would raise the count if the timer were not held.
        tick->start(10);
    }
    QLineEdit* edit;
    QTimer* tick;
    int ticks = 0;
};

TEST(TimedWait, AKeyEndsItEarlyIsSwallowedAndNoFormTimerTicks) {
    Counter form;
    ModalRunner::script("counter", [](Form& f) {
        auto& c = static_cast<Counter&>(f);
        c.edit->setFocus();
        const int before = c.ticks;
        const PressInNextWait press(c.edit, Qt::Key_Space);
        const QDeadlineTimer wait_time(static_cast<qint64>(kLongWait * 1000));
        int last = -5;
        EXPECT_EQ(timed_wait(kLongWait, &last), 32);
        EXPECT_FALSE(wait_time.hasExpired()) << "the key ends the wait early";
        EXPECT_EQ(last, 32);
        EXPECT_EQ(c.ticks, before) << "the waiting form's timer did not tick";
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.ticks > before; })) << "the timer ticks again after the wait";
        EXPECT_EQ(c.edit->text(), "") << "the key that ended the wait never reached the form";
        EXPECT_EQ(timed_wait(0.05, &last), 0);
        EXPECT_EQ(last, 0) << "the time ran out";
    });
    ModalRunner::run(form);
}

TEST(TimedWait, AClickEndsItAndDoesNotReachTheButton) {
    QWidget w;
    auto* b = new QPushButton("b", &w);
    int clicks = 0;
    QObject::connect(b, &QPushButton::clicked, [&] { ++clicks; });
    QTimer::singleShot(0, [b] { QTest::mouseClick(b, Qt::LeftButton); });
    EXPECT_EQ(timed_wait(kLongWait), kMouseClickCode);
    QCoreApplication::processEvents();  // whatever the click left behind
    EXPECT_EQ(clicks, 0);
}

TEST(Keyboard, PlacedKeysArriveInOrderAfterTheHandlerAndCanBeCleared) {
    QWidget w;
    auto* first = new QLineEdit(&w);
    auto* second = new QLineEdit(&w);
    second->move(0, 30);
    w.show();
    QApplication::setActiveWindow(&w);
    first->setFocus();
    // Tab moves the focus: the "x" placed after it lands in the second box.
    Keyboard::place_key(Qt::Key_A);
    Keyboard::place_key(Qt::Key_Tab);
    Keyboard::place_key(Qt::Key_X);
    EXPECT_EQ(first->text(), "") << "nothing arrives while the placing handler runs";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !second->text().isEmpty(); })) << "the last key arrives";
    EXPECT_EQ(first->text(), "a");
    EXPECT_EQ(second->text(), "x");
    Keyboard::place_key(Qt::Key_Y);
    Keyboard::clear_buffer();
    QCoreApplication::processEvents();  // the delivery that was already asked for
    EXPECT_EQ(second->text(), "x");
}

TEST(SimulatedClick, ClicksTheButtonAtThePosition) {
    QWidget form;
    form.resize(200, 200);
    auto* b = new QPushButton("List", &form);
    b->setGeometry(20, 90, 60, 30);
    int clicks = 0;
    QObject::connect(b, &QPushButton::clicked, [&] { ++clicks; });
    // The button covers x from 20 to 80 and y from 90 to 120, so this point lies inside it.
    click_at(form, QPoint(30, 100));
    click_at(form, QPoint(150, 150));  // nothing there
    EXPECT_EQ(clicks, 1);
    b->setEnabled(false);
    click_at(form, QPoint(30, 100));
    EXPECT_EQ(clicks, 1);
}

TEST(HotKeys, AnArmedKeyWorksOverEveryWindowUntilDisarmed) {
    QWidget w;
    auto* edit = new QLineEdit(&w);
    int runs = 0;
    // The action sends its own key again. If that were not ignored, it would call itself without
    // end.
    HotKeys::arm(Qt::Key_F2, [&] {
        ++runs;
        QTest::keyClick(edit, Qt::Key_F2);  // pressed again while its action runs: ignored
    });
    QTest::keyClick(edit, Qt::Key_F2);
    EXPECT_EQ(runs, 1);
    QTest::keyClick(edit, Qt::Key_F2, Qt::ShiftModifier);  // not the hot key
    EXPECT_EQ(runs, 1);
    HotKeys::disarm(Qt::Key_F2);
    EXPECT_FALSE(HotKeys::armed(Qt::Key_F2));
    QTest::keyClick(edit, Qt::Key_F2);
    EXPECT_EQ(runs, 1);
}

// Captured notices are only recorded. A timed notice's box stands while its wait runs (seen
// from inside the wait) and goes with it, whether its time runs out or a key ends it; a
// transient one goes at the next key, which still reaches its target.
TEST(Notices, TimedTransientAndWarningNotices) {
    Notices::timed("NOT AVAILABLE");
    Notices::warning("Sorry, I can't start Internet Explorer");
    EXPECT_EQ(Notices::captured(),
              (std::vector<std::string>{"timed: NOT AVAILABLE", "warning: Sorry, I can't start Internet Explorer"}));
    Notices::set_capture(false);

    const auto box_shown = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<QLabel*>(w); l && l->isVisible() && l->text() == "NOT AVAILABLE") return true;
        return false;
    };
    QLineEdit typed;
    struct Case {
        const char* what;
        double seconds;
        bool key;
    };
    for (const Case& c : {Case{"its time runs out", 0.05, false}, Case{"a key ends it", kLongWait, true}}) {
        SCOPED_TRACE(c.what);
        bool shown_while_waiting = false;
        QTimer::singleShot(0, [&] {
            shown_while_waiting = box_shown();
            if (c.key) QTest::keyClick(&typed, Qt::Key_Q);
        });
        const QDeadlineTimer wait_time(static_cast<qint64>(c.seconds * 1000));
        const QDeadlineTimer most_of_it(static_cast<qint64>(c.seconds * 750));  // timers may fire a little early
        Notices::timed("NOT AVAILABLE", c.seconds);
        EXPECT_TRUE(shown_while_waiting);
        EXPECT_FALSE(box_shown());
        if (c.key) EXPECT_FALSE(wait_time.hasExpired()) << "the key ends it early";
        else EXPECT_TRUE(most_of_it.hasExpired()) << "it stands its time";
        EXPECT_EQ(typed.text(), "") << "the key that ends it is swallowed";
    }

    QLineEdit edit;
    Notices::transient("Opening Internet Explorer with www.example.org");
    EXPECT_TRUE(Notices::transient_shown());
    QTest::keyClick(&edit, Qt::Key_Q);
    EXPECT_FALSE(Notices::transient_shown()) << "the next key removes it";
    EXPECT_EQ(edit.text(), "q") << "and still reaches its target";
}

TEST(Pictures, CursorsKeepTheirHotSpotAndPicturesFitTheirPlace) {
    namespace fs = std::filesystem;
    const zdtest::TempFolder folder("zd-pictures");
    const fs::path root = folder.path();
    fs::create_directories(root / "bmps");
    const fs::path old = Paths::root();
    Paths::set_root(root);
    QImage arrow(32, 32, QImage::Format_ARGB32);
    arrow.fill(Qt::transparent);
    arrow.setPixel(5, 7, qRgba(200, 10, 10, 255));
    ASSERT_TRUE(save_cur(arrow, QPoint(5, 7), QString::fromStdString((root / "bmps" / "Hand.cur").string())));
    const QCursor c = cursor("C:\\ZE_DOZA\\BMPS\\HAND.CUR");
    EXPECT_EQ(c.hotSpot(), QPoint(5, 7));
    EXPECT_EQ(c.pixmap().toImage().pixelColor(5, 7), QColor(200, 10, 10));
    EXPECT_EQ(c.pixmap().toImage().pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(cursor("bmps\\none.cur", Qt::PointingHandCursor).shape(), Qt::PointingHandCursor);

    QImage wide(100, 50, QImage::Format_RGB32);
    wide.fill(Qt::darkRed);
    ASSERT_TRUE(wide.save(QString::fromStdString((root / "bmps" / "wide.bmp").string())));
    EXPECT_EQ(picture("bmps\\wide.bmp", QSize(60, 60), Fit::Stretch).size(), QSize(60, 60));
    EXPECT_EQ(picture("bmps\\wide.bmp", QSize(60, 60), Fit::Proportional).size(), QSize(60, 30));
    EXPECT_EQ(picture("bmps\\wide.bmp", QSize(60, 60), Fit::Unscaled).size(), QSize(100, 50));
    EXPECT_EQ(picture("bmps\\gone.gif", QSize(60, 40), Fit::Stretch).size(), QSize(60, 40)) << "placeholder";
    EXPECT_FALSE(picture_exists("bmps\\gone.gif"));
    Paths::set_root(old);
}

}  // namespace
