/*
 * Builds the panel that shows a cast: a title, six line labels stacked from the bottom up, and two
 * hexagram groups side by side. The parts are created once, hidden where they wait for content,
 * and then reused. initialise empties and shows the panel for a new cast, and clear_and_hide puts
 * it away.
 */
#include "oracle/cntyao.h"
#include "controls/kit.h"

#include <tuple>

namespace oracle {

divcast::divcast(QWidget* parent) : controls::xcntstd(parent) {
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    resize(620, 230);
    lbl_casttitle = controls::label(
        this, {.name = "lbl_casttitle", .place = {12, 6, 596, 40}, .points = 11, .italic = true, .wrap = true});
    for (int place = 1; place <= 6; ++place) {
        // Place 1 gets the largest offset, five pitches below place 6, because a hexagram is read
        // upwards.
        auto* l = controls::label<controls::xlbl>(this, {.name = "lbl_castline" + std::to_string(place),
                                                         .place = {12, 52 + (6 - place) * kYaoPitch, 176, kYaoPitch}});
        l->hide();
        lbl_castline[static_cast<size_t>(place - 1)] = l;
    }
    // Each hexagram: its lines, its name picture beside them, its Chinese name below.
    auto hexagram = [this](const char* c, const char* pct, const char* shp, const char* lbl, int x) {
        auto* lines = new cntyao(this);
        lines->setObjectName(c);
        lines->setFrameShape(QFrame::NoFrame);
        lines->move(x, 50);
        auto* s = controls::shape(this, {.name = shp, .place = {x + kCntyaoWidth + 2, 76, 94, 49}});
        s->hide();
        auto* p = controls::picture(this, {.name = pct, .place = {x + kCntyaoWidth + 4, 78, 90, 45}});
        p->hide();
        auto* l = controls::label<controls::xlbl>(this, {.name = lbl,
                                                         .place = {x, 190, kCntyaoWidth + 96, 26},
                                                         .points = 12,
                                                         .bold = true,
                                                         .align = Qt::AlignCenter});
        l->hide();
        // The order of this tuple must match both std::tie calls below.
        return std::tuple{lines, p, s, l};
    };
    std::tie(Cntyao1, pctGua1, shpGua1, lbl_gua_cast) = hexagram("Cntyao1", "pctGua1", "shpGua1", "lbl_gua_cast", 192);
    std::tie(Cntyao2, pctGua2, shpGua2, lbl_gua_second) =
        hexagram("Cntyao2", "pctGua2", "shpGua2", "lbl_gua_second", 404);
}

void divcast::initialise(const std::string& question) {
    lbl_casttitle->setText(QString::fromStdString(question));
    lbl_casttitle->show();
    for (auto* l : lbl_castline) {
        l->setText("");
        l->show();
    }
    // Frames, pictures and lines of the previous cast are hidden here, because clear_and_hide
    // leaves them to the hidden panel.
    shpGua1->hide();
    shpGua2->hide();
    pctGua1->hide();
    pctGua2->hide();
    Cntyao1->hide_all();
    Cntyao2->hide_all();
    show();
}

void divcast::clear_and_hide(bool title) {
    hide();
    // The labels are hidden one by one as well, so that showing the panel again does not bring
    // them back by itself.
    for (auto* l : lbl_castline) {
        l->hide();
        l->setText("");
    }
    for (auto* l : {lbl_gua_cast, lbl_gua_second}) {
        l->hide();
        l->setText("");
    }
    if (title) {
        lbl_casttitle->hide();
        lbl_casttitle->setText("");
    }
}

}  // namespace oracle
