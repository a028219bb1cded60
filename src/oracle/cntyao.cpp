#include "oracle/cntyao.h"

#include <QEvent>
#include <QToolTip>
#include <tuple>

#include "frame/app.h"

namespace oracle {

std::string yao_picture_file(int value, int style) {
    const char* stem = value == 6 ? "oldyin" : value == 7 ? "yang" : value == 9 ? "oldyang" : "yin";
    return std::string(stem) + std::to_string(style) + ".bmp";
}

namespace {
const char* const place_tips[6] = {"The top or sixth place of the hexagram", "The fifth place of the hexagram",
                                   "The fourth place of the hexagram",       "The third place of the hexagram",
                                   "The second place of the hexagram",       "The bottom or first place of the hexagram"};

void apply_style(cntyao& c, int style) {
    for (int place = 1; place <= 6; ++place)
        for (int value = 6; value <= 9; ++value)
            c.member(place, value)->set_picture("c:\\ze_doza\\bmps\\" + yao_picture_file(value, style),
                                                platform::Fit::Stretch);
}
}  // namespace

cntyao::cntyao(QWidget* parent) : controls::xcntstd(parent) {
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    resize(kCntyaoWidth, kCntyaoHeight);
    for (int place = 1; place <= 6; ++place) {
        const int top = 2 + (6 - place) * kYaoPitch + (kYaoPitch - kYaoHeight) / 2;
        for (int value = 6; value <= 9; ++value) {
            auto* p = new controls::xpct(this);
            p->setObjectName(QString("yao%1%2").arg(place).arg(value));
            p->setGeometry(7, top, kYaoWidth, kYaoHeight);
            p->hide();
            yao[static_cast<size_t>(place - 1)][static_cast<size_t>(value - 6)] = p;
        }
    }
    for (int i = 0; i < 6; ++i) {
        auto* s = new controls::xshpstd(this);
        s->setObjectName(QString("Xshpstd%1").arg(i + 1));
        s->setGeometry(3, 2 + i * kYaoPitch, kCntyaoWidth - 6, kYaoPitch);
        s->setFrameShape(QFrame::NoFrame);
        s->setMouseTracking(true);
        s->installEventFilter(this);
        Xshpstd[static_cast<size_t>(i)] = s;
    }
    apply_style(*this, 1);
}

void cntyao::setdefaultlinestyle() {
    const auto& app = frame::oapp();
    int k = 1;
    if (app.gcyaostylecaller == "MUTATE") {
        k = 2;
    } else {
        const std::string s = store::alltrim(app.gc_dlstyle);
        k = s.size() == 1 && s[0] >= '1' && s[0] <= '4' ? s[0] - '0' : 1;
    }
    style_ = k;
    apply_style(*this, k);
}

void cntyao::hide_all() {
    for (auto& place : yao)
        for (auto* p : place) p->hide();
}

void cntyao::show_line(int place, int value) {
    if (place < 1 || place > 6) return;
    for (int v = 6; v <= 9; ++v) member(place, v)->setVisible(v == value);
}

int cntyao::shown(int place) const {
    int found = 0;
    for (int v = 6; v <= 9; ++v)
        if (!yao[static_cast<size_t>(place - 1)][static_cast<size_t>(v - 6)]->isHidden()) {
            if (found) return 0;  // two pictures in one place are no line
            found = v;
        }
    return found;
}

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

// ---------------------------------------------------------------- divcast

divcast::divcast(QWidget* parent) : controls::xcntstd(parent) {
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    resize(620, 230);
    lbl_casttitle = new controls::xlblstd(this);
    lbl_casttitle->setObjectName("lbl_casttitle");
    lbl_casttitle->setGeometry(12, 6, 596, 40);
    lbl_casttitle->setWordWrap(true);
    QFont tf = lbl_casttitle->font();
    tf.setPointSize(11);
    tf.setItalic(true);
    lbl_casttitle->setFont(tf);
    lbl_casttitle->setText("");
    for (int place = 1; place <= 6; ++place) {
        auto* l = new controls::xlbl(this);
        l->setObjectName(QString("lbl_castline%1").arg(place));
        l->setGeometry(12, 52 + (6 - place) * kYaoPitch, 176, kYaoPitch);
        l->setText("");
        l->hide();
        lbl_castline[static_cast<size_t>(place - 1)] = l;
    }
    // Each hexagram: its lines, its name picture beside them, its Chinese name below.
    auto hexagram = [this](const char* c, const char* pct, const char* shp, const char* lbl, int x) {
        auto* lines = new cntyao(this);
        lines->setObjectName(c);
        lines->setFrameShape(QFrame::NoFrame);
        lines->move(x, 50);
        auto* s = new controls::xshpstd(this);
        s->setObjectName(shp);
        s->setGeometry(x + kCntyaoWidth + 2, 76, 94, 49);
        s->hide();
        auto* p = new controls::xpct(this);
        p->setObjectName(pct);
        p->setGeometry(x + kCntyaoWidth + 4, 78, 90, 45);
        p->hide();
        auto* l = new controls::xlbl(this);
        l->setObjectName(lbl);
        l->setGeometry(x, 190, kCntyaoWidth + 96, 26);
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setPointSize(12);
        f.setBold(true);
        l->setFont(f);
        l->setText("");
        l->hide();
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
