#include "frame/accounts.h"

#include <cctype>
#include <system_error>

#include "frame/app.h"
#include "frame/password.h"
#include "frame/usertables.h"
#include "platform/paths.h"

namespace fs = std::filesystem;
using store::alltrim;
using store::upper;

namespace frame {

signin_texts message_store(const std::string& name, const std::string& cr) {
    const std::string NAME = name, Name = store::proper(name);
    signin_texts t;
    t.gcwelcome = "Welcome to the Ze Doza bookcase." + cr +
                  "You need to enter a password to open the bookcase, so as to ensure that your Oracles Diary is on "
                  "the shelf, and your default preferences are respected." +
                  cr + "If you have used the bookcase before, then choose Option 1." + cr +
                  "If you are a new user choose Option 2.";
    t.gcentername =
        "Step 1 : Please enter below the name by which the system recognises you and then press <ENTER>." + cr +
        "This is the name, no more than seven characters long, which you put in when you registered as a new user.";
    t.gcmustenter = "You MUST enter your name here......" + cr +
                    "Step 1 : Please do so now in the space below and press <ENTER>." + cr +
                    "This is the name, no more than seven characters long, " + cr +
                    "which you put in when you registered as a new user.";
    t.gcnoname = "There is NO such name as " + NAME + cr +
                 "STEP 1: Try again.  Enter the name, no more than seven characters long, which you put in when you "
                 "registered as a new user.  Then press <ENTER>.";
    t.gcwelcomeback = "Hello, " + NAME + ". Welcome back to the Ze Doza." + cr + cr +
                      "Step 2 : Now please enter your password below and press <ENTER>:";
    t.gcpassmust = "You MUST enter your password, otherwise you cannot open the Ze Doza." + cr +
                   "Step 2 : Now please enter your password below and press <ENTER>:";
    t.gcpassinvalid =
        "This is an invalid password!!!" + cr + "Step 2 : Please enter your password again below and press <ENTER>:";
    t.gcgivenewname = "Step 1: Please enter your first/last name in the space below." + cr +
                      "Only the first seven letters of this name will be used to build your personal diary files.  "
                      "You MUST REMEMBER this name for subsequent visits to the Bookshelf.  When you have given this "
                      "name, press <ENTER> to proceed to the next step.";
    t.gcmustnewname = "You MUST enter a name here......" + cr +
                      "Step 1 : Only the first seven letters of this name will be used to build your diary databases."
                      "  When you have given this name, press <ENTER> to proceed to the next step.";
    t.gcnewnameok = "Hello, " + Name + ". Thank you." + cr +
                    "Step 2 : Now please enter a password of no more than 10 characters in the space below and then "
                    "press <Enter>." +
                    cr + "You MUST REMEMBER this password for subsequent visits to the Bookshelf.";
    t.gcnewnameno = "The name " + Name + " is already being used. " + cr +
                    "Step 1 : Try again.  Only the first seven letters of this name will be used to build your diary "
                    "databases.  " +
                    cr + "When you have given this name, press <ENTER> to proceed to the next step.";
    t.gcpassnewmust = "You MUST enter a password, otherwise you cannot open the Ze Doza......" + cr + cr +
                      "Step 2 : Please enter a password of no more than 10 characters in the space below and then "
                      "press <Enter>";
    t.gcbadname = "The name " + NAME +
                  " cannot be used to open diary files: a name holds only letters A to Z, "
                  "digits and blanks." +
                  cr + "Please choose Cancel and sign in under another name.";
    t.gcelsewhere = NAME +
                    " is signed in to this Ze Doza from another copy of the program, on this computer or "
                    "on another one that shares the installation." +
                    cr +
                    "A name can be signed in from one copy only.  Close the other copy first, or choose Cancel and "
                    "sign in under another name.";
    return t;
}

namespace {
std::string listed(const std::vector<std::string>& items) {
    std::string list;
    for (size_t i = 0; i < items.size(); ++i) list += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return list;
}
}  // namespace

std::string files_kept_text(const std::string& name, const std::vector<std::string>& files, const std::string& cr) {
    return "The diary folder already holds entries under the name " + name + ": " + listed(files) +
           ".  They are kept, and the name cannot be used while they lie there." + cr +
           "Step 1 : Try again with another name, or move those files away first.  When you have given the name, "
           "press <ENTER> to proceed to the next step.";
}

std::string missing_tables_named(const std::string& name, const std::vector<int>& missing) {
    std::vector<std::string> titles;
    for (int n : missing) titles.push_back(user_table_title(name, n));
    return listed(titles);
}

std::string tables_not_made_text(const std::string& name, const std::vector<int>& missing, const std::string& folder,
                                 const std::string& cr) {
    const bool one = missing.size() == 1;
    return "Your " + missing_tables_named(name, missing) + (one ? " is" : " are") + " not in the diary folder " +
           folder + ", and nothing was made in " + (one ? "its" : "their") + " place." + cr +
           "If you have a copy, put it back there and sign in again." + cr + cr +
           "If you have used the bookcase before, then choose Option 1.  If you are a new user choose Option 2.";
}

std::optional<long long> find_user(const store::Table& yiuser, const std::string& typed) {
    const std::string want = upper(alltrim(typed));
    if (want.empty()) return std::nullopt;
    for (long long r = 1, n = yiuser.reccount(); r <= n; ++r)
        if (upper(alltrim(yiuser.read(r).text("pass1"))) == want) return r;
    return std::nullopt;
}

long long yiuser_default_settings(store::WorkArea& yiuser, const std::string& name, const std::string& password) {
    store::Values v{{"pass1", upper(alltrim(name))},
                    {"pass3", password::hash(password)},
                    {"opmed", true},
                    {"smess", 3},
                    {"sconf", true},
                    {"smessage", true},
                    {"sicons", true},
                    {"diabkmk", 0},
                    {"guabkmk", 0},
                    {"resbkmk", 0},
                    {"lexbkmk", 0},
                    {"guaseq", 1},
                    {"gua_ed", 1},
                    {"dia_ed", 1},
                    {"dlstyle", "1"}};
    const store::Table& t = yiuser.table();
    if (t.has_field("deflex")) v.emplace_back("deflex", "yidic");
    if (t.has_field("deflexnm")) v.emplace_back("deflexnm", "Korvale Lexicon");
    if (t.has_field("ruler")) v.emplace_back("ruler", false);
    return yiuser.append(v);
}

void yiuser_store_settings(const store::Row& row, yi_app& app) {
    app.gc_dlstyle = row.text("dlstyle");
    app.gn_gua_ed = static_cast<int>(row.number("gua_ed"));
    app.gn_dia_ed = static_cast<int>(row.number("dia_ed"));
    app.gl_opmed = row.logical("opmed");
    app.gl_sconf = row.logical("sconf");
    app.gl_smess = row.logical("smessage");
    app.gc_guaseq = static_cast<int>(row.number("guaseq"));
    app.gn_resbkmk = static_cast<long long>(row.number("resbkmk"));
}

NewUser make_new_user(const fs::path& root, const std::string& name, const std::string& password,
                      store::WorkArea& yiuser, const std::string& elsewhere) {
    NewUser made;
    bool row_refused = false;
    try {
        made.lock = UserLock::take(root, name);
        if (!made.lock) throw UserTablesError(elsewhere);
        make_user(root, name, [&] {
            try {
                made.recno = yiuser_default_settings(yiuser, name, password);
            } catch (...) {
                row_refused = true;
                throw;
            }
        });
    } catch (const std::exception& e) {
        if (row_refused) throw UserRowRefused(e.what());
        throw;
    }
    return made;
}

void diary_files_check(const fs::path& root, const std::string& name, store::WorkArea& yiuser) {
    const long long old_mark = static_cast<long long>(yiuser.number("diabkmk"));
    const long long new_mark = upgrade_diary(user_table_file(root, name, 1), old_mark);
    if (new_mark != old_mark) yiuser.replace({{"diabkmk", new_mark}});
}

fs::path signed_in_table(int n) { return user_table_file(platform::Paths::root(), oapp().gc_username, n); }

std::optional<fs::path> find_signed_in_table(int n) {
    if (!valid_user_name(oapp().gc_username)) return std::nullopt;
    const fs::path file = signed_in_table(n);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

std::string lexicon_stem(const std::string& gclexed) { return gclexed.empty() ? std::string("yidic") : gclexed; }

std::optional<fs::path> lexicon_file(const std::string& stem) {
    // The stem becomes part of a file name.
    if (stem.empty() || stem.size() > 8) return std::nullopt;
    for (char c : stem)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return std::nullopt;
    const fs::path file = platform::Paths::root() / "data" / (stem + ".lex");
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

}  // namespace frame
