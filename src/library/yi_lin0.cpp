/*
 * Lists the Yi Lin resources of one folder and creates, copies, renames, deletes and opens them.
 * read_yilin_resource fills listing_ from the folder and count_lin_resource then draws it; the two
 * go together, since a row number serves as the subscript of listing_. Clicking a row puts its
 * name in yilin::state().gcyilin, which the buttons act on. New, Copy and Rename go through the
 * name panel, where set_lin_function notes the task and cmdProceed_Click carries it out. Open puts
 * the resource in the session and runs the form yi_lin1b on it.
 */
#include "library/yi_lin0.h"

#include <QHeaderView>

#include "frame/app.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "frame/presence.h"
#include "platform/form.h"
#include "platform/notice.h"
#include "platform/paths.h"

namespace library {

using frame::oapp;

ZD_RAISES_MESSAGE(172, Confirmation, "Yi Lin manager, back to the bookshelf");
ZD_RAISES_MESSAGE(173, Confirmation, "Yi Lin manager, New");
ZD_RAISES_MESSAGE(174, Confirmation, "Yi Lin manager, Delete");
ZD_RAISES_MESSAGE(175, Confirmation, "Yi Lin manager, Rename");
ZD_RAISES_MESSAGE(176, Confirmation, "Yi Lin manager, Copy");
ZD_RAISES_MESSAGE(177, Confirmation, "Yi Lin manager, Open");
ZD_RAISES_MESSAGE(178, Notice, "Yi Lin manager, after New");
ZD_RAISES_MESSAGE(179, Notice, "Yi Lin manager, after Delete");
ZD_RAISES_MESSAGE(180, Notice, "Yi Lin manager, after Rename");
ZD_RAISES_MESSAGE(181, Notice, "Yi Lin manager, after Copy");
ZD_RAISES_MESSAGE(182, Confirmation, "Yi Lin name panel, Cancel while creating");
ZD_RAISES_MESSAGE(183, Confirmation, "Yi Lin name panel, Cancel while renaming");
ZD_RAISES_MESSAGE(184, Confirmation, "Yi Lin name panel, Cancel while copying");
ZD_RAISES_MESSAGE(185, Notice, "Yi Lin name panel, name refused");
ZD_RAISES_MESSAGE(186, Notice, "Yi Lin name panel, name not 3 to 8 characters");
ZD_RAISES_MESSAGE(260, Notice, "Yi Lin name panel, name against the rule of names");
ZD_RAISES_MESSAGE(261, Notice, "Yi Lin manager, Rename of the default resource");
ZD_RAISES_MESSAGE(262, Notice, "Yi Lin manager, Delete of a default resource");

namespace {
// Eight characters, as many as the name box allows; they are selected whole when the panel opens,
// so typing replaces them.
constexpr const char* kPlaceholder = "@@@@@@@@";
}

// The panel has no logic of its own: yi_lin0 connects its buttons, sets its texts for the task at
// hand and reads the name.
newlin::newlin(QWidget* parent) : controls::xcntstd(parent) {
    using namespace controls;
    setObjectName("Newlin1");
    resize(440, 250);
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    lblNewTitle = label(
        this,
        {.name = "lblNewTitle", .place = {16, 12, 408, 30}, .points = 14, .bold = true, .align = Qt::AlignCenter});
    lblNewExpl = label(this, {.name = "lblNewExpl", .place = {16, 50, 408, 56}, .wrap = true});
    txtNewName = box<xtxtselect>(this, {.name = "txtNewName", .place = {150, 118, 140, 30}, .max_length = 8});
    QFont f = txtNewName->font();
    f.setCapitalization(QFont::AllUppercase);  // shown in upper case; the name is kept in lower case
    txtNewName->setFont(f);
    cmdProceed = button(
        this, {.name = "cmdProceed", .caption = "&Save", .place = {110, 180, 100, 40}, .picture = "icon\\save1.bmp"});
    cmdCancel = button(
        this, {.name = "cmdCancel", .caption = "&Cancel", .place = {230, 180, 100, 40}, .picture = "icon\\delete.bmp"});
}

yi_lin0::yi_lin0() : controls::yiborder("yi_lin0") {
    using namespace controls;
    set_background("bmps\\yilin0.gif");  // drawn at the form's size
    lblHeader = label(
        this, {.name = "lblHeader", .place = {60, 54, 680, 34}, .points = 16, .bold = true, .align = Qt::AlignCenter});
    lblFooter = label(this, {.name = "lblFooter", .place = {60, 470, 680, 40}, .align = Qt::AlignCenter, .wrap = true});
    lstYiLin = new QTreeWidget(this);
    lstYiLin->setObjectName("lstYiLin");
    lstYiLin->setColumnCount(2);
    lstYiLin->setHeaderHidden(true);
    lstYiLin->setRootIsDecorated(false);
    lstYiLin->setUniformRowHeights(true);
    lstYiLin->setColumnWidth(0, 200);
    lstYiLin->setGeometry(200, 100, 400, 340);
    connect(lstYiLin, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int) { lstYiLin_Click(lstYiLin->indexOfTopLevelItem(item)); });
    // The row is taken first because open_yilin gets its name from gcyilin, not from the item.
    connect(lstYiLin, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        lstYiLin_Click(lstYiLin->indexOfTopLevelItem(item));
        open_yilin();
    });

    const int x = 610, w = 130, h = 46;  // inside the frame, the caption under the picture
    cmdNewLin = button(this, {.name = "cmdNewLin",
                              .caption = "&New",
                              .place = {x, 100, w, h},
                              .picture = "icon\\yilin.bmp",
                              .tip = "Create a new yi lin resource",
                              .on_click = [this] { cmdNewLin_Click(); }});
    cmdLinCopy = button(this, {.name = "cmdLinCopy",
                               .caption = "&Copy",
                               .place = {x, 150, w, h},
                               .picture = "icon\\yilin.bmp",
                               .tip = "copy this yi lin resource",
                               .on_click = [this] { cmdLinCopy_Click(); }});
    cmdLinRename = button(this, {.name = "cmdLinRename",
                                 .caption = "&Rename",
                                 .place = {x, 200, w, h},
                                 .picture = "icon\\yilin.bmp",
                                 .tip = "rename this yi lin resource",
                                 .on_click = [this] { cmdLinRename_Click(); }});
    cmdLinDelete = button(this, {.name = "cmdLinDelete",
                                 .caption = "&Delete",
                                 .place = {x, 250, w, h},
                                 .picture = "icon\\yilin.bmp",
                                 .tip = "remove this yi lin resource ",
                                 .on_click = [this] { cmdLinDelete_Click(); }});
    cmdLinOpen = button(this, {.name = "cmdLinOpen",
                               .caption = "&Open",
                               .place = {x, 300, w, h},
                               .picture = "icon\\yilin.bmp",
                               .tip = "Open the yi lin resource",
                               .on_click = [this] { open_yilin(); }});
    cmdLinExit = button(this, {.name = "cmdLinExit",
                               .caption = "&Bookshelf",
                               .place = {x, 400, w, h},
                               .picture = "icon\\bkshlf.bmp",
                               .tip = "return to the bookshelf",
                               .on_click = [this] { cmdLinExit_Click(); }});
    for (xcmdstd* b : {cmdNewLin, cmdLinCopy, cmdLinRename, cmdLinDelete, cmdLinOpen, cmdLinExit})
        b->setCursor(Qt::PointingHandCursor);

    Newlin1 = new newlin(this);
    Newlin1->move(164, 150);  // clear of the button column
    Newlin1->hide();
    connect(Newlin1->cmdProceed, &QToolButton::clicked, this, [this] { cmdProceed_Click(); });
    connect(Newlin1->cmdCancel, &QToolButton::clicked, this, [this] { cmdCancel_Click(); });
}

