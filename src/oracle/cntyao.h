// The casting display `divcast` of the divination session, on which a cast
// grows from the bottom up and its hexagrams are named.
#pragma once

#include <array>
#include <string>

#include "controls/base.h"
#include "frame/cntyao.h"

namespace oracle {

using frame::cntyao;
using frame::kCntyaoHeight;
using frame::kCntyaoWidth;
using frame::kYaoHeight;
using frame::kYaoPitch;
using frame::kYaoWidth;
using frame::yao_picture_file;

class divcast : public controls::xcntstd {
public:
    explicit divcast(QWidget* parent = nullptr);

    controls::xlblstd* lbl_casttitle;
    std::array<controls::xlbl*, 6> lbl_castline{};  // lbl_castline1 .. lbl_castline6
    cntyao* Cntyao1;
    cntyao* Cntyao2;
    controls::xpct *pctGua1, *pctGua2;
    controls::xshpstd *shpGua1, *shpGua2;
    controls::xlbl *lbl_gua_cast, *lbl_gua_second;

    // A new cast: the question, six empty line labels, no pictures.
    void initialise(const std::string& question);
    // Hidden with its line and name labels (emptied); `title` also hides the question.
    void clear_and_hide(bool title);
};

}  // namespace oracle
