#include "frame/opmed1.h"

#include "frame/app.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "platform/paths.h"
#include "platform/random.h"

namespace frame {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

opmed1::opmed1() : controls::yiborder("opmed1", platform::SessionKind::Own) {
    auto label = [this](const char* name, QRect r, int size, bool bold) {
        auto* l = new controls::xlblstd(this);
        l->setObjectName(name);
        l->setGeometry(r);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont f = l->font();
        f.setPointSize(size);
        f.setBold(bold);
        l->setFont(f);
        l->setText({});
        return l;
    };
    lblmedtit = label("lblmedtit", {100, 60, 600, 40}, 20, true);
    lblmedtit->setText("Opening Meditation");
    lblhchname = label("lblhchname", {100, 120, 600, 34}, 18, true);
    lblhenname = label("lblhenname", {100, 158, 600, 30}, 14, false);
    lblkingwen = label("lblkingwen", {100, 196, 600, 26}, 11, false);
    lblimagetxt = label("lblimagetxt", {100, 250, 600, 26}, 11, false);
    lblimagetxt->setText("The Da Xuan Zhuan or \"Great Image Commentary\" of the hexagram ");
    lblxuan = label("lblxuan", {120, 284, 560, 180}, 12, false);
    lblxuan->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdcontinue = new controls::xcmdstd(this);
    cmdcontinue->setObjectName("cmdcontinue");
    cmdcontinue->set_caption("&Open");
    cmdcontinue->setGeometry(250, 500, 130, 32);
    connect(cmdcontinue, &QToolButton::clicked, this, &opmed1::cmdcontinue_Click);
    cmdmed_close = new controls::xcmdstd(this);
    cmdmed_close->setObjectName("cmdmed_close");
    cmdmed_close->set_caption("e&Xit the Ze Doza");
    cmdmed_close->setGeometry(420, 500, 130, 32);
    connect(cmdmed_close, &QToolButton::clicked, this, &opmed1::cmdmed_close_Click);
}

bool opmed1::Load() {
    controls::yiborder::Load();
    session().use(platform::Paths::table("gua"), "gua");  // record order: record n is hexagram n
    return true;
}

bool opmed1::Init() {
    setCursor(Qt::ArrowCursor);
    store::WorkArea& gua = session().area("gua");
    const long long count = gua.table().reccount();
    if (count > 0) {
        // Every record is equally likely.
        drawn_ = platform::Random::uniform(static_cast<int>(count));
        gua.go(drawn_);
        lblhchname->setText(q(store::alltrim(gua.text("hchname"))));
        lblhenname->setText(q(store::alltrim(gua.text("henname"))));
        lblkingwen->setText(q("King Wen number " + store::alltrim(gua.text("hexno"))));
        lblxuan->setText(q(store::alltrim(gua.text("gs2hsuan"))));
        oapp().gc_opmed = store::alltrim(gua.text("kua"));
    }
    return true;
}

void opmed1::cmdcontinue_Click() {
    ask(7);
    release();
}

void opmed1::cmdmed_close_Click() {
    if (!ask(6)) return;
    oapp().pass_ok = false;
    release();
}

ZD_REGISTER_FORM("opmed1", opmed1);
ZD_RAISES_MESSAGE(7, Notice, "opening meditation, Open");
ZD_RAISES_MESSAGE(6, Confirmation, "opening meditation, eXit the Ze Doza");

}  // namespace frame
