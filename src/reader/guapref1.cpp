/*
 * Shows and stores a user's preferences for the reading, the hexagram sequence and the rulers.
 * Load finds the user's row in yiuser and returns false without one; Init fills the panels, the
 * ruler box and the two caption lines from it. Clicking a line opens its panel, and a click on an
 * option stores the choice, renews the captions and closes the panel again. The shared application
 * variables are left alone until the Contents button copies the row into them and releases the
 * form. Writes go through yiuser(), which first puts the record pointer back on the user's record.
 */
#include "reader/guapref1.h"
#include "controls/kit.h"
#include "controls/util.h"

#include <QKeySequence>
#include <QShortcut>
#include <cmath>

#include "frame/app.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "platform/form.h"
#include "platform/paths.h"

namespace reader {

using controls::q;
using frame::oapp;

ZD_RAISES_MESSAGE(164, Notice, "Ze Doza preferences, a Chinese reading without the lexicon");

namespace {

const char* const kReadingOptions[9] = {
    "The Translation",       "The Annotated Translation", "The Transliteration",    "The Expounded Transliteration",
    "Chinese - English",     "Lexical Chinese",           "First Personal Edition", "Second Personal Edition",
    "Third Personal Edition"};
const char* const kSequenceOptions[3] = {"The King Wen Sequence", "The Ma Wang-dui Sequence", "The Shao Yung Sequence"};

// The reading line names the reading without its article where the option has one.
std::string without_article(const std::string& s) { return s.rfind("The ", 0) == 0 ? s.substr(4) : s; }

// The number put in front equals the option's one-based id and also serves as its access key: the
// first reading becomes "1. The Translation".
std::vector<std::string> numbered(const char* const* names, int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back(std::to_string(i + 1) + ". " + names[i]);
    return v;
}

}  // namespace

// Option 2 gives "1. Ze Doza Reading is the Annotated Translation". The leading 1 is the line's
// own number on the form, not the option's.
std::string reading_line_caption(int n) {
    if (n < 1 || n > 9) return "";
    return "1. Ze Doza Reading is the " + without_article(kReadingOptions[n - 1]);
}

// Option 2 gives "2. Hexagrams are in the Ma Wang-dui Sequence"; here too the leading number
// belongs to the line.
std::string sequence_line_caption(int n) {
    if (n < 1 || n > 3) return "";
    return "2. Hexagrams are in the " + without_article(kSequenceOptions[n - 1]);
}

lblstdc::lblstdc(QWidget* parent) : controls::xlblstd(parent) {
    setWordWrap(true);
    setEnabled(true);
}

// ---------------------------------------------------------------- the panels

guapref_panel::guapref_panel(guapref1& host, const char* title, const std::vector<std::string>& captions,
                             const std::vector<const char*>& explanations, int option_height)
    : controls::xcntstd(&host), host_(host) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xf6, 0xee, 0xd8));
    setPalette(pal);
    controls::label(this, {.name = "lblTitle", .text = title, .place = {10, 6, 332, 22}, .points = 11, .bold = true});
    group = new QButtonGroup(this);
    int y = 32;
    for (size_t i = 0; i < captions.size(); ++i) {
        auto* o = new QRadioButton(this);
        o->setObjectName(QString("Option%1").arg(i + 1));
        // The & falls before the number, so "&1. The Translation" answers to Alt+1.
        o->setText(q("&" + captions[i]));
        o->setGeometry(16, y, 322, option_height);
        // Ids start at 1 so that a group id can be written to the user's row as it is, and a
        // stored value can be used to find its button.
        group->addButton(o, static_cast<int>(i + 1));
        options.push_back(o);
        y += option_height;
    }
    // With nine options 22 high the explanations start at 32 + 9 * 22 + 6 = 236; with three
    // options they start at 104.
    y += 6;
    for (const char* e : explanations) {
        auto* l = controls::label<lblstdc>(this, {.text = e, .points = 8});
        // The height is measured for a width of 322 while the label gets 328, which leaves the
        // wrapped text a little slack. The same height decides where the next explanation begins.
        const int h = l->heightForWidth(322);
        l->setGeometry(12, y, 328, h);
        y += h + 4;
    }
    resize(352, y + 6);  // the sequence panel stands clear of the page's right line
    hide();
}

void guapref_panel::activate() {
    show();
    // The panel lies over other parts of the form, so it has to be brought to the front as well as
    // shown.
    raise();
}

void guapref_panel::deactivate() { hide(); }

void guapref_panel::set_choice(int value) {
    // A value with no button, such as 0 for an unset preference, leaves the checked option as it
    // was. Checking a button from code sends no idClicked, so this does not write to the user's
    // row.
    if (auto* b = group->button(value)) b->setChecked(true);
    renew_colours();
}

// Gives -1 when no option is checked.
int guapref_panel::choice() const { return group->checkedId(); }

