// Maps every file name the system uses onto the installation folder: backslashes, the drive
// prefix "c:\ze_doza\", the default folder "\ZE_DOZA", bare table names through the search
// path, and names matched without regard to case against the real files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class Paths {
public:
    // The installation root (the start folder). Set once at start; tests set their own.
    static void set_root(const std::filesystem::path& root);
    static const std::filesystem::path& root();
    // The root as the system writes it, with a trailing separator ("gcyiworkdir").
    static std::string root_with_separator();

    // A file or folder name as the system writes it, onto the installation. Existing entries
    // are matched without regard to case; a part that does not exist is kept as written.
    static std::filesystem::path resolve(const std::string& name);

    // A table by the name the system gives it ("gua", "data\gua.dbf", "c:\ze_doza\data\tri.dbf",
    // "JOHN1.dbf"): the ".dbf" ending becomes the store's ".db" (other endings, such as the
    // lexicon's ".lex", stay), and a bare name is looked up in the root and then in the folders
    // of the search path. Returns the path where the table is, or where it would be.
    static std::filesystem::path table(const std::string& name);
    // The same, but only when the table file exists.
    static std::optional<std::filesystem::path> find_table(const std::string& name);
    static bool table_exists(const std::string& name) { return find_table(name).has_value(); }

    // The folders bare names are looked up in, in order.
    static const char* const search_folders[11];
};

}  // namespace platform
