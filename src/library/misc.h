// The table `misc` of the introduction and foreword texts: record 1 the Ze Doza introduction,
// record 2 the Ba Gua introduction, the Foreword articles flagged "F" in `key1`. Its structure
// lives here so that the text viewer, the Foreword contents and the installation share it.
#pragma once

#include <filesystem>
#include <optional>

#include "store/store.h"

namespace library {

// The structure of `misc`.
store::TableDef misc_def();
// The supplied table, when the installation holds it.
std::optional<std::filesystem::path> misc_file();
// A Foreword article: `key1`, trimmed, begins with "F".
bool is_foreword_article(const store::Row& misc);

}  // namespace library
