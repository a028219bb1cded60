// What every appendix of the reader shares: a hexagram's names and line texts as they show
// them, the page-wise scroll of a text box, the strips of relation and line buttons, the plain
// button that closes an appendix or turns the reader, and the appendix form itself, which works
// on the reader's own `gua` and answers the reader through the appendix hand-off of oapp():
// Close leaves `lc_backto_oldgua` true with `gua` on the starting hexagram `lc_thisgua`; a turn
// sets `lc_newgua` and `lc_backto_oldgua` false.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "controls/base.h"
#include "controls/forms.h"
#include "controls/util.h"
#include "store/store.h"

namespace library {

// Names of a hexagram as the appendices show them.
std::string display_name(const store::Row& gua);   // "Ch'ien, The Creative"
std::string numbered_name(const store::Row& gua);  // display name + ", [KW01]"
std::string step_name(const store::Row& gua);      // without the comma, for the sentences
// A caption that shows `text` as it is (no access key; CR breaks the line).
QString plain_caption(const std::string& text);
// "A Nine" (value '7') or "A Six", then the place of line 1..6.
std::string line_heading(char value, int line);
// The text of line 1..6 of `gua` in reading 1..4: the line alone (1, 3) or with its notes under a
// rule (2, 4); nothing for the other readings.
std::optional<std::string> line_box_text(const store::Row& gua, int reading, int line);

// One box height up (-1) or down (+1), a step up retracing the last step down; the boxes
// take no typing, so nothing else happens.
void scroll_box(controls::xedtstd* box, int direction);

// The relations stored in `gua`: the relation word of a button and the field that holds it.
struct Relation {
    const char* word;     // `gcrelated`
    const char* caption;  // with its access key
    const char* field;
};
extern const Relation kRelations[5];
const Relation* relation_of(const std::string& gcrelated);

// Five relation buttons in a bordered strip; a click sets `gcrelated` and calls `onclick`.
class guarels : public controls::xcntstd {
public:
    explicit guarels(QWidget* parent = nullptr);
    controls::xcmdstd *cmdInvert, *cmdOpposite, *cmdExchange, *cmdNuclear, *cmdFuXi;
    std::function<void()> onclick;
};

// The relation strip under the heading "RELATED HEXAGRAM".
class gualinerel : public controls::xcntmenustrip {
public:
    explicit gualinerel(QWidget* parent = nullptr);
    guarels* Guarels1;
};

// Six line buttons, top line first; a click sets `gnlineclicked` and calls `onclick`.
class lines6to1 : public controls::xcntstd {
public:
    explicit lines6to1(QWidget* parent = nullptr);
    controls::xcmdstd* cmdLine[6];  // cmdLine[0] is `cmdLine1` (the bottom button)
    std::function<void()> onclick;
};

// The plain button of the appendices; each appendix writes its click.
class cmdappxclose : public controls::xcmdstd {
public:
    explicit cmdappxclose(QWidget* parent = nullptr);
};

// The appendix form: on loading it moves the reader's `gua` to `lc_thisgua` and names the
// starting hexagram in `lc_guaorigname` and on its Close button.
class gua_apx : public controls::yigua {
    Q_OBJECT
public:
    // `Own`: the appendix opens `gua` in a data session of its own, leaving the reader's alone.
    gua_apx(std::string form_name, const char* title, const char* numeral,
            platform::SessionKind kind = platform::SessionKind::Opener);

    controls::xlbl *lbl_title, *lbl_numeral;
    cmdappxclose* Cmdclose;

    store::WorkArea& gua_area() { return *gua_; }
    const store::Row& current() const { return gua_->row(); }
    // Moves `gua` to the first row with this line code; false (and `gua` where it was) when none has it.
    bool go_to(const std::string& kua);

    virtual void Cmdclose_Click();         // back to the starting hexagram
    void turn_to(const std::string& kua);  // the reader shows `kua` next

protected:
    bool Load() override;
    void Refresh() override;
    void Unload() override;

private:
    store::WorkArea* gua_ = nullptr;
    bool opened_gua_ = false;
};

using controls::ScreenHold;

}  // namespace library
