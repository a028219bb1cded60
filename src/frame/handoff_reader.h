// The reader's hand-off: what the Ze Doza contents menu, its sections, the selectors and the
// lists set before they open the reader `gua`, and what the reader leaves for the books it opens.
#pragma once

#include <optional>
#include <string>

namespace frame {

struct ReaderHandoff {
    // Set by the contents menu, the selectors and the lists before they open the reader.
    std::string gc_guanum;        // King Wen number "01".."64"; empty in a group: its first member
    std::string gc_gua_footer;    // what sequence or group is being read
    bool gl_guagroup = false;     // group mode
    std::string gcwhichguagroup;  // "TRI", "CHA", "CAL", "NUC", "YY", "EH", "LH", "CH", "HS", "ANA"
    std::string lc_trival;        // "TRI": trigram code
    int ln_posval = 0;            // "TRI": 1 upper primary, 2 upper nuclear, 3 lower nuclear, 4 lower primary
    std::string lc_yaoval;        // "YY": "8" by yin lines, "7" by yang lines
    int ln_yy_select = 0;         // "YY": family code; "HS": the house 1..8
    std::string gchlafilter;      // "ANA": the line analyser's condition, terms joined by " .AND. "

    // Section II groups (`guaop02` and its selectors).
    std::string gchlahead;                  // "ANA": the analyser's description of its choice (footer)
    std::optional<std::string> lc_seltext;  // the selector's choice in words, while items 1, 5, 9, 10 run

    // Written by the reader.
    std::string gc_guaseq_txt;  // "King Wen Sequence", "Ma Wang-dui Sequence", "Shao Yung Sequence"
    int gn_guareading = 0;      // the reader's current reading 1..9 (the appendices read it)

    // Declared by the contents menu `guaop00` each time it opens (gc_guaseq_txt, gc_gua_footer,
    // gc_guanum and gl_guagroup above are among them); `gcgualistid` is released when it closes.
    bool gl_guabkmkplace = false;            // the user has a Ze Doza bookmark
    std::optional<std::string> gcgualistid;  // which list the hexagram list panel builds
    // The contents menu's private flag, alive while one of its sub-forms is open.
    std::optional<bool> gl_gotogua;
    // Section I's trigram-key choice: true when a cell of the chart was chosen.
    std::optional<bool> gl_gua_okay;
};

}  // namespace frame
