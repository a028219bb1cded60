/*
 * Moves between three modes, welcome, open and new user, which the flags gluser and glnewuser
 * select and Refresh turns into visible controls. In both working modes the name is checked first,
 * and only an accepted name enables the password box. The second step relies on what the first
 * left behind: the current row of yiuser when opening, gcname when creating. On success the user's
 * name, row number, settings and lock go to the object from oapp(), and the form releases itself.
 * There pass_ok turns true only after the lock has been handed over. Each return after a password
 * has been read wipes the string that held it.
 */
#include "frame/signin.h"

#include <QKeyEvent>
#include <QProxyStyle>
#include <QRegularExpressionValidator>

#include <cctype>

#include "controls/kit.h"
#include "frame/app.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "frame/password.h"
#include "frame/presence.h"
#include "frame/secret.h"
#include "frame/tables.h"
#include "frame/userlock.h"
#include "frame/usertables.h"
#include "platform/paths.h"

namespace fs = std::filesystem;
using store::alltrim;
using store::upper;

namespace frame {

namespace {

bool confirm(int id) { return ask(id); }

// Password boxes show every character as "[".
class bracket_echo : public QProxyStyle {
public:
    // The hint's value is a character code, so '[' goes back as 91. Other hints fall through to
    // the base style, and the box otherwise looks as usual.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '[';
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

fs::path work_root() { return fs::path(oapp().gcyiworkdir); }

// Looked at in place: a trimmed copy of a password would be one more to wipe.
bool blank(const std::string& typed) { return typed.find_first_not_of(' ') == std::string::npos; }

}  // namespace

// ---------------------------------------------------------------- yi1

yi1::yi1(QWidget* parent, const QRect& place) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
    setGeometry(place);
    const QRect whole(QPoint(0, 0), place.size());
    Image1 = controls::picture(this, {.picture = "bmps\\yi_char0.gif", .place = whole, .fit = platform::Fit::Stretch});
    Image2 = controls::picture(this, {.picture = "bmps\\yi_char1.gif", .place = whole, .fit = platform::Fit::Stretch});
    // As a child of this widget the timer goes away with it, so no tick can reach a destroyed
    // control.
    Timer1 = new QTimer(this);
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, &yi1::Timer1_Timer);
    Timer1->start();
}

// The counter only takes the values 0 and 1 between ticks. The first tick makes it 1 and shows
// Image2; the second makes it 2, shows Image1 and sets it back to 0.
void yi1::Timer1_Timer() {
    ++timer_loop;
    if (timer_loop == 1) {
        Image1->hide();
        Image2->show();
    } else {
        Image2->hide();
        Image1->show();
        timer_loop = 0;
    }
}

// ---------------------------------------------------------------- pass1b

