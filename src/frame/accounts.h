// The users' accounts without a form: finding a user by name, making a new user, the row's
// preferences in the shared variables, the diary upgrade at sign-in, the texts the sign-in
// composes, and where the signed-in user's tables and lexicon lie.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/userlock.h"
#include "frame/usertables.h"
#include "store/store.h"

namespace frame {

class yi_app;

// The guidance texts of the sign-in (`message_store`), composed for the name just given.
struct signin_texts {
    std::string gcwelcome, gcentername, gcmustenter, gcnoname, gcwelcomeback, gcpassmust, gcpassinvalid, gcgivenewname,
        gcmustnewname, gcnewnameok, gcnewnameno, gcpassnewmust;
    // Our own, for what the form refuses beyond the steps above.
    std::string gcbadname;    // a stored name that cannot name diary files
    std::string gcelsewhere;  // the name is signed in from another copy of the program
};
signin_texts message_store(const std::string& name, const std::string& cr);

// A new name whose table files in the diary folder hold entries: they are named and kept.
std::string files_kept_text(const std::string& name, const std::vector<std::string>& files, const std::string& cr);
// The signing-in user's missing tables, named ("Oracles Diary (JOHN1.db) and ...").
std::string missing_tables_named(const std::string& name, const std::vector<int>& missing);
// What the message area says after No to making them: nothing was made, put a copy back.
std::string tables_not_made_text(const std::string& name, const std::vector<int>& missing, const std::string& folder,
                                 const std::string& cr);

// The first row of `yiuser` in record order whose name, trimmed and in upper case, equals the
// typed name trimmed and in upper case, whole (JOHN does not find JOHNNY).
std::optional<long long> find_user(const store::Table& yiuser, const std::string& typed);

// `yiuser_default_settings`: appends the new user's row (the password stored as its hash);
// returns its record number.
long long yiuser_default_settings(store::WorkArea& yiuser, const std::string& name, const std::string& password);
// `yiuser_store_settings`: the user's preferences into the shared variables.
void yiuser_store_settings(const store::Row& row, yi_app& app);

// A new user whose row could not be stored: the tables made for it are gone again, and the
// name may be given the same password again.
class UserRowRefused : public UserTablesError {
public:
    using UserTablesError::UserTablesError;
};

// The user made by make_new_user: the name's lock, held from the start so that another copy
// cannot sign in as the new user half-way, and the user's row in `yiuser`.
struct NewUser {
    std::shared_ptr<UserLock> lock;
    long long recno = 0;
};
// Makes the new user NAME (a valid name that no row holds) with the password: the lock, the
// three tables, then the row (make_user: a crash before the row leaves only what the next
// making clears). Throws UserTablesError, nothing made (`elsewhere` its text when another
// copy holds the name), or UserRowRefused.
NewUser make_new_user(const std::filesystem::path& root, const std::string& name, const std::string& password,
                      store::WorkArea& yiuser, const std::string& elsewhere);

// `diary_files_check` for the signed-in user: the diary upgrade, and the converted diary
// bookmark written into the user's row. The tables are there: the sign-in asked first.
void diary_files_check(const std::filesystem::path& root, const std::string& name, store::WorkArea& yiuser);

// The table n (1 diary, 2 notebook, 3 indexes) of the signed-in user `gc_username`, in the
// installation's diary folder, where the sign-in made it.
std::filesystem::path signed_in_table(int n);
// The same when `gc_username` can name a file (valid_user_name) and the table file is there.
std::optional<std::filesystem::path> find_signed_in_table(int n);

// The user's lexicon (`gclexed`) by its stem, "yidic" while none is chosen; and its file in
// the data folder ("yidic.lex") when the stem is a plain name (1 to 8 letters, digits and
// underscores) and the file is there.
std::string lexicon_stem(const std::string& gclexed);
std::optional<std::filesystem::path> lexicon_file(const std::string& stem);

}  // namespace frame
