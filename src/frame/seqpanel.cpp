/*
 * Builds six panels that play hexagram sequences and runs them one at a time. Entering the button
 * starts the next panel's timer; each tick raises the pictures for one step of its sequence, and
 * `stop_all` puts everything back to rest. The panel number, the speed step and the active flag
 * live in the application object, so they are shared with the rest of the program.
 */
#include "frame/seqpanel.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>

#include "controls/kit.h"
#include "frame/app.h"
#include "gua/sequences.h"

namespace frame {

namespace {

struct PanelText {
    const char* title;
    const char* status;
};
// Row n - 1 belongs to panel n. The same number is cast to `gua::Sequence`, so the rows must
// follow the order of that enum.
const PanelText texts[6] = {
    {"The 4 primary nuclear hexagrams", "The 4 primary nuclear hexagrams"},
    {"The 8 hexagrams of trigrams doubled", "The 8 hexagrams of trigrams doubled"},
    {"The Calendar Sequence", "Calendar Sequence"},
    {"The King Wen sequence", "King Wen Sequence"},
    {"The Ma Wang-dui sequence", "Ma Wang-dui Sequence"},
    {"The Shao Yung sequence", "Shao Yung Sequence"},
};

// Line i has its top at 128 - 17 * i - 10: the lowest line at 118, the sixth at 33. A step of 17
// with a height of 10 leaves gaps of 7.
constexpr int line_w = 60, line_h = 10, line_step = 17, line_left = 20, line_bottom = 128;

}  // namespace

const char* seq_panels::title(int number) { return number >= 1 && number <= 6 ? texts[number - 1].title : ""; }
const char* seq_panels::status_text(int number) { return number >= 1 && number <= 6 ? texts[number - 1].status : ""; }

// Step 2 gives 500; a step outside 1 to 6 gives 1500, the interval the panels are created with.
int seq_panels::interval_ms(int step) {
    static const int ms[6] = {250, 500, 1000, 1500, 2000, 3000};
    return step >= 1 && step <= 6 ? ms[step - 1] : 1500;
}

gua_run::gua_run(int number, QWidget* parent)
    : QWidget(parent), number_(number), steps_(gua::sequence_codes(static_cast<gua::Sequence>(number))) {
    // Panel 1 is named "Gua_run11" and panel 6 "Gua_run61".
    setObjectName(QString("Gua_run%1").arg(number * 10 + 1));
    resize(width_px, height_px);
    // Pictures drawn as drawn also while the panel is disabled.
    using controls::picture;
    // Made first so that it lies behind the lines, as later children are stacked above earlier
    // ones.
    Image7 = picture(this, {.picture = "bmps\\guarun.gif", .place = rect(), .fit = platform::Fit::Stretch});
    for (int i = 0; i < 6; ++i) {
        const QRect place(line_left, line_bottom - i * line_step - line_h, line_w, line_h);
        Image[static_cast<size_t>(i)] =
            picture(this, {.picture = "bmps\\yang5.gif", .place = place, .fit = platform::Fit::Stretch});
        Imageb[static_cast<size_t>(i)] =
            picture(this, {.picture = "bmps\\yin5.gif", .place = place, .fit = platform::Fit::Stretch});
    }
    Shape1 = controls::shape<QFrame>(this, {.place = rect(),
                                            .style = QFrame::Box | QFrame::Plain,
                                            .line_width = 4,
                                            .color = QColor(58, 34, 18),
                                            .clicks_through = true});
    lbltitle = controls::label<QLabel>(this, {.text = seq_panels::title(number),
                                              .place = {10, 40, width_px - 20, 70},
                                              .align = Qt::AlignCenter,
                                              .wrap = true});
    lbltitle->setStyleSheet("QLabel { background: rgb(236,222,188); color: rgb(20,16,12); font-weight: bold; }");
    seq_cal = new QTimer(this);
    seq_cal->setInterval(1500);
    connect(seq_cal, &QTimer::timeout, this, &gua_run::seq_cal_Timer);
    // Needs `Shape1` and `lbltitle`, so it has to follow their creation.
    ready();
    hide();
    setEnabled(false);
}

void gua_run::ready() {
    Shape1->raise();
    lbltitle->raise();
    lbltitle->show();
    timer_loop = 0;
}

// Character i belongs to place i, counted from the bottom; '7' raises the yang picture, any other
// character the yin one. The frame is raised again afterwards because each raised line goes on top
// of it.
void gua_run::draw(const std::string& code) {
    for (size_t i = 0; i < 6 && i < code.size(); ++i) (code[i] == '7' ? Image[i] : Imageb[i])->raise();
    Shape1->raise();
    shown_ = code;
}

void gua_run::seq_cal_Timer() {
    if (steps_.empty()) return;
    ++timer_loop;
    lbltitle->hide();
    draw(steps_[static_cast<size_t>(timer_loop - 1)]);
    // With 4 steps the fourth tick draws the last one and sets the counter to 0, so the fifth
    // draws the first again.
    if (timer_loop >= static_cast<int>(steps_.size())) timer_loop = 0;
}

// The bookcase is the parent and deletes the panels; `panels_` just points to them.
seq_panels::seq_panels(QWidget* bookcase) {
    for (int n = 1; n <= 6; ++n) panels_[static_cast<size_t>(n - 1)] = new gua_run(n, bookcase);
}

bool seq_panels::cmdGuaRun_MouseEnter() {
    yi_app& app = oapp();
    if (app.glactivated) return false;
    for (gua_run* p : panels_) {
        p->hide();
        p->setEnabled(false);
        p->ready();
    }
    // Goes from 0 to 1, and from 6 back to 1.
    app.gnguarun = app.gnguarun % 6 + 1;
    gua_run* p = panel(app.gnguarun);
    // The first tick comes after a full interval, and until then the title stays visible.
    p->seq_cal->start();
    p->show();
    p->raise();
    p->setEnabled(true);
    app.glactivated = true;
    return true;
}

void seq_panels::cmdGuaRun_Click() {
    yi_app& app = oapp();
    app.gn_seqinterval = app.gn_seqinterval % 6 + 1;
    // All six timers get the new interval, so the speed carries over to the next panel.
    for (gua_run* p : panels_) p->seq_cal->setInterval(interval_ms(app.gn_seqinterval));
}

// The panel number and speed step are kept, so the next start goes on with the following panel at
// the same speed.
void seq_panels::stop_all() {
    for (gua_run* p : panels_) {
        p->seq_cal->stop();
        p->hide();
        p->setEnabled(false);
        p->ready();
    }
    oapp().glactivated = false;
}

}  // namespace frame