pass1b::pass1b() : controls::yiborder("pass1b", platform::SessionKind::Own) {
    // The style must exist before password_box runs below, which hands its raw pointer to the
    // boxes. QWidget::setStyle takes no ownership, so the form keeps it alive.
    echo_style_ = std::make_unique<bracket_echo>();
    edtMessage = controls::box(this, {.name = "edtMessage", .place = {200, 64, 400, 200}});
    // Disabled, the area shows text but accepts no typing or focus. A disabled box would normally
    // draw its text greyed, hence the call that keeps it black.
    edtMessage->setEnabled(false);
    edtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edtMessage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    controls::keep_text_black_when_disabled(edtMessage);
    edtMessage->setStyleSheet("QPlainTextEdit { background: #f7eed6; border: 1px solid #5a2c10; font-size: 13px; }");

    // Builds a name box whose Enter key calls the given handler. With only_name_chars the
    // validator admits letters, digits and spaces; the box for existing users goes without it, so
    // a stored name with other characters can still be typed.
    auto name_box = [this](const char* object, bool only_name_chars, void (pass1b::*valid)()) {
        auto* b = controls::box<QLineEdit>(this, {.name = object,
                                                  .place = {300, 290, 200, 26},
                                                  .tip = "Enter your Name",
                                                  .max_length = 7,
                                                  .on_return = [this, valid] { (this->*valid)(); }});
        if (only_name_chars) b->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9 ]*"), b));
        // textEdited fires for the user's edits and not for setText, so the replacement below does
        // not call itself. setText puts the cursor at the end, so the position is restored: typing
        // b between A and C leaves the cursor at 2, not 3.
        connect(b, &QLineEdit::textEdited, b, [b](const QString& t) {
            const int pos = b->cursorPosition();
            b->setText(t.toUpper());
            b->setCursorPosition(pos);
        });
        b->installEventFilter(this);
        return b;
    };
    auto password_box = [this](const char* object, void (pass1b::*valid)()) {
        auto* b = controls::box<QLineEdit>(
            this, {.name = object, .place = {300, 326, 200, 26}, .max_length = 10, .on_return = [this, valid] {
                       (this->*valid)();
                   }});
        // Qt asks the style for the password character only in an echo mode that masks the text,
        // so the bracket style depends on this line.
        b->setEchoMode(QLineEdit::Password);
        b->setStyle(echo_style_.get());
        b->installEventFilter(this);
        return b;
    };
    // The boxes for existing and new users share the same two places. That works because gluser
    // and glnewuser are not set together, so Refresh shows one pair at most.
    txtpassname = name_box("txtpassname", false, &pass1b::txtpassname_Valid);
    txtpassword = password_box("txtpassword", &pass1b::txtpassword_Valid);
    txtnewpassname = name_box("txtnewpassname", true, &pass1b::txtnewpassname_Valid);
    txtnewpassword = password_box("txtnewpassword", &pass1b::txtnewpassword_Valid);

    using controls::button;
    cmduser = button(this, {.name = "cmduser", .caption = "&Open", .place = {235, 290, 100, 30}, .on_click = [this] {
                                cmduser_Click();
                            }});
    cmdnewuser =
        button(this, {.name = "cmdnewuser", .caption = "&New User", .place = {345, 290, 100, 30}, .on_click = [this] {
                          cmdnewuser_Click();
                      }});
    cmdExit = button(
        this, {.name = "cmdExit", .caption = "e&Xit the Ze Doza", .place = {455, 290, 130, 30}, .on_click = [this] {
                   cmdExit_Click();
               }});
    cmdCancel =
        button(this, {.name = "cmdCancel", .caption = "Cancel", .place = {350, 366, 100, 30}, .on_click = [this] {
                          cmdCancel_Click();
                      }});

    Booklist1 = new booklist(this);
    Booklist1->setGeometry(250, 404, 300, 136);  // within the inner frame
    Yi11 = new yi1(this, {62, 64, 126, 120});
    Yi12 = new yi1(this, {612, 64, 126, 120});
}

pass1b::~pass1b() {
    // The boxes use the echo style; let them go before it.
    for (QLineEdit* b : {txtpassword, txtnewpassword}) {
        wipe(b);
        // Members, echo_style_ among them, are destroyed before the QWidget base deletes its child
        // boxes. Resetting the style here keeps the boxes from pointing at a style that is already
        // gone.
        b->setStyle(nullptr);
    }
}

store::WorkArea& pass1b::yiuser() { return session().area("yiuser"); }
store::WorkArea& pass1b::fuxi() { return session().area("fuxi"); }

// Opens the tables under the aliases that yiuser() and fuxi() look up. Build and Init read fuxi,
// so this has to run before them.
bool pass1b::Load() {
    controls::yiborder::Load();
    session().use(platform::Paths::table("data\\fu_xi.dbf"), "fuxi");
    session().use(platform::Paths::table("data\\yiuser.dbf"), "yiuser");
    session().select("yiuser");
    return true;
}

void pass1b::Build() {
    // The book list initialises: the date order, then the check.
    Booklist1->get_date_format(fuxi().table().has_field("datefmt") ? fuxi().text("datefmt") : std::string());
    Booklist1->check_books1();
}

// Returns the form to its starting state and chooses the first mode. The format and clip settings
// fall back to an empty text and false when fu_xi lacks the field.
bool pass1b::Init() {
    yi_app& a = oapp();
    a.gcdatefmt = date_format_of(fuxi().table().has_field("datefmt") ? fuxi().text("datefmt") : std::string());
    a.glcliptexton = fuxi().table().has_field("cliptext") && fuxi().logical("cliptext");
    gcname.clear();
    gluser = glnewuser = false;
    // The texts are made from gcname, so it is cleared beforehand, and read_fuxi can show the
    // welcome text only afterwards.
    compose();
    check_books();
    read_fuxi();
    // A new installation goes straight to naming a user, even if glopenfast is set as well. With
    // neither flag the welcome buttons stay.
    if (a.glnewinstall) goto_newpassword();
    else if (a.glopenfast) goto_password();
    refresh_form();
    return true;
}

void pass1b::check_books() { frame::check_books1(oapp()); }

void pass1b::read_fuxi() {
    show_message(texts.gcwelcome);
    Booklist1->show();
}

// The texts are a snapshot for one name. The name handlers call this right after setting gcname
// and before showing anything, or the messages would be made for the previous name.
void pass1b::compose() { texts = message_store(gcname, oapp().cr); }