std::filesystem::path yi_lin0::folder() const { return platform::Paths::resolve("yilin"); }

bool yi_lin0::Load() {
    controls::yiborder::Load();
    session().hide_deleted = true;
    yilin::state().gnlin = 0;
    read_yilin_resource();
    return true;
}

bool yi_lin0::Init() {
    // This state lives outside the form, so a name or function left from earlier use is wiped
    // here.
    yilin::state().gcyilin.clear();
    yilin::state().gnlinfunction = 0;
    count_lin_resource();
    // count_lin_resource decides only what is visible; this greys the buttons until a row is
    // clicked.
    buttons_disable();
    return true;
}

// Holds the form's painting while the message is up. The earlier setting is put back, not plain
// true, so a caller that had already stopped updates keeps them stopped.
bool yi_lin0::ask(int id) {
    const bool was = updatesEnabled();
    setUpdatesEnabled(false);
    const bool yes = frame::ask(id);
    setUpdatesEnabled(was);
    return yes;
}

// For notices: the extra text must be in gcmsgplus before the message is raised, and the answer is
// dropped.
void yi_lin0::tell(int id, const std::string& extra) {
    oapp().gcmsgplus = extra;
    ask(id);
}

void yi_lin0::read_yilin_resource() {
    listing_ = yilin::list_resources(folder());
    yilin::state().gnlin = static_cast<int>(listing_.size());
}

