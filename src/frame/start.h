// The start program `yi_fuxi`: sets the main window up, applies the environment, creates the
// application object, upgrades the tables, opens the bookcase and, when it has closed, puts
// the main window back as it found it. The installation is the start folder
// (platform::Paths::root()).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "store/store.h"

namespace frame {

// Runs the whole program; the exit status (0, or 1 when the start could not go on).
int yi_fuxi();

// The steps the start program is built from.
void screenset();                           // saves the twelve main-window properties and sets the window up
void screenrestore();                       // writes them back and clears the window
void setsets(store::DataSession& session);  // the start environment list
void release_all_memvars();

// The tables a start needs that the start folder lacks ("gua", "yiuser", "fu_xi").
std::vector<std::string> missing_start_tables();

// The tables every installation is built with; the installation builder's steps name them.
std::vector<std::string>& supplied_tables();
// Removes what stopped table creations and copies left in the data, diary and yilin folders
// (see store::remove_leftovers); the files removed.
std::vector<std::string> remove_start_leftovers();
// Why the start folder cannot be started on, naming what is missing or damaged: none of the
// start tables, a table the program needs missing, a folder in place of a table, a table that
// is there (a book's as well) but does not open or fails SQLite's quick check, a hexagram table
// without its 64 hexagrams, a row of the message table missing. The books other than the Ze
// Doza may be absent. Empty when nothing keeps it from starting.
std::string installation_fault();

// Where a start that cannot go on reports why (one clear message). By default
// show_start_failure: standard error, and a message box when there is a screen to show it on.
// Tests replace it.
std::function<void(const std::string&)>& start_failure_report();
void show_start_failure(const std::string& text);

// The name of the bookcase form the start opens.
extern const char* const bookcase_form;

}  // namespace frame
