// The pictures of the hexagrams: the six lines and the name, drawn in the installation's look
// (ink-black lines on parchment, a deep red accent).
#pragma once

#include <QImage>
#include <QSize>
#include <string>

namespace installation::gua {

// Six lines of `kua`, line 1 at the bottom, filling `size`.
QImage draw_lines(const std::string& kua, QSize size);
// The name in Chinese characters with its romanised form under it.
QImage draw_name(const std::string& hanzi, const std::string& pinyin, QSize size);
// The picture reduced to the shades between parchment and ink and between parchment and red,
// so that a GIF keeps the colours exactly instead of falling back to a fixed palette.
QImage in_gif_colours(const QImage& picture);

}  // namespace installation::gua
