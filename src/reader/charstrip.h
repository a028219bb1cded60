// The character strip of the Chinese readings: the entry numbers of a segment's character list
// in its 40 slots, and the entry of one of them looked up in the lexicon by its number.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "store/store.h"

namespace reader {

inline constexpr int strip_slots = 40;

// The slots a character list fills, in text order: one line per character up to the first
// empty line (blanks only count as empty); lines beginning "0001", "0003" or "0004" take no
// slot; a line's number is its leading digits (0 without any); lines past the 40th are read
// and have no effect. 0 marks an empty slot.
std::array<long long, strip_slots> strip_entries(const std::string& list);

// The entry numbered `num` in `lexicon`, found through its tag "num" (nullopt when none).
std::optional<store::Row> lexicon_entry(const store::Table& lexicon, long long num);

}  // namespace reader
