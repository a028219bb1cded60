/*
 * Turns yin or yang marks on the six places of a hexagram into a filter condition and a count.
 * Load sets a starting condition, Init opens the two cursors that hold the marks, and a tick or
 * Reset writes to those cursors and then refreshes the form. Refresh derives the boxes, pictures,
 * count and button states from the cursors, which are the one place the marks are kept. List and
 * Select work from the same marks, so the cursors must stay open until the condition has been
 * built.
 */
#include "reader/guaop6.h"
#include "controls/kit.h"

#include "frame/app.h"
#include "frame/handoff_reader.h"
#include "gua/gua_table.h"
#include "platform/form.h"
#include "reader/groups.h"
#include "reader/guaop02_selector.h"

namespace reader {

using frame::oapp;

namespace {
const char* const kPlaceNames[6] = {"First Place",  "Second Place", "Third Place",
                                    "Fourth Place", "Fifth Place",  "Top Place"};
std::string field_of(int place) { return "l" + std::to_string(place); }
}  // namespace

std::string analyser_count_text(int places) {
    if (places < 1 || places > 6) return "";
    // Each fixed place halves the 64 hexagrams: three places give 64 >> 3 = 8, "8 hexagrams", and
    // six leave 1, hence the singular.
    const int n = 64 >> places;
    return std::to_string(n) + (n == 1 ? " hexagram" : " hexagrams");
}

// Places left open add no term. Yin on place 1 and yang on place 3 give the filter l1 = '8' .AND.
// l3 = '7' and the terms l1 = '8', l3 = '7'; with no marks both strings stay empty.
AnalyserCondition analyser_condition(const PlaceFlags& yin, const PlaceFlags& yang) {
    AnalyserCondition c;
    for (int i = 0; i < 6; ++i) {
        const char* value = yang[i] ? "7" : yin[i] ? "8" : nullptr;  // yang written last
        if (!value) continue;
        const std::string term = field_of(i + 1) + " = '" + value + "'";
        c.filter += (c.filter.empty() ? "" : " .AND. ") + term;
        c.terms += (c.terms.empty() ? "" : ", ") + term;
    }
    return c;
}

std::string all_yang_condition() {
    PlaceFlags all{};
    all.fill(true);
    return analyser_condition({}, all).filter;
}

guaop6::guaop6() : controls::yiguaop("guaop6") {
    using namespace controls;
    lblHeading = label<section_heading>(this, {.text = "Hexagrams with Yin / Yang in Certain Places"});

    lblYin = label<xlbl>(this, {.name = "lblYin", .text = "Y I N", .place = {552, 96, 60, 20}, .bold = true});
    lblYang = label<xlbl>(this, {.name = "lblYang", .text = "Y A N G ", .place = {612, 96, 70, 20}, .bold = true});
    // The top place at the top, as the lines of a hexagram are drawn.
    for (int i = 0; i < 6; ++i) {
        // Place 1 lands at y = 124 + 5 * 42 = 334 and place 6 at y = 124.
        const int place = i + 1, y = 124 + (5 - i) * 42;
        const std::string n = std::to_string(place);
        lblPlace[i] = label<xlbl>(
            this, {.name = "lblPlace" + n, .text = kPlaceNames[i], .place = {420, y, 126, 24}, .bold = true});
        chkYin[i] = check(this, {.name = "chkYin" + n, .place = {566, y, 24, 24}, .on_change = [this, place] {
                                     chk_Click(place, false);
                                 }});
        chkYang[i] = check(this, {.name = "chkYang" + n, .place = {632, y, 24, 24}, .on_change = [this, place] {
                                      chk_Click(place, true);
                                  }});
        // Both pictures share one rectangle, so at most one of them may show; chk_Click keeps it
        // so by clearing the opposite mark.
        pctYin[i] =
            picture(this, {.picture = "bmps\\yin2.bmp", .place = {690, y + 4, 84, 16}, .fit = platform::Fit::Stretch});
        pctYang[i] =
            picture(this, {.picture = "bmps\\yang2.bmp", .place = {690, y + 4, 84, 16}, .fit = platform::Fit::Stretch});
        pctYin[i]->hide();
        pctYang[i]->hide();
    }

    lblHexagrams = label(this, {.name = "lblHexagrams",
                                .text = "Which and Where",
                                .place = {410, 396, 366, 36},
                                .points = 13,
                                .bold = true,
                                .align = Qt::AlignCenter});
    cmdReset = button(this, {.name = "cmdReset",
                             .caption = "&Reset",
                             .place = {468, 524, 72, 46},
                             .picture = "icon\\guast.bmp",
                             .tip = "Reset the line selector .... ",
                             .on_click = [this] { cmdReset_Click(); }});
    cmdList = button<list_button>(this, {.place = {548, 524, 0, 0}, .on_click = [this] { cmdList_Click(); }});
    Cmdselect1 = button<cmdselect>(
        this, {.name = "Cmdselect1", .place = {628, 524, 0, 0}, .on_click = [this] { Cmdselect1_Click(); }});
    Cmdcontents1 = button<cmdcontents>(
        this, {.name = "Cmdcontents1", .place = {700, 524, 0, 0}, .on_click = [this] { Cmdcontents1_Click(); }});

    Gualist11 = new gualist1(this);
    Gualist11->analine = [this] { build_condition(); };
}

bool guaop6::Load() {
    controls::yiguaop::Load();
    ::gua::open_contents_tables(session());  // already open in Section II's session
    session().close("c_yin");
    session().close("c_yang");
    oapp().reader().gchlafilter = all_yang_condition();
    put_empty_gua_list(session());
    return true;
}

bool guaop6::Init() {
    // The alias selected on entry is noted here and selected again once the cursors below are
    // open, provided it is still in use.
    const std::string selected = session().selected_alias();
    session().use(place_cursor(), "c_yin");
    session().use(place_cursor(), "c_yang");
    // The list of the condition declared at loading, ready before List is first pressed.
    session().close("c_gua");
    session().use(build_analine_list(session().area("gua").table(), all_yang_condition()), "c_gua");
    if (!selected.empty() && session().used(selected)) session().select(selected);
    Gualist11->session = &session();
    Gualist11->hide();
    refresh_form();
    return true;
}

PlaceFlags guaop6::flags(const char* alias) const {
    PlaceFlags f{};
    auto& s = const_cast<guaop6*>(this)->session();
    // A closed cursor reads as no marks at all, so after close_cursors both yin and yang come back
    // empty.
    if (!s.used(alias)) return f;
    const store::Row r = s.area(alias).table().read(1);
    for (int p = 1; p <= 6; ++p) f[p - 1] = r.logical(field_of(p));
    return f;
}
PlaceFlags guaop6::yin() const { return flags("c_yin"); }
PlaceFlags guaop6::yang() const { return flags("c_yang"); }

void guaop6::chk_Click(int place, bool yang) {
    if (place < 1 || place > 6 || !session().used("c_yin") || !session().used("c_yang")) return;
    const auto i = static_cast<size_t>(place - 1);
    const bool on = (yang ? chkYang : chkYin)[i]->isChecked();
    const std::string f = field_of(place);
    // The clicked side takes the state of its box and the other side is cleared, so a place never
    // holds both marks. Ticking yin on place 3 sets l3 true in c_yin and false in c_yang;
    // unticking it leaves the place open.
    session().area(yang ? "c_yang" : "c_yin").table().replace(1, {{f, on}});
    session().area(yang ? "c_yin" : "c_yang").table().replace(1, {{f, false}});
    refresh_form();
}

void guaop6::Refresh() {
    const PlaceFlags y = yin(), g = yang();
    int n = 0;
    for (size_t i = 0; i < 6; ++i) {
        chkYin[i]->setChecked(y[i]);
        chkYang[i]->setChecked(g[i]);
        pctYin[i]->setVisible(y[i]);
        pctYang[i]->setVisible(g[i]);
        // A place counts once even if both marks were set, matching the single term
        // analyser_condition makes for it.
        n += (y[i] || g[i]) ? 1 : 0;
    }
    lblHexagrams->setText(QString::fromStdString(analyser_count_text(n)));
    lblHexagrams->setVisible(n > 0);
    Cmdselect1->setEnabled(n > 0);
    cmdReset->setEnabled(n > 0);
    cmdList->setEnabled(n > 0);
}

void guaop6::cmdReset_Click() {
    for (const char* alias : {"c_yin", "c_yang"})
        if (session().used(alias))
            session().area(alias).table().replace(
                1, {{"l1", false}, {"l2", false}, {"l3", false}, {"l4", false}, {"l5", false}, {"l6", false}});
    refresh_form();
}

void guaop6::build_condition() {
    auto& app = oapp();
    const AnalyserCondition c = analyser_condition(yin(), yang());
    app.reader().gchlafilter = c.filter;
    // The count is taken from the label, so Refresh must have run since the last change of marks.
    // Two marks give a heading such as "16 hexagrams : l1 = '8', l2 = '7'".
    app.reader().gchlahead = store::alltrim(lblHexagrams->text().toStdString()) + " : " + c.terms;
}

void guaop6::cmdList_Click() {
    // Off while the list is brought up; Refresh sets the button again from the count of marked
    // places.
    cmdList->setEnabled(false);
    oapp().reader().gcgualistid = std::string("ANALINE");
    Gualist11->activateit();
    refresh_form();
}

void guaop6::close_cursors() {
    for (const char* alias : {"c_string", "c_gua", "c_yin", "c_yang"}) session().close(alias);
}

void guaop6::Cmdselect1_Click() {
    if (analyser_condition(yin(), yang()).filter.empty()) return;  // no empty condition leaves the form
    // Must come before close_cursors: with the cursors closed there would be no marks to read and
    // the filter would be empty.
    build_condition();
    auto& app = oapp();
    app.reader().gl_gotogua = true;
    app.reader().gc_guanum.clear();
    close_cursors();
    release();
}

void guaop6::Cmdcontents1_Click() {
    // The counterpart of Select: the form closes with gl_gotogua false and no condition is built.
    oapp().reader().gl_gotogua = false;
    close_cursors();
    release();
}

}  // namespace reader
