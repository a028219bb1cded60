// Controls that answer the pointer beyond a plain click: a hot spot that follows the pointer, a
// label that can be clicked, a button with a right click.
#pragma once

#include <QWidget>
#include <functional>

#include "controls/base.h"

namespace controls {

// Runs `on_move` whenever the pointer enters or moves over it.
class hotspot : public QWidget {
public:
    explicit hotspot(QWidget* parent = nullptr);
    std::function<void()> on_move;

protected:
    void enterEvent(QEnterEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

// A label whose click calls `onclick`.
class xlblclick : public xlblstd {
public:
    using xlblstd::xlblstd;
    std::function<void()> onclick;
    void click() {
        if (onclick) onclick();
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// A button whose right click calls `onrightclick` while it is enabled.
class xcmdright : public xcmdstd {
public:
    using xcmdstd::xcmdstd;
    std::function<void()> onrightclick;
    void rightclick() {
        if (isEnabled() && onrightclick) onrightclick();
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

}  // namespace controls
