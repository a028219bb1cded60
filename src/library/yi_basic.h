// The introduction and foreword texts of the table `misc`: the text viewer
// `yi_basic` that shows one of them paged (record `res_whichtext`), prints it and notes it in the
// Study Notebook, and the Foreword contents `yi_opfor2` that lists the first twelve articles.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "controls/book.h"
#include "controls/forms.h"
#include "controls/paging.h"
#include "frame/cmdreference.h"
#include "platform/report.h"
#include "store/store.h"

namespace library {

class yi_basic : public controls::yigua {
    Q_OBJECT
public:
    yi_basic();

    controls::xtxtlblstd* txtTitle1;
    controls::edtpage* Edtpage;
    controls::xtxtlblstd* Text2;
    controls::pageturner* Pageturner;
    controls::xcmdstd* cmdPrint;
    controls::cmdcontents* Cmdcontents;
    frame::cmdreference* Cmdreference;

    void cmdPrint_Click();
    void Cmdcontents_Click();

    // Printing goes to this PDF file instead of the printer while it is set (tests).
    static std::optional<std::filesystem::path>& print_to_pdf();
    platform::PrintResult last_print;

    store::WorkArea& misc() { return *misc_; }

protected:
    bool Load() override;
    bool Init() override;

private:
    store::WorkArea* misc_ = nullptr;
};

class yi_opfor2 : public controls::yigua {
    Q_OBJECT
public:
    yi_opfor2();

    controls::xlblcontents* lblHeading;            // "Contents"
    std::array<controls::xlblmenu*, 12> lblart{};  // lblart1 .. lblart12
    controls::xpct* pctForeword;
    controls::cmdbookshelf* Cmdbookshelf1;

    // gnart1 .. gnart13 (index 0 is gnart1): the `key2` of the article listed in each item.
    std::array<double, 13> gnart{};

    void set_contents();
    void lblart_Click(int n);  // 1..12
    void Cmdbookshelf1_Click();

protected:
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    store::WorkArea* misc_ = nullptr;
    bool opened_misc_ = false;
};

}  // namespace library
