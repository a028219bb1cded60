/*
 * Keeps the preference check boxes in step with two tables: the signed-in user's row in yiuser and
 * the current row of fuxi. A click on a user switch or on fast opening asks a question first and
 * flips the stored field only on Yes; the date and clipboard boxes write without asking. The boxes
 * are then set from the stored or application value with their signals blocked, so a refused
 * change springs back. Methods that work on fuxi on behalf of a click put the session's previous
 * selection back afterwards.
 */
#include "frame/default1.h"

#include "controls/kit.h"
#include "frame/app.h"
#include "frame/message_ids.h"
#include "frame/messages.h"

namespace frame {

namespace {

// Ties a switch name to its yiuser field and to the question for each current state. With opmed
// true, "MED" asks message 134; with it false, 135.
struct UserSwitch {
    const char* name;
    const char* field;
    int msg_when_true, msg_when_false;
};
const UserSwitch user_switches[] = {
    {"MED", "opmed", 134, 135},
    {"CONF", "sconf", 131, 130},
    {"MESS", "smessage", 133, 132},
};

void set_box(QCheckBox* box, bool on) {
    // Blocked signals keep setChecked from running the box's on_change, which would ask or write
    // again while the panel is only showing a stored value.
    const QSignalBlocker block(box);
    box->setChecked(on);
}

}  // namespace

Default::Default(store::DataSession& session, QWidget* parent) : controls::xcnt(parent), session_(session) {
    setObjectName("Default1");
    setMouseTracking(true);
    resize(collapsed_width, height_px);
    Image1 = controls::picture(
        this,
        {.picture = "bmps\\defexp.gif", .place = {0, 0, collapsed_width, height_px}, .fit = platform::Fit::Stretch});
    Image2 = controls::picture(
        this,
        {.picture = "bmps\\defexp2.gif", .place = {0, 0, expanded_width, height_px}, .fit = platform::Fit::Stretch});
    Image2->hide();
    // Made before the check boxes on the same parent, so it lies behind them.
    Container1 =
        controls::shape<controls::xcnt>(this, {.place = {12, 40, 108, height_px - 52}, .clicks_through = true});
    // On the heading band; collapsed, the heading takes two lines so that it is read whole.
    Label1 = controls::label<controls::xlbl>(this, {.text = "System Preferences",
                                                    .place = {10, 10, collapsed_width - 20, 32},
                                                    .align = Qt::AlignCenter,
                                                    .wrap = true});
    Label1->setStyleSheet("color: rgb(236,222,188); font-weight: bold; font-size: 11px;");

    using controls::check;
    chkMed = check(this, {.name = "chkMed",
                          .caption = "Meditation",
                          .place = {18, 50, 104, 24},
                          .tip = "Click here to switch the opening meditation on or off ....",
                          .hand = true,
                          .on_change = [this] { cmddef_set("MED"); }});
    chkConf = check(this, {.name = "chkConf",
                           .caption = "Confirmation",
                           .place = {18, 80, 104, 24},
                           .tip = "Click here to toggle the confirmation screen on or off ....",
                           .hand = true,
                           .on_change = [this] { cmddef_set("CONF"); }});
    chkMess = check(this, {.name = "chkMess",
                           .caption = "Messages",
                           .place = {18, 110, 104, 24},
                           .tip = "Click here to toggle the system messages on or off ....",
                           .hand = true,
                           .on_change = [this] { cmddef_set("MESS"); }});
    chkOpenFast = check(this, {.name = "chkOpenFast",
                               .caption = "Fast Open",
                               .place = {18, 140, 104, 24},
                               .tip = "Click here to toggle the fast entry facility on or off ....",
                               .on_change = [this] { chkOpenFast_Click(); }});
    // The date and clipboard boxes start at x 150, beyond the collapsed width of 132. Qt clips
    // children to their parent, so they come into view only when the panel is widened.
    chkdateDMY = check(this, {.name = "chkdateDMY",
                              .caption = "Dates as Day Month Year",
                              .place = {150, 50, 360, 24},
                              .on_change = [this] { chkdateDMY_InteractiveChange(); }});
    chkdateMDY = check(this, {.name = "chkdateMDY",
                              .caption = "Dates as Month Day Year",
                              .place = {150, 80, 360, 24},
                              .on_change = [this] { chkdateMDY_InteractiveChange(); }});
    chkClipText = check(this, {.name = "chkClipText",
                               .caption = "Featured Text placed on Clipboard",
                               .place = {150, 110, 360, 24},
                               .on_change = [this] { chkClipText_InteractiveChange(); }});
    // Stays hidden until refresh_boxes() finds the clipboard option enabled.
    chkClipText->hide();
    cmdExpand = controls::button(
        this, {.name = "cmdExpand", .caption = "More >>", .place = {18, 220, 96, 28}, .on_click = [this] {
                   cmdExpand_Click();
               }});

    cmd_pass = controls::button(this, {.caption = "", .place = {18, 176, 40, 30}});
    cmd_diarybackup = controls::button(this, {.caption = "", .place = {70, 176, 40, 30}});
    for (auto* b : {cmd_pass, cmd_diarybackup}) {
        b->setAutoRaise(true);
        b->setStyleSheet("background: transparent; border: none;");
        b->hide();
    }

    Booklist1 = new booklist(this);
    Booklist1->hide();

    // Created with the bookcase: the stored date order applies and the books are checked.
    Booklist1->get_date_format(fuxi().text("datefmt"));
    Booklist1->check_books1();
    // Read after the resize above, so it holds the collapsed width that set_expanded() returns to.
    gndefaultwidth = width();
    gldefaultexpanded = false;
    hide();
}

// The user number serves as the record number in yiuser. Each call moves the area to that record
// again, so callers need not care where it stood before.
store::WorkArea& Default::user_row() {
    store::WorkArea& u = session_.area("yiuser");
    u.go(oapp().gn_usernumber);
    return u;
}

// Goes to the first record only when the area is off its records; otherwise the current one is
// kept.
store::WorkArea& Default::fuxi() {
    store::WorkArea& f = session_.area("fuxi");
    if (f.eof() || f.bof()) f.go_top();
    return f;
}

// Does nothing when no area was selected before or when it has been closed since.
void Default::reselect(const std::string& before) {
    if (!before.empty() && session_.used(before)) session_.select(before);
}

void Default::cmddef_captions() {
    store::WorkArea& u = user_row();
    set_box(chkConf, u.logical("sconf"));
    set_box(chkMess, u.logical("smessage"));
    set_box(chkMed, u.logical("opmed"));
}

// The click has already changed the box when this runs, so the stored field, not the box, tells
// the current state. Example: opmed is true and the user unticks Meditation; question 134 appears,
// No leaves the field true, and cmddef_captions() ticks the box again. An unknown name changes no
// field but still runs the refresh below.
void Default::cmddef_set(const std::string& gccmddef) {
    for (const auto& s : user_switches) {
        if (gccmddef != s.name) continue;
        const bool now = user_row().logical(s.field);
        // The row is fetched again after the question, so the write goes to the user's record even
        // if the area moved while it was open.
        if (ask(now ? s.msg_when_true : s.msg_when_false)) user_row().replace({{s.field, !now}});
    }
    yi_app& app = oapp();
    app.glactivated = false;
    cmddef_captions();
    store::WorkArea& u = user_row();
    // The application's copies are taken from the row after the write, and before on_switched, so
    // the callback finds them up to date.
    app.gl_opmed = u.logical("opmed");
    app.gl_sconf = u.logical("sconf");
    app.gl_smess = u.logical("smessage");
    if (on_switched) on_switched();
}

void Default::chkOpenFast_Click() {
    const std::string before = session_.selected_alias();
    session_.select("fuxi");
    const bool fast = fuxi().logical("openfast");
    // The two fields are written together as opposites: with openfast true, Yes stores openfast
    // false and openslow true.
    if (ask(fast ? 139 : 138)) fuxi().replace({{"openfast", !fast}, {"openslow", fast}});
    set_box(chkOpenFast, fuxi().logical("openfast"));
    reselect(before);
}

// Expects oapp().gcdatefmt to be set already. The two boxes work as a pair with exactly one
// ticked: clicking the ticked one unticks it, and set_box() ticks it again. Any order other than
// "DMY" shows as Month Day Year.
void Default::set_date_format() {
    yi_app& app = oapp();
    const bool dmy = app.gcdatefmt == "DMY";
    set_box(chkdateDMY, dmy);
    set_box(chkdateMDY, !dmy);
    const std::string before = session_.selected_alias();
    fuxi().replace({{"datefmt", app.gcdatefmt}});
    reselect(before);
}

void Default::chkdateDMY_InteractiveChange() {
    // Has to be assigned before set_date_format(), which takes the order from there for both the
    // boxes and the table.
    oapp().gcdatefmt = "DMY";
    set_date_format();
    Booklist1->check_books1();
}

void Default::chkdateMDY_InteractiveChange() {
    oapp().gcdatefmt = "MDY";
    set_date_format();
    Booklist1->check_books1();
}

void Default::chkClipText_InteractiveChange() {
    const std::string before = session_.selected_alias();
    // Stores the box's new state directly, then reads it back for the application flag, so the
    // flag follows the table.
    fuxi().replace({{"cliptext", chkClipText->isChecked()}});
    oapp().glcliptexton = fuxi().logical("cliptext");
    reselect(before);
}

// Only reads and displays, so it can run at every refresh without asking or writing anything. The
// three user switches are not covered here; cmddef_captions() sets those.
void Default::refresh_boxes() {
    store::WorkArea& f = fuxi();
    // An empty order counts as Day Month Year, as it does for the sign-in.
    const bool dmy = date_format_of(f.text("datefmt")) == "DMY";
    set_box(chkdateDMY, dmy);
    set_box(chkdateMDY, !dmy);
    set_box(chkClipText, f.logical("cliptext"));
    chkClipText->setVisible(oapp().glclipenabled);
    set_box(chkOpenFast, f.logical("openfast"));
}

void Default::set_expanded(bool on) {
    // Comes first because the label's width below is taken from the new width(): 543 - 20 = 523
    // expanded, 132 - 20 = 112 collapsed.
    resize(on ? expanded_width : gndefaultwidth, height());
    Image1->setVisible(!on);
    Image2->setVisible(on);
    Container1->resize(on ? 516 : 108, Container1->height());
    Label1->resize(width() - 20, Label1->height());
    cmdExpand->set_caption(on ? "<< Hide" : "More >>");
    gldefaultexpanded = on;
}

void Default::cmdExpand_Click() { set_expanded(!gldefaultexpanded); }

// Entering and moving both report the pointer. The mouse tracking set in the constructor lets
// moves arrive with no button pressed.
void Default::enterEvent(QEnterEvent* e) {
    if (on_pointer) on_pointer();
    controls::xcnt::enterEvent(e);
}

void Default::mouseMoveEvent(QMouseEvent* e) {
    if (on_pointer) on_pointer();
    controls::xcnt::mouseMoveEvent(e);
}

void Default::open() {
    // The boxes are brought up to date before the panel shows, and raise() then puts it above its
    // sibling widgets.
    refresh_boxes();
    cmd_pass->show();
    cmd_diarybackup->show();
    show();
    raise();
}

void Default::close_panel() {
    hide();
    // Collapsing here makes the next open() start from the narrow panel, whatever state it was
    // left in.
    set_expanded(false);
    cmd_pass->hide();
    cmd_diarybackup->hide();
}

// The ids are those passed to ask() above: six from user_switches, and 138 and 139 from
// chkOpenFast_Click(). Keep the two places in step when a question changes.
ZD_RAISES_MESSAGE(134, Confirmation, "bookcase preferences, Meditation off");
ZD_RAISES_MESSAGE(135, Confirmation, "bookcase preferences, Meditation on");
ZD_RAISES_MESSAGE(131, Confirmation, "bookcase preferences, Confirmation off");
ZD_RAISES_MESSAGE(130, Confirmation, "bookcase preferences, Confirmation on");
ZD_RAISES_MESSAGE(133, Confirmation, "bookcase preferences, Messages off");
ZD_RAISES_MESSAGE(132, Confirmation, "bookcase preferences, Messages on");
ZD_RAISES_MESSAGE(139, Confirmation, "bookcase preferences, Fast Open off");
ZD_RAISES_MESSAGE(138, Confirmation, "bookcase preferences, Fast Open on");

}  // namespace frame
