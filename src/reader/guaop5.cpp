/*
 * Offers the eight houses as options and turns a click into shared reader state for the inherited
 * list and select steps. Option numbers run from 1 in table order and are looked up through
 * house_option. A click stores the house and its text, shows that text and enables both buttons.
 */
#include "reader/guaop5.h"

#include "frame/app.h"
#include "frame/handoff_reader.h"
#include "platform/form.h"

namespace reader {

using frame::oapp;

namespace {
const HouseOption kHouses[8] = {
    {"The House of QIAN", 1, "the House of QIAN"}, {"The House of KAN", 2, "the House of KAN"},
    {"The House of GEN", 3, "the House of GEN"},   {"The House of ZHEN", 4, "the House of ZHEN"},
    {"The House of XUN", 5, "the House of XUN"},   {"The House of LI", 6, "the House of LI"},
    {"The House of KUN", 7, "the House of KUN"},   {"The House of DUI", 8, "the House of DUI"},
};
}  // namespace

const HouseOption* house_option(int n) { return n >= 1 && n <= 8 ? &kHouses[n - 1] : nullptr; }

guaop5::guaop5()
    : guaopsel("guaop5", "Hexagrams belonging to a House",
               "You can restrict your study of the hexagrams of the Ze Doza to those belonging to a particular "
               "House.") {
    std::vector<std::string> houses;
    for (const auto& h : kHouses) houses.emplace_back(h.caption);
    optHouse = new optiongroup(this, houses, 30, 1, 310);
    optHouse->setObjectName("optHouse");
    optHouse->move(460, 196);
    optHouse->onclick = [this](int n) { optHouse_Click(n); };
}

void guaop5::optHouse_Click(int n) {
    const HouseOption* h = house_option(n);
    if (!h) return;
    auto& app = oapp();
    app.reader().ln_yy_select = h->ln_yy_select;
    // Stored before the next line, which dereferences the same field to show the text.
    app.reader().lc_seltext = std::string(h->lc_seltext);
    show_selected(*app.reader().lc_seltext);
    Cmdselect1->setEnabled(true);
    cmdList->setEnabled(true);
}

void guaop5::cmdList_Click() {
    cmdList->setEnabled(false);  // until the next click on a house
    guaopsel::cmdList_Click();
}

void guaop5::Cmdselect1_Click() {
    // Drops a hexagram number left by an earlier choice before the inherited step runs, so that
    // step starts from the house alone.
    oapp().reader().gc_guanum.clear();
    guaopsel::Cmdselect1_Click();
}

}  // namespace reader
