// The list panel `gualist` of Section I: every hexagram in one of the three sequences (the
// cursor `c_gua`), the picture and details of the current row, and the reader opened at the
// chosen row. Its order `ccguaseq` starts as the sequence in force and only its three buttons
// change it; the reader always opens in the sequence in force.
#pragma once

#include <QListWidget>
#include <functional>
#include <memory>
#include <string>

#include "controls/base.h"
#include "store/store.h"

namespace reader {

// The empty list cursor the form binds before the panel fills it.
std::shared_ptr<store::Table> empty_gua_list();
// `c_gua` rebuilt from `gua` in the order of `ccguaseq` (1 hexno, 2 mwdno, 3 syno1): the
// columns hexno, mwdno, syno1, hchname, henname, gualin1, hname (200) and icon, with hname the
// row's number in that order, ", ", the Chinese and the English name.
std::shared_ptr<store::Table> build_gua_list(const store::Table& gua, int ccguaseq);
// The title of the list in an order.
std::string gualist_title(int ccguaseq);

class gualist : public controls::xcntstd {
public:
    explicit gualist(QWidget* parent = nullptr);

    controls::xlblstd* lblTitle;
    QListWidget* lstGua;
    controls::xpct* pctGua;
    controls::xlblstd* lblDetails;
    controls::xlblstd* lblHint;
    controls::xcmdstd *cmdKingWen, *cmdMaWangDui, *cmdShaoYung;

    int ccguaseq = 1;
    // The session holding `gua`, where `c_gua` is opened; set by the host.
    store::DataSession* session = nullptr;
    QWidget* cmdlistclose = nullptr;  // hidden with the panel when it opens the reader
    std::function<void()> after_reader;

    void build_list();        // the list's rebuilding routine
    void open_panel();        // first row current and selected, panel shown
    void row_Click(int row);  // 0-based
    void gotogua();
    void sequence_Click(int seq);

private:
    void show_row();
    store::WorkArea& c_gua();
};

}  // namespace reader
