/*
 * Gives the field layout of `misc`, looks its file up through the platform's paths, and tests a
 * row's trimmed `key1` for the Foreword flag.
 */
#include "library/misc.h"

#include "platform/paths.h"

namespace library {

using store::FieldDef;

store::TableDef misc_def() {
    return {{FieldDef::chr("key1", 10), FieldDef::num("key2", 4), FieldDef::chr("title1", 60), FieldDef::memo("memo1")},
            {}};
}

std::optional<std::filesystem::path> misc_file() { return platform::Paths::find_table("data\\misc.dbf"); }

bool is_foreword_article(const store::Row& misc) { return store::begins_with(store::alltrim(misc.text("key1")), "F"); }

}  // namespace library
