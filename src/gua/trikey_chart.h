// The trigram key chart: where its cells lie (shared by the chart picture and its hot spots)
// and the number in each cell.
#pragma once

#include <QRect>

namespace gua {

// The chart "bmps\trikey.gif" on the trigram key form: a key strip along the top (upper
// trigrams) and down the left (lower trigrams), then 8 by 8 cells, both in the order Qian,
// Zhen, Kan, Gen, Kun, Xun, Li, Dui.
inline constexpr QRect kTrikeyChartPlace{406, 150, 366, 366};  // clear of the page's line
inline constexpr int kTrikeyKey = 46;                          // width of the left key strip, height of the top one
inline constexpr int kTrikeyCell = 40;                         // side of a cell

// The cell of column `upper` and row `lower` (0..7), in chart coordinates.
QRect trikey_cell(int upper, int lower);
// King Wen number in that cell (the standard key of the King Wen sequence); 0 outside 0..7.
int trikey_number(int upper, int lower);

}  // namespace gua
