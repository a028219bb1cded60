// The facts of the Ba Gua book: its fifteen records of `tri` (eight trigrams, seven diagrams
// and arrangements), the trigrams' codes, family, directions and the other attributes, the
// menu items that open them, and the texts the viewers compose from a record. Pure data and
// functions: the installation writes the table from these, the forms read it back.
#pragma once

#include <array>
#include <string>

#include "store/store.h"

namespace library {

inline constexpr int kTrigramRecords = 8;  // records 1..8
inline constexpr int kTriRecords = 15;     // and 9..15, the diagrams

// The fourteen attribute fields of a trigram, in the order of its list, and their labels.
struct AttributeField {
    const char* field;
    const char* label;
};
extern const std::array<AttributeField, 14> kAttributeFields;

// What one record of `tri` holds besides its essays.
struct TriFacts {
    const char* tl;                          // trigram code, bottom line first ("" for a diagram)
    const char* tchname1;                    // romanised name, or the diagram's title
    const char* tattrib1;                    // name in translation, or the diagram's subtitle
    const char* stem;                        // stem of its picture files
    std::array<const char*, 14> attributes;  // in the order of kAttributeFields (diagrams: "")
};
// Record n (1..15) is tri_facts()[n - 1].
const std::array<TriFacts, kTriRecords>& tri_facts();

// The menu items: caption and the record each opens, in menu order.
struct TriMenuItem {
    const char* name;     // lblmenu11 ...
    const char* caption;  // "1. Qian" ...
    long long record;
};
extern const std::array<TriMenuItem, 8> kTrigramMenu;  // lblmenu11..lblmenu18
extern const std::array<TriMenuItem, 7> kDiagramMenu;  // lblmenu21..lblmenu27

// The Early Heaven (Fu Xi) and Later Heaven (King Wen) arrangements: the trigram code in each
// of the eight directions S, SW, W, NW, N, NE, E, SE.
extern const std::array<const char*, 8> kDirections;
extern const std::array<const char*, 8> kEarlyHeaven;
extern const std::array<const char*, 8> kLaterHeaven;
// The direction ("S" ...) of a trigram code in an arrangement; "" for an unknown code.
std::string direction_in(const std::array<const char*, 8>& arrangement, const std::string& code);

// `trimems1`: each attribute's label, its value trimmed and a line break, then one blank.
std::string trimems1(const store::Row& tri);
// `mguatxt`: `triess2`, two line breaks, `triess1`.
std::string mguatxt(const store::Row& tri);

}  // namespace library
