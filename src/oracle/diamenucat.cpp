/*
 * Builds the catalogue strip and turns each search button or line click into a name and a call to
 * the host. The name is stored in gcthisname before set_catalogue runs, because the callback takes
 * no argument. Both callbacks may be left unset, in which case a click does no search or close.
 */
#include "oracle/diamenucat.h"
#include "controls/kit.h"

#include "frame/app.h"

namespace oracle {

diamenucat::diamenucat(QWidget* parent) : controls::xcntmenustrip(parent) {
    setObjectName("Diamenucat");
    controls::describe(EditHeader, controls::LabelSpec{.text = "CATALOGUE", .place = {4, 4, 134, 18}});
    // The handlers keep copies of this lambda, which outlive the constructor; it captures only
    // `this`.
    const auto search = [this](const char* name) {
        gcthisname = name;
        if (set_catalogue) set_catalogue();
    };
    const QRect column = controls::button_row(
        this, {.at = {4, 24}, .size = {134, 30}, .gap = 2, .column = true},
        {{cmd_menu2close,
          {.name = "cmd_menu2close",
           .caption = "&Close",
           .picture = "icon\\contents.bmp",
           .tip = "Return to main Diary menu",
           .on_click =
               [this] {
                   if (onclose) onclose();
               }}},
         {cmdHex1,
          {.name = "cmdHex1",
           .caption = "&Hexagram",
           .picture = "icon\\gua.bmp",
           .tip = "the hexagram received in any form",
           .on_click = [search] { search("CMDHEX1"); }}},
         {cmdExact,
          {.name = "cmdExact",
           .caption = "&Exact",
           .picture = "icon\\guamv.bmp",
           .tip = "the hexagram with exactly the same moving lines",
           .on_click = [search] { search("CMDEXACT"); }}},
         {cmdStatic,
          {.name = "cmdStatic",
           .caption = "&Static",
           .picture = "icon\\guast.bmp",
           .tip = "the hexagram received without moving lines",
           .on_click = [search] { search("CMDSTATIC"); }}},
         {cmdHex2,
          {.name = "cmdHex2",
           .caption = "secon&D",
           .picture = "icon\\second.bmp",
           .tip = "the hexagram received as a second hexagram",
           .on_click = [search] { search("CMDHEX2"); }}},
         {cmdIndex, {.name = "cmdIndex", .caption = "&Index", .picture = "icon\\dindex.bmp", .on_click = [search] {
                         search("CMDINDEX");
                     }}}});
    for (auto* b : {cmd_menu2close, cmdHex1, cmdExact, cmdStatic, cmdHex2, cmdIndex})
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // catalogue_search has no rule for "CMDINDEX", so a click on this button could start no
    // search.
    cmdIndex->setEnabled(false);
    // Six buttons of 30 with five gaps of 2 fill 190 pixels from 24, so y is 216 and the line
    // buttons start at 220.
    const int y = column.y() + column.height() + 2;
    Lines1to61 = new lines1to6(this, true, 126, 24);
    Lines1to61->setObjectName("Lines1to61");
    Lines1to61->move(8, y + 4);
    for (int n = 1; n <= 6; ++n) Lines1to61->line(n)->set_caption(QString("L&%1").arg(n));
    resize(142, y + 8 + Lines1to61->height() + 6);  // the margin's width: clear of the page's frame

    // The viewer's strip replaces the line buttons' own hook with the search.
    Lines1to61->onclick = [this, search] {
        static const char* const names[6] = {"CMDLINE1", "CMDLINE2", "CMDLINE3", "CMDLINE4", "CMDLINE5", "CMDLINE6"};
        const int n = frame::oapp().gnlineclicked;
        if (n >= 1 && n <= 6) search(names[n - 1]);
    };
}

}  // namespace oracle
