// The places of the bookcase's shelf, without the form: the bookcase lays out its books and
// spots on them, and the installation draws its artwork to them.
#pragma once

#include <QRect>

#include <array>

namespace frame {

// Where everything lies on the 800 by 600 shelf; the artwork is drawn to these places.
namespace shelf {
enum BookIndex { Yi, Diary, BaGua, Lexicon, Essays, Forword, Gloss, About, Notes, YiLin };
constexpr int book_count = 10;
// In the order the status line tests them.
inline constexpr std::array<QRect, book_count> book_rect{{
    {36, 44, 96, 170},    // Ze Doza
    {140, 64, 70, 150},   // Oracles Diary
    {218, 74, 62, 140},   // Ba Gua
    {288, 54, 84, 160},   // Lexicon
    {380, 70, 66, 144},   // Essays
    {622, 78, 60, 136},   // Foreword
    {690, 84, 74, 130},   // Glossary
    {190, 290, 58, 120},  // About
    {36, 262, 74, 148},   // Study Notebook
    {118, 270, 64, 140},  // Yi Lin
}};
inline constexpr QRect nobook{454, 44, 160, 170};
inline constexpr QRect divine{268, 262, 148, 148};
inline constexpr QRect guarun_button{440, 300, 100, 100};
inline constexpr QRect seq_panel{556, 256, 100, 150};
inline constexpr QRect pref_spot{40, 446, 120, 110};
inline constexpr QRect pref_panel{30, 316, 132, 270};  // collapsed; it widens to the right
inline constexpr QRect close_spot{640, 446, 120, 110};
inline constexpr QRect exit_panel{610, 432, 160, 142};
inline constexpr QRect exit_front{620, 442, 140, 122};  // within the bookcase
inline constexpr QRect yiedit_button{372, 520, 56, 40};
inline constexpr QRect status_line{190, 6, 420, 26};
}  // namespace shelf

}  // namespace frame
