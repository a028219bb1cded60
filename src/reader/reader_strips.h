// The reader's menu strips (command strip, reading strip, appendix strip), its rulers and its
// line mover. The strips carry their buttons' look; the reader gives each button its click.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "controls/access_keys.h"
#include "controls/base.h"
#include "frame/cmdreference.h"

namespace reader {

// A menu strip of buttons with pictures, stacked top to bottom under its heading.
class reader_strip : public controls::xcntmenustrip {
public:
    reader_strip(const char* heading, QWidget* parent);
    std::vector<controls::xcmdstd*> buttons;

protected:
    controls::xcmdstd* add(const char* name, const char* caption, const char* picture, const char* tooltip);
    // Places a button made by the caller (a subclass of the standard button) on the strip.
    controls::xcmdstd* place(controls::xcmdstd* b, const char* name, const char* caption, const char* picture,
                             const char* tooltip);
};

class gua_menu : public reader_strip {  // the command strip; its heading is hidden
public:
    explicit gua_menu(QWidget* parent = nullptr);
    controls::xcmdstd *cmd_reading, *cmd_appndx, *cmd_lexicon, *cmd_bkmk, *cmd_oracle, *cmd_print;
    frame::cmdreference* Cmdreference1;
};

class guamenureading : public reader_strip {  // "READING"
public:
    explicit guamenureading(QWidget* parent = nullptr);
    controls::xcmdstd *cmd_readtrans, *cmd_readannotrans, *cmd_readliteral, *cmd_readexpliteral, *cmd_readchengl,
        *cmd_readlexchin, *cmd_readed1, *cmd_readed2, *cmd_readed3;
};

class gua_menu_appx : public reader_strip {  // "APPDX"
public:
    explicit gua_menu_appx(QWidget* parent = nullptr);
    controls::xcmdstd *cmd_appdxchange, *cmd_appdxcompare, *cmd_appdxtrigram, *cmd_appdxRelate, *cmd_appdxsingle,
        *cmd_appdxfuxi, *cmd_appdxyaorel, *cmd_appdxMutate;
};

// Which pictures of the ruler show for a `rulers` value: governing[n-1] and constituting[n-1]
// for line n (capital letter "A".."F" and small letter "a".."f" anywhere in the field).
struct RulerMarks {
    bool governing[6] = {};
    bool constituting[6] = {};
};
RulerMarks ruler_marks(const std::string& rulers);

// The ruler: two pictures beside each of the six lines.
class ruler : public controls::xcntstd {
public:
    // Beside a line picture of `picture` pixels, each mark level with its line.
    ruler(QSize picture, QWidget* parent = nullptr);
    controls::xpct* g[6];  // g[0] is `g1` (bottom line)
    controls::xpct* c[6];
    void read_gua_ruler(const std::string& rulers);
};

// The line mover: six invisible hot spots over the lines, top to bottom `p6`..`p1`.
class placemover : public controls::xcntstd {
public:
    // Over a line picture of `picture` pixels, each spot over its drawn line's row.
    placemover(QSize picture, QWidget* parent = nullptr);
    bool moverenabled = true;
    controls::xcmdstd* p[6];  // p[0] is `p1`
    // The host: the tooltip text of the changed hexagram (`lnplace` 1..6) and the change.
    std::function<std::string(int lnplace)> tooltip_name;
    std::function<void(int lnplace)> change;
    void displaytooltip(int lnplace);
    void change_line(int lnplace);
    static std::string tooltip_before(int lnplace);  // "Click to change the top line ....."
    static std::string tooltip_prefix(int lnplace);  // "Click to change the top line : "

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

using controls::resolve_access_keys;

}  // namespace reader
