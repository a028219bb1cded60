/*
 * Shows one hexagram record with the name and text of one personal edition, and lets the user
 * change those two fields. gnedition picks the pair of fields through edition_fields, and
 * show_record copies them from the table into the boxes. The flag editing_ decides which side
 * counts: while it is false the boxes follow the table, and while it is true they hold the user's
 * unsaved text and nothing may refill them. cmdEdit_Click starts that state, and cmdSave_Click or
 * cmdCancel_Click ends it. Moving, changing edition and leaving are refused in between.
 */
#include "reader/guaeds1.h"
#include "controls/kit.h"
#include "controls/util.h"

#include "frame/app.h"
#include "gua/gua_table.h"
#include "platform/form.h"
#include "platform/notice.h"
#include "platform/paths.h"

namespace reader {

using controls::q;
using store::alltrim;

// Edition 2, for example, gives the fields "ed2hen" and "ed2txt". Outside 1..3 the field names are
// null, which show_record tests before it reads the record.
EditionFields edition_fields(int n) {
    switch (n) {
        case 1: return {"Personal First Edition", "ed1hen", "ed1txt"};
        case 2: return {"Personal Second Edition", "ed2hen", "ed2txt"};
        case 3: return {"Personal Third Edition", "ed3hen", "ed3txt"};
        default: return {"", nullptr, nullptr};
    }
}

guaeds1::guaeds1() : controls::yigua("guaeds1", platform::SessionKind::Own) {
    using namespace controls;
    lblTitle = label<xlblcontents>(
        this, {.name = "lblTitle", .text = "Personal Edition", .place = {24, 30, 556, 28}, .points = 15, .bold = true});

    label(this, {.text = "Chinese name", .place = {24, 62, 176, 14}, .points = 8});
    label(this, {.text = "English name", .place = {206, 62, 300, 14}, .points = 8});
    label(this, {.text = "King Wen", .place = {512, 62, 68, 14}, .points = 8});
    txtHchname = box<xtxtlblstd>(this, {.name = "txtHchname", .place = {24, 76, 176, 24}, .read_only = true});
    txtHenname = box<xtxtlblstd>(this, {.name = "txtHenname", .place = {206, 76, 300, 24}, .read_only = true});
    txtHexno = box<xtxtlblstd>(this, {.name = "txtHexno", .place = {512, 76, 68, 24}, .read_only = true});

    label(this, {.text = "Name of the hexagram in this edition", .place = {24, 106, 556, 14}, .points = 8});
    // Selects its whole text when entered.
    txtEdName = box<xtxtselect>(
        this, {.name = "txtEdName", .place = {24, 120, 556, 26}, .max_length = ::gua::gua_width::edhen});
    label(this, {.text = "Text of the hexagram in this edition", .place = {24, 152, 556, 14}, .points = 8});
    edtEdText = box(this, {.name = "edtEdText", .place = {24, 166, 556, 344}});
    // With the bar shown permanently the width left for the text stays the same, so lines do not
    // wrap anew when the text outgrows the box.
    edtEdText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtEdText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (QWidget* w : {static_cast<QWidget*>(txtEdName), static_cast<QWidget*>(edtEdText)}) {
        QPalette pal = w->palette();
        // Without a group this sets the colour for all states, so the Disabled colour has to be
        // set after it or it would be overwritten. The darker base lets the user see when the
        // boxes are closed to typing.
        pal.setColor(QPalette::Base, QColor(0xfa, 0xf4, 0xe4));
        pal.setColor(QPalette::Disabled, QPalette::Base, QColor(0xf0, 0xe8, 0xd2));
        w->setPalette(pal);
        keep_text_black_when_disabled(w);
    }

    gualines = picture(this, {.name = "gualines", .place = {620, 48, 120, 120}});
    guaname = picture(this, {.name = "guaname", .place = {620, 176, 120, 52}});

    button_row(this, {.at = {574, 250}, .size = {66, 60}, .gap = 2},
               {{cmdEdition1,
                 {.name = "cmdEdition1",
                  .caption = "Edition &1",
                  .picture = "icon\\appx7.bmp",
                  .tip = "The texts of your personal first edition",
                  .on_click = [this] { edition_Click(1); }}},
                {cmdEdition2,
                 {.name = "cmdEdition2",
                  .caption = "Edition &2",
                  .picture = "icon\\appx8.bmp",
                  .tip = "The texts of your personal second edition",
                  .on_click = [this] { edition_Click(2); }}},
                {cmdEdition3,
                 {.name = "cmdEdition3",
                  .caption = "Edition &3",
                  .picture = "icon\\appx9.bmp",
                  .tip = "The texts of your personal third edition",
                  .on_click = [this] { edition_Click(3); }}}});
    button_row(
        this, {.at = {588, 340}, .size = {60, 60}, .gap = 2},
        {{cmdEdit,
          {.name = "cmdEdit",
           .caption = "&Edit",
           .picture = "icon\\edit.bmp",
           .on_click = [this] { cmdEdit_Click(); }}},
         {cmdSave,
          {.name = "cmdSave",
           .caption = "&Save",
           .picture = "icon\\save1.bmp",
           .on_click = [this] { cmdSave_Click(); }}},
         {cmdCancel, {.name = "cmdCancel", .caption = "&Cancel", .picture = "icon\\delete.bmp", .on_click = [this] {
                          cmdCancel_Click();
                      }}}});

    Navigate = navigation(this, {24, 518}, [this](NavMove m) { Navigate_Click(m); });

    Cmdcontents = button<cmdcontents>(this, {.place = {700, 514, 72, 60}, .on_click = [this] { Cmdcontents_Click(); }});
    pctClipText->raise();
}

// A missing table makes the form fail to load and leaves gua_ null.
bool guaeds1::Load() {
    controls::yigua::Load();
    const auto file = platform::Paths::find_table("data\\gua.dbf");
    if (!file) return false;
    gua_ = &session().use(*file, "gua");
    gua_->set_order("");  // record n is King Wen hexagram n
    return true;
}

bool guaeds1::Init() {
    gnedition = 1;
    set_edition();
    // set_edition has already drawn the record that was current, so after this move show_record
    // has to draw again.
    gua_->go_top();
    set_state(false);
    show_record();
    return true;
}

void guaeds1::set_edition() {
    const EditionFields e = edition_fields(gnedition);
    lblTitle->setText(e.title);
    show_record();
}

void guaeds1::show_record() {
    // gua_ is null until Load has opened the table; a call before that draws nothing.
    if (!gua_) return;
    const store::Row& r = gua_->row();
    const std::string hexno = alltrim(r.text("hexno"));
    gualines->set_picture(alltrim(r.text("icon")), platform::Fit::Stretch);
    // The picture's file name comes from the trimmed number: hexagram 7 gives ygunm7.gif. Blanks
    // left around it would go into the path.
    guaname->set_picture("c:\\ze_doza\\bmps\\ygunm" + hexno + ".gif", platform::Fit::Stretch);
    txtHchname->set_value(alltrim(r.text("hchname")));
    txtHenname->set_value(alltrim(r.text("henname")));
    txtHexno->set_value(hexno);
    const EditionFields e = edition_fields(gnedition);
    if (!e.name_field) return;
    // Trailing blanks are cut because a dbf character field is padded to its width; they would
    // otherwise fill the box up to its length limit and leave no room to type. Leading blanks are
    // kept.
    txtEdName->setText(q(store::rtrim(r.text(e.name_field))));
    edtEdText->set_value(r.text(e.text_field));
}

void guaeds1::Refresh() {
    // While editing the boxes are the buffer; otherwise they show what is stored.
    if (!editing_) show_record();
}

// Splits the controls into two groups with opposite states: those that move, switch or leave, and
// those that edit. The click handlers test editing_ as well, so the rule also holds when they are
// called without a button.
void guaeds1::set_state(bool editing) {
    editing_ = editing;
    for (QWidget* w :
         {static_cast<QWidget*>(Cmdcontents), static_cast<QWidget*>(cmdEdit), static_cast<QWidget*>(cmdEdition1),
          static_cast<QWidget*>(cmdEdition2), static_cast<QWidget*>(cmdEdition3)})
        w->setEnabled(!editing);
    for (auto* b : Navigate->buttons()) b->setEnabled(!editing);
    for (QWidget* w : {static_cast<QWidget*>(cmdSave), static_cast<QWidget*>(cmdCancel),
                       static_cast<QWidget*>(txtEdName), static_cast<QWidget*>(edtEdText)})
        w->setEnabled(editing);
}

void guaeds1::edition_Click(int edition) {
    // A change of edition during editing would make Save write the typed text into the fields of
    // another edition.
    if (editing_ || edition < 1 || edition > 3) return;
    gnedition = edition;
    set_edition();
}

void guaeds1::Navigate_Click(controls::NavMove move) {
    if (editing_) return;
    controls::navigate_move(*gua_, move);
    show_record();
    refresh_form();
}

void guaeds1::cmdEdit_Click() {
    if (editing_) return;
    // The record is refreshed and shown before editing starts, so the user begins from the stored
    // text. Once set_state(true) has run, Refresh no longer fills the boxes.
    gua_->refresh();
    show_record();
    set_state(true);
    // Comes after set_state, since a disabled box cannot take the focus.
    txtEdName->setFocus();
}

void guaeds1::cmdSave_Click() {
    if (!editing_) return;
    const EditionFields e = edition_fields(gnedition);
    // Both fields are written together, also when just one was changed. The record is still the
    // one Edit was pressed on, because Navigate_Click does nothing while editing.
    const store::Values changes{{e.name_field, txtEdName->text().toStdString()}, {e.text_field, edtEdText->value()}};
    try {
        // Name and text go in as one transaction, so a failure does not leave a new name beside an
        // old text.
        gua_->table().transaction([&] { gua_->replace(changes); });
    } catch (const store::StoreError& err) {
        // The buffer stays, so the user can try again or cancel.
        platform::Notices::warning(std::string("The edition could not be saved: ") + err.what());
        // Returns before set_state, so editing_ stays true and a later refresh cannot replace the
        // typed text.
        return;
    }
    gua_->refresh();
    // Must come before refresh_form: Refresh passes over the boxes while editing_ is true, and
    // they would not be filled from the saved record.
    set_state(false);
    refresh_form();
}

// Nothing has been written to the table up to here, so dropping the change means no more than
// showing the stored record again. As in Save, editing_ is cleared first so that the refresh
// reaches the boxes.
void guaeds1::cmdCancel_Click() {
    if (!editing_) return;
    set_state(false);
    gua_->refresh();
    refresh_form();
}

void guaeds1::Cmdcontents_Click() {
    // The form cannot be left with unsaved text in the boxes; Save or Cancel has to come first.
    if (editing_) return;
    release();
}

}  // namespace reader
