// The layouts of the settings, user, message and version tables as the installation supplies
// them (before any start-up upgrade adds its columns), the settings row as the start and the
// shut-down read and write it, and small helpers on that row.
#pragma once

#include <string>

#include "store/store.h"

namespace frame {

class yi_app;

store::TableDef supplied_yiuser_def();  // empty at installation
store::TableDef supplied_fu_xi_def();   // empty at installation
store::TableDef messconf_def();
store::TableDef version_def();  // one row: `build`, `date`

// Width of `pass3` and `editpass`: a libsodium hash string fits with room to spare.
constexpr int password_width = 128;

// The web address written until the installation is given the product's real one.
extern const char* const website_placeholder;

// Appends the settings row to an empty `fu_xi` with the values a new installation starts
// with (start count 0, no install date, the placeholder web address where the column exists).
long long append_settings_row(store::WorkArea& fuxi);

// The installation date of the settings row the work area stands on: a calendar day, blank
// (a new installation), or stored but no calendar day (kept as it is, shown as unknown).
enum class InstallDate { Day, Blank, Unreadable };
InstallDate install_date_state(const store::WorkArea& fuxi);

// The product's web address of the settings row; the placeholder while none is stored.
std::string website_address(const store::Row& settings);

// True when `name` and `password`, as typed at sign-in, are the editor's of the settings row:
// the trimmed name compared whole, the password checked against the stored hash. An empty
// editor (or a row without the editor columns) means there is no editor.
bool is_editor(const store::Row& settings, const std::string& name, const std::string& password);

// `check_fuxi` over the settings row: appends it when the table is empty, stamps the install
// date when empty, decides `glnewinstall` and raises the start count, reads the opening
// style and the clipboard option.
void check_fuxi(store::WorkArea& fuxi, yi_app& app);

// The shut-down's reset: with no user at all, the next start is a new installation again.
void reset_when_no_user(const store::Table& yiuser, store::WorkArea& fuxi);

}  // namespace frame
