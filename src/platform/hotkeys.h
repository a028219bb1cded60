// Hot keys that work over every window (F2 the glossary, F12 the reader's readings, F5 the
// diary notes): one application-wide filter; the forms arm and disarm the keys.
#pragma once

#include <Qt>
#include <functional>

namespace platform {

class HotKeys {
public:
    // Arms `key` (without modifiers) with an action, replacing an earlier one. While the
    // action runs (it may open a modal form), the same key does not start it again.
    static void arm(Qt::Key key, std::function<void()> action);
    static void disarm(Qt::Key key);
    static bool armed(Qt::Key key);
    static void disarm_all();
};

}  // namespace platform