void pass1b::show_message(const std::string& text) { edtMessage->set_value(text); }

std::string pass1b::message() const { return edtMessage->value(); }

// Visibility is derived from the two flags alone, so the handlers change the flags first and call
// refresh_form afterwards. On a new installation Open stays visible on the welcome page but cannot
// be chosen.
void pass1b::Refresh() {
    const bool welcome = !gluser && !glnewuser;
    cmduser->setVisible(welcome);
    cmdnewuser->setVisible(welcome);
    cmdExit->setVisible(welcome);
    cmduser->setEnabled(!oapp().glnewinstall);
    cmdCancel->setVisible(!welcome);
    txtpassname->setVisible(gluser);
    txtpassword->setVisible(gluser);
    txtnewpassname->setVisible(glnewuser);
    txtnewpassword->setVisible(glnewuser);
}

bool pass1b::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Tab leaves the name box like Enter does: the name is given.
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && (o == txtpassname || o == txtnewpassname)) {
            if (o == txtpassname) txtpassname_Valid();
            else txtnewpassname_Valid();
            // The key is consumed, so Qt does not move the focus as well. The handler has already
            // sent it to the password box, or left it where it was after a refusal.
            return true;
        }
    } else if (e->type() == QEvent::FocusIn) {
        // Selecting is put off until the event loop runs again, since a mouse click that gave the
        // focus would otherwise set the cursor and drop the selection. Passing b as context
        // cancels the call if the box is destroyed first.
        if (auto* b = qobject_cast<QLineEdit*>(o)) QTimer::singleShot(0, b, [b] { b->selectAll(); });
    }
    return controls::yiborder::eventFilter(o, e);
}

void pass1b::cmduser_Click() {
    if (!oapp().glopenfast && !confirm(3)) return;
    goto_password();
}

void pass1b::cmdnewuser_Click() {
    if (!oapp().glnewinstall && !confirm(1)) return;
    goto_newpassword();
}

void pass1b::cmdExit_Click() {
    if (!confirm(6)) return;
    // Set before release(), so whoever reads the result after the form closes finds nobody signed
    // in.
    oapp().pass_ok = false;
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmduser, cmdnewuser, cmdExit, cmdCancel, edtMessage, Booklist1, Yi11, Yi12,
                                         txtpassname, txtpassword, txtnewpassname, txtnewpassword})
        w->hide();
    release();
}

void pass1b::cmdCancel_Click() {
    if (!confirm(9)) return;
    oapp().pass_ok = false;
    show_message(texts.gcwelcome);
    Booklist1->show();
    // The flags must be cleared before refresh_form, or the abandoned mode would be drawn again.
    // All four boxes are wiped, whichever pair was in use.
    gluser = glnewuser = false;
    for (QLineEdit* b : {txtpassname, txtpassword, txtnewpassname, txtnewpassword}) wipe(b);
    refresh_form();
}

void pass1b::goto_password() {
    show_message(texts.gcentername);
    oapp().pass_ok = false;
    gluser = true;
    glnewuser = false;
    wipe(txtpassname);
    wipe(txtpassword);
    txtpassname->setEnabled(true);
    // Until a name is accepted the password box stays disabled, and txtpassword_Valid returns at
    // once while it is.
    txtpassword->setEnabled(false);
    refresh_form();
    txtpassname->setFocus();
}

void pass1b::goto_newpassword() {
    show_message(texts.gcgivenewname);
    wipe(txtnewpassname);
    wipe(txtnewpassword);
    txtnewpassname->setEnabled(true);
    txtnewpassword->setEnabled(false);
    oapp().pass_ok = false;
    glnewuser = true;
    gluser = false;
    refresh_form();
    txtnewpassname->setFocus();
}

void pass1b::txtpassname_Valid() {
    // An accepted name disables its box, so a repeated call cannot change the row chosen for the
    // password step.
    if (!txtpassname->isEnabled()) return;
    gcname = alltrim(txtpassname->text().toStdString());
    compose();
    if (gcname.empty()) {
        show_message(texts.gcmustenter);
        return;
    }
    const auto rec = find_user(yiuser().table(), gcname);
    if (!rec) {
        txtpassword->setEnabled(false);
        show_message(texts.gcnoname);
        txtpassname->clear();
        return;
    }
    // An early answer only, given before a password is typed. The lock is actually taken in
    // txtpassword_Valid, which checks again because another session may sign in between.
    if (UserLock::held(work_root(), alltrim(yiuser().table().read(*rec).text("pass1")))) {
        txtpassword->setEnabled(false);
        show_message(texts.gcelsewhere);
        return;
    }
    // txtpassword_Valid reads pass3 and pass1 from the current row, so this move ties the password
    // to the name. It comes after the checks, and a refused name does not get this far.
    yiuser().go(*rec);
    txtpassname->setEnabled(false);
    txtpassword->setEnabled(true);
    show_message(texts.gcwelcomeback);
    txtpassword->setFocus();
}

