// The sign-in form `pass1b`: signs an existing user in by name and password, or creates a new
// user with the row in `yiuser` and the three per-user tables. Its result is `pass_ok`.
#pragma once

#include <QFrame>
#include <QLineEdit>
#include <QTimer>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/forms.h"
#include "store/store.h"

class QStyle;

namespace frame {

class yi_app;
class booklist;

// The guidance texts of the form (`message_store`), composed for the name just given.
struct signin_texts {
    std::string gcwelcome, gcentername, gcmustenter, gcnoname, gcwelcomeback, gcpassmust, gcpassinvalid,
        gcgivenewname, gcmustnewname, gcnewnameok, gcnewnameno, gcpassnewmust;
    // Our own, for what the form refuses beyond the steps above.
    std::string gcbadname;     // a stored name that cannot name diary files
    std::string gcelsewhere;   // the name is signed in from another copy of the program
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

// `diary_files_check` for the signed-in user: the diary upgrade, and the converted diary
// bookmark written into the user's row. The tables are there: the sign-in asked first.
void diary_files_check(const std::filesystem::path& root, const std::string& name, store::WorkArea& yiuser);

// The picture-swap control `yi1`: two stretched pictures in one place, shown in turn every
// two seconds.
class yi1 : public QFrame {
    Q_OBJECT
public:
    yi1(QWidget* parent, const QRect& place);  // the two pictures fill the place
    int timer_loop = 0;
    controls::xpct *Image1, *Image2;
    QTimer* Timer1;
    void Timer1_Timer();
};

class pass1b : public controls::yiborder {
    Q_OBJECT
public:
    pass1b();
    ~pass1b() override;

    // Form state.
    bool gluser = false, glnewuser = false;
    std::string gcname;
    signin_texts texts;

    controls::xedtstd* edtMessage;
    QLineEdit *txtpassname, *txtpassword, *txtnewpassname, *txtnewpassword;
    controls::xcmdstd *cmduser, *cmdnewuser, *cmdExit, *cmdCancel;
    booklist* Booklist1;
    yi1 *Yi11, *Yi12;

    // Events and procedures, named as the form names them.
    void cmduser_Click();
    void cmdnewuser_Click();
    void cmdExit_Click();
    void cmdCancel_Click();
    void txtpassname_Valid();      // name given: Enter or Tab
    void txtpassword_Valid();      // password given: Enter
    void txtnewpassname_Valid();
    void txtnewpassword_Valid();
    void goto_password();
    void goto_newpassword();
    void read_fuxi();
    void check_books();

    std::string message() const;  // what the message area shows

protected:
    bool Load() override;
    void Build() override;
    bool Init() override;
    void Refresh() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void show_message(const std::string& text);
    bool make_missing_tables(const std::string& name, const std::vector<int>& missing);
    void compose();
    store::WorkArea& yiuser();
    store::WorkArea& fuxi();
    std::unique_ptr<QStyle> echo_style_;
};

}  // namespace frame
