// The start-up upgrades of the settings, user and book tables: each step looks for a marker
// column and, when it is missing, adds its columns to the table (opened exclusively) and fills
// them. Two steps of the user table run at every start. A table that cannot be opened, or is
// locked while a column is missing, raises store::StoreError; the start reports it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace frame {

void alter_yiuser();
void alter_fuxi();
void alter_gua();
void alter_tri();  // only when the trigram table exists

// The ruling lines of hexagram `hexno` ("01" to "64"); empty for any other text.
std::string rulers_of(const std::string& hexno);

// The picture path built from a stored picture name of the trigram table: "c:\ze_doza\bmps\"
// + the characters from the 11th up to the first full stop + ".gif"; empty when that part is
// empty (fewer than 11 characters, or a full stop before the 11th).
std::string tri_picture_path(const std::string& stored);

// The Ze Doza bookmark of an older installation (a King Wen number) as a line-code number;
// values of six digits are kept, numbers that name no hexagram give 0. `kua_of` gives the
// line code of hexagram n, or "" when there is none.
long long convert_gua_bookmark(long long value, const std::function<std::string(int)>& kua_of);

}  // namespace frame
