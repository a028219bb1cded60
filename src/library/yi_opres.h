// The contents of the Essays & Articles `yi_opres`: one level of the tree at a time (the
// Sections, the Parts of one Section, the Chapters of one Part) in ten items, the user's
// bookmark on the main page, and the essay reader `yi_res` for an article.
#pragma once

#include <array>
#include <string>

#include "controls/book.h"
#include "controls/forms.h"
#include "library/essays.h"
#include "store/store.h"

namespace library {

// An item of the contents: its heading, padded to line up its dash with the others', in the
// fixed-width face of the pages, the title after it in the item's own face.
class essay_item : public controls::xlblmenu {
public:
    using controls::xlblmenu::xlblmenu;
    void set_item(const QString& caption, int heading_length);
    int title_left() const;  // where the title begins

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QFont heading_font() const;
    int heading_length_ = 0;
};

class yi_opres : public controls::yigua {
    Q_OBJECT
public:
    yi_opres();

    controls::xlblcontents *lbltitle1, *lbltitle2, *lbltitle3;
    std::array<essay_item*, 10> lblmen{};  // lblmen01 .. lblmen10
    controls::xlblmenu* lblbkmk;
    controls::cmdbookshelf* Cmdbookshelf1;

    int ln_menulevel = 1;                // 1 Sections, 2 Parts, 3 Chapters
    int ln_menuchoice = 0;               // the item chosen, 1 to 10
    long long mresno = 0;                // entries of the level shown
    std::array<long long, 10> mrecno{};  // the record behind each item (0: none, or the back item)
    std::string mkey1, mkey2, mkey3;     // keys of the level shown
    bool ll_moveback = false, ll_article = false;
    bool gl_resbkmk = false;    // a bookmark is stored (its record in oapp().gn_resbkmk)
    std::string lc_resbkmktit;  // the bookmark label's caption

    void resvar2();                   // lists the level
    void label_click_process(int n);  // item n (1..10)
    void lblbkmk_Click();
    void Cmdbookshelf1_Click();
    void res_bkmkupd();  // reads the bookmark; shows its label on level 1

protected:
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    void resmenu(long long recno);  // an entry chosen: open it or go down
    void res_store(bool down, long long recno);
    EssayLines res_heading_store(long long recno) const;
    long long read_bookmark();  // the stored bookmark, 0 when none names an entry
    void open_reader(long long recno, const EssayLines& lines);
    store::WorkArea* res_ = nullptr;
    bool opened_res_ = false, opened_user_ = false;
};

}  // namespace library
