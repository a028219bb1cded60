// The Glossary of Terms `yi_term`: the terms of `aterms` in the order of the tag `title`, and
// the explanation of the chosen one, which the user may amend. While it is open F2 does
// nothing; its Close slides it off to the left and arms F2 again. Registered as "yi_term".
#pragma once

#include <QListWidget>

#include <vector>

#include "controls/base.h"
#include "platform/form.h"

namespace frame {

class yi_term : public platform::Form {
    Q_OBJECT
public:
    static constexpr int width_px = 640, height_px = 480;

    yi_term();

    controls::xpct* pct_page;
    controls::xlbl* Label1;
    QListWidget* lst_terms;
    controls::xtxtlblstd* txt_title1;  // bound to `term1`, disabled
    controls::xedtstd* edt_terms;      // bound to `term2`
    controls::xcmdstd* cmdclose;

    // The record numbers of the listed rows, in list order.
    const std::vector<long long>& rows() const { return rows_; }

    void cmdclose_Click();
    // The left edges the form passes through when it slides away from `left`.
    static std::vector<int> slide_steps(int left);

protected:
    bool Load() override;
    bool Init() override;
    void Destroy() override;

private:
    void show_current();
    void store_explanation();

    std::vector<long long> rows_;
    bool filling_ = false;
};

}  // namespace frame
