// The six hexagram-sequence panels of the bookcase (`gua_run1` to `gua_run6`) and the
// invisible button `cmdGuaRun` logic that starts them in turn and sets their speed.
//
// How the bookcase uses them:
//   seq_panels panels(bookcase);            // creates Gua_run11..Gua_run61, hidden and stopped
//   panels.panel(i)->move(x, y);            // places them on the shelf (each 100 x 150)
//   cmdGuaRun enter:  if (panels.cmdGuaRun_MouseEnter()) { glonbackground = false; refresh status; }
//   cmdGuaRun click:  panels.cmdGuaRun_Click();
//   bare background:  panels.stop_all();   // and oapp().glactivated = false
//   status line:      while oapp().glactivated, seq_panels::status_text(oapp().gnguarun)
#pragma once

#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QTimer;

namespace frame {

// One panel: six line places, each a yang and a yin picture lying on each other; a tick
// brings one of each place to the front.
class gua_run : public QWidget {
    Q_OBJECT
public:
    static constexpr int width_px = 100, height_px = 150;

    // `number` 1..6 selects the class (`gua_run1` .. `gua_run6`) and with it the sequence.
    gua_run(int number, QWidget* parent = nullptr);

    int number() const { return number_; }
    const std::vector<std::string>& steps() const { return steps_; }

    int timer_loop = 0;  // the step last shown; 0 before the first

    QLabel* Image7 = nullptr;         // background
    std::array<QLabel*, 6> Image{};   // yang pictures, place 1 at the bottom
    std::array<QLabel*, 6> Imageb{};  // yin pictures at the same places
    QFrame* Shape1 = nullptr;
    QLabel* lbltitle = nullptr;
    QTimer* seq_cal = nullptr;

    // One tick of `seq_cal`.
    void seq_cal_Timer();
    // The line code the six places show in front ("" while nothing has been drawn yet).
    const std::string& shown() const { return shown_; }
    // Frame and title in front of the lines, step counter back to 0.
    void ready();

private:
    void draw(const std::string& code);

    int number_;
    std::vector<std::string> steps_;
    std::string shown_;
};

class seq_panels {
public:
    explicit seq_panels(QWidget* bookcase);

    gua_run* panel(int number) const { return panels_.at(static_cast<size_t>(number - 1)); }

    // Pointer arrival on `cmdGuaRun`: while no panel is active, the next one starts
    // (`gnguarun` 1..6 in turn) and `glactivated` becomes true. Returns whether one started.
    bool cmdGuaRun_MouseEnter();
    // Click on `cmdGuaRun`: the next speed step for all six timers.
    void cmdGuaRun_Click();
    // The bookcase's reset: every panel hidden and stopped, titles in front again,
    // `glactivated` false.
    void stop_all();

    static const char* title(int number);        // shown in the panel
    static const char* status_text(int number);  // shown in the bookcase's status line
    static int interval_ms(int step);            // speed step 1..6

private:
    std::array<gua_run*, 6> panels_{};
};

}  // namespace frame
