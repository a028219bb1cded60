// Notebook references: the one line that the Reference button composes for each of its hosts,
// and its writing on the Study Notebook page of the day.
#pragma once

#include <filesystem>
#include <string>

#include "store/store.h"

namespace frame {

// The hosts of the Reference button, by their `gcrefcaller`.
enum class RefCaller { Gua, Basic, Diary, Lexicon, Essay, Triess, Tridiag, Unknown };
RefCaller ref_caller(const std::string& gcrefcaller);  // compared whole, without regard to case
int reference_confirmation(RefCaller c);               // 46, 42, 45, 40, 41, 43, 44; 0 for Unknown
const char* reference_tooltip(RefCaller c);            // the instance's tooltip; "" for Unknown

// The lines, piece by piece.
std::string gua_reference(const std::string& page_title, const std::string& footer, const store::Row& gua);
std::string basic_reference(const store::Row& misc);
std::string diary_reference(long long recno, const std::string& lc_thisentry_date,
                            const std::string& lc_thisentry_query, const std::string& hchname_label,
                            const std::string& henname_label);
std::string lexicon_reference(const store::Row& yidic);
std::string essay_reference(const std::string& lc_title1, const std::string& lc_title2, const std::string& lc_title3);
std::string triess_reference(const store::Row& tri);
std::string tridiag_reference(const store::Row& tri);

// Writes `line` on the notebook page of `today`: the last page in stored order when it is
// dated today (its text trimmed, a CR, the line), otherwise a new page holding the line alone.
// One transaction: the notebook is as before when it fails (StoreError).
void reference_in_notebook(const std::filesystem::path& notebook, const std::string& line,
                           store::Date today = store::Date::today());

}  // namespace frame
