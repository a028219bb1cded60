/*
 * Holds the trigram and diagram data as constant tables, and composes display text from a stored
 * row of `tri`. The tables are tied together by position alone: attribute values follow the field
 * list, arrangement codes follow the direction list, and a menu item's record number is one more
 * than its index into the facts. The composing functions read a row by field name and do not
 * consult the facts.
 */
#include "library/bagua.h"

namespace library {

// Position here is the link between a field name and its value in TriFacts::attributes: for Qian,
// index 2 pairs fuxicomp with "South". It is also the line order of trimems1, so a reordering here
// needs the same change in all eight trigram records. The labels go into the text exactly as
// spelt, with their colon and blank.
const std::array<AttributeField, 14> kAttributeFields = {{
    {"tattrib2", "Natural phenomenon: "},
    {"tattrib3", "Family Member: "},
    {"fuxicomp", "Fu-Xi Direction : "},
    {"wencomp", "King Wen Direction: "},
    {"wenseas", "Season: "},
    {"wenmon", "Month: "},
    {"wenhour", "Hour: "},
    {"wencol", "Colour: "},
    {"wenbody", "Part of Body: "},
    {"wenplace", "Place: "},
    {"wenmat", "Material Things: "},
    {"wenpers", "Person: "},
    {"wenbuild", "Building: "},
    {"wenchar", "Characteristics: "},
}};

const std::array<const char*, 8> kDirections = {"S", "SW", "W", "NW", "N", "NE", "E", "SE"};
// Codes four places apart, facing each other across the compass, are complements: 777 at S faces
// 888 at N, 877 at SW faces 788 at NE. An edit that breaks this pairing has misplaced a code.
const std::array<const char*, 8> kEarlyHeaven = {"777", "877", "878", "887", "888", "788", "787", "778"};
// The complement pairing does not hold in this arrangement: only 787 at S and 878 at N are
// opposites in every line.
const std::array<const char*, 8> kLaterHeaven = {"787", "888", "778", "777", "878", "887", "788", "877"};

// The index of the match in the arrangement is reused in kDirections, so both must keep the same
// compass order. "777" is found at index 0 of kEarlyHeaven, giving "S", and at index 3 of
// kLaterHeaven, giving "NW".
std::string direction_in(const std::array<const char*, 8>& arrangement, const std::string& code) {
    for (size_t d = 0; d < arrangement.size(); ++d)
        if (code == arrangement[d]) return kDirections[d];
    return {};
}

// The table is built on the first call and shared afterwards, so the returned reference stays
// valid. Entry order is the record number less one, and the menus depend on it. An entry too many
// fails to compile, but a missing one would be filled with null pointers. The empty braces of a
// diagram likewise leave its fourteen attributes null, not empty strings, so test them before
// making a std::string.
const std::array<TriFacts, kTriRecords>& tri_facts() {
    static const std::array<TriFacts, kTriRecords> facts = {{
        {"777",
         "Qian",
         "The Creative",
         "qian",
         {"Heaven", "Father", "South", "North-west", "Late autumn, turning to winter", "October and November",
          "Late evening (7.30 to 10.30 p.m.)", "Deep red and the white of jade", "Head",
          "The capital and high open ground", "Metal, jade, ice, round things", "The ruler, the father, the elder",
          "A palace, a hall of state", "Strong, untiring, firm"}},
        {"888",
         "Kun",
         "The Receptive",
         "kun",
         {"Earth", "Mother", "North", "South-west", "Late summer, turning to autumn", "July and August",
          "Afternoon (1.30 to 4.30 p.m.)", "Black and the yellow of soil", "Belly", "The open plain and the fields",
          "Cloth, a cauldron, a cart, things in great number", "The mother, the common people",
          "A granary, a storehouse", "Yielding, devoted, nourishing"}},
        {"878",
         "Kan",
         "The Abyss",
         "kan",
         {"Water", "Middle Son", "West", "North", "Midwinter", "December", "Midnight (10.30 p.m. to 1.30 a.m.)",
          "Black and blood red", "Ear", "Rivers, gorges and ditches", "A wheel, a bow, a channel, the moon",
          "The middle son, the thief, one in danger", "A well house, a hidden place",
          "Dangerous, flowing, persistent"}},
        {"787",
         "Li",
         "The Clinging Fire",
         "li",
         {"Fire", "Middle Daughter", "East", "South", "Midsummer", "June", "Midday (10.30 a.m. to 1.30 p.m.)",
          "Yellow and flame red", "Eye", "The hearth and dry, sunlit ground",
          "Armour, spears, a tortoise shell, the sun", "The middle daughter, the warrior, the scholar",
          "A house with many windows", "Bright, clear, dependent"}},
        {"788",
         "Zhen",
         "The Arousing",
         "zhen",
         {"Thunder", "Eldest Son", "North-east", "East", "Spring", "March", "Dawn (4.30 to 7.30 a.m.)",
          "Dark yellow and fresh green", "Foot", "The highway and the crossroads", "A drum, young bamboo, reeds",
          "The eldest son, the heir, the leader", "A gatehouse on the highway", "Moving, startling, decisive"}},
        {"887",
         "Gen",
         "Keeping Still",
         "gen",
         {"Mountain", "Youngest Son", "North-west", "North-east", "Late winter, turning to spring",
          "January and February", "Before dawn (1.30 to 4.30 a.m.)", "The grey and brown of stone", "Hand",
          "Mountain paths and gates", "Stones, a gate, fruits and seeds",
          "The youngest son, the gatekeeper, the hermit", "A shrine on a hill, a gate tower",
          "Resting, stopping, steadfast"}},
        {"877",
         "Xun",
         "The Gentle",
         "xun",
         {"Wind and Wood", "Eldest Daughter", "South-west", "South-east", "Late spring, turning to summer",
          "April and May", "Morning (7.30 to 10.30 a.m.)", "White and green", "Thighs", "The market and the forest",
          "Rope, timber, a plumb line, long things", "The eldest daughter, the merchant", "A long hall of timber",
          "Penetrating, gentle, adaptable"}},
        {"778",
         "Dui",
         "The Joyous",
         "dui",
         {"Lake", "Youngest Daughter", "South-east", "West", "Autumn", "September", "Sunset (4.30 to 7.30 p.m.)",
          "White and the pale gold of evening", "Mouth", "Marshes and lakes", "Salt ground, things that break, a blade",
          "The youngest daughter, the singer, the seer", "A pavilion beside water", "Joyful, open, persuasive"}},
        {"", "Fu Xi Arrangement", "The Early Heaven Sequence", "fuxi", {}},
        {"", "King Wen Arrangement", "The Later Heaven Sequence", "wen", {}},
        {"", "Elemental Arrangement", "The Trigrams and the Five Elements", "elem", {}},
        {"", "Family Arrangement", "Father, Mother and their Six Children", "fam", {}},
        {"", "Ho Tu Map", "The River Map", "hotu", {}},
        {"", "The Lo Shu", "The Writing from the River Lo", "loshu", {}},
        {"", "Fu Xi & King Wen", "The Two Arrangements Together", "both", {}},
    }};
    return facts;
}

// The items follow the order of trigram_codes, not that of the records, so the record cannot be
// worked out from the place: the second item, Zhen, opens record 5, which is tri_facts()[4].
const std::array<TriMenuItem, 8> kTrigramMenu = {{
    {"lblmenu11", "1. Qian", 1},
    {"lblmenu12", "2. Zhen", 5},
    {"lblmenu13", "3. Kan", 3},
    {"lblmenu14", "4. Gen", 6},
    {"lblmenu15", "5. Kun", 2},
    {"lblmenu16", "6. Xun", 7},
    {"lblmenu17", "7. Li", 4},
    {"lblmenu18", "8. Dui", 8},
}};

// Here the record is the item's place plus kTrigramRecords: the first opens 9, the last 15.
const std::array<TriMenuItem, 7> kDiagramMenu = {{
    {"lblmenu21", "1. Fu Xi Arrangement", 9},
    {"lblmenu22", "2. King Wen Arrangement", 10},
    {"lblmenu23", "3. Elemental Arrangement", 11},
    {"lblmenu24", "4. Family Arrangement", 12},
    {"lblmenu25", "5. Ho Tu Map", 13},
    {"lblmenu26", "6. The Lo Shu", 14},
    {"lblmenu27", "7. Fu Xi & King Wen", 15},
}};

std::string trimems1(const store::Row& tri) {
    std::string out;
    // A field the row lacks still gives its label and line break, so the list has fourteen lines
    // for any row. The break is a lone carriage return.
    for (const auto& a : kAttributeFields)
        out += std::string(a.label) + (tri.has(a.field) ? store::alltrim(tri.text(a.field)) : std::string()) + "\r";
    return out + " ";
}

// Unlike in trimems1, the two essays are neither trimmed nor tested with has(), so blanks at the
// end of the first stay in front of the line breaks.
std::string mguatxt(const store::Row& tri) { return tri.text("triess2") + "\r\r" + tri.text("triess1"); }

}  // namespace library
