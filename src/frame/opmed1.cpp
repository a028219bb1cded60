/*
 * Shows one record of the "gua" table, drawn at random, and leaves its line code in `gc_opmed`.
 * `Load` opens the table in the form's own session and `Init` then draws the record and fills the
 * labels, so the table must be open before `Init` runs. One button raises a notice and closes the
 * form; the other asks first and clears `pass_ok` on Yes.
 */
#include "frame/opmed1.h"

#include "controls/kit.h"
#include "controls/util.h"
#include "frame/app.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "platform/paths.h"
#include "platform/random.h"

namespace frame {

using controls::q;

opmed1::opmed1() : controls::yiborder("opmed1", platform::SessionKind::Own) {
    using controls::label;
    // The layout is centred on x = 400: the wide labels run from 100 to 700, the text block from
    // 120 to 680 and the button pair from 250 to 550.
    const Qt::Alignment top = Qt::AlignHCenter | Qt::AlignTop;
    lblmedtit = label(this, {.name = "lblmedtit",
                             .text = "Opening Meditation",
                             .place = {100, 60, 600, 40},
                             .points = 20,
                             .bold = true,
                             .align = top});
    // Labels created without text stay blank until `Init` fills them from the drawn record.
    lblhchname =
        label(this, {.name = "lblhchname", .place = {100, 120, 600, 34}, .points = 18, .bold = true, .align = top});
    lblhenname = label(this, {.name = "lblhenname", .place = {100, 158, 600, 30}, .points = 14, .align = top});
    lblkingwen = label(this, {.name = "lblkingwen", .place = {100, 196, 600, 26}, .points = 11, .align = top});
    lblimagetxt = label(this, {.name = "lblimagetxt",
                               .text = "The Da Xuan Zhuan or \"Great Image Commentary\" of the hexagram ",
                               .place = {100, 250, 600, 26},
                               .points = 11,
                               .align = top});
    lblxuan = label(
        this, {.name = "lblxuan", .place = {120, 284, 560, 180}, .points = 12, .align = Qt::AlignLeft | Qt::AlignTop});

    cmdcontinue = controls::button(
        this, {.name = "cmdcontinue", .caption = "&Open", .place = {250, 500, 130, 32}, .on_click = [this] {
                   cmdcontinue_Click();
               }});
    cmdmed_close = controls::button(this, {.name = "cmdmed_close",
                                           .caption = "e&Xit the Ze Doza",
                                           .place = {420, 500, 130, 32},
                                           .on_click = [this] { cmdmed_close_Click(); }});
}

bool opmed1::Load() {
    controls::yiborder::Load();
    // The second argument is the name under which `Init` finds this work area again, so the two
    // must match.
    session().use(platform::Paths::table("gua"), "gua");  // record order: record n is hexagram n
    return true;
}

bool opmed1::Init() {
    setCursor(Qt::ArrowCursor);
    store::WorkArea& gua = session().area("gua");
    // An empty table is not an error: the form still opens, with blank labels, `drawn_` at 0 and
    // `gc_opmed` unchanged.
    const long long count = gua.table().reccount();
    if (count > 0) {
        // Every record is equally likely.
        drawn_ = platform::Random::uniform(static_cast<int>(count));
        // The fields below are read from the current record, so this move must come before them.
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
    // The result is ignored because message 7 is a notice; the form closes either way.
    ask(7);
    release();
}

void opmed1::cmdmed_close_Click() {
    // A No leaves the form open and `pass_ok` as it was. On Yes the flag is cleared before the
    // release, so it is already false when the form goes.
    if (!ask(6)) return;
    oapp().pass_ok = false;
    release();
}

// The compiler does not tie these lines to the `ask` calls above, so an id changed there must be
// changed here too.
ZD_RAISES_MESSAGE(7, Notice, "opening meditation, Open");
ZD_RAISES_MESSAGE(6, Confirmation, "opening meditation, eXit the Ze Doza");

}  // namespace frame
