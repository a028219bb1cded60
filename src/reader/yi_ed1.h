// The hidden text-editing mode `yi_ed1`: the editor's maintenance screen for the supplied
// texts of the 64 hexagrams (names, structure, and for the Judgement, the Image, each line and
// all lines the transliteration, translation, notes and exposition). Every box is bound to its
// field of `gua`: a change is written as soon as the box is left or the record changes; there
// is no save and no undo. Opened by name ("yi_ed1") from the bookcase's hidden button, and only
// for the editor decided at sign-in. Works in the bookcase's data session.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <string>
#include <vector>

#include "controls/base.h"
#include "platform/form.h"
#include "store/store.h"

namespace reader {

// The main window's caption while the mode is open.
std::string edit_mode_caption(const std::string& editor_name);
// The record a Go-to entry names: a King Wen number "01".."64" from one or two digits (1 to
// 64); empty for anything else.
std::string goto_hexno(const std::string& entry);

class yi_ed1 : public platform::Form {
    Q_OBJECT
public:
    yi_ed1();

    // A box bound to a field of `gua`.
    struct Bound {
        QWidget* box;
        std::string field;
    };

    QLineEdit *txtHchname, *txtHenname, *txtGoto;
    controls::xolbstd* oleGualin1;
    QTabWidget* pgfPages;
    controls::xcmdstd *cmdNext, *cmdPrior, *cmdGoto, *cmdLexicon, *cmdQuit;

    // The box bound to `field` (nullptr when none).
    QWidget* box(const std::string& field) const;
    const std::vector<Bound>& bound() const { return bound_; }
    static constexpr int kAllYaoPage = 9;

    void cmdNext_Click();
    void cmdPrior_Click();
    void cmdGoto_Click();
    void txtGoto_Valid();
    void cmdLexicon_Click() {}
    void cmdQuit_Click();

    // Writes every box the user has changed into the current record.
    void store_changes();
    store::WorkArea& gua_area() { return *gua_; }

protected:
    bool Load() override;
    bool Init() override;
    void Unload() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Binds `box` to the field: the box's changes are the field's.
    template <class Box>
    Box* bind(Box* box, const std::string& field);
    void store_box(const Bound& b);
    void redraw();
    void move_to(long long recno);
    std::vector<Bound> bound_;
    store::WorkArea* gua_ = nullptr;
    bool goto_open_ = false;
};

}  // namespace reader
