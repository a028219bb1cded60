// The timed sequence show `gua_seq`: the 64 hexagrams one after another in the King Wen, Ma
// Wang-dui or Shao Yung sequence, each with its lines, its heading and its Judgement or Image,
// run automatically at one of three speeds (Space stops the run) or stepped through by hand.
// Registered as "gua_seq"; it works in the contents menu's data session and changes the order
// of its `gua` (the menu restores it).
#pragma once

#include <functional>
#include <string>

#include "controls/book.h"
#include "controls/forms.h"
#include "controls/paging.h"
#include "gua/gua_seq_text.h"
#include "store/store.h"

namespace reader {

class gua_seq : public controls::yigua {
    Q_OBJECT
public:
    gua_seq();

    // The wait between hexagrams (and the pause after a run): returns the key code that ended
    // it, 0 when the time ran out. The platform's timed wait unless a test replaces it.
    using Wait = std::function<int(double seconds)>;
    static Wait& wait();

    // ------------------------------------------------ controls
    controls::xpct* gualines;
    controls::xlblstd *lblSequence, *lblHeading, *lblFooter;
    controls::edtpage* Edtpage;
    controls::xtxtlblstd* Text2;
    controls::pageturner* Pageturner;
    controls::navigate* Navigate;
    controls::xcmdstd *cmdKingWen, *cmdMaWangDui, *cmdShaoYung;
    controls::xcmdstd *cmdSpeed1, *cmdSpeed2, *cmdSpeed3, *cmdSpeed0;
    controls::xcmdstd *cmdStart, *cmdText, *cmdLayout;
    controls::cmdcontents* Cmdcontents;

    // ------------------------------------------------ state of the show
    std::string gc_sequence;
    double gn_seqwait = 0.1;
    std::string gc_footer;
    int gn_whichtext = 1;  // 1 Judgement, 2 Image
    int gn_textgua = 1;    // 1 picture and text, 2 picture only
    std::string yi_icongua;
    std::string gc_texts;
    bool running = false;
    int lastkey = 0;  // the last key of a run

    // ------------------------------------------------ methods and events
    void gua_updating();
    void textgua_show();
    void sequence_Click(int sequence);
    void speed_Click(int speed);
    void cmdText_Click();
    void cmdLayout_Click();
    void Navigate_Click(controls::NavMove move);
    void cmdBack_Click();
    void cmdForward_Click();
    void cmdStart_Click();
    void Cmdcontents_Click() { release(); }

    store::WorkArea& gua_area() { return *gua_; }

protected:
    bool Load() override;
    bool Init() override;

private:
    void show_page();
    void set_sequence_label(const std::string& lead);
    store::WorkArea* gua_ = nullptr;
    int sequence_ = 1;
};

}  // namespace reader
