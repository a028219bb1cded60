/*
 * Shows the four trigrams contained in one hexagram, with names, pictures and a paged text for the
 * one chosen. The trigrams are numbered 1 to 4 from upper primary to lower primary, and the
 * labels, buttons and codes share that order. `Init` copies the four codes from the hexagram's
 * row; `show_trigram` finds the matching row in `tri`, and `page_text` pages the text of that row.
 * The trigram and the kind of text are chosen separately, so changing one keeps the other.
 */
#include "library/gua_apx5.h"

#include <QFont>

#include "controls/kit.h"
#include "frame/app.h"
#include "frame/handoff_appendix.h"
#include "library/bagua.h"
#include "platform/paths.h"

namespace library {

using frame::oapp;
using store::alltrim;

namespace {
const QColor kOnView(255, 0, 0), kOthers(64, 0, 0);

// Changes the text colour in a copy of the label's palette, so its other colours stay as they
// were.
void colour(controls::xlbl* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}
}  // namespace

gua_apx5::gua_apx5()
    : gua_apx("gua_apx5", "Appendix III : The Four Constituent Trigrams", "III", platform::SessionKind::Own) {
    using namespace controls;
    lbl_hexdetails = label<xlbl>(this, {.name = "lbl_hexdetails",
                                        .place = {130, 70, 560, 24},
                                        .points = 11,
                                        .bold = true,
                                        .align = Qt::AlignLeft | Qt::AlignVCenter});
    // A click on the hexagram closes the appendix, just as `Cmdclose_Click` does.
    gualines = picture(
        this, {.name = "gualines", .place = {196, 104, 84, 84}, .fit = platform::Fit::Stretch, .on_click = [this] {
                   Cmdclose_Click();
               }});
    // Upper and lower primary stand left of the picture, the nuclear ones right of it, each
    // level with the lines it is made of; the captions are padded away from the brace.
    struct Selector {
        const char *name, *brace_name, *caption, *brace;
        // The picture is 84 high, or 14 for each of six lines, so the upper nuclear trigram starts
        // one line down at 104 + 14 = 118.
        QRect place, brace_place;
    } const sel[4] = {
        {"lbl_ugualabel", "lbl_uguabracket", "upper primary trigram  ", "{", {24, 104, 154, 40}, {178, 104, 16, 40}},
        {"lbl_ungualabel", "lbl_unguabracket", "  upper nuclear trigram", "}", {298, 118, 160, 34}, {282, 118, 16, 34}},
        {"lbl_lngualabel", "lbl_lnguabracket", "  lower nuclear trigram", "}", {298, 152, 160, 34}, {282, 152, 16, 34}},
        {"lbl_lgualabel", "lbl_lguabracket", "lower primary trigram  ", "{", {24, 148, 154, 40}, {178, 148, 16, 40}},
    };
    // The order of `sel` fixes the trigram numbers: entry `i` opens trigram `i + 1`, and
    // `show_trigram` colours `selector[i]` by the same rule. Reordering it means reordering the
    // buttons and the field list in `Init` too.
    for (int i = 0; i < 4; ++i) {
        // An opening brace marks a caption left of the picture, which is aligned right so that its
        // end meets the brace.
        const bool left = sel[i].brace[0] == '{';
        selector[i] = label<xlblmenu>(this, {.name = sel[i].name,
                                             .text = sel[i].caption,
                                             .place = sel[i].place,
                                             .points = 10,
                                             .align = (left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                                             .on_click = [this, i] { show_trigram(i + 1); }});
        bracket[i] = label<xlbl>(this, {.name = sel[i].brace_name,
                                        .text = sel[i].brace,
                                        .place = sel[i].brace_place,
                                        .points = 20,
                                        .align = Qt::AlignCenter});
    }
    // These do the same as the four captions, with the numbers written out in the order of `sel`.
    button_row(
        this, {.at = {470, 98}, .size = {130, 26}, .gap = 2, .column = true},
        {{Xcmdstd[0], {.name = "Xcmdstd1", .caption = "&1. Upper Primary", .on_click = [this] { show_trigram(1); }}},
         {Xcmdstd[1], {.name = "Xcmdstd2", .caption = "&2. Upper Nuclear", .on_click = [this] { show_trigram(2); }}},
         {Xcmdstd[2], {.name = "Xcmdstd3", .caption = "&3. Lower Nuclear", .on_click = [this] { show_trigram(3); }}},
         {Xcmdstd[3], {.name = "Xcmdstd4", .caption = "&4. Lower Primary", .on_click = [this] { show_trigram(4); }}}});

    bagualines = picture(this, {.name = "bagualines",
                                .place = {620, 96, 60, 60},
                                .fit = platform::Fit::Stretch,
                                .tip = "The \"gua\" or trigram"});
    guaname = picture(this, {.name = "guaname",
                             .place = {690, 90, 80, 72},
                             .fit = platform::Fit::Proportional,
                             .tip = "The Chinese character for the \"gua\" or trigram"});
    lbl_trinames = label<xlbl>(
        this,
        {.name = "lbl_trinames", .place = {600, 166, 172, 24}, .points = 10, .bold = true, .align = Qt::AlignCenter});

    // Makes the text box, its label and the page turner together; the form keeps the pointers
    // because `page_text` opens each text through the turner.
    PagedText t = paged_text(this, {.page = {24, 222, 576, 290},
                                    .label = {620, 214, 152, 24},
                                    .turner = {630, 246, 140, 52},  // Back and Turn only
                                    .opening = false,
                                    .page_name = "Edtpage",
                                    .turner_name = "Pageturner"});
    Edtpage = t.page;
    Text2 = t.label;
    Pageturner = t.turner;
    QFont mono("DejaVu Sans Mono");  // ninety characters a line must fit the box
    mono.setPixelSize(10);
    Edtpage->setFont(mono);
    cmdess = button(this, {.name = "cmdess",
                           .caption = "&Essay",
                           .place = {610, 320, 74, 30},
                           .tip = "Show Essay on the trigram",
                           .on_click = [this] { show_text(1); }});
    cmdatt = button(this, {.name = "cmdatt",
                           .caption = "&Attributes",
                           .place = {690, 320, 84, 30},
                           .tip = "Show Attributes of the trigram",
                           .on_click = [this] { show_text(2); }});
}

// The base loads first, and if it fails `tri` is not touched.
bool gua_apx5::Load() {
    if (!gua_apx::Load()) return false;
    // The session may already have `tri` open. The flag records that this form opened it, so that
    // `Unload` closes only what was opened here.
    if (!session().used("tri")) {
        session().use(platform::Paths::table("tri"), "tri");
        opened_tri_ = true;
    }
    // Makes `gua` the selected area again, whether or not `tri` had to be opened.
    session().select("gua");
    return true;
}

void gua_apx5::Unload() {
    // Closes `tri` before the base unloads, and clearing the flag afterwards keeps a second call
    // from closing it again.
    if (opened_tri_) session().close("tri");
    opened_tri_ = false;
    gua_apx::Unload();
}

bool gua_apx5::Init() {
    auto& app = oapp();
    lbl_hexdetails->setText(QString::fromStdString(app.appendix().lc_guaorigname.value_or(std::string())));
    gualines->set_picture(alltrim(current().text("icon")), platform::Fit::Stretch);
    // Starts with the essay. It must be set before `show_trigram`, whose call to `page_text` reads
    // it.
    tritype_ = 1;
    // Both sizes are set before `show_trigram` below opens the first text.
    app.edtheight = 15;
    app.edtwidth = 90;
    // by `gnbaguachosen`: upper primary, upper nuclear, lower nuclear, lower primary
    const char* const fields[4] = {"ukua", "unkua", "lnkua", "lkua"};
    // The codes are copied once, so later choices need only `codes_` and not the hexagram's row.
    // Index 0 belongs to trigram 1.
    for (int i = 0; i < 4; ++i) codes_[i] = alltrim(current().text(fields[i]));
    // The form opens on the lower primary trigram, the last of the four.
    show_trigram(4);
    return true;
}

void gua_apx5::show_trigram(int chosen) {
    // Keeps `codes_[chosen - 1]` within its four entries; another number leaves the view as it is.
    if (chosen < 1 || chosen > 4) return;
    ScreenHold hold(this);
    chosen_ = chosen;
    // Recolours the four pairs each time, so the one chosen before loses its red without having to
    // be remembered.
    for (int i = 0; i < 4; ++i) {
        colour(selector[i], i == chosen - 1 ? kOnView : kOthers);
        colour(bracket[i], i == chosen - 1 ? kOnView : kOthers);
    }
    auto& tri = session().area("tri");
    const std::string code = codes_[chosen - 1];
    if (!tri.locate([&code](const store::Row& r) { return store::equals_whole(r.text("tl"), code); })) {
        tri.go_top();  // a damaged table: show its first record rather than nothing
    }
    // Taken after the search, so it is the row found or the first record. `page_text` later relies
    // on `tri` still standing there.
    const store::Row& r = tri.row();
    // The picture fields come with the start-up upgrade; without them the placeholders show.
    const auto path = [&r](const char* f) { return r.has(f) ? alltrim(r.text(f)) : std::string(); };
    bagualines->set_picture(path("trilines"), platform::Fit::Stretch);
    guaname->set_picture(path("triname"), platform::Fit::Proportional);
    // The two names are trimmed before joining, so the padding of the fields does not open a gap
    // before the comma.
    lbl_trinames->setText(QString::fromStdString(alltrim(r.text("tchname1")) + ", " + alltrim(r.text("tattrib1"))));
    page_text();
    refresh_form();
}

// 1 is the essay and 2 the attributes; another number changes nothing. The trigram stays the same,
// because the row of `tri` is not moved.
void gua_apx5::show_text(int kind) {
    if (kind != 1 && kind != 2) return;
    ScreenHold hold(this);
    // The choice is kept, so after Attributes the next trigram chosen opens with its attributes
    // too.
    tritype_ = kind;
    page_text();
}

void gua_apx5::page_text() {
    auto& app = oapp();
    const store::Row& r = session().area("tri").row();
    // The text is handed over through the shared `textfield`, so it must be filled before
    // `open_text` is called. Attributes are put together by `trimems1`, while the essay is a
    // single field.
    app.textfield = tritype_ == 2 ? trimems1(r) : r.text("triess1");
    Pageturner->open_text(Edtpage);
}

void gua_apx5::Cmdclose_Click() { release(); }

}  // namespace library
