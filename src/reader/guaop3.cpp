/*
 * Lets the user pick one yin or yang family from two option groups that act as one. Both click
 * handlers end in choose(), which empties the other group, stores the family in app.reader() and
 * enables List and Select at once, since one click is a complete choice. Section II then builds
 * its filter and footer from those fields.
 */
#include "reader/guaop3.h"

#include <QRadioButton>

#include "frame/app.h"
#include "frame/handoff_reader.h"
#include "platform/form.h"

namespace reader {

using frame::oapp;

namespace {
// Row n - 1 serves option n in both groups, so yang and yin share one `ln_yy_select` and differ
// only in `lc_yaoval`. A single digit goes with a number of lines, a doubled one with a run: 2 is
// two yangs, 22 a pair. The longer texts serve as the selection label and as the reader's footer.
const FamilyOption kFamilies[9] = {
    {"Single Yang", "Single Yin", 1, " Hexagrams with one YANG line", " Hexagrams with one YIN line"},
    {"Two Yangs", "Two Yins", 2, " Hexagrams with two YANGs", " Hexagrams with two YINs"},
    {"Pair of Yangs", "Pair of Yins", 22, " Hexagrams with YANG pairs", " Hexagrams with YIN pairs"},
    {"Three Yangs", "Three Yins", 3, " Hexagrams with three YANGs", " Hexagrams with three YINs"},
    {"Yang Triplets (trigram QIAN)", "Yin Triplets (trigram KUN)", 33, " Hexagrams with YANG triplets",
     " Hexagrams with YIN triplets"},
    {"Four Yangs", "Four Yins", 4, " Hexagrams with four YANGs", " Hexagrams with four YINs"},
    {"Yang quads", "Yin quads", 44, " Hexagrams with YANG quads", " Hexagrams with YIN quads"},
    {"Five Yangs", "Five Yins", 5, " Hexagrams with five YANGs", " Hexagrams with five YINs"},
    {"Yang Quins", "Yin Quins", 55, " Hexagrams with YANG quins", " Hexagrams with YIN quins"},
};
}  // namespace

// Converts the 1-based option number to a row; callers must check for nullptr.
const FamilyOption* family_option(int n) { return n >= 1 && n <= 9 ? &kFamilies[n - 1] : nullptr; }

guaop3::guaop3()
    : guaopsel("guaop3", "Hexagrams with Certain Line Configurations",
               "You can restrict your study of the hexagrams of the Ze Doza to those which only contain a particular "
               "number or configuration of YIN or YANG lines.") {
    std::vector<std::string> yang, yin;
    // Captions are taken in table order, which is what ties button n to row n - 1.
    for (const auto& f : kFamilies) {
        yang.emplace_back(f.yang_caption);
        yin.emplace_back(f.yin_caption);
    }
    optYang = new optiongroup(this, yang, 28, 1, 190);
    optYang->setObjectName("optYang");
    optYang->move(404, 184);
    optYang->onclick = [this](int n) { optYang_Click(n); };
    optYin = new optiongroup(this, yin, 28, 1, 176);
    optYin->setObjectName("optYin");
    optYin->move(596, 184);
    optYin->onclick = [this](int n) { optYin_Click(n); };
    // Two columns of the longest captions fit the page only a size smaller.
    for (auto* g : {optYang, optYin})
        for (auto* b : g->findChildren<QRadioButton*>()) {
            QFont f = b->font();
            f.setPointSizeF(8.5);
            b->setFont(f);
        }
}

void guaop3::optYang_Click(int n) { choose(n, true); }
void guaop3::optYin_Click(int n) { choose(n, false); }

// For the third yin option this stores 22, " Hexagrams with YIN pairs" and "8". set_value() does
// not run `onclick`, so emptying the other group does not call back into this method. An option
// outside 1..9 changes nothing.
void guaop3::choose(int n, bool yang) {
    const FamilyOption* f = family_option(n);
    if (!f) return;
    (yang ? optYin : optYang)->set_value(0);
    (yang ? optYang : optYin)->set_value(n);
    auto& app = oapp();
    app.reader().ln_yy_select = f->ln_yy_select;
    app.reader().lc_seltext = std::string(yang ? f->yang_text : f->yin_text);
    app.reader().lc_yaoval = std::string(1, yang ? '7' : '8');
    // `lc_seltext` is optional; it was given a value just above, so it can be dereferenced here.
    show_selected(*app.reader().lc_seltext);
    Cmdselect1->setEnabled(true);
    cmdList->setEnabled(true);
}

}  // namespace reader
