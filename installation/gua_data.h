// The installation's hexagram table data\gua: 64 rows in King Wen order with their facts, names,
// texts and pictures.
#pragma once

#include <filesystem>
#include <string>

#include "store/store.h"

namespace installation::gua {

// Picture names as the rows store them.
std::string icon_name(int king_wen);          // "c:\ze_doza\bmps\yglinNN.gif": the six lines
std::string icon4_name(int king_wen);         // "c:\ze_doza\bmps\ygicoNN.bmp": the six lines, small
std::string name_picture_name(int king_wen);  // "bmps\ygunmNN.gif": the name

// The values of row `king_wen` (1..64), every field but the picture field.
store::Values row_values(int king_wen);

// Creates data/gua.db under `root` with its 64 rows and draws the pictures into bmps/.
void build_gua_table(const std::filesystem::path& root);

}  // namespace installation::gua
