// The personal-editions editor `guaeds1`: for each of the 64 hexagrams and each of the three
// personal editions, a name of the hexagram and a whole text. The only editor that buffers:
// Edit opens the current hexagram's edition for change, the change stays in the form until
// Save writes it to `gua` (in one transaction) or Cancel drops it. Registered as "guaeds1";
// it has a data session of its own.
#pragma once

#include <QLineEdit>
#include <optional>
#include <string>

#include "controls/book.h"
#include "controls/forms.h"
#include "store/store.h"

namespace reader {

// The title and the two fields of edition 1..3 (nullptr fields outside 1..3).
struct EditionFields {
    const char* title;
    const char* name_field;
    const char* text_field;
};
EditionFields edition_fields(int gnedition);

class guaeds1 : public controls::yigua {
    Q_OBJECT
public:
    guaeds1();

    // ------------------------------------------------ controls
    controls::xlblcontents* lblTitle;
    controls::xtxtlblstd *txtHchname, *txtHenname, *txtHexno;
    QLineEdit* txtEdName;          // the edition's name of the hexagram
    controls::xedtstd* edtEdText;  // the edition's text
    controls::xpct *gualines, *guaname;
    controls::navigate* Navigate;
    controls::xcmdstd *cmdEdition1, *cmdEdition2, *cmdEdition3;
    controls::xcmdstd *cmdEdit, *cmdSave, *cmdCancel;
    controls::cmdcontents* Cmdcontents;

    int gnedition = 1;
    bool editing() const { return editing_; }

    void set_edition();
    void edition_Click(int edition);
    void Navigate_Click(controls::NavMove move);
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void Cmdcontents_Click();

    store::WorkArea& gua_area() { return *gua_; }

protected:
    bool Load() override;
    bool Init() override;
    void Refresh() override;

private:
    void show_record();  // pictures, facts and the stored edition of the current hexagram
    void set_state(bool editing);
    store::WorkArea* gua_ = nullptr;
    bool editing_ = false;
};

}  // namespace reader
