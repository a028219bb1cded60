/*
 * Settles which button keeps an access key when several captions claim the same letter. The full
 * caption is stored on the button at first use, so the function can run again after buttons are
 * shown or hidden.
 */
#include "controls/access_keys.h"

#include <QVariant>
#include <map>

namespace controls {

namespace {

// The access-key letter of a caption ("pre&V" gives 'V'), 0 when it has none.
QChar access_key(const QString& caption) {
    const int i = caption.indexOf('&');
    return i >= 0 && i + 1 < caption.size() ? caption[i + 1].toUpper() : QChar();
}

}  // namespace

void resolve_access_keys(const std::vector<xcmd*>& buttons_by_priority) {
    std::map<QChar, bool> taken;
    for (xcmd* b : buttons_by_priority) {
        QVariant v = b->property(caption_property);
        if (!v.isValid()) {
            b->setProperty(caption_property, b->text());
            v = b->text();
        }
        const QString caption = v.toString();
        const QChar key = access_key(caption);
        // Visibility is asked relative to the window, so the answer also holds before the form
        // itself is shown.
        if (key.isNull() || !b->isVisibleTo(b->window())) {
            b->setText(caption);
            continue;
        }
        if (taken[key]) {
            QString plain = caption;
            plain.remove(plain.indexOf('&'), 1);
            b->setText(plain);
        } else {
            taken[key] = true;
            b->setText(caption);
        }
    }
}

}  // namespace controls
