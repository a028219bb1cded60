// The essay editor `reswind` ("Browse Yi_Res"), offered by the Yi Lin reader to the editor
// decided at sign-in: the titles of every entry of the essays table `yi_res1`, and the text
// `memo1` of the entry chosen, edited in place. The essays are shared by every user, so each
// change is written to the table shortly after typing stops, and before another entry is shown
// or the editor closes. Registered as "reswind"; it opens the table in a data session of its own.
#pragma once

#include <QListWidget>
#include <QTimer>

#include "controls/base.h"
#include "controls/forms.h"
#include "controls/kit.h"

namespace library {

class reswind : public controls::yiborder {
    Q_OBJECT
public:
    reswind();

    controls::xlblstd* lblHeader;
    QListWidget* lstTitle;
    controls::xedtstd* edtArticle;
    controls::xcmdstd* Command1;

    void lstTitle_Click(int row);  // 0-based: record row + 1
    void Command1_Click();
    // Writes the text in the box into its entry now. False when the write failed: the text stays
    // in the box and a warning says so.
    bool flush();

    long long recno() const { return recno_; }

protected:
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    void show_entry(long long recno);

    store::WorkArea* res_ = nullptr;
    long long recno_ = 0;
    std::string read_;  // the text as it was read into the box
    bool loading_ = false;
    QTimer save_timer_;
};

}  // namespace library
