// The Study Notebook `yi_dnote`: the user's dated pages of free text (and the reference lines
// the Reference buttons append), one page at a time, edited in place, with a list of all pages.
// Registered as "yi_dnote"; it opens the user's notebook table `dnotes` in a data session of its
// own, so its callers' tables stay as they were. Who opened it (`gcnotebookcaller`, "BOOKSHELF"
// or "VOLUME") decides only which button closes it.
#pragma once

#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "controls/book.h"
#include "controls/forms.h"
#include "store/store.h"

namespace library {

// "Monday 3 March 2025"; empty for an empty date.
std::string dnote_long_date(const store::Date& d);
// The page text of a notebook first opened empty.
std::string dnote_welcome_text();

// The page list panel: a bordered container with its caption and the list of pages.
class dnotelist : public controls::xcntstd {
public:
    explicit dnotelist(QWidget* parent = nullptr);
    controls::xlblstd* lbl_kingwentitle;  // "List of Entries "
    QTreeWidget* lstdnote;                // datestr and line1 side by side
};

class yi_dnote : public controls::yidia {
    Q_OBJECT
public:
    yi_dnote();
    ~yi_dnote() override;

    // ------------------------------------------------ controls
    controls::xlblstd* lbldnotetitle;
    controls::xtxtlblstd *txtdnotepage, *txtdnotedate;
    controls::xedtstd* Edit1;
    controls::navigate* Navigate;
    dnotelist* Dnotelist1;
    controls::xcmdstd *cmdEntNew, *cmdEntDel, *cmdList, *CMDLISTCLOSE, *cmdClose;
    controls::cmdbookshelf* Cmdbookshelf1;

    // ------------------------------------------------ state
    int gndnotesnum = 0;      // pages counted when the list was last built
    bool glviewlist = false;  // the list is shown

    // ------------------------------------------------ events
    void Navigate_Click(controls::NavMove move);
    void cmdEntNew_Click();
    void cmdEntDel_Click();
    void cmdList_Click();
    void lstdnote_Click(int row);  // 0-based row of the list
    void CMDLISTCLOSE_Click();
    void close_Click();  // Close and BooKshelf alike

    void dnote_create_list();
    // Writes what the user typed into the page now (it is also written shortly after typing
    // stops). False when the write failed, or when the stored page was changed since it was
    // read (nothing is written over it then): the typed text stays in the box.
    bool flush_entry();

    store::WorkArea& dnotes() { return *dnotes_; }
    const std::filesystem::path& file() const { return file_; }
    long long page() const;  // the page shown, 1-based

protected:
    bool Load() override;
    bool Init() override;
    void Refresh() override;
    void Unload() override;

private:
    void show_page();
    bool open_shared();
    void fill_list();

    std::filesystem::path file_;
    store::WorkArea* dnotes_ = nullptr;
    std::shared_ptr<store::Table> c_dnotelist_;
    QTimer save_timer_;
    bool dirty_ = false;
    bool loading_ = false;
    // The page as it was read into the box: a save finds out whether it changed since.
    long long read_page_ = 0;
    std::string read_entry_;
    bool warned_ = false;
    bool close_refused_ = false;
};

}  // namespace library
