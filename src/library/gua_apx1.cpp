/*
 * Lets the user change a hexagram step by step and describes each step in a sentence. A click on
 * the line strip or relation strip runs a step, which reads its choice from shared application
 * state, works out the code of the new hexagram and moves the current row to it. `show_in_view`
 * then redraws the form from that row, so the next step starts from the last result. What belongs
 * to the old hexagram has to be read before the row moves.
 */
#include "library/gua_apx1.h"
#include "controls/kit.h"

#include <QFont>

#include "frame/app.h"
#include "frame/handoff_appendix.h"

namespace library {

using frame::oapp;
using store::alltrim;

// A number outside 1 to 6 gives an empty string, and the test comes before the array is indexed.
std::string line_place_words(int line) {
    static const char* const words[6] = {"the first line",  "the second line", "the third line",
                                         "the fourth line", "the fifth line",  "the top line"};
    return line >= 1 && line <= 6 ? words[line - 1] : std::string();
}

// Each clause ends with a comma and no blank, because `relation_step` appends a text that begins
// with one.
std::string relation_clause(const std::string& gcrelated, const std::string& old_name) {
    if (gcrelated == "INVERT") return "If you invert " + old_name + ",";
    if (gcrelated == "OPPOSITE") return "If you change all lines of " + old_name + " into their opposites,";
    if (gcrelated == "EXCHANGE") return "If you exchange the primary trigrams of " + old_name + ",";
    if (gcrelated == "NUCLEAR")
        return "If you form a new hexagram by extracting the nuclear trigrams of " + old_name + ",";
    if (gcrelated == "FUXI")
        return "If you form a new hexagram by substituting trigrams from the Fu Xi arrangement behind " + old_name +
               ",";
    return {};
}

gua_apx1::gua_apx1() : gua_apx("gua_apx1", "Appendix I : Changing the Hexagram, Lines & Relationships", "I") {
    using namespace controls;
    lbl_hexoriginal = label<xlbl>(this, {.name = "lbl_hexoriginal",
                                         .place = {130, 76, 560, 40},
                                         .pixels = 13,
                                         .align = Qt::AlignLeft | Qt::AlignVCenter,
                                         .wrap = true});
    lbl_hexdetails = label<xlbl>(this, {.name = "lbl_hexdetails",
                                        .place = {200, 126, 400, 28},
                                        .pixels = 15,
                                        .bold = true,
                                        .align = Qt::AlignCenter,
                                        .wrap = true});

    Lines6to11 = new lines6to1(this);
    Lines6to11->setObjectName("Lines6to11");
    Lines6to11->move(254, 164);
    Lines6to11->onclick = [this] { line_step(); };
    // The square takes its side from the height of the strip, so the strip must be made first.
    gualines = picture(this, {.name = "gualines",
                              .place = {310, 164, Lines6to11->height(), Lines6to11->height()},
                              .on_click = [this] { gualines_Click(); }});
    Guarels1 = new guarels(this);
    Guarels1->setObjectName("Guarels1");
    // Placed 14 pixels beyond the picture's right edge: a picture 160 wide would put it at 310 +
    // 160 + 14 = 484.
    Guarels1->move(310 + gualines->width() + 14, 164);
    Guarels1->onclick = [this] { relation_step(); };

    edt_changedetails = box(this, {.name = "edt_changedetails", .place = {150, 350, 500, 70}});
    edt_changedetails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edt_changedetails->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edt_changedetails->setEnabled(false);
    controls::keep_text_black_when_disabled(edt_changedetails);

    cmd_newgua = button<cmdappxclose>(
        this, {.name = "cmd_newgua", .place = {250, 436, 300, 40}, .tip = "Close this Appendix", .on_click = [this] {
                   cmd_newgua_Click();
               }});
}

bool gua_apx1::Init() {
    const std::string name = oapp().appendix().lc_guaorigname.value_or(std::string());
    lbl_hexoriginal->setText(QString::fromStdString("You turned to this Appendix from the hexagram " + name));
    lbl_hexdetails->setText(QString::fromStdString(name));
    gualines->set_picture(alltrim(current().text("icon")), platform::Fit::Stretch);
    edt_changedetails->set_value(" ");
    cmd_newgua->setText("Changed Hexagram");
    // Stays disabled until a step has succeeded; `show_in_view` enables it.
    cmd_newgua->setEnabled(false);
    refresh_form();
    return true;
}

// Call it only after `go_to` has succeeded: name, picture and button text are read from the
// current row.
void gua_apx1::show_in_view(const std::string& sentence) {
    const std::string name = display_name(current());
    lbl_hexdetails->setText(QString::fromStdString(name));
    cmd_newgua->setText(plain_caption(name));
    cmd_newgua->setEnabled(true);
    edt_changedetails->set_value(sentence);
    gualines->set_picture(alltrim(current().text("icon")), platform::Fit::Stretch);
    refresh_form();
}

void gua_apx1::line_step() {
    const int line = oapp().gnlineclicked;
    // Guards the index into `code` below as well as the wording of the sentence.
    if (line < 1 || line > 6) return;
    ScreenHold hold(this);
    // Taken before `go_to`, since afterwards `current()` is the new hexagram.
    const std::string old_name = step_name(current());
    std::string code;
    for (int n = 1; n <= 6; ++n) code += alltrim(current().text("l" + std::to_string(n))).substr(0, 1);
    if (code.size() != 6) return;
    code[line - 1] = code[line - 1] == '7' ? '8' : '7';
    if (!go_to(code)) return;  // every line code has its row; a damaged table keeps the view
    oapp().appendix().lc_newgua = code;
    show_in_view("If you change " + line_place_words(line) + " of " + old_name + ", the hexagram changes to :-");
}

void gua_apx1::relation_step() {
    const Relation* rel = relation_of(oapp().appendix().gcrelated);
    // An unknown relation word ends the step with the view unchanged.
    if (!rel) return;
    ScreenHold hold(this);
    const std::string old_name = step_name(current());
    const std::string old_code = alltrim(current().text("kua"));
    // The result is not computed here: the row already stores the related code in the field that
    // the relation names.
    const std::string code = alltrim(current().text(rel->field));
    if (!go_to(code)) return;  // an empty or unknown stored code keeps the view
    oapp().appendix().lc_newgua = code;
    // A relation can lead back to the same hexagram, as when both codes are "777777"; the sentence
    // then says that nothing changes.
    show_in_view(relation_clause(rel->word, old_name) +
                 (code == old_code ? " the hexagram does not change:-" : " the resulting hexagram is:-"));
}

// Turns to the row in view, which after several steps is the latest result and not the hexagram
// the user came from.
void gua_apx1::cmd_newgua_Click() { turn_to(current().text("kua")); }

// Has no disabled state like the button's, so a click before the first step turns to the starting
// hexagram.
void gua_apx1::gualines_Click() { turn_to(current().text("kua")); }

}  // namespace library
