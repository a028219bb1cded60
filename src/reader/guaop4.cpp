/*
 * Takes a choice in two steps, first a trigram and then its position in the hexagram. The position
 * options stay disabled until a trigram is clicked, and each new trigram clears the position and
 * disables List and Select again. Only optPosition_Click() completes the choice, so Section II's
 * filter gets both `lc_trival` and `ln_posval`.
 */
#include "reader/guaop4.h"

#include "frame/app.h"
#include "frame/handoff_reader.h"
#include "platform/form.h"

namespace reader {

using frame::oapp;

namespace {
// In `lc_trival` 7 is a yang line and 8 a yin line, written from the bottom up: ZHEN, "788", has
// its one yang line at the bottom. The order is also the screen order, the first four in the left
// column.
const TrigramOption kTrigrams[8] = {
    {"QIAN", "777", "the trigram QIAN"}, {"ZHEN", "788", "the trigram ZHEN"}, {"KAN", "878", "the trigram KAN"},
    {"GEN", "887", "the trigram GEN"},   {"KUN", "888", "the trigram KUN"},   {"XUN", "877", "the trigram XUN"},
    {"LI", "787", "the trigram LI"},     {"DUI", "778", "the trigram DUI"},
};
// The labels begin with a blank because they are appended to the trigram's text. The numbers must
// agree with position_text(), which words the footer.
const PositionOption kPositions[4] = {
    {"Upper primary trigram", 1, " in the upper primary position"},
    {"Upper nuclear trigram", 2, " in the upper nuclear position"},
    {"Lower nuclear trigram", 3, " in the lower nuclear position"},
    {"Lower primary trigram", 4, " in the lower primary position"},
};
}  // namespace

const TrigramOption* trigram_option(int n) { return n >= 1 && n <= 8 ? &kTrigrams[n - 1] : nullptr; }
const PositionOption* position_option(int n) { return n >= 1 && n <= 4 ? &kPositions[n - 1] : nullptr; }

guaop4::guaop4()
    : guaopsel("guaop4", "Hexagrams with a Trigram in a particular Position",
               "You can restrict your study of the hexagrams of the Ze Doza to those which contain a particular "
               "trigram in one of the four positions within the hexagram.\r"
               "First choose the trigram, and then the position.  Press <Select> to open the Ze Doza.") {
    std::vector<std::string> trigrams, positions;
    for (const auto& t : kTrigrams) trigrams.emplace_back(t.caption);
    for (const auto& p : kPositions) positions.emplace_back(p.caption);
    // Two columns of 4 rows take 104 in height, from 192 to 296, which leaves room for the
    // positions at 318.
    optTrigram = new optiongroup(this, trigrams, 26, 2, 150);
    optTrigram->setObjectName("optTrigram");
    optTrigram->move(450, 192);
    optTrigram->onclick = [this](int n) { optTrigram_Click(n); };
    optPosition = new optiongroup(this, positions, 26, 1, 320);
    optPosition->setObjectName("optPosition");
    optPosition->move(450, 318);
    optPosition->onclick = [this](int n) { optPosition_Click(n); };
}

// The base runs first for the text and the panel. The buttons are disabled one by one as well as
// the group; Qt does not re-enable such buttons with their parent, so optTrigram_Click() has to
// enable both.
bool guaop4::Init() {
    guaopsel::Init();
    optPosition->setEnabled(false);
    for (int n = 1; n <= optPosition->count(); ++n) optPosition->option(n)->setEnabled(false);
    return true;
}

// `ln_posval` may still hold the position chosen for the previous trigram, so List and Select stay
// off until a position is clicked again.
void guaop4::optTrigram_Click(int n) {
    const TrigramOption* t = trigram_option(n);
    if (!t) return;
    optPosition->set_value(0);
    cmdList->setEnabled(false);
    oapp().reader().lc_trival = t->lc_trival;
    trigram_text_ = t->label;
    // A trigram alone is half a choice: the position must be chosen (again).
    show_selected(trigram_text_);
    optPosition->setEnabled(true);
    for (int i = 1; i <= optPosition->count(); ++i) optPosition->option(i)->setEnabled(true);
    Cmdselect1->setEnabled(false);
}

// Needs a trigram already chosen and otherwise does nothing. QIAN followed by option 3 stores 3
// and shows "the trigram QIAN in the lower nuclear position".
void guaop4::optPosition_Click(int n) {
    const PositionOption* p = position_option(n);
    if (!p || optTrigram->value() == 0) return;
    oapp().reader().ln_posval = p->ln_posval;
    show_selected(trigram_text_ + p->label);
    Cmdselect1->setEnabled(true);
    cmdList->setEnabled(true);
}

}  // namespace reader
