// Who may read what the program writes. A new file or folder belongs to the account that owns
// the installation alone (0600, 0700); where a folder has been shared with a group (the group
// may read, write and enter it), the group gets the same access. Other accounts never do.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace store {

// The mode a new file in `folder` gets: 0600, or 0660 in a folder shared with its group.
std::filesystem::perms new_file_mode(const std::filesystem::path& folder);
// The mode a new folder in `parent` gets: 0700, or 0770 in a folder shared with its group.
std::filesystem::perms new_folder_mode(const std::filesystem::path& parent);

// Creates `folder` and any missing folders above it, each with new_folder_mode of its parent.
void create_folders(const std::filesystem::path& folder, std::error_code& ec);
// Gives a file that a library wrote with its own mode the mode of a new file in its folder.
void set_new_file_mode(const std::filesystem::path& file, std::error_code& ec);

// What a table creation stopped half-way leaves in `folder`: "NAME.db.new-PID" (or .lex) and
// its "-journal", named by the id of a process that no longer runs. Removes exactly those
// files and returns their names; anything else, a running copy's work included, stays.
std::vector<std::string> remove_leftovers(const std::filesystem::path& folder);
// True when `name` has that form (whatever the process).
bool is_leftover_name(const std::string& name, long long* pid = nullptr);
// True while a process of that id runs (also one of another account).
bool process_runs(long long pid);

}  // namespace store
