// The texts of the timed sequence show: a hexagram's heading in the chosen sequence, its page
// and the footer of the speed buttons.
#pragma once

#include <string>

#include "store/store.h"

namespace gua {

// The heading of a hexagram in the show, by sequence 1..3 ("KW01: ..., [MWD01], [SY01]").
std::string gua_seq_heading(const store::Row& row, int sequence);
// The page text: 1 the Judgement, 2 the Image, each headed by `point`.
std::string gua_seq_text(const store::Row& row, int whichtext, const std::string& point);
// The footer of a speed button: 1..3 automatic, 0 manual.
std::string gua_seq_footer(int speed);

}  // namespace gua
