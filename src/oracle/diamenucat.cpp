#include "oracle/diamenucat.h"
#include "controls/kit.h"

#include "frame/app.h"

namespace oracle {

diamenucat::diamenucat(QWidget* parent) : controls::xcntmenustrip(parent) {
    setObjectName("Diamenucat");
    EditHeader->setText("CATALOGUE");
    EditHeader->setGeometry(4, 4, 134, 18);
    int y = 24;
    auto button = [&](const char* name, const char* caption, const char* picture, const char* tip) {
        auto* b = controls::button(
            this, {.name = name, .caption = caption, .place = {4, y, 134, 30}, .picture = picture, .tip = tip});
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        y += 32;
        return b;
    };
    cmd_menu2close = button("cmd_menu2close", "&Close", "icon\\contents.bmp", "Return to main Diary menu");
    cmdHex1 = button("cmdHex1", "&Hexagram", "icon\\gua.bmp", "the hexagram received in any form");
    cmdExact = button("cmdExact", "&Exact", "icon\\guamv.bmp", "the hexagram with exactly the same moving lines");
    cmdStatic = button("cmdStatic", "&Static", "icon\\guast.bmp", "the hexagram received without moving lines");
    cmdHex2 = button("cmdHex2", "secon&D", "icon\\second.bmp", "the hexagram received as a second hexagram");
    cmdIndex = button("cmdIndex", "&Index", "icon\\dindex.bmp", "");
    cmdIndex->setEnabled(false);
    Lines1to61 = new lines1to6(this, true, 126, 24);
    Lines1to61->setObjectName("Lines1to61");
    Lines1to61->move(8, y + 4);
    for (int n = 1; n <= 6; ++n) Lines1to61->line(n)->set_caption(QString("L&%1").arg(n));
    resize(142, y + 8 + Lines1to61->height() + 6);  // the margin's width: clear of the page's frame

    const auto search = [this](const char* name) {
        gcthisname = name;
        if (set_catalogue) set_catalogue();
    };
    connect(cmdHex1, &QToolButton::clicked, this, [search] { search("CMDHEX1"); });
    connect(cmdExact, &QToolButton::clicked, this, [search] { search("CMDEXACT"); });
    connect(cmdStatic, &QToolButton::clicked, this, [search] { search("CMDSTATIC"); });
    connect(cmdHex2, &QToolButton::clicked, this, [search] { search("CMDHEX2"); });
    connect(cmdIndex, &QToolButton::clicked, this, [search] { search("CMDINDEX"); });
    // The viewer's strip replaces the line buttons' own hook with the search.
    Lines1to61->onclick = [this, search] {
        static const char* const names[6] = {"CMDLINE1", "CMDLINE2", "CMDLINE3", "CMDLINE4", "CMDLINE5", "CMDLINE6"};
        const int n = frame::oapp().gnlineclicked;
        if (n >= 1 && n <= 6) search(names[n - 1]);
    };
    connect(cmd_menu2close, &QToolButton::clicked, this, [this] {
        if (onclose) onclose();
    });
}

}  // namespace oracle