void yi_lin0::count_lin_resource() {
    lstYiLin->clear();
    const std::string fmt = oapp().gcdatefmt;
    // Rows are added in the order of listing_, so row n is listing_[n]. The upper case is for
    // display only.
    for (const yilin::Listed& l : listing_) {
        auto* item = new QTreeWidgetItem(lstYiLin);
        item->setText(0, QString::fromStdString(store::upper(l.name)));
        item->setText(1, QString::fromStdString(frame::date_text(l.date, fmt)));
    }
    const bool any = yilin::state().gnlin > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{lstYiLin, cmdLinDelete, cmdLinCopy, cmdLinRename, cmdLinOpen})
        w->setVisible(any);
    lblHeader->setText(any ? "The following Resources are available" : "There are no Resources available.");
    lblFooter->setText(any ? "" : "You can either make a new resource, or visit the website to download ....");
}

// gcyilin keeps its last value here, so a name in it does not mean that a row is selected.
void yi_lin0::buttons_disable() {
    for (QWidget* w : std::initializer_list<QWidget*>{cmdLinDelete, cmdLinCopy, cmdLinRename, cmdLinOpen})
        w->setEnabled(false);
    // Qt keeps the current item apart from the selection, so both are cleared.
    lstYiLin->clearSelection();
    lstYiLin->setCurrentItem(nullptr);
}

void yi_lin0::lstYiLin_Click(int row) {
    // indexOfTopLevelItem gives -1 for an item it does not find, which the lower bound stops.
    // While the name panel shows, the choice may not change.
    if (row < 0 || row >= static_cast<int>(listing_.size()) || Newlin1->isVisible()) return;
    yilin::state().gcyilin = listing_[static_cast<size_t>(row)].name;
    for (QWidget* w : std::initializer_list<QWidget*>{cmdLinDelete, cmdLinCopy, cmdLinRename, cmdLinOpen})
        w->setEnabled(true);
}

// While the panel is open the rest of the form waits, so the name acted on stays the one
// selected when it opened.
void yi_lin0::show_panel(bool on) {
    Newlin1->setVisible(on);
    if (on) Newlin1->raise();
    for (QWidget* w : std::initializer_list<QWidget*>{lstYiLin, cmdNewLin, cmdLinCopy, cmdLinRename, cmdLinDelete,
                                                      cmdLinOpen, cmdLinExit})
        w->setEnabled(!on);
    // Needed after the loop, which has just enabled the four buttons although no row is selected.
    if (!on) buttons_disable();
}

