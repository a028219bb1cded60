/*
 * Lays out a dictionary table with its indexes, and holds the rules for using it: which entries
 * may be shown, which pictures they have, and which index and key a search takes.
 */
#include "library/lexicon.h"

namespace library {

using store::FieldDef;
using store::KeyPart;

store::TableDef yidic_table_def() {
    namespace w = yidic_width;
    store::TableDef def;
    def.fields = {FieldDef::num("num", w::num),
                  FieldDef::chr("pmgs", w::pmgs),
                  FieldDef::chr("pinyin", w::pinyin),
                  FieldDef::chr("wgiles", w::wgiles),
                  FieldDef::memo("mean"),
                  FieldDef::memo("concord"),
                  FieldDef::chr("idbmp", w::picture),
                  FieldDef::logical("phrase"),
                  FieldDef::num("ph2", w::num),
                  FieldDef::num("ph3", w::num),
                  FieldDef::num("ph4", w::num),
                  FieldDef::chr("idbmp2", w::picture),
                  FieldDef::chr("idbmp3", w::picture),
                  FieldDef::chr("idbmp4", w::picture),
                  FieldDef::chr("ideogram", w::ideogram),
                  FieldDef::chr("dicval", w::dicval)};
    // The form of each key must match what search_key() makes of a typed word: lower case for
    // `pmgs`, folded for `pinyin` and `wgiles`. Change one side alone and searches miss.
    def.tags = {{"num", {{"num", KeyPart::Form::Plain}}},
                {"pmgs", {{"pmgs", KeyPart::Form::Lower}}},
                {"pinyin", {{"pinyin", KeyPart::Form::Folded}}},
                {"wgiles", {{"wgiles", KeyPart::Form::Folded}}}};
    return def;
}

// An entry is hidden when its trimmed `ideogram` is "NF", or when `dicval` is empty or does not
// begin with a capital T.
bool lexicon_shows(const store::Row& entry) {
    const std::string d = entry.text("dicval");
    return !store::equals_whole(store::alltrim(entry.text("ideogram")), "NF") && !d.empty() && d[0] == 'T';
}

// A phrase with `ph2` = 12, `ph3` = 0 and `ph4` = 5 fills slots 0, 1 and 3 and leaves `blank` in
// slot 2; a single entry fills slot 0 only.
std::array<std::string, 4> entry_pictures(const store::Row& entry, const std::string& blank) {
    std::array<std::string, 4> p = {store::alltrim(entry.text("idbmp")), blank, blank, blank};
    if (entry.logical("phrase")) {
        const char* nums[3] = {"ph2", "ph3", "ph4"};
        const char* pics[3] = {"idbmp2", "idbmp3", "idbmp4"};
        for (size_t i = 0; i < 3; ++i)
            if (entry.number(nums[i]) != 0) p[i + 1] = store::alltrim(entry.text(pics[i]));
    }
    return p;
}

// Any index other than 2 or 3 falls back to `pmgs`.
const char* index_tag(int index) {
    switch (index) {
        case 2: return "pinyin";
        case 3: return "wgiles";
        default: return "pmgs";
    }
}

std::string search_key(const std::string& word, int index) {
    const std::string w = store::alltrim(word);
    return index == 1 ? store::lower(w) : store::alltrim(store::folded(w));
}

}  // namespace library
