// Small helpers every form uses.
#pragma once

#include <QString>
#include <QWidget>
#include <string>

namespace controls {

inline QString q(const std::string& s) { return QString::fromStdString(s); }

// Holds a widget's screen updates for its lifetime, so a redraw in several steps shows at once
// (enabling them again schedules the repaint); `repaint_now` paints before the destructor returns,
// for a caller that waits next.
class ScreenHold {
public:
    explicit ScreenHold(QWidget* w, bool repaint_now = false)
        : w_(w), was_(w->updatesEnabled()), repaint_now_(repaint_now) {
        w_->setUpdatesEnabled(false);
    }
    ~ScreenHold() {
        w_->setUpdatesEnabled(was_);
        if (repaint_now_) w_->repaint();
    }
    ScreenHold(const ScreenHold&) = delete;
    ScreenHold& operator=(const ScreenHold&) = delete;

private:
    QWidget* w_;
    bool was_;
    bool repaint_now_;
};

}  // namespace controls
