// Waiting and simulated input: the timed wait that shows nothing, the keyboard buffer, and a
// simulated mouse click at a position of a form.
#pragma once

#include <QPoint>
#include <QWidget>
#include <Qt>

class QKeyEvent;

namespace platform {

// Key codes as the system reads them: a printable key gives its character code (Space 32),
// Enter 13, Escape 27, Tab 9, Backspace 127, F1 28, F2..F10 -1..-9, F11 133, F12 134, Page Up
// 18, Page Down 3, arrows up 5 / down 24 / left 19 / right 4, Home 1, End 6, Delete 7, Insert 22.
// 0 for a key without a code.
int system_key_code(const QKeyEvent& e);
inline constexpr int kMouseClickCode = 151;  // what a wait ended by a click gives

// Waits `seconds` showing nothing. A key press or mouse click ends it early and is swallowed
// (its release too), so it does not reach the form. No timer of an open form ticks meanwhile.
// Returns the key code that ended it, kMouseClickCode for a click, 0 when the time ran out;
// the same value goes into *last_key when given (the system's `gnlastkey`).
int timed_wait(double seconds, int* last_key = nullptr);

class Keyboard {
public:
    // Drops the keystrokes waiting in the buffer (placed ones included).
    static void clear_buffer();
    // Places a keystroke in the buffer: it reaches the widget that has the focus when its turn
    // comes, after the running handler has finished, in the order placed.
    static void place_key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {});
};

// A click at `pos` (form coordinates) of `form`: a button there is clicked directly; any other
// widget receives a press and a release at that point.
void click_at(QWidget& form, QPoint pos, Qt::MouseButton button = Qt::LeftButton);

}  // namespace platform
