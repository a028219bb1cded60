/*
 * Turns a click on one of ten labels into a filtered view of the session's `gua` area and opens
 * the "gua" form on it. The fixed items go through fixed_group(), which asks first; the others go
 * through through_sub_form(), where a modal sub-form leaves its choice in the shared app.reader()
 * fields and sets `gl_gotogua` if the user wants to read. group_rule() turns the choice into an
 * order and a member filter and group_footer() puts it into words, so the reader fields must be
 * filled before either runs. Both paths lift the filter after the form closes, because the area
 * belongs to the session and not to this form.
 */
#include "reader/guaop02.h"
#include "controls/kit.h"

#include "frame/app.h"
#include "frame/handoff_reader.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "gua/gua_facts.h"
#include "gua/gua_table.h"
#include "platform/form.h"
#include "platform/input.h"
#include "reader/guaop02_selector.h"

namespace reader {

using frame::oapp;
using store::alltrim;

// These are the numbers this form passes to frame::ask(): 95 from Cmdcontents1_Click(), the rest
// by way of group_message(). A number changed there has to change here too.
ZD_RAISES_MESSAGE(95, Confirmation, "Section II, back to the contents");
ZD_RAISES_MESSAGE(96, Confirmation, "Section II, the character hexagrams");
ZD_RAISES_MESSAGE(97, Confirmation, "Section II, the calendar hexagrams");
ZD_RAISES_MESSAGE(106, Confirmation, "Section II, the nuclear hexagrams");
ZD_RAISES_MESSAGE(98, Confirmation, "Section II, the Early Heaven hexagrams");
ZD_RAISES_MESSAGE(99, Confirmation, "Section II, the Later Heaven hexagrams");
ZD_RAISES_MESSAGE(100, Confirmation, "Section II, the Combined Heaven hexagrams");

namespace {

// Row i is item i + 1, in step with kCodes and is_fixed(). The number in the caption is plain
// text, so moving a row means editing it as well.
const char* const kCaptions[10] = {
    "1. Hexagrams containing a particular trigram",
    "2. The Nine Character Hexagrams",
    "3. The Twelve Calendar Hexagrams",
    "4. The \"Nuclear\" Hexagrams",
    "5. Hexagrams with Yin / Yang Configurations",
    "6. The 8 \"Early Heaven\" Hexagrams",
    "7. The 8 \"Later Heaven\" Hexagrams",
    "8. The 8 Hexagrams of the \"Combined Heavens\"",
    "9. The Houses of the Ze Doza",
    "10. Hexagram Line Analyser",
};
// Indexed like kCaptions: item 5 is kCodes[4], "YY". group_footer() and group_message() compare
// against these same literals.
const char* const kCodes[10] = {"TRI", "CHA", "CAL", "NUC", "YY", "EH", "LH", "CH", "HS", "ANA"};

// Decides the left click's path, the right click's effect and the tip. Items that are false here
// must have a form name in `sub_forms` in through_sub_form(); the six that are true have an empty
// name there.
bool is_fixed(int item) { return item == 2 || item == 3 || item == 4 || item == 6 || item == 7 || item == 8; }

}  // namespace

// Outside 1..4, including the 0 that means no position chosen yet, the text is empty rather than
// an error.
std::string position_text(int posval) {
    static const char* const texts[4] = {"upper primary position", "upper nuclear position", "lower nuclear position",
                                         "lower primary position"};
    return posval >= 1 && posval <= 4 ? texts[posval - 1] : "";
}

// Reads the group code and the choice fields as they stand now, so callers set them first. With
// `ln_posval` 2 the "TRI" text ends in "in the upper nuclear position". An unknown or empty code
// gives an empty footer.
std::string group_footer(const frame::yi_app& app) {
    const std::string code = store::upper(alltrim(app.reader().gcwhichguagroup));
    if (code == "TRI")
        return "The 8 hexagrams with the trigram " + ::gua::trigram_name(alltrim(app.reader().lc_trival)) + " in the " +
               position_text(app.reader().ln_posval);
    if (code == "CHA") return "The 9 Character Hexagrams in the King Wen Sequence";
    if (code == "CAL") return "The 12 Calendar Hexagrams in their annual sequence";
    if (code == "NUC") return "The 12 Nuclear Hexagrams in the King Wen Sequence";
    // The text is used as the sub-form left it, leading blank included; an unset `lc_seltext`
    // becomes an empty string.
    if (code == "YY") return app.reader().lc_seltext.value_or("");
    if (code == "EH") return "The 8 'Early Heaven' hexagrams in the King Wen Sequence";
    if (code == "LH") return "The 8 'Later Heaven' hexagrams in the King Wen Sequence";
    if (code == "CH") return "The 8 'Combined Heaven' hexagrams in the King Wen Sequence";
    if (code == "HS") return "The 8 Hexagrams in " + app.reader().lc_seltext.value_or("");
    if (code == "ANA") return "Hexagram Line Analyser with " + app.reader().gchlahead;
    return "";
}

// Compares the code exactly, without the trimming and upper-casing that group_footer() does.
// fixed_group() is reached only for items where is_fixed() holds, so the 0 is not passed on to
// frame::ask().
int group_message(const std::string& code) {
    if (code == "CHA") return 96;
    if (code == "CAL") return 97;
    if (code == "NUC") return 106;
    if (code == "EH") return 98;
    if (code == "LH") return 99;
    if (code == "CH") return 100;
    return 0;
}

// Takes the 1-based item number and returns a pointer to a string literal, which nobody has to
// free.
const char* guaop02::item_code(int item) { return item >= 1 && item <= 10 ? kCodes[item - 1] : ""; }

guaop02::guaop02() : controls::yiguaop("guaop02") {
    using namespace controls;
    // The group's title comes with the group.
    lblHeading = label<section_heading>(this, {.place = {404, 28, 372, 62}});

    std::vector<MenuItem<>> items;
    for (int i = 0; i < 10; ++i) {
        // A fresh copy for each pass, captured by value below, so every label's handlers keep
        // their own item number after the loop ends.
        const int item = i + 1;
        items.push_back({.label = lblItem[static_cast<size_t>(i)],
                         .name = "lblItem" + std::to_string(item),
                         .text = kCaptions[i],
                         .on_click = [this, item] { lblItem_Click(item); },
                         .tip = is_fixed(item) ? "Right click with the mouse to enable the List feature ......." : "",
                         .on_right_click = [this, item] { lblItem_RightClick(item); }});
    }
    menu(this, {.item = {.place = {420, 104, 356, 30}, .points = 10}, .pitch = 40}, items);

    // Away from the point the right click's simulated click lands on (30 across, 100 down):
    // the right click enables List and the user presses it.
    cmdList = button<list_button>(this, {.place = {628, 524, 0, 0}, .on_click = [this] { cmdList_Click(); }});
    Cmdcontents1 = button<cmdcontents>(
        this, {.name = "Cmdcontents1", .place = {700, 524, 0, 0}, .on_click = [this] { Cmdcontents1_Click(); }});

    Gualist11 = new gualist1(this);
    Gualist11->after_reader = [this] { refresh_form(); };
}

store::WorkArea& guaop02::gua() { return session().area("gua"); }

// The base class loads first, then the tables are opened, and the list starts out empty.
// through_sub_form() has to put the empty list back after item 10, which closes it.
bool guaop02::Load() {
    controls::yiguaop::Load();
    ::gua::open_contents_tables(session());  // the contents menu has them open: nothing is opened then
    put_empty_gua_list(session());
    return true;
}

// Starts with no group chosen: the code, the analyser's filter and its heading are wiped so
// nothing from an earlier visit reaches a footer or a list. The panel gets its session pointer
// here, before List can be pressed.
bool guaop02::Init() {
    DrawingSuspended suspended(this);
    auto& app = oapp();
    app.reader().gl_guagroup = true;
    lblHeading->setText("Section II\nGroups and Families of Hexagrams");
    app.reader().gcwhichguagroup.clear();
    app.reader().gchlafilter.clear();
    app.reader().gchlahead.clear();
    app.reader().gcgualistid = std::string("GROUP");
    Gualist11->session = &session();
    return true;
}

// font() gives a copy, so the changed font has to be set back on the label.
void guaop02::set_underline_off() {
    for (auto* l : lblItem) {
        QFont f = l->font();
        f.setUnderline(false);
        l->setFont(f);
    }
}

// The underline itself is the only record of the item chosen by right click; there is no separate
// field. If the label at index 3 is underlined the result is 4.
int guaop02::underlined() const {
    for (size_t i = 0; i < lblItem.size(); ++i)
        if (lblItem[i]->font().underline()) return static_cast<int>(i) + 1;
    return 0;
}

void guaop02::lblItem_Click(int item) {
    if (item < 1 || item > 10) return;
    DrawingSuspended suspended(this);
    if (is_fixed(item)) fixed_group(item);
    else through_sub_form(item);
}

void guaop02::lblItem_RightClick(int item) {
    if (item < 1 || item > 10) return;
    if (is_fixed(item)) labelmenurclick(item);
    else set_underline_off();  // List keeps its state
}

// Prepares a fixed group for listing without asking or opening the reader. The code is stored
// first because group_footer() chooses its text by it, and all underlines go before the new one is
// set, so at most one label carries it.
void guaop02::labelmenurclick(int item) {
    auto& app = oapp();
    app.reader().gcwhichguagroup = item_code(item);
    Gualist11->hide_panel();  // a list still shown belongs to the group before
    set_underline_off();
    QFont f = lblItem[static_cast<size_t>(item - 1)]->font();
    f.setUnderline(true);
    lblItem[static_cast<size_t>(item - 1)]->setFont(f);
    app.reader().gc_gua_footer = group_footer(app);
    cmdList->setEnabled(true);
    platform::click_at(*this, QPoint(30, 100));
}

// Reads a fixed group after a confirmation. List is switched off because it serves the group
// picked by right click, and this click replaces that group's code.
void guaop02::fixed_group(int item) {
    auto& app = oapp();
    set_underline_off();
    cmdList->setEnabled(false);
    Gualist11->hide_panel();
    const std::string code = item_code(item);
    app.reader().gcwhichguagroup = code;
    app.reader().gc_gua_footer = group_footer(app);
    // Asked before the area is touched, so a No can simply return with order and filter as they
    // were.
    if (!frame::ask(group_message(code))) return;

    GroupChoice choice;
    choice.code = code;
    const GroupSpec g = group_rule(choice);
    store::WorkArea& area = gua();
    area.set_order(g.order);
    area.set_filter(g.members);
    // Has to follow the order and the filter: only then is the top record the group's first
    // member, whose `hexno` becomes the starting hexagram. If the filter lets nothing through,
    // `gc_guanum` keeps its old value.
    area.go_top();
    if (!area.eof()) app.reader().gc_guanum = alltrim(area.text("hexno"));
    platform::ModalRunner::open("gua");
    // Back to record order (King Wen) and all 64.
    area.clear_filter();
    area.set_order("");
    area.go_top();
}

// Runs in four steps: reset the shared choice fields, run the sub-form, read the group if asked
// to, and reset the fields again. The second reset runs whether or not the user went on to read.
void guaop02::through_sub_form(int item) {
    auto& app = oapp();
    set_underline_off();
    cmdList->setEnabled(false);
    Gualist11->hide_panel();
    app.reader().gcwhichguagroup = item_code(item);
    // The item's own variables, seen by the sub-form and the reader while the item runs.
    app.reader().lc_seltext = std::string();
    app.reader().ln_yy_select = 0;
    if (item == 1 || item == 10) {
        app.reader().lc_trival.clear();
        app.reader().ln_posval = 0;
    } else {
        app.reader().lc_yaoval = "1";
    }
    // Set to false beforehand, so a sub-form that closes without setting it counts as a refusal
    // and the reader is not opened.
    app.reader().gl_gotogua = false;
    // Emptied so that a number found after the sub-form closes was put there while it ran. Item 9
    // is the exception: a number already there survives and is used as the start.
    if (item != 9) app.reader().gc_guanum.clear();
    if (item == 10) app.reader().gchlafilter.clear();

    // Indexed by the item number itself, with slot 0 as filler: 1 opens guaop4, 5 guaop3, 9 guaop5
    // and 10 guaop6.
    static const char* const sub_forms[11] = {"", "guaop4", "", "", "", "guaop3", "", "", "", "guaop5", "guaop6"};
    platform::ModalRunner::open(sub_forms[item]);

    if (app.reader().gl_gotogua.value_or(false)) {
        store::WorkArea& area = gua();
        // Item 10 skips group_rule(), the order and the starting hexagram; from here it takes only
        // the footer, which is built from `gchlahead`.
        if (item != 10) {
            GroupChoice choice;
            choice.code = item_code(item);
            choice.lc_trival = app.reader().lc_trival;
            choice.ln_posval = app.reader().ln_posval;
            choice.lc_yaoval = app.reader().lc_yaoval;
            choice.ln_yy_select = app.reader().ln_yy_select;
            const GroupSpec g = group_rule(choice);
            if (item == 9) area.set_order("house2");  // items 1 and 5 keep the present order
            area.set_filter(g.members);
            area.go_top();
            // A hexagram already picked wins; otherwise reading starts at the first member in the
            // order in force.
            if (alltrim(app.reader().gc_guanum).empty() && !area.eof())
                app.reader().gc_guanum = alltrim(area.text("hexno"));
        }
        app.reader().gc_gua_footer = group_footer(app);
        platform::ModalRunner::open("gua");
        area.clear_filter();
        area.go_top();
    }
    // The analyser closes `c_gua` as it leaves.
    if (item == 10) put_empty_gua_list(session());

    // Back to unset, not to an empty text, which is why group_footer() reads this field with
    // value_or().
    app.reader().lc_seltext.reset();
    app.reader().ln_yy_select = 0;
    if (item == 1 || item == 10) {
        app.reader().lc_trival.clear();
        app.reader().ln_posval = 0;
    } else {
        app.reader().lc_yaoval.clear();
    }
}

// List works once per right click: it is switched off here and labelmenurclick() switches it on
// again.
void guaop02::cmdList_Click() {
    cmdList->setEnabled(false);
    // Set again each time, because a selector opened in between stores its own id here, such as
    // "YINYANG" from guaop3.
    oapp().reader().gcgualistid = std::string("GROUP");
    Gualist11->activateit();
}

void guaop02::Cmdcontents1_Click() {
    if (frame::ask(95)) release();
}

}  // namespace reader
