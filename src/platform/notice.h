// Notices that go straight to the window system, outside the numbered message service.
#pragma once

#include <QRect>

#include <string>
#include <vector>

namespace platform {

class Notices {
public:
    // A small box with `text` over the main window for `seconds` ("NOT AVAILABLE" for one
    // second); a key or click ends it early and is swallowed.
    static void timed(const std::string& text, double seconds = 1.0);
    // A box that stays until the next key press or click (which still reaches its target), the
    // next form opening, or transient_seconds() at most; returns at once. A new one replaces the old.
    static void transient(const std::string& text);
    static double& transient_seconds();  // 5; tests shorten it
    static void close_transient();
    static bool transient_shown();
    static QRect transient_place();  // on the screen; empty when none is shown
    // A warning box (exclamation icon, OK) titled with the main window's caption.
    static void warning(const std::string& text);

    // Tests: notices are recorded ("timed: NOT AVAILABLE", "transient: ...", "warning: ...")
    // instead of being shown: no waiting, no box to close.
    static void set_capture(bool on);
    static const std::vector<std::string>& captured();
    static void clear_captured();
};

}  // namespace platform
