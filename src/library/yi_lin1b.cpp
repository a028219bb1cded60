/*
 * Shows one article of a Yi Lin resource at a time, with its picture, the lists that lead to other
 * articles and the buttons that edit it. Load checks the data session and resets the view state,
 * then Init fills the lists and opens an article drawn at random. Showing an article goes through
 * show_article, which moves the record cursor, fills the boxes and ends any edit. Click handlers
 * mostly change a few state fields and call refresh_form, while Refresh works out from those
 * fields what is visible and enabled. An edit blocks both Close buttons until a Save has failed.
 */
#include "library/yi_lin1b.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QTabBar>

#include "controls/util.h"
#include "frame/app.h"
#include "frame/messages.h"
#include "library/essays.h"
#include "platform/notice.h"
#include "platform/random.h"

namespace library {

using controls::q;
using frame::oapp;

namespace {

const QColor kNavy(0, 0, 128);
const QColor kGreen(0, 128, 0);

// The colour must reach the Disabled group too: the title box is disabled while reading, and would
// otherwise turn grey instead of staying black.
void set_text_colour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::Disabled, QPalette::Text, c);
    w->setPalette(p);
}

}  // namespace

// ---------------------------------------------------------------- the article view

linpicture::linpicture(QWidget* parent) : QWidget(parent) { setObjectName("linPicture"); }

// Takes the image by value and moves it in, so a caller that passes an lvalue keeps its own copy.
// A null image is allowed and leaves just the frame.
void linpicture::set_image(QImage img) {
    image_ = std::move(img);
    update();
}

void linpicture::set_fit(int fit) {
    fit_ = fit;
    update();
}

// Worked out afresh on each call from the image size, the widget size and the fit, so a resize or
// a new image needs no cached rectangle put right. The fit is 0 for clip, 1 for isometric and 2
// for stretch.
QRect linpicture::drawn() const { return yilin::fitted(image_.size(), size(), fit_); }

void linpicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setClipRect(rect());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!image_.isNull()) p.drawImage(drawn(), image_);
    p.setPen(QColor(120, 100, 70));
    // A one-pixel pen draws the right and bottom edges just outside the rectangle given. At a
    // width of 100 the unadjusted frame would need column 100, while the last visible one is 99.
    // Drawn after the image, the frame stays on top of it.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Neither child gets a geometry here; apply_layout places and hides them according to the current
// view.
linread::linread(QWidget* parent) : controls::xcntstd(parent) {
    setObjectName("Linread1");
    EdtArticle = controls::box(this, {.name = "EdtArticle"});
    QFont f("DejaVu Serif");
    f.setPointSize(10);
    EdtArticle->setFont(f);
    linPicture = new linpicture(this);
}

linviewer::linviewer(QWidget* parent) : controls::xcntstd(parent) {
    using namespace controls;
    setObjectName("Linviewer1");
    button_row(this, {.at = {0, 4}, .size = {44, 44}, .gap = 4},
               {{cmdLinPic1, {.name = "cmdLinPic1", .caption = "", .picture = "icon\\linpic5.bmp"}},
                {cmdLinPic2, {.name = "cmdLinPic2", .caption = "", .picture = "icon\\linpic1.bmp"}},
                {cmdLinPic3, {.name = "cmdLinPic3", .caption = "", .picture = "icon\\linpic2.bmp"}},
                {cmdLinPic4, {.name = "cmdLinPic4", .caption = "", .picture = "icon\\linpic3.bmp"}},
                {cmdLinPic5, {.name = "cmdLinPic5", .caption = "", .picture = "icon\\linpic4.bmp"}}});
    for (auto* b : {cmdLinPic1, cmdLinPic2, cmdLinPic3, cmdLinPic4, cmdLinPic5}) b->setCursor(Qt::PointingHandCursor);
    button_row(this, {.at = {300, 4}, .size = {36, 44}, .gap = 4},
               {{cmdClip, {.name = "cmdClip", .caption = "C", .tip = "Set picture to \"Clip\""}},
                {cmdIso, {.name = "cmdIso", .caption = "I", .tip = "Set picture to \"Isometric\""}},
                {cmdStretch, {.name = "cmdStretch", .caption = "S", .tip = "Set picture to \"Stretch\""}}});
}