// The function is 1 for New, 2 for Copy and 3 for Rename. It is also the subscript of titles, so a
// higher number would read past the end.
void yi_lin0::set_lin_function(int function) {
    yilin::state().gnlinfunction = function;
    // Copied so that cmdProceed_Click works on the name chosen when the panel opened; New does not
    // use it.
    acting_on_ = yilin::state().gcyilin;
    static const char* const titles[] = {"", "Creation of a New Yi Lin Resource", "Copying a Yi Lin Resource",
                                         "Renaming a Yi Lin Resource"};
    Newlin1->lblNewTitle->setText(titles[function]);
    Newlin1->lblNewExpl->setText(function == 3 ? "Enter the new name of your resource into the space below.\n"
                                                 "The name should be no more than 8 characters long."
                                               : "Enter the name of your new resource into the space below.\n"
                                                 "The name should be no more than 8 characters long.");
    Newlin1->txtNewName->setText(kPlaceholder);
    show_panel(true);
    Newlin1->txtNewName->setFocus();
    Newlin1->txtNewName->selectAll();
}

void yi_lin0::cmdNewLin_Click() {
    if (ask(173)) set_lin_function(1);
}

void yi_lin0::cmdLinCopy_Click() {
    oapp().gcmsgplus = store::proper(yilin::state().gcyilin);
    if (ask(176)) set_lin_function(2);
}

// Only the exact default name is refused here. Longer names that begin with it can be renamed,
// though Delete refuses those too.
void yi_lin0::cmdLinRename_Click() {
    const std::string name = yilin::state().gcyilin;
    // The book's presence rests on the default resource: refused before anything is asked.
    if (name == yilin::kDefaultResource) {
        tell(261, store::proper(name));
        return;
    }
    oapp().gcmsgplus = store::proper(name);
    if (!ask(175)) return;
    set_lin_function(3);
}

void yi_lin0::cmdProceed_Click() {
    const QString typed = Newlin1->txtNewName->text();
    // Trimmed and lowered before any check, so " Abc " is tested and passed on as "abc", although
    // the box shows capitals.
    const std::string name = store::lower(store::alltrim(typed.toStdString()));
    std::vector<std::string> listed;
    for (const auto& l : listing_) listed.push_back(l.name);
    // Each refusal returns with the panel open and the text still in it, so the user can correct
    // the name.
    switch (yilin::check_name(name, listed)) {
        case yilin::NameCheck::Refused: tell(185, store::proper(name)); return;
        case yilin::NameCheck::AgainstRule: tell(260, store::proper(name)); return;
        case yilin::NameCheck::Length: ask(186); return;
        case yilin::NameCheck::Usable: break;
    }
    const int function = yilin::state().gnlinfunction;
    const std::string old = acting_on_;
    // Filled in by the branch taken, but told only when the work is done and the list redrawn.
    int notice = 0;
    std::string extra;
    try {
        if (function == 1) {
            yilin::create_resource(folder(), name);
            notice = 178;
            extra = store::proper(name);
        } else if (function == 2) {
            yilin::copy_resource(folder(), old, name);
            notice = 181;
            extra = store::proper(old) + " copied as " + store::proper(name);
        } else if (function == 3) {
            yilin::rename_resource(folder(), old, name);
            notice = 180;
            extra = store::proper(old) + " renamed " + store::proper(name);
        } else {
            return;
        }
    } catch (const std::exception& e) {
        // Read again after a failure too, so the list shows what the folder holds now. Redrawing
        // changes what is visible, not what is enabled, so the form stays blocked behind the
        // panel.
        read_yilin_resource();
        count_lin_resource();
        // A failed copy of abc to xyz names both, the old one first with "could not be copied as"
        // between them; a failed New names only the new resource.
        const std::string what = function == 1
                                     ? "The resource " + store::proper(name) + " could not be made"
                                     : "The resource " + store::proper(old) +
                                           (function == 2 ? " could not be copied as " : " could not be renamed ") +
                                           store::proper(name);
        platform::Notices::warning(what + ": " + yilin::failure_cause(e) + ".");
        return;  // the panel stays open with its text
    }
    read_yilin_resource();
    count_lin_resource();
    // Closed after the redraw; this ends in buttons_disable, so the new list starts without a
    // selection.
    show_panel(false);
    tell(notice, extra);
}