void guapref_panel::renew_colours() {
    for (auto* o : options) {
        QPalette pal = o->palette();
        // Dark red marks the checked option and black the others. The colour does not follow the
        // check by itself, so it must be renewed after a change of choice.
        pal.setColor(QPalette::WindowText, o->isChecked() ? QColor(128, 0, 0) : QColor(0, 0, 0));
        o->setPalette(pal);
    }
}

guaprefseq::guaprefseq(guapref1& host)
    : guapref_panel(host, "Sequence of the Hexagrams ", numbered(kSequenceOptions, 3),
                    {"The sequence chosen here will be that in which the hexagrams are presented in the Ze Doza.",
                     "The King Wen sequence [1] is the traditional sequence and that which is normally used in "
                     "editions of the Ze Doza. ",
                     "In the Ma Wang-dui sequence [2], the hexagrams will appear as they do in the silken manuscript "
                     "unearthed at Ma Wang-Dui.  ",
                     "The Shao Yung sequence [3] is that formulated by the Song Dynasty philosopher Shao Yung."},
                    22) {
    setObjectName("Guaprefseq1");
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { option_Click(id); });
}

void guaprefseq::option_Click(int value) {
    host_.cmdcancel->setEnabled(false);
    // The row is written first, because default_read takes the captions from it.
    host_.write_user("guaseq", value);
    host_.default_read();
    deactivate();
    host_.refresh_form();
}

guaprefread::guaprefread(guapref1& host)
    : guapref_panel(host, "Default Reading or Approach", numbered(kReadingOptions, 9),
                    {"Each time you open the Ze Doza, the hexagrams and their texts are presented in one of the "
                     "Readings.  This default Reading can be chosen by you.",
                     "This can be the translation of the text (either without [1] or with [2] simple notes), the "
                     "transliteration of the text (either without [3] or with [4] more complex notes).",
                     "Additional Readings incorporate the Chinese text itself, either with translation and "
                     "transliteration [5], or in the lexical [6] form . ",
                     "For more information on these Readings, refer to the article in the Foreword on the "
                     "Bookshelf."},
                    22) {
    setObjectName("Guaprefread1");
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { option_Click(id); });
}

void guaprefread::option_Click(int value) {
    host_.cmdcancel->setEnabled(false);
    if ((value == 5 || value == 6) && !oapp().gllexicon) {
        // The Chinese readings need the lexicon: the stored reading stays.
        frame::ask(164);
        // The click has already checked the refused option, so the button of the stored reading is
        // checked again.
        set_choice(host_.stored("gua_ed"));
    } else {
        host_.write_user("gua_ed", value);
    }
    host_.default_read();
    deactivate();
    host_.refresh_form();
}

// ---------------------------------------------------------------- the form

guapref1::guapref1() : controls::yiguaop("guapref1") {
    using namespace controls;
    lblHeading = label<xlblcontents>(this, {.name = "lblHeading",
                                            .text = "Ze Doza Preferences",
                                            .place = {410, 28, 366, 38},
                                            .points = 18,
                                            .bold = true,
                                            .align = Qt::AlignCenter});
    lblExplain1 = label<lblstdc>(this, {.text = "You can change the default Reading and the sequence of the hexagrams "
                                                "in the Ze Doza according to your personal preferences.",
                                        .place = {420, 76, 352, 56}});
    lblExplain2 = label<lblstdc>(
        this, {.text = "Click once with the mouse on the choices below .....", .place = {420, 134, 352, 24}});

    // The captions are left empty here and filled by default_read. A pitch of 32 puts the lines at
    // y = 160 and y = 192.
    menu(this, {.item = {.place = {420, 160, 356, 26}, .points = 10, .bold = true}, .pitch = 32},
         {{lblReading, "lblReading", "", [this] { lblReading_Click(); }},
          {lblSequence, "lblSequence", "", [this] { lblSequence_Click(); }}});
    // The lines' access keys; while a panel shows, its options' own keys serve instead.
    auto* key1 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_1), this);
    auto* key2 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_2), this);
    connect(key1, &QShortcut::activated, this, [this] {
        // Either panel blocks the key, since both number their own options from 1.
        if (!Guaprefread1->isVisible() && !Guaprefseq1->isVisible()) lblReading->click();
    });
    connect(key2, &QShortcut::activated, this, [this] {
        if (!Guaprefread1->isVisible() && !Guaprefseq1->isVisible()) lblSequence->click();
    });

    chkRuler = check(this, {.name = "chkRuler",
                            .caption = "Display Rulers of the Hexagram",
                            .place = {420, 228, 352, 24},
                            .on_change = [this] { chkRuler_InteractiveChange(); }});
    cmdcancel = button(this, {.name = "cmdcancel",
                              .caption = "&Cancel",
                              .place = {620, 520, 72, 56},
                              .picture = "icon\\delete.bmp",
                              .on_click = [this] { cmdcancel_Click(); }});
    // The two line handlers switch Cancel on when they open a panel; a choice or Cancel itself
    // switches it off again.
    cmdcancel->setEnabled(false);

    Cmdcontents = button<cmdcontents>(this, {.place = {700, 520, 72, 56}, .on_click = [this] { Cmdcontents_Click(); }});

    // The reading panel lies over the contents picture, the sequence panel under the lines.
    Guaprefread1 = new guaprefread(*this);
    Guaprefread1->move(controls::kGuaopContentsPlace.x() + 10, controls::kGuaopContentsPlace.y() + 20);
    Guaprefseq1 = new guaprefseq(*this);
    Guaprefseq1->move(420, 256);  // above the buttons
    pctClipText->raise();
}