linedit::linedit(QWidget* parent) : controls::xcntstd(parent) {
    using namespace controls;
    setObjectName("Linedit");
    cmdResBrowse = button(this, {.name = "cmdResBrowse", .caption = "Browse Yi_Res", .place = {0, 0, 250, 26}});
    // Each row points at the member that the loop below fills, so the button, its picture and its
    // tip stay together. The row order has no effect on the screen, as place_buttons keeps its
    // own.
    struct Icon {
        xcmdstd** slot;
        const char *name, *picture, *tip;
        bool hand;
    } const icons[] = {
        {&cmdEdit, "cmdEdit", "icon\\edit.bmp", "Make changes to Link word / title", true},
        {&cmdHyper, "cmdHyper", "icon\\attr1.bmp", "add another link word / title", true},
        {&cmdUpdate, "cmdUpdate", "icon\\list.bmp", "update all link words / titles in the texts of the resource .....",
         true},
        {&cmdLinkRem, "cmdLinkRem", "icon\\delete.bmp", "Remove all Links from the See Also list", true},
        {&cmdSave, "cmdSave", "icon\\save1.bmp", "Save changes to the Title / Article", false},
        {&cmdDelete, "cmdDelete", "icon\\del1.bmp", "Delete this Article from the resource ....", false},
        {&cmdAppGeneral, "cmdAppGeneral", "icon\\pict1.bmp", "Insert a file (image) to accompany the article .....",
         false},
        {&cmdRemGeneral, "cmdRemGeneral", "icon\\pict2.bmp", "Remove the image accompanying the article .....", false},
    };
    for (const Icon& i : icons) {
        *i.slot = button(this, {.name = i.name, .caption = "", .picture = i.picture, .tip = i.tip});
        if (i.hand) (*i.slot)->setCursor(Qt::PointingHandCursor);
    }
    // Has to come after the loop, because place_buttons dereferences all eight button pointers.
    place_buttons(true);
}

// Lays the icons out in two rows of four, moved up by 32 pixels when the browse button is hidden.
// Example: cmdDelete has index 5, so x is 1 * 64 = 64 and y is 32 + 46 = 78, or 46 without the
// browse button. The last row then ends at 78 + 40 = 118, the height the form gives this strip.
void linedit::place_buttons(bool with_browse) {
    const int top = with_browse ? 32 : 0;
    controls::xcmdstd* const order[] = {cmdEdit, cmdHyper,  cmdUpdate,     cmdLinkRem,
                                        cmdSave, cmdDelete, cmdAppGeneral, cmdRemGeneral};
    for (int i = 0; i < 8; ++i) order[i]->setGeometry((i % 4) * 64, top + (i / 4) * 46, 58, 40);
}

// ---------------------------------------------------------------- the form

