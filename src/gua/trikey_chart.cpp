/*
 * Maps a column and row of the chart to the cell's rectangle and to the King Wen number there.
 */
#include "gua/trikey_chart.h"

#include "gua/sequences.h"

namespace gua {

QRect trikey_cell(int upper, int lower) {
    return {kTrikeyKey + upper * kTrikeyCell, kTrikeyKey + lower * kTrikeyCell, kTrikeyCell, kTrikeyCell};
}

int trikey_number(int upper, int lower) {
    // Tested first, since both values index trigram_codes.
    if (upper < 0 || upper > 7 || lower < 0 || lower > 7) return 0;
    return king_wen_number(trigram_codes[lower], trigram_codes[upper]);
}

}  // namespace gua