void pass1b::txtpassword_Valid() {
    yi_app& a = oapp();
    if (!txtpassword->isEnabled()) return;
    std::string typed = take_text(txtpassword);
    if (blank(typed)) {
        wipe(typed);
        a.pass_ok = false;
        show_message(texts.gcpassmust);
        return;
    }
    // Compares with pass3 of the row chosen by the name step. The result may carry a replacement
    // for the stored value, which is not written until later.
    password::Check chk = password::check(yiuser().text("pass3"), typed);
    if (!chk.ok) {
        wipe(typed);
        a.pass_ok = false;
        wipe(txtpassword);
        show_message(texts.gcpassinvalid);
        return;
    }
    // The name comes from the table and not from the box. It goes on to name the lock and the
    // user's files, hence the test before anything is opened.
    const std::string name = alltrim(yiuser().text("pass1"));
    if (!valid_user_name(name)) {
        // An older table may hold a name that cannot safely name files.
        wipe(typed);
        wipe(txtpassword);
        show_message(texts.gcbadname);
        return;
    }
    std::shared_ptr<UserLock> lock;
    try {
        // A null result means the user is signed in elsewhere. The lock stays in a local pointer,
        // so every early return below drops it; only a completed sign-in passes it on.
        lock = UserLock::take(work_root(), name);
        if (!lock) {
            wipe(typed);
            wipe(txtpassword);
            a.pass_ok = false;
            show_message(texts.gcelsewhere);
            return;
        }
        const std::vector<int> missing = missing_user_tables(work_root(), name);
        if (!missing.empty() && !make_missing_tables(name, missing)) {
            // Signed out with nothing made, so that a copy can be put back first.
            wipe(typed);
            wipe(txtpassword);
            a.pass_ok = false;
            gluser = glnewuser = false;
            refresh_form();
            show_message(tables_not_made_text(name, missing, (work_root() / "diary").string(), a.cr));
            Booklist1->show();
            return;
        }
        // Written with the lock held and the tables in place, so a sign-in refused earlier leaves
        // the stored password value as it was.
        if (chk.replacement) yiuser().replace({{"pass3", *chk.replacement}});
        a.gc_username = name;
        diary_files_check(work_root(), name, yiuser());
    } catch (const std::exception& e) {
        wipe(typed);
        wipe(txtpassword);
        // gc_username is set before diary_files_check, which may throw, so the name has to be
        // taken back here.
        a.gc_username.clear();
        a.pass_ok = false;
        show_message(std::string("Your diary cannot be opened: ") + e.what() + a.cr +
                     "Nothing was changed.  Please choose Cancel, or press <ENTER> to try again.");
        return;
    }
    a.user_lock = std::move(lock);
    a.pass_ok = true;
    a.gn_usernumber = yiuser().recno();
    a.gceditname = name;
    // The editor is decided here, once; only the yes/no is kept, never the password.
    a.gl_editor = fuxi().table().reccount() > 0 && is_editor(fuxi().row(), name, typed);
    // The editor test just above needs the typed password, so the wipe cannot come sooner. With no
    // rows in fu_xi that test is skipped and gl_editor is false.
    wipe(typed);
    wipe(txtpassword);
    yiuser_store_settings(yiuser().row(), a);
    confirm(8);
    release();
}

// A user whose table is gone (a restore gone wrong, a disk fault) is told before an empty one
// takes its place.
bool pass1b::make_missing_tables(const std::string& name, const std::vector<int>& missing) {
    // The list of tables is stored before the question is raised. False from here makes the caller
    // sign the user out. An exception while creating the tables is not caught here; the caller has
    // a handler for it.
    oapp().gcmsgplus = missing_tables_named(name, missing);
    return frame::ask_then(203, [&] {
        create_missing_user_tables(work_root(), name);
        return true;
    });
}

