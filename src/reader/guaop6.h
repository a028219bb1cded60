// The line analyser `guaop6` (Section II, item 10): for each of the six places a yin line, a
// yang line or neither; the count of hexagrams that meet the requirement, their list, and on
// Select the condition `gchlafilter` with its description `gchlahead` for the reader. The
// requirement lives in the one-row cursors `c_yin` and `c_yang` (columns l1..l6).
#pragma once

#include <array>
#include <string>

#include "controls/base.h"
#include "controls/book.h"
#include "controls/forms.h"
#include "reader/gualist1.h"

namespace reader {

using PlaceFlags = std::array<bool, 6>;  // place 1 (bottom) .. place 6 (top)

// "32 hexagrams" for one place required .. "1 hexagram" for six; empty for none.
std::string analyser_count_text(int places);
// The terms ("l1 = '8'") of the required places in place order; yang wins where both are set.
struct AnalyserCondition {
    std::string filter;  // terms joined by " .AND. "
    std::string terms;   // terms joined by ", "
};
AnalyserCondition analyser_condition(const PlaceFlags& yin, const PlaceFlags& yang);
// The condition declared at loading: every place yang.
std::string all_yang_condition();

class guaop6 : public controls::yiguaop {
    Q_OBJECT
public:
    guaop6();

    controls::xlblcontents* lblHeading;
    controls::xlbl *lblYin, *lblYang;         // "Y I N", "Y A N G "
    std::array<controls::xlbl*, 6> lblPlace;  // "First Place" .. "Top Place"
    std::array<controls::xchkstd*, 6> chkYin, chkYang;
    std::array<controls::xpct*, 6> pctYin, pctYang;  // "bmps\yin2.bmp", "bmps\yang2.bmp"
    controls::xlblstd* lblHexagrams;                 // the count
    controls::xcmdstd* cmdReset;
    controls::xcmdstd* cmdList;
    controls::cmdselect* Cmdselect1;
    controls::cmdcontents* Cmdcontents1;
    gualist1* Gualist11;

    void chk_Click(int place, bool yang);  // place 1..6
    void cmdReset_Click();
    void cmdList_Click();
    void Cmdselect1_Click();
    void Cmdcontents1_Click();
    // Makes `gchlafilter` and `gchlahead` from the cursors and the count label.
    void build_condition();

    PlaceFlags yin() const;
    PlaceFlags yang() const;

protected:
    bool Load() override;
    bool Init() override;
    void Refresh() override;

private:
    void close_cursors();
    PlaceFlags flags(const char* alias) const;
};

}  // namespace reader
