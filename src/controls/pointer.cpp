/*
 * Turns mouse events into the callbacks a host attaches; one left unset is skipped.
 */
#include "controls/pointer.h"

#include <QMouseEvent>

namespace controls {

// Without tracking, move events arrive only while a button is held down.
hotspot::hotspot(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }
void hotspot::enterEvent(QEnterEvent*) {
    if (on_move) on_move();
}
void hotspot::mouseMoveEvent(QMouseEvent*) {
    if (on_move) on_move();
}

void xlblclick::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) click();
    xlblstd::mouseReleaseEvent(e);
}

void xcmdright::mouseReleaseEvent(QMouseEvent* e) {
    // Letting go outside the button cancels the right click.
    if (e->button() == Qt::RightButton && rect().contains(e->position().toPoint())) {
        rightclick();
        e->accept();
        return;
    }
    xcmdstd::mouseReleaseEvent(e);
}

}  // namespace controls
