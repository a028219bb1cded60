// The three tables every user owns in the `diary` folder: the Oracles Diary (NAME1), the Study
// Notebook (NAME2) and the diary indexes (NAME3); their creation for a new user and the upgrade
// of the diary at each sign-in; the notebook's upgrade and its list of pages.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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

// "Oracles Diary (JOHN1.db)", "Study Notebook (JOHN2.db)", "diary indexes (JOHN3.db)".
std::string user_table_title(const std::string& name, int n);

// `user_diary_build` without the sign-in's row: creates the `diary` folder when missing and the
// three tables of NAME, each made whole under a staging name and then moved to its own name.
// Refuses an invalid name and any existing file (nothing is created then); when one step
// fails, the tables already made are removed again. Throws UserTablesError.
void create_user_tables(const std::filesystem::path& root, const std::string& name);

// The table files of NAME that hold rows, or cannot be read as tables, by file name. For a
// name that no user row holds they are what the name keeps: the user's data of another time,
// never replaced.
std::vector<std::string> kept_user_files(const std::filesystem::path& root, const std::string& name);

// The steps of making a user, in order; the hook runs after each (tests stop there).
enum class UserStep { Staged1, Staged2, Staged3, Placed1, Placed2, Placed3, Stored };
std::function<void(UserStep)>& user_making_hook();

// Makes the user NAME, whom no user row holds yet, so that a crash at any point leaves either
// the whole user or nothing that keeps the name from being made again: what an interrupted
// making left is cleared first (tables under staging names, and table files of NAME that hold
// no row), then the three tables are made and put in place, and last `store_row` appends the
// user's row, which makes the user. Refuses, changing nothing, an invalid name and a name with
// kept files (kept_user_files). A step that fails before the row is stored takes back what
// was made. Throws UserTablesError; the sign-in holds the name's lock around it.
void make_user(const std::filesystem::path& root, const std::string& name, const std::function<void()>& store_row);

// Which of the three tables of NAME (1, 2, 3) are not in the diary folder.
std::vector<int> missing_user_tables(const std::filesystem::path& root, const std::string& name);

// Creates whichever of the three tables of NAME are missing, empty. Returns how many were made.
int create_missing_user_tables(const std::filesystem::path& root, const std::string& name);

// The upgrade of the diary at sign-in (`diary_files_check`): opens the diary of NAME
// exclusively; adds `linefilt` when missing; adds `oracleid` when missing, numbering the rows
// 1..n in row order, all in one transaction. Returns the new diary bookmark: when `oracleid`
// was added and `diabkmk` > 0 (an older row number), the oracle number of that row, or 0 when
// it lies beyond the last row; otherwise `diabkmk` unchanged.
long long upgrade_diary(const std::filesystem::path& diary_file, long long diabkmk);

// The Study Notebook's list line of a page: the first of its first ten lines (wrapped at 80
// characters, broken at line breaks) that is not blank, untrimmed, cut to 60 characters; empty
// when there is none.
std::string dnote_first_line(const std::string& entry);
// `c_dnotelist`: one row per page in record order with `datestr` C(30) (the long date) and
// `line1` C(60).
std::shared_ptr<store::Table> dnote_list_cursor(const store::Table& dnotes);
// An older notebook without `title` gains the field and its tag `title` (the table opened
// exclusively for it). True when the table was changed. StoreError when it cannot be had.
bool dnote_upgrade(const std::filesystem::path& file);

}  // namespace frame
