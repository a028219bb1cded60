/*
 * Draws a hexagram by visibility: four pictures, one for each line value, are stacked at each of
 * the six places, and showing a line means leaving one of the four unhidden. A style change loads
 * other files into the same 24 pictures. Frameless shapes laid over the places receive the mouse
 * and carry the tooltips.
 */
#include "frame/cntyao.h"

#include <QEvent>

#include "controls/kit.h"
#include "frame/app.h"

namespace frame {

std::string yao_picture_file(int value, int style) {
    // Value 9 in style 2 gives "oldyang2.bmp". Anything other than 6, 7 or 9 counts as yin, 8
    // included.
    const char* stem = value == 6 ? "oldyin" : value == 7 ? "yang" : value == 9 ? "oldyang" : "yin";
    return std::string(stem) + std::to_string(style) + ".bmp";
}

namespace {
// Ordered from the top down like Xshpstd, so index 0 belongs to place 6.
const char* const place_tips[6] = {
    "The top or sixth place of the hexagram", "The fifth place of the hexagram",
    "The fourth place of the hexagram",       "The third place of the hexagram",
    "The second place of the hexagram",       "The bottom or first place of the hexagram"};

void apply_style(cntyao& c, int style) {
    for (int place = 1; place <= 6; ++place)
        for (int value = 6; value <= 9; ++value)
            c.member(place, value)
                ->set_picture("c:\\ze_doza\\bmps\\" + yao_picture_file(value, style), platform::Fit::Stretch);
}
}  // namespace

cntyao::cntyao(QWidget* parent) : controls::xcntstd(parent) {
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    resize(kCntyaoWidth, kCntyaoHeight);
    for (int place = 1; place <= 6; ++place) {
        // Place 1 is at the bottom: its top is 2 + 5 * 22 + 3 = 115, while place 6 gets 5. The 3
        // centres a 16-pixel picture in its 22-pixel band.
        const int top = 2 + (6 - place) * kYaoPitch + (kYaoPitch - kYaoHeight) / 2;
        for (int value = 6; value <= 9; ++value) {
            auto* p = controls::picture(this, {.name = "yao" + std::to_string(place) + std::to_string(value),
                                               .place = {7, top, kYaoWidth, kYaoHeight}});
            p->hide();
            yao[static_cast<size_t>(place - 1)][static_cast<size_t>(value - 6)] = p;
        }
    }
    // Created after the pictures, so that they lie above them and get the mouse events.
    for (int i = 0; i < 6; ++i) {
        auto* s = controls::shape(this, {.name = "Xshpstd" + std::to_string(i + 1),
                                         .place = {3, 2 + i * kYaoPitch, kCntyaoWidth - 6, kYaoPitch},
                                         .style = QFrame::NoFrame});
        // Without tracking, Qt reports moves only while a mouse button is held.
        s->setMouseTracking(true);
        s->installEventFilter(this);
        Xshpstd[static_cast<size_t>(i)] = s;
    }
    apply_style(*this, 1);
}

void cntyao::setdefaultlinestyle() {
    const auto& app = oapp();
    int k = 1;
    if (app.gcyaostylecaller == "MUTATE") {
        k = 2;
    } else {
        const std::string s = store::alltrim(app.gc_dlstyle);
        // After trimming, only a single digit from 1 to 4 is taken: "3" gives style 3, while an
        // empty text, "7" or "12" gives style 1.
        k = s.size() == 1 && s[0] >= '1' && s[0] <= '4' ? s[0] - '0' : 1;
    }
    style_ = k;
    apply_style(*this, k);
}

void cntyao::hide_all() {
    for (auto& place : yao)
        for (auto* p : place) p->hide();
}

// A value outside 6..9 matches no picture and so leaves the place empty.
void cntyao::show_line(int place, int value) {
    if (place < 1 || place > 6) return;
    for (int v = 6; v <= 9; ++v) member(place, v)->setVisible(v == value);
}

// Tests isHidden() and not isVisible(), which would be false for every picture while the control
// itself is not on screen. The place must be 1 to 6, since it is used directly as an index.
int cntyao::shown(int place) const {
    int found = 0;
    for (int v = 6; v <= 9; ++v)
        if (!yao[static_cast<size_t>(place - 1)][static_cast<size_t>(v - 6)]->isHidden()) {
            if (found) return 0;  // two pictures in one place are no line
            found = v;
        }
    return found;
}

// Set at each mouse event, so a change of clplacetips takes effect the next time the pointer
// moves.
void cntyao::Xshpstd_MouseMove(int index) {
    auto* s = Xshpstd[static_cast<size_t>(index)];
    s->setToolTip(clplacetips ? place_tips[index] : QString());
}

bool cntyao::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter)
        for (int i = 0; i < 6; ++i)
            if (o == Xshpstd[static_cast<size_t>(i)]) Xshpstd_MouseMove(i);
    return controls::xcntstd::eventFilter(o, e);
}

}  // namespace frame