void pass1b::txtnewpassname_Valid() {
    if (!txtnewpassname->isEnabled()) return;
    gcname = alltrim(txtnewpassname->text().toStdString());
    compose();
    if (gcname.empty()) {
        show_message(texts.gcmustnewname);
        return;
    }
    if (find_user(yiuser().table(), gcname)) {
        txtnewpassword->setEnabled(false);
        show_message(texts.gcnewnameno);
        return;
    }
    // The box raises typed letters to capitals, but text set by code does not pass through that
    // handler. This makes the capital form certain before locks and files are looked up by it.
    const std::string name = upper(gcname);
    if (!valid_user_name(name)) {
        txtnewpassword->setEnabled(false);
        show_message(texts.gcbadname);
        return;
    }
    if (UserLock::held(work_root(), name)) {
        txtnewpassword->setEnabled(false);
        show_message(texts.gcelsewhere);
        return;
    }
    // Files that hold nothing are what an interrupted making left; they are replaced.
    const std::vector<std::string> kept = kept_user_files(work_root(), name);
    // A single file with content is enough to refuse the name, and the message lists what was
    // found, so existing data is not taken over by a new user.
    if (!kept.empty()) {
        txtnewpassword->setEnabled(false);
        show_message(files_kept_text(name, kept, oapp().cr));
        return;
    }
    txtnewpassword->setEnabled(true);
    // The single space stands for "nothing given yet": Enter at this point counts as blank and
    // asks for a password. Gaining focus selects it, so the first key typed replaces it.
    txtnewpassword->setText(" ");
    txtnewpassname->setEnabled(false);
    show_message(texts.gcnewnameok);
    // From here gcname holds the capital form, which txtnewpassword_Valid passes to make_new_user.
    gcname = name;
    txtnewpassword->setFocus();
}

void pass1b::txtnewpassword_Valid() {
    yi_app& a = oapp();
    if (!txtnewpassword->isEnabled()) return;
    std::string gcpassword = take_text(txtnewpassword);
    // Changed in place, which leaves no second copy of the password to wipe. The cast matters
    // because toupper is undefined for negative values, which bytes above 127 have where char is
    // signed.
    for (char& c : gcpassword) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (blank(gcpassword)) {
        wipe(gcpassword);
        a.pass_ok = false;
        show_message(texts.gcpassnewmust);
        return;
    }
    // Declared outside the try because the row number and the lock it receives are needed after
    // it.
    NewUser made;
    try {
        made = make_new_user(work_root(), gcname, gcpassword, yiuser(), texts.gcelsewhere);
    } catch (const UserRowRefused& e) {
        wipe(gcpassword);
        wipe(txtnewpassword);
        // The name is good: the same password may be given again.
        show_message(std::string(e.what()) + a.cr +
                     "Nothing was stored.  Please choose Cancel, or press <ENTER> to try again.");
        txtnewpassword->setText(" ");
        return;
    } catch (const std::exception& e) {
        wipe(gcpassword);
        wipe(txtnewpassword);
        // Unlike the refusal above, any other failure sends the user back to the name step: the
        // password box closes and the name box opens again.
        txtnewpassword->setEnabled(false);
        txtnewpassname->setEnabled(true);
        show_message(std::string(e.what()) + a.cr +
                     "Nothing was stored.  Step 1 : Please give another name and press <ENTER>.");
        txtnewpassname->setFocus();
        return;
    }
    wipe(gcpassword);
    wipe(txtnewpassword);
    // The settings and the stored name below are read from the current row, so the area must first
    // stand on the new one.
    yiuser().go(made.recno);
    a.gn_usernumber = made.recno;
    yiuser_store_settings(yiuser().row(), a);
    confirm(4);
    a.gc_username = alltrim(yiuser().text("pass1"));
    a.gceditname.clear();
    a.gl_editor = false;
    // Moved out of the local result, so the lock outlives this handler and stays with the
    // signed-in user.
    a.user_lock = std::move(made.lock);
    a.pass_ok = true;
    confirm(10);
    release();
}

// These ids match the calls to confirm and ask_then above, and both must change together. The
// answers to 1, 3, 6, 9 and 203 decide what happens next; those to 4, 8 and 10 are ignored.
ZD_RAISES_MESSAGE(1, Confirmation, "sign-in, New User");
ZD_RAISES_MESSAGE(3, Confirmation, "sign-in, Open");
ZD_RAISES_MESSAGE(9, Confirmation, "sign-in, Cancel");
ZD_RAISES_MESSAGE(6, Confirmation, "sign-in, eXit the Ze Doza");
ZD_RAISES_MESSAGE(4, Notice, "sign-in, new user stored");
ZD_RAISES_MESSAGE(10, Notice, "sign-in, new user's tables made");
ZD_RAISES_MESSAGE(8, Notice, "sign-in, signed in");
ZD_RAISES_MESSAGE(203, Confirmation, "sign-in, a table of the user missing");

}  // namespace frame
