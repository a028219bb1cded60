// Small helpers every form uses.
#pragma once

#include <QString>
#include <QWidget>
#include <string>

namespace controls {

inline QString q(const std::string& s) { return QString::fromStdString(s); }

// Holds a widget's screen updates for its lifetime, so a redraw in several steps shows at once.
// The release of the outermost hold paints what changed before it returns: nothing waits for a
// later repaint (a hold released inside another one leaves that to the outer).
class ScreenHold {
public:
    explicit ScreenHold(QWidget* w, bool /*repaint_now*/ = false) : w_(w), was_(w->updatesEnabled()) {
        w_->setUpdatesEnabled(false);
    }
    ~ScreenHold() {
        w_->setUpdatesEnabled(was_);
        if (was_ && w_->isVisible()) w_->repaint();
    }
    ScreenHold(const ScreenHold&) = delete;
    ScreenHold& operator=(const ScreenHold&) = delete;

private:
    QWidget* w_;
    bool was_;
};

// Runs `step` with the screen of `w` held.
template <class F>
auto holding_screen(QWidget* w, F&& step) {
    ScreenHold hold(w);
    return step();
}

}  // namespace controls
