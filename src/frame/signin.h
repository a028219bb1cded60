// The sign-in form `pass1b`: signs an existing user in by name and password, or creates a new
// user with the row in `yiuser` and the three per-user tables. Its result is `pass_ok`.
#pragma once

#include <QFrame>
#include <QLineEdit>
#include <QTimer>

#include <memory>
#include <string>

#include "controls/forms.h"
#include "frame/accounts.h"
#include "store/store.h"

class QStyle;

namespace frame {

class yi_app;
class booklist;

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
    void txtpassname_Valid();  // name given: Enter or Tab
    void txtpassword_Valid();  // password given: Enter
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
