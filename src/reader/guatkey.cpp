/*
 * Lays eight columns of eight buttons over a chart of trigrams and turns a click into a hexagram
 * number. Column and row give the upper and lower trigram; the number found for the pair is stored
 * as text in the reader state, and the form then flags the choice, sets the footer and closes. The
 * Contents button closes it without a choice.
 */
#include "reader/guatkey.h"
#include "controls/kit.h"

#include "frame/app.h"
#include "frame/handoff_reader.h"
#include "gua/gua_text.h"
#include "platform/form.h"

namespace reader {

using frame::oapp;

guatkey::guatkey() : controls::yiguaop("guatkey") {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    using namespace controls;
    lblTitle = label<xlblcontents>(this, {.name = "lblTitle",
                                          .text = "The Trigram Key",
                                          .place = {410, 28, 366, 34},
                                          .points = 18,
                                          .bold = true,
                                          .align = Qt::AlignCenter});

    edtInstruction = box(this, {.name = "edtInstruction", .place = {410, 64, 366, 80}, .read_only = true});
    edtInstruction->setFrameStyle(QFrame::NoFrame);
    edtInstruction->viewport()->setAutoFillBackground(false);
    edtInstruction->set_value(
        "Select the hexagram using the key below\rMatch the lower trigram of your hexagram with the key on the left, "
        "and the upper trigram with the key along the top of the chart.  Then click with the mouse once on the "
        "(King Wen sequence) number where the two intersect ....");

    pctChart = picture(this, {.name = "pctChart",
                              .picture = "bmps\\trikey.gif",
                              .place = ::gua::kTrikeyChartPlace,
                              .fit = platform::Fit::Stretch});

    for (int upper = 0; upper < 8; ++upper) {
        auto* column = new trikey(this);
        column->setObjectName(QString("Trikey%1").arg(upper + 1));
        // Cell positions are relative to the chart, so the chart's corner is added to get the
        // place on the form. Only row 0 is needed, as the column carries its eight buttons with
        // it.
        const QRect top = ::gua::trikey_cell(upper, 0).translated(::gua::kTrikeyChartPlace.topLeft());
        column->move(top.topLeft());
        // Both indexes are captured by value, so each button keeps its own pair after the loops
        // end.
        for (int lower = 0; lower < 8; ++lower)
            connect(column->Xcmdstd[static_cast<size_t>(lower)], &QToolButton::clicked, this,
                    [this, upper, lower] { Trikey_Click(upper, lower); });
        column->raise();
        Trikey[static_cast<size_t>(upper)] = column;
    }

    Cmdcontents1 = button<cmdcontents>(
        this, {.name = "Cmdcontents1", .place = {700, 520, 72, 54}, .on_click = [this] { Cmdcontents1_Click(); }});
}

void guatkey::Trikey_Click(int upper, int lower) {
    const int n = ::gua::trikey_number(upper, lower);
    // With 0 for the pair nothing is stored and the form stays open.
    if (n == 0) return;
    oapp().reader().gc_guanum = std::to_string(n);
    release_chosen();
}

void guatkey::release_chosen() {
    auto& app = oapp();
    app.reader().gl_gua_okay = true;
    app.reader().gc_gua_footer = ::gua::one_hexagram_footer(app.reader().gc_guaseq_txt);
    release();
}

// Leaves gc_guanum and gl_gua_okay as they were, unlike a click that finds a number.
void guatkey::Cmdcontents1_Click() { release(); }

}  // namespace reader