bool guapref1::Load() {
    controls::yiguaop::Load();
    // A yiuser already open in the session is used as it stands. If it is not open and its table
    // cannot be found, loading fails.
    if (!session().used("yiuser")) {
        const auto file = platform::Paths::find_table("data\\yiuser.dbf");
        if (!file) return false;
        session().use(*file, "yiuser");
    }
    // Init and the handlers rely on this pointer, so they may run only after Load has set it.
    yiuser_ = &session().area("yiuser");
    const long long n = oapp().gn_usernumber;
    // Record numbers run from 1 to reccount, so this test keeps go from being given a row that
    // does not exist.
    if (n < 1 || n > yiuser_->table().reccount()) return false;  // no signed-in user: nothing to set
    yiuser_->go(n);
    return true;
}

bool guapref1::Init() {
    Guaprefread1->set_choice(stored("gua_ed"));
    Guaprefseq1->set_choice(stored("guaseq"));
    // The ruler column is optional. Without it the box is disabled and unchecked, and
    // chkRuler_InteractiveChange writes nothing.
    const bool has_ruler = yiuser_->table().has_field("ruler");
    chkRuler->setEnabled(has_ruler);
    chkRuler->setChecked(has_ruler && yiuser_->logical("ruler"));
    default_read();
    return true;
}

void guapref1::Refresh() {
    Guaprefread1->renew_colours();
    Guaprefseq1->renew_colours();
}

store::WorkArea& guapref1::yiuser() {
    // Other forms of the session may have moved the pointer; the user's row is the one written.
    const long long n = oapp().gn_usernumber;
    if (yiuser_->recno() != n) yiuser_->go(n);
    return *yiuser_;
}

// Each choice goes into the row at once, so Cancel does not bring back an earlier value.
void guapref1::write_user(const std::string& field, const store::Value& value) { yiuser().replace({{field, value}}); }

int guapref1::stored(const std::string& field) {
    auto& u = yiuser();
    u.refresh();
    // Numbers are rounded, not cut off: a value read as 2.9999 gives 3, where a plain cast would
    // give 2.
    return static_cast<int>(std::lround(u.number(field)));
}

void guapref1::default_read() {
    // Only the captions fall back to a default; the row keeps what it holds. A stored gua_ed of 0
    // shows as "1. Ze Doza Reading is the Translation" and stays 0 in the table.
    int ed = stored("gua_ed"), seq = stored("guaseq");
    if (ed < 1 || ed > 9) ed = 1;  // an unset preference reads as the Translation in King Wen order
    if (seq < 1 || seq > 3) seq = 1;
    lblReading->setText(q(reading_line_caption(ed)));
    lblSequence->setText(q(sequence_line_caption(seq)));
}

// Copies the values as stored, without the fallback to 1 that default_read applies for the
// captions.
void guapref1::default_mems_store() {
    auto& u = yiuser();
    u.refresh();
    auto& a = oapp();
    a.gc_dlstyle = u.text("dlstyle");
    a.gn_gua_ed = static_cast<int>(std::lround(u.number("gua_ed")));
    a.gn_dia_ed = static_cast<int>(std::lround(u.number("dia_ed")));
    a.gl_opmed = u.logical("opmed");
    a.gl_sconf = u.logical("sconf");
    a.gl_smess = u.logical("smessage");
    a.gc_guaseq = static_cast<int>(std::lround(u.number("guaseq")));
}

void guapref1::lblReading_Click() {
    cmdcancel->setEnabled(true);
    // Read again at each opening, so the panel starts from the saved reading.
    Guaprefread1->set_choice(stored("gua_ed"));
    Guaprefread1->activate();
}

void guapref1::lblSequence_Click() {
    cmdcancel->setEnabled(true);
    Guaprefseq1->set_choice(stored("guaseq"));
    Guaprefseq1->activate();
}

// Only hides the panels. There is nothing to take back, because a choice is written and its panel
// closed in the same click.
void guapref1::cmdcancel_Click() {
    cmdcancel->setEnabled(false);
    Guaprefread1->deactivate();
    Guaprefseq1->deactivate();
}

void guapref1::chkRuler_InteractiveChange() {
    if (!yiuser_->table().has_field("ruler")) return;
    write_user("ruler", chkRuler->isChecked());
}

void guapref1::Cmdcontents_Click() {
    Guaprefread1->deactivate();
    Guaprefseq1->deactivate();
    // Runs before release, since it still reads the user's row through the form's work area.
    default_mems_store();
    release();
}

}  // namespace reader
