#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <map>
#include <vector>

#include "frame/app.h"
#include "frame/opseq.h"
#include "platform/form.h"

using frame::oapp;
using frame::opseq;
using platform::ModalRunner;

namespace {

struct AnimationRun {
    int ticks = 0;            // ticks handled until the form closed
    std::vector<int> pauses;  // their lengths, in order
    bool timer_ran_in_pause = false;
    bool splash = false;        // the splash was shown at 800 by 600
    std::map<int, QRect> seen;  // geometry of the picture shown after some ticks
    std::map<int, std::string> which;
};

// Drives the animation tick by tick. `key_before_tick` presses a key just before that tick;
// `key_in_pause` presses one during that pause (1-based).
AnimationRun drive(int key_before_tick = 0, int key_in_pause = 0, int key = 32) {
    frame::reset_oapp();
    ModalRunner::clear_scripts();
    AnimationRun run;
    ModalRunner::script("opseq", [&](platform::Form& f) {
        auto& o = static_cast<opseq&>(f);
        o.Timer1->stop();
        o.pause = [&](int ms) {
            run.pauses.push_back(ms);
            if (o.Timer1->isActive()) run.timer_ran_in_pause = true;
            if (static_cast<int>(run.pauses.size()) == key_in_pause) oapp().gnlastkey = key;
        };
        for (int tick = 1; tick < 200 && !o.released(); ++tick) {
            if (tick == key_before_tick) oapp().gnlastkey = key;
            o.Timer1_Timer();
            ++run.ticks;
            for (auto* p : {o.PCT_TAI, o.PCT_YI, o.pct_korvale})
                if (!p->isHidden()) {
                    run.seen[tick] = p->geometry();
                    run.which[tick] = p->objectName().toStdString();
                }
        }
        run.splash = !o.Cntfuxi->isHidden() && o.Cntfuxi->geometry() == QRect(0, 0, 800, 600);
    });
    opseq form;
    ModalRunner::run(form);
    ModalRunner::clear_scripts();
    return run;
}

}  // namespace

TEST(Opseq, AFullRunGrowsThreePicturesThenShowsTheSplash) {
    const AnimationRun run = drive();
    EXPECT_EQ(run.ticks, 56);
    EXPECT_EQ(run.pauses, (std::vector<int>{500, 1000, 1000, 1500, 1500}));
    EXPECT_FALSE(run.timer_ran_in_pause);
    EXPECT_TRUE(run.splash);
    EXPECT_TRUE(oapp().glcntfuxi);
    const QRect start = opseq::start_rect;
    auto grown = [&](int steps) { return start.adjusted(-10 * steps, -10 * steps, 10 * steps, 10 * steps); };
    EXPECT_TRUE(run.seen.count(4) == 0);  // nothing shown before the first growth
    EXPECT_EQ(run.which.at(5), "PCT_TAI");
    EXPECT_EQ(run.seen.at(5), grown(1));
    EXPECT_EQ(run.seen.at(20), grown(16));
    EXPECT_EQ(run.which.at(21), "PCT_YI");
    EXPECT_EQ(run.seen.at(21), start);  // each picture starts on the same rectangle
    EXPECT_EQ(run.seen.at(37), grown(16));
    EXPECT_EQ(run.which.at(38), "pct_korvale");
    EXPECT_EQ(run.seen.at(38), start);
    EXPECT_EQ(run.seen.at(55), grown(17));  // one step more than the first two
}

TEST(Opseq, KeysDuringTicksAndPauses) {
    struct Case {
        const char* what;
        int key_before_tick, key_in_pause, key;
        int ticks;
        size_t pauses;
        bool splash;
    } cases[] = {
        {"Space before the first tick", 1, 0, 32, 1, 0, false},
        {"Space while the first picture grows", 10, 0, 32, 10, 1, false},
        {"Space during the pause after the first picture", 0, 2, 32, 22, 2, false},
        {"Space during the last pause", 0, 5, 32, 56, 5, true},
        {"another key during a pause only ends it", 0, 2, 'a', 56, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const AnimationRun run = drive(c.key_before_tick, c.key_in_pause, c.key);
        EXPECT_EQ(run.ticks, c.ticks);
        EXPECT_EQ(run.pauses.size(), c.pauses);
        EXPECT_EQ(run.splash, c.splash);
    }
}

// The real timer and wait: a Space pressed during the first pause ends the animation at once,
// before the first picture grows.
TEST(Opseq, SpaceEndsTheRunningAnimation) {
    ModalRunner::set_headless(false);  // the form runs until it closes itself
    opseq form;
    // Looks from outside the form (whose timers stop while it waits) for the first pause.
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (form.gn_pass != 4 || form.Timer1->isActive()) return;
        watch.stop();
        QTest::keyClick(&form, Qt::Key_Space);
    });
    watch.start();
    ModalRunner::run(form);
    EXPECT_FALSE(watch.isActive()) << "the first pause never came";
    EXPECT_EQ(form.gn_pass, 100);  // the tick after the pause ended it
    EXPECT_TRUE(form.PCT_TAI->isHidden());
    EXPECT_FALSE(oapp().glcntfuxi);  // no splash
    EXPECT_EQ(oapp().gnlastkey, 32);
}