void yi_lin0::cmdCancel_Click() {
    buttons_disable();
    const int function = yilin::state().gnlinfunction;
    // The message numbers do not follow the function numbers: 1 gives 182, 2 gives 184 and 3 gives
    // 183.
    const int id = function == 1 ? 182 : function == 2 ? 184 : 183;
    // On a no the panel stays open with the typed name, and acting_on_ is unchanged.
    if (ask(id)) show_panel(false);
}

void yi_lin0::cmdLinDelete_Click() {
    const std::string name = yilin::state().gcyilin;
    // rfind from position 0 can match only at the start, so this is a prefix test: korvale2 is
    // refused as well as korvale.
    if (name.rfind(yilin::kDefaultResource, 0) == 0) {  // korvale and the names beginning so
        tell(262, store::proper(name));
        return;
    }
    oapp().gcmsgplus = store::proper(name);
    if (!ask(174)) return;
    try {
        yilin::delete_resource(folder(), name);
    } catch (const std::exception& e) {
        read_yilin_resource();
        count_lin_resource();
        buttons_disable();
        platform::Notices::warning("The resource " + store::proper(name) +
                                   " could not be deleted: " + yilin::failure_cause(e) + ".");
        return;
    }
    read_yilin_resource();
    count_lin_resource();
    // gcyilin still names the deleted resource, so the buttons that would act on it are disabled.
    buttons_disable();
    tell(179, store::proper(name));
}

void yi_lin0::open_yilin() {
    const std::string name = yilin::state().gcyilin;
    // Reached by double click as well as by the button, so the name is checked here before a path
    // is built from it.
    if (!yilin::valid_name(name)) return;
    oapp().gcmsgplus = store::proper(name);
    if (!ask(177)) return;
    buttons_disable();
    const std::filesystem::path file = yilin::resource_file(folder(), name);
    // With an error_code the test does not throw; a path that cannot be examined counts as absent.
    // The file may have gone since the list was read.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        read_yilin_resource();
        count_lin_resource();
        buttons_disable();
        platform::Notices::warning("The resource " + store::proper(name) + " is no longer there.");
        return;
    }
    auto& s = session();
    try {
        // `yilin` must come first, since c_yilin is built from its table. If that step throws, the
        // handler closes `yilin`, so a failed opening does not leave it in the session.
        store::WorkArea& w = s.use(file, "yilin", store::OpenMode::Exclusive);
        s.use(yilin::az_cursor(w.table()), "c_yilin");
    } catch (const std::exception& e) {
        s.close("yilin");
        platform::Notices::warning("The resource " + store::proper(name) +
                                   " cannot be opened: " + yilin::failure_cause(e) + ".");
        return;
    }
    s.select("yilin");
    // The rest runs once that form has closed, and this method closes the two areas it opened.
    platform::ModalRunner::open("yi_lin1b");
    buttons_disable();
    try {
        // `find` allows for the area having been closed meanwhile. Compacting needs the open
        // table, so it comes before the close.
        if (store::WorkArea* w = s.find("yilin")) w->table().compact();
    } catch (const std::exception&) {
        // compaction only gives space back; the rows are already written
    }
    s.close("yilin");
    s.close("c_yilin");
    read_yilin_resource();
    count_lin_resource();
    buttons_disable();
}

void yi_lin0::cmdLinExit_Click() {
    if (ask(172)) release();
}

}  // namespace library