yi_lin1b::yi_lin1b() : controls::yiborder("yi_lin1b") {
    using namespace controls;
    lblHeader = label(this, {.name = "lblHeader", .place = {60, 58, 420, 26}, .points = 13, .bold = true});
    txtTitle = box<xtxtselect>(this, {.name = "txtTitle", .place = {60, 88, 420, 28}, .max_length = 50});
    QFont tf("DejaVu Serif");
    tf.setPointSize(11);
    tf.setBold(true);
    txtTitle->setFont(tf);

    Linread1 = new linread(this);
    Linread1->setGeometry(60, 122, 420, 356);
    Linviewer1 = new linviewer(this);
    Linviewer1->setGeometry(60, 486, 420, 52);
    connect(Linviewer1->cmdLinPic1, &QToolButton::clicked, this, [this] { cmdLinPic_Click(1); });
    connect(Linviewer1->cmdLinPic2, &QToolButton::clicked, this, [this] { cmdLinPic_Click(2); });
    connect(Linviewer1->cmdLinPic3, &QToolButton::clicked, this, [this] { cmdLinPic_Click(3); });
    connect(Linviewer1->cmdLinPic4, &QToolButton::clicked, this, [this] { cmdLinPic_Click(4); });
    connect(Linviewer1->cmdLinPic5, &QToolButton::clicked, this, [this] { cmdLinPic_Click(5); });
    // The numbers 0, 1 and 2 go straight into gnlinstretch, and Refresh compares against the same
    // values to disable the button of the fit in force.
    connect(Linviewer1->cmdClip, &QToolButton::clicked, this, [this] { fit_Click(0); });
    connect(Linviewer1->cmdIso, &QToolButton::clicked, this, [this] { fit_Click(1); });
    connect(Linviewer1->cmdStretch, &QToolButton::clicked, this, [this] { fit_Click(2); });

    pgfLists = new QTabWidget(this);
    pgfLists->setObjectName("pgfLists");
    pgfLists->setGeometry(492, 58, 250, 318);
    auto page = [this](const char* name) {
        auto* w = new QWidget;
        w->setObjectName(name);
        return w;
    };
    see = page("see");
    AZ = page("AZ");
    hist = page("hist");
    pgfLists->addTab(see, "See Also");
    pgfLists->addTab(AZ, "A - Z");
    pgfLists->addTab(hist, "History");
    auto list = [](QWidget* parent, const char* name, QRect place) {
        auto* l = new QListWidget(parent);
        l->setObjectName(name);
        l->setGeometry(place);
        controls::rows_within_width(l);  // a long title ends in an ellipsis, its tooltip whole
        return l;
    };
    lstKey = list(see, "lstKey", {4, 4, 236, 272});
    lstTitles = list(AZ, "lstTitles", {4, 4, 236, 222});
    lstHistory = list(hist, "lstHistory", {4, 4, 236, 222});
    cmdRand = button(AZ, {.name = "cmdRand", .caption = "Random", .place = {4, 232, 110, 44}, .on_click = [this] {
                              cmdRand_Click();
                          }});
    cmdBack = button(hist, {.name = "cmdBack",
                            .caption = "Back",
                            .place = {4, 230, 110, 46},
                            .picture = "icon\\back.bmp",
                            .on_click = [this] { cmdBack_Click(); }});
    cmdforward = button(hist, {.name = "cmdforward",
                               .caption = "Forward",
                               .place = {126, 230, 110, 46},
                               .picture = "icon\\forward.bmp",
                               .on_click = [this] { cmdforward_Click(); }});
    for (xcmdstd* b : {cmdRand, cmdBack, cmdforward}) b->setCursor(Qt::PointingHandCursor);
    // itemClicked comes from the mouse and not from a selection made in code, so filling or
    // marking a list does not open an article by itself.
    connect(lstKey, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { lstKey_Click(lstKey->row(i)); });
    connect(lstTitles, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { lstTitles_Click(lstTitles->row(i)); });
    connect(lstHistory, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { lstHistory_Click(lstHistory->row(i)); });
    // tabBarClicked also fires for the tab already in front, which currentChanged does not. Both
    // are connected after the pages were added, so building the tabs calls neither handler.
    connect(pgfLists->tabBar(), &QTabBar::tabBarClicked, this, [this](int i) { pgfLists_Click(i); });
    connect(pgfLists, &QTabWidget::currentChanged, this, [this] { colour_tabs(); });  // the captions follow the page

    Linedit = new linedit(this);
    Linedit->setGeometry(492, 382, 250, 118);
    connect(Linedit->cmdResBrowse, &QToolButton::clicked, this, [this] { cmdResBrowse_Click(); });
    connect(Linedit->cmdEdit, &QToolButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(Linedit->cmdHyper, &QToolButton::clicked, this, [this] { cmdHyper_Click(); });
    connect(Linedit->cmdUpdate, &QToolButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(Linedit->cmdLinkRem, &QToolButton::clicked, this, [this] { cmdLinkRem_Click(); });
    connect(Linedit->cmdSave, &QToolButton::clicked, this, [this] { cmdSave_Click(); });
    connect(Linedit->cmdDelete, &QToolButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(Linedit->cmdAppGeneral, &QToolButton::clicked, this, [this] { cmdAppGeneral_Click(); });
    connect(Linedit->cmdRemGeneral, &QToolButton::clicked, this, [this] { cmdRemGeneral_Click(); });

    Command1 = button(this, {.name = "Command1",
                             .caption = "Close",
                             .place = {492, 508, 122, 34},
                             .tip = "close this resource ....",
                             .on_click = [this] { Command1_Click(); }});
    Command1->setCursor(Qt::PointingHandCursor);
    cmdclose = button(this, {.name = "cmdclose", .caption = "Close", .place = {620, 508, 122, 34}, .on_click = [this] {
                                 cmdclose_Click();
                             }});
}

// One function object shared by all readers, handed out by reference so that it can be replaced
// from outside. It starts empty, and calling an empty std::function throws, so test it before the
// call.
std::function<std::optional<std::string>()>& yi_lin1b::choose_file() {
    static std::function<std::optional<std::string>()> f;
    return f;
}

store::WorkArea& yi_lin1b::yilin() { return session().area("yilin"); }

bool yi_lin1b::ask(int id) {
    controls::ScreenHold hold(this);
    return frame::ask(id);
}

// The action runs inside frame::ask_then, so the screen hold covers the question and the action
// together and ends when this returns.
bool yi_lin1b::ask_then(int id, const std::function<bool()>& act) {
    controls::ScreenHold hold(this);
    return frame::ask_then(id, act);
}

bool yi_lin1b::Load() {
    controls::yiborder::Load();
    session().hide_deleted = true;
    // Both areas must already be in the session, since the reader opens neither itself. Returning
    // here leaves the view state below untouched.
    if (!session().find("yilin") || !session().find("c_yilin")) {
        platform::Notices::warning("The Yi Lin reader opens only on a resource chosen in the Yi Lin manager.");
        return false;
    }
    gnlinview = 1;
    glpictureon = false;
    gnlinstretch = 0;
    glediton = false;
    glpictureexists = false;
    gnhistorytally = 0;
    c_keywords.clear();
    return true;
}

bool yi_lin1b::Init() {
    c_history = {};
    lblHeader->setText(q("Yi Lin Resource : " + store::proper(yilin::state().gcyilin)));
    fill_titles();
    setup_opening();
    // The page put first depends on the data: See Also if the resource has any links, otherwise A
    // - Z. Index 0 then opens whichever page that was, so this must precede setCurrentIndex.
    place_first(yilin::any_links(yilin().table()) ? see : AZ);
    pgfLists->setCurrentIndex(0);
    // Called explicitly because setCurrentIndex sends no currentChanged when index 0 is already
    // the current page.
    colour_tabs();
    refresh_form();
    return true;
}

void yi_lin1b::Destroy() {
    c_keywords.clear();
    c_history = {};
}

void yi_lin1b::setup_opening() {
    select_at_random();  // the opening article is not a visit
    txtTitle->show();
    // The editor is decided at sign-in; the essays must be on the shelf for their editor.
    editor_ = oapp().gl_editor && oapp().glessays && essays_file().has_value();
    Linedit->cmdResBrowse->setVisible(editor_);
    Linedit->cmdResBrowse->setEnabled(editor_);
    // Closes the gap left by the browse button when this user is not an editor.
    Linedit->place_buttons(editor_);
    pgfLists->show();
}

// Draws a position among the live articles and lets nth_live turn it into a record number. With no
// live article it shows the empty view, so the random draw never gets a count of zero.
void yi_lin1b::select_at_random() {
    const long long n = yilin::live_count(yilin().table());
    if (n <= 0) {
        show_article(std::nullopt);
        return;
    }
    show_article(yilin::nth_live(yilin().table(), platform::Random::uniform(static_cast<int>(n))));
}

// Shows the given record, or an empty view for nullopt. The order matters: shown_ and the record
// cursor must be set before the picture, title and text are read from the current row. Calling it
// during an edit throws the typed text away, which cmdclose_Click relies on. It adds nothing to
// the history itself.
void yi_lin1b::show_article(std::optional<long long> recno) {
    shown_ = recno;
    if (shown_) yilin().go(*shown_);
    yilin_picture_show();
    set_editing(false);
    keyword_cursor();
    const bool any = shown_.has_value();
    txtTitle->setText(any ? q(store::rtrim(yilin().text("title"))) : QString());
    txtTitle->setCursorPosition(0);  // a long title shows its start
    Linread1->EdtArticle->set_value(any ? yilin().text("article") : std::string());
    refresh_form();
}

void yi_lin1b::yilin_picture_show() {
    picture_ = QImage();
    glpictureexists = false;
    if (shown_) {
        const store::Blob& b = yilin().row().get("picture").blob();
        // Tells whether picture data is stored, not whether it can be decoded. If loadFromData
        // fails, picture_ stays null and an empty frame appears, but the remove button is still
        // offered.
        glpictureexists = !b.empty();
        if (glpictureexists) picture_.loadFromData(b.data(), static_cast<int>(b.size()));
    }
    Linread1->linPicture->set_image(picture_);
    Linviewer1->setVisible(glpictureexists);
    // Without a picture the view falls back to 1, but glpictureon keeps its value. If the switch
    // was on, the next article that has a picture opens with the picture alone.
    if (!glpictureexists) gnlinview = 1;
}

// True in view 1 with the switch on. Refresh then turns Edit off.
bool yi_lin1b::picture_alone() const { return glpictureexists && gnlinview == 1 && glpictureon; }

// Clears save_failed_ in both directions, so each new edit starts with the Close buttons blocked
// again. It does not update the buttons; the caller must refresh the form afterwards.
void yi_lin1b::set_editing(bool on) {
    glediton = on;
    save_failed_ = false;
    Linread1->EdtArticle->setReadOnly(!on);
    Linread1->EdtArticle->viewport()->setCursor(on ? Qt::IBeamCursor : Qt::ArrowCursor);
    // The caret shows only while the user types.
    Linread1->EdtArticle->setCursorWidth(on ? 1 : 0);
    txtTitle->setCursorPosition(0);
}

// An empty rectangle from article_parts means that part is hidden, and its old geometry is left
// alone.
void yi_lin1b::apply_layout() {
    const yilin::ArticleParts parts = yilin::article_parts(Linread1->size(), gnlinview, glpictureon, glpictureexists);
    Linread1->EdtArticle->setVisible(!parts.text.isEmpty());
    if (!parts.text.isEmpty()) Linread1->EdtArticle->setGeometry(parts.text);
    Linread1->linPicture->setVisible(!parts.picture.isEmpty());
    if (!parts.picture.isEmpty()) Linread1->linPicture->setGeometry(parts.picture);
    Linread1->linPicture->set_fit(gnlinstretch);
}

void yi_lin1b::Refresh() {
    apply_layout();
    const bool reading = !glediton, any = shown_.has_value();
    set_text_colour(Linread1->EdtArticle, glediton ? kNavy : Qt::black);
    set_text_colour(txtTitle, glediton ? kNavy : Qt::black);
    txtTitle->setEnabled(glediton);

    linviewer& v = *Linviewer1;
    v.cmdLinPic1->set_picture(glpictureon ? "icon\\linpic6.bmp" : "icon\\linpic5.bmp");
    for (controls::xcmdstd* b : {v.cmdLinPic1, v.cmdLinPic2, v.cmdLinPic3, v.cmdLinPic4, v.cmdLinPic5})
        b->setEnabled(reading);
    // The button of the current fit is the disabled one, which also shows the user which fit is in
    // force.
    v.cmdClip->setEnabled(gnlinstretch != 0);
    v.cmdIso->setEnabled(gnlinstretch != 1);
    v.cmdStretch->setEnabled(gnlinstretch != 2);

    // While no article is on view there is nothing to edit, delete or picture; the links work
    // over every article, so a link that found nothing can be rebuilt at once.
    linedit& e = *Linedit;
    e.cmdEdit->setEnabled(reading && any && !picture_alone());
    e.cmdHyper->setEnabled(reading);
    e.cmdUpdate->setEnabled(reading);
    e.cmdLinkRem->setEnabled(reading);
    e.cmdSave->setEnabled(glediton);
    e.cmdDelete->setEnabled(reading && any);
    e.cmdAppGeneral->setEnabled(reading && any);
    e.cmdRemGeneral->setEnabled(reading && any && glpictureexists);
    // The essays have a session of their own: the editor may open them in the middle of an edit.
    e.cmdResBrowse->setEnabled(editor_);

    // Editing disables the whole frame: a disabled tab would hand the page on to the next one,
    // and the lists would come back on another tab than the user's.
    pgfLists->setEnabled(reading);
    // The index is looked up because place_first decides the page order at run time.
    pgfLists->setTabEnabled(pgfLists->indexOf(hist), gnhistorytally > 0);
    for (QWidget* w : std::initializer_list<QWidget*>{lstKey, lstTitles, cmdRand}) w->setEnabled(reading);
    for (QWidget* w : std::initializer_list<QWidget*>{lstHistory, cmdBack, cmdforward})
        w->setEnabled(reading && gnhistorytally > 0);

    // Hiding the strip in editing mode would leave neither Save nor a way out; once a Save has
    // failed both buttons offer the way out without the edit.
    const bool way_out = reading || save_failed_;
    Command1->setEnabled(way_out);
    cmdclose->setEnabled(way_out);
}

void yi_lin1b::Command1_Click() {
    // While reading, the form is released at once. While editing, nothing happens unless a Save
    // has failed, and then leave_unsaved decides; the short circuit keeps that call from running
    // before a failure.
    if (glediton && (!save_failed_ || !leave_unsaved())) return;
    release();
}

// Puts away the title, the edit strip and the lists but keeps the form open, with Command1 still
// there to release it.
void yi_lin1b::cmdclose_Click() {
    if (glediton) {
        if (!save_failed_ || !leave_unsaved()) return;
        show_article(shown_);  // the stored title and text again, editing off
    }
    strips_closed_ = true;
    txtTitle->hide();
    Linedit->hide();
    pgfLists->hide();
}

// Escape gives up an edit only after a failed Save, by the same path as Command1. Other keys, and
// Escape at other times, go to the base form.
void yi_lin1b::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && glediton && save_failed_) {
        e->accept();
        Command1_Click();
        return;
    }
    controls::yiborder::keyPressEvent(e);
}

// Button 1 flips the picture switch as well as choosing view 1; the others choose a view and leave
// the switch alone. Example: from view 3 with the switch off, button 1 gives the picture alone,
// and a second press turns the switch off again while view 1 stays.
void yi_lin1b::cmdLinPic_Click(int n) {
    if (glediton || n < 1 || n > 5) return;
    if (n == 1) glpictureon = !glpictureon;
    gnlinview = n;
    refresh_form();
}

// Unlike the view buttons this also works during an edit, as it changes just how the picture is
// drawn. The new value reaches the picture through apply_layout.
void yi_lin1b::fit_Click(int fit) {
    gnlinstretch = fit;
    refresh_form();
}

}  // namespace library
