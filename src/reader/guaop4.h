// `guaop4`: hexagrams with a chosen trigram in a chosen one of four positions (Section II,
// item 1). Sets `lc_trival` and `ln_posval`; its list is "BAGUA".
#pragma once

#include "reader/guaop02_selector.h"

namespace reader {

// The eight trigram options and four position options, 1-based; nullptr outside.
struct TrigramOption {
    const char* caption;
    const char* lc_trival;
    const char* label;  // "the trigram QIAN"
};
struct PositionOption {
    const char* caption;
    int ln_posval;
    const char* label;  // " in the upper primary position"
};
const TrigramOption* trigram_option(int option);
const PositionOption* position_option(int option);

class guaop4 : public guaopsel {
    Q_OBJECT
public:
    guaop4();

    optiongroup* optTrigram;
    optiongroup* optPosition;

    void optTrigram_Click(int option);
    void optPosition_Click(int option);

protected:
    bool Init() override;
    std::string list_id() const override { return "BAGUA"; }

private:
    std::string trigram_text_;
};

}  // namespace reader
