// The three tables every user owns in the `diary` folder: the Oracles Diary (NAME1), the Study
// Notebook (NAME2) and the diary indexes (NAME3); their creation for a new user and the upgrade
// of the diary at each sign-in.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "store/store.h"

namespace frame {

store::TableDef diary_def();     // 20 fields, tag `date`
store::TableDef notebook_def();  // 3 fields, tag `date`
store::TableDef dindex_def();    // 6 fields, no tag

// A user name that may become part of a file name: 1 to 7 characters, only A-Z, 0-9 and
// blanks, not blank only (checked on the trimmed name). Lower-case letters do not pass: the
// name boxes turn them to upper case before.
bool valid_user_name(const std::string& name);

// Why a new user's tables could not be made; the message is for the user.
class UserTablesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The user's table files: `diary` folder of `root`, NAME + "1", "2", "3" with the store's ending.
std::filesystem::path user_table_file(const std::filesystem::path& root, const std::string& name, int n);

// True when any of the three files of NAME already lies in the diary folder.
bool user_tables_exist(const std::filesystem::path& root, const std::string& name);

// `user_diary_build` without the sign-in's row: creates the `diary` folder when missing and the
// three tables of NAME. Refuses an invalid name and any existing file (nothing is created
// then); when one creation fails, the tables already made are removed again. Throws
// UserTablesError.
void create_user_tables(const std::filesystem::path& root, const std::string& name);

// Removes the three tables of NAME (the undo of create_user_tables).
void remove_user_tables(const std::filesystem::path& root, const std::string& name);

// Creates whichever of the three tables of NAME are missing, empty (a user whose files were
// lost still signs in). Returns how many were made.
int create_missing_user_tables(const std::filesystem::path& root, const std::string& name);

// The upgrade of the diary at sign-in (`diary_files_check`): opens the diary of NAME
// exclusively; adds `linefilt` when missing; adds `oracleid` when missing, numbering the rows
// 1..n in row order, all in one transaction. Returns the new diary bookmark: when `oracleid`
// was added and `diabkmk` > 0 (an older row number), the oracle number of that row, or 0 when
// it lies beyond the last row; otherwise `diabkmk` unchanged.
long long upgrade_diary(const std::filesystem::path& diary_file, long long diabkmk);

}  // namespace frame
