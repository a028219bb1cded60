// Appendix VIII: the mutation cycle. Twelve stages each change one line of the hexagram, lines
// 1 to 6 and then 1 to 6 again, so that stage 6 reaches the opposite and stage 12 the start.
// The user steps through the stages, reads each changing line's text alone or with those of
// the stages before (in order or reversed), prints the text on view, starts a new cycle from
// the stage's hexagram (Jump), and leaves on the start or on a hexagram of the cycle.
#pragma once

#include <string>
#include <vector>

#include <QButtonGroup>
#include <QRadioButton>

#include "controls/paging.h"
#include "frame/cntyao.h"
#include "library/gua_apx_frame.h"
#include "platform/report.h"

namespace library {

// "st", "nd" or "rd" after a number ending in 1, 2 or 3 outside the teens, "th" otherwise.
std::string ordinal_suffix(int n);

// One stage of the cycle (a row of `c_mutate`).
struct MutationStage {
    int mut = 0;           // 1..12
    int line = 0;          // the line that changes, 1..6
    std::string cardinal;  // "3rd mutation"
    std::string moveline;  // "a 9 in the 1st place"
    std::string gua;       // the mutating hexagram
    std::string gua2;      // the same with the changing line moving ("9" or "6"): `l1`..`l6`
    std::string gua3;      // the changing line flipped: the mutated hexagram, the next stage's start
    std::string mutcapt;   // the Mutate caption while the stage is on view: "Mutate 4" .. "Mutate X"
    std::string yinyang;   // "the yang changes to a yin" or "the yin changes to a yang"
    // Filled when the stage is shown.
    std::string guatext, guaname, guacum, guarev;
};

// The twelve stages from `start` (six "7"/"8"); none for any other code.
std::vector<MutationStage> mutation_cycle(const std::string& start);

// The running texts of the stages shown so far in this cycle (`gcguacum`, `gcguarev`).
struct MutationTexts {
    std::string cum, rev;
};
// Gives `stage` its ascending and descending texts from its `cardinal`, `guaname` and `guatext`
// and the stages before, then carries the running texts on to the next stage.
void add_stage_texts(MutationTexts& running, MutationStage& stage);

// The guide's lines for the stage on view, or for the cycle over (`stage` null).
std::string mutation_guide(const MutationStage* stage, const std::string& gua3guide);

// `hchname`, `henname` and "[KW..]" on three lines.
std::string three_line_name(const store::Row& gua);

class gua_apx9 : public gua_apx {
    Q_OBJECT
public:
    gua_apx9();

    enum View { Line = 1, Ascend = 2, Descend = 3 };

    controls::xlbl *lblGuaOrig, *lblMut, *lblGuaName, *lblGua3Name, *lblJump;
    controls::xpct *pctGuaOrig, *pctGua3, *pctJump;
    controls::xshpstd *shpMutated, *shpJump;
    frame::cntyao* Cntyao1;
    cmdappxclose *cmdMutated, *cmdMutating;
    controls::xcmdstd *cmdMutate, *cmdJump, *Cmd_print1, *cmdGuide;
    controls::xcntstd* opgView;
    QRadioButton* options[3];  // Line, Ascend, Descend
    controls::xedtstd *edtViewText, *edtMutEnd;
    controls::pageturner* Pageturner1;
    controls::txtlabel* Txtlabel1;  // the stage's moving line in words, kept hidden

    void gua_mutate();
    void cmdJump_Click();
    void view_Click(int view);
    void cmdGuide_Click();
    void Cmd_print1_Click();

    // What the screen and the tests read.
    bool glmutating() const { return glmutating_; }
    int gnmutating() const { return gnmutating_; }
    int gnguatextview() const { return gnguatextview_; }
    const std::string& gcguatext() const { return gcguatext_; }
    const std::string& gcmutategua() const { return gcmutategua_; }
    const std::vector<MutationStage>& c_mutate() const { return c_mutate_; }
    const MutationStage* stage() const;  // on view, or null
    platform::PrintResult last_print;    // of the last Print

protected:
    bool Load() override;
    bool Init() override;
    void Refresh() override;

private:
    void mutate_select_view();
    void display_graphic();
    void back_to_start();

    std::vector<MutationStage> c_mutate_;
    size_t row_ = 0;
    bool glmutating_ = false;
    int gnmutating_ = 0;
    int gnguatextview_ = Line;
    MutationTexts running_;
    std::string gcguatext_, gcguaname_, gcgua3name_, gcgua3guide_, gcmutategua_;
    int gnhide_ = 1;
    bool jump_shown_ = false;
};

}  // namespace library
