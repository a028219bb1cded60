/*
 * Watches the key events of the whole application through one event filter and runs the action
 * armed for a key. An armed key is claimed at the shortcut stage and acted on at the press, so
 * neither a shortcut nor the focused widget takes it. Arming and disarming only change the
 * filter's map.
 */
#include "platform/hotkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <map>
#include <set>

namespace platform {

namespace {

class HotKeyFilter : public QObject {
public:
    std::map<int, std::function<void()>> actions;
    std::set<int> running;

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier))
            return false;
        auto it = actions.find(k->key());
        if (it == actions.end()) return false;
        // Claim the key before any shortcut; act on the press itself (consumed: it goes no further).
        if (e->type() == QEvent::ShortcutOverride || k->isAutoRepeat()) {
            // Repeats of a held key also end here, so holding it down starts the action once.
            e->accept();
            return true;
        }
        const int key = k->key();
        if (running.count(key)) return true;
        running.insert(key);
        auto action = it->second;  // a copy: the action may disarm its own key
        try {
            action();
        } catch (...) {
            // Without this, an action that throws would leave its key marked as running, and later
            // presses would be swallowed without effect.
            running.erase(key);
            throw;
        }
        running.erase(key);
        return true;
    }
};

HotKeyFilter& filter() {
    // Created on the first call, even one from armed(), so the application object must exist by
    // then.
    static HotKeyFilter* f = [] {
        auto* h = new HotKeyFilter;
        qApp->installEventFilter(h);
        return h;
    }();
    return *f;
}

}  // namespace

void HotKeys::arm(Qt::Key key, std::function<void()> action) { filter().actions[key] = std::move(action); }
void HotKeys::disarm(Qt::Key key) { filter().actions.erase(key); }
bool HotKeys::armed(Qt::Key key) { return filter().actions.count(key) > 0; }
void HotKeys::disarm_all() { filter().actions.clear(); }

}  // namespace platform
