/*
 * Runs the form on which a reader enters a divination made elsewhere and stores it in the diary.
 * gn_step selects the instructions on show and gn_yaoplace counts the lines placed; focus changes
 * and button clicks move both. Add opens the fields, six clicks on the legend fill the hexagram,
 * and the sixth looks up its names and enables Save. Save writes through store_oracle and adds the
 * entry to the in-memory list that the List button shows. Save and Clear both end in go_step_one,
 * display_instruct and yaoimage_reset, in that order.
 */
#include "oracle/dia_ent.h"
#include "controls/kit.h"
#include "controls/util.h"

#include <QEvent>

#include "frame/accounts.h"
#include "frame/app.h"
#include "frame/presence.h"
#include "frame/usertables.h"
#include "oracle/cntyao.h"
#include "oracle/diary_books.h"
#include "platform/form.h"
#include "platform/notice.h"
#include "platform/paths.h"

namespace oracle {

using controls::q;
using frame::oapp;

namespace {
const std::string kCR = "\r";

// Paragraphs are parted by an empty line, and lead puts one more CR in front: "a" and "b" with
// lead give CR, "a", CR, CR, "b".
std::string paragraphs(std::initializer_list<const char*> ps, bool lead) {
    std::string out = lead ? kCR : "";
    bool first = true;
    for (const char* p : ps) {
        if (!first) out += kCR + kCR;
        out += p;
        first = false;
    }
    return out;
}

// Places of the frame, from the top: place 6 at row 0.
constexpr int kFrameX = 500, kFrameY = 64, kRowH = 34, kFrameW = 280;
// Counts rows downwards from place 6: place 6 lies at 64 and place 1 at 64 + 5 * 34 = 234.
int row_y(int place) { return kFrameY + (6 - place) * kRowH; }
}  // namespace

// The step is one ahead of the number in the heading, because step 1 is the introduction: step 2
// shows "Step 1". A step outside 1..5 gives an empty heading, as instruct_text gives an empty
// text.
std::string instruct_heading(int step) {
    switch (step) {
        case 1: return "How to write in your Oracles";
        case 2: return "Step 1 : The Date of the Oracle";
        case 3: return "Step 2 : The Query";
        case 4: return "Step 3 : The Lines of the Oracle Hexagram";
        case 5: return "Step 4 : Check the details carefully";
        default: return "";
    }
}

std::string instruct_text(int step, const std::string& datefmt) {
    switch (step) {
        case 1:
            return paragraphs({"Your Oracles Diary keeps a record of your divinations, so that any one of them can be "
                               "found again quickly, and so that they can be grouped by session, by subject or by "
                               "the hexagram received.",
                               "The divinations you make with this system are written into the diary by the system "
                               "itself. A divination made elsewhere, with real coins or yarrow stalks, has to be "
                               "entered here.",
                               "Entering an oracle takes three steps: the date, the text of the query, and the lines "
                               "of the hexagram received.",
                               "Press <Add> to begin entering your oracle ....."},
                              false);
        case 2: {
            // Formats other than MDY get the wording with the day first, the same choice that the
            // warning in txt_date_Valid makes.
            const bool mdy = frame::date_format_of(datefmt) == "MDY";
            const std::string wording =
                mdy ? "<mm:dd:yyyy> format, that is to say, the number of the month, followed by the day of the "
                      "month, and lastly the year in four digits.  "
                    : "<dd:mm:yyyy> format, that is to say, the day of the month, followed by the number of the "
                      "month, and lastly the year in four digits.  ";
            // Kept in a named string because paragraphs takes plain character pointers; the
            // pointer from c_str() is valid only while this string lives.
            const std::string second = "Enter the date in " + wording + "Ensure this is a valid date.";
            return paragraphs(
                {"First, you need to record the date of the divination.  Do this in the space below.", second.c_str(),
                 "The default date presented is today's date, and if this is acceptable, press "
                 "<Enter>.  You will then move on to recording the text of your query."},
                true);
        }
        case 3:
            return paragraphs({"Now simply type in the text of your query.",
                               "This text can be changed at a later date if you wish, but for now just put in the "
                               "words you used when consulting the oracle.",
                               "One reason for changing this later on might be to add in keywords when you are "
                               "building indexes for your queries.",
                               "Once you have typed in your text, press <Enter> to move on to writing in the lines of "
                               "your hexagram."},
                              true);
        case 4:
            return paragraphs({"Remember that the lines of a hexagram are read from the bottom up.",
                               "As you cast your hexagram, each succeeding line occupied the place above the last, "
                               "and you will enter them now in exactly this order.",
                               "In divination you can receive one of four lines for each place.  These are shown "
                               "below.",
                               "Clicking once with the mouse on the line will enter it in each successive place of "
                               "the hexagram."},
                              true);
        case 5:
            return paragraphs({"Take a moment just to check the date and the lines received",
                               "Although the query text can be amended later on, the date and the values of the "
                               "lines can not.",
                               "Don't worry about the second hexagram formed by any moving lines.  These are "
                               "automatically added by the application's own procedures.",
                               "Any personal notes you may want to enter with regard to this oracle, or in relation "
                               "to the overall session, can be written in on the relevant diary page."},
                              true);
        default: return "";
    }
}

// A null second leaves out the "changing to" part. The text opens with a CR, which puts an empty
// line at the top of its box.
std::string entry_oracle_text(const GuaNames& cast, const GuaNames* second) {
    std::string s = kCR + "The oracle hexagram is " + cast.hchname + ", " + cast.henname + " [KW" + cast.hexno + "]";
    if (second) s += ", changing to " + second->hchname + ", " + second->henname + " [KW" + second->hexno + "]";
    return s + ".";
}

// ---------------------------------------------------------------- the form

dia_ent::dia_ent() : controls::yidia("dia_ent") {
    gc_yao.fill("8");

    using controls::button;
    using controls::label;
    // Below the page's red rule.
    lblTitle = label<controls::xlblcontents>(this, {.name = "lblTitle",
                                                    .text = "Record Details of a Divination",
                                                    .place = {24, 30, 752, 30},
                                                    .points = 18,
                                                    .bold = true,
                                                    .align = Qt::AlignCenter});
    lbl_heading = label(this, {.name = "lbl_heading", .place = {24, 58, 446, 26}, .points = 12, .bold = true});

    using controls::box;
    edt_instruct = box(this, {.name = "edt_instruct", .place = {24, 88, 446, 296}, .read_only = true});
    edt_instruct->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Takes the same rectangle as edt_instruct, so only one of the two may be visible;
    // cmd_list_Click swaps them.
    edt_added = box(this, {.name = "edt_added", .place = {24, 88, 446, 296}, .read_only = true});
    edt_added->hide();

    // Return moves on to the query only when the date can be read. Leaving the field by mouse or
    // Tab does not check it, so Save parses the date again.
    txt_date = box<QLineEdit>(this, {.name = "txt_date", .place = {24, 392, 130, 26}, .on_return = [this] {
                                         if (txt_date_Valid()) txt_query->setFocus();
                                     }});
    txt_date->hide();
    txt_date->installEventFilter(this);
    // As long as the oracle's question holds.
    txt_query = box<QLineEdit>(this, {.name = "txt_query",
                                      .place = {24, 424, 446, 26},
                                      .max_length = kQuestionChars,
                                      .one_line = true,
                                      .on_return = [this] { cmd_9->setFocus(); }});
    txt_query->hide();
    txt_query->installEventFilter(this);

    edt_oracle = box(this, {.name = "edt_oracle", .place = {24, 456, 446, 60}, .read_only = true});
    edt_oracle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edt_oracle->hide();
    for (auto* e : {edt_instruct, edt_added, edt_oracle}) e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The frame of six places, place 6 at the top.
    using controls::picture;
    using controls::shape;
    shpPlaces = shape(this, {.name = "shpPlaces", .place = {kFrameX, kFrameY, kFrameW, 6 * kRowH}});
    shpPlaces->hide();
    // The dividers are children of shpPlaces: their positions count from its corner, and they
    // appear and vanish with it.
    for (int i = 0; i < 5; ++i)
        lnPlaces[static_cast<size_t>(i)] =
            shape<QFrame>(shpPlaces, {.place = {0, (i + 1) * kRowH, kFrameW, 1}, .style = QFrame::HLine});
    for (int place = 1; place <= 6; ++place) {
        auto* t = box<controls::xtxtlblstd>(
            this, {.name = "txt_yao" + std::to_string(place),
                   .place = {kFrameX + 4 + kYaoWidth + 6, row_y(place) + 6, kFrameW - kYaoWidth - 14, 22},
                   .read_only = true});
        // The boxes only display the placed lines, so they are kept out of the focus order.
        t->setFocusPolicy(Qt::NoFocus);
        t->hide();
        txt_yao[static_cast<size_t>(place - 1)] = t;
        // All four pictures of a place lie on the same spot, and assign_yao shows the one that was
        // drawn. The second index is value - 6, so 6..9 map onto 0..3.
        for (int value = 6; value <= 9; ++value) {
            auto* p =
                picture(this, {.name = "img_yao" + std::to_string(place) + std::to_string(value),
                               .picture = "bmps\\" + yao_picture_file(value, 4),
                               .place = {kFrameX + 4, row_y(place) + (kRowH - kYaoHeight) / 2, kYaoWidth, kYaoHeight},
                               .fit = platform::Fit::Stretch});
            p->hide();
            img_yao[static_cast<size_t>(place - 1)][static_cast<size_t>(value - 6)] = p;
        }
    }
    pctPlace = picture(this, {.name = "pctPlace", .picture = "bmps\\place.gif", .place = {kFrameX, 384, 110, 126}});
    pctPlace->hide();
    shpPos = shape(this, {.name = "shpPos"});
    shpPos->setStyleSheet("QFrame { border: 2px solid #8b1a1a; border-radius: 6px; background: #b22222; }");
    shpPos->hide();
    place_indicator();

    // The legend: moving yang, moving yin, yang, yin in style 2, each under an invisible button.
    const int legend_values[4] = {9, 6, 7, 8};
    const char* const tips[4] = {"A moving Yang line, value 9", "A moving Yin line, value 6", "A Yang line, value 7",
                                 "A Yin line, value 8"};
    for (int i = 0; i < 4; ++i) {
        const int v = legend_values[i];
        // For i = 2, the value 7, this gives x = 500 + 8 = 508 and y = 296 + 36 = 332. The button
        // is 8 pixels higher than the line picture, which is set in by 4 at the top and at the
        // bottom.
        const QRect r(kFrameX + 8 + (i % 2) * 140, 296 + (i / 2) * 36, kYaoWidth, kYaoHeight + 8);
        imgLegend[static_cast<size_t>(v - 6)] = picture(this, {.name = "imgLegend" + std::to_string(v),
                                                               .picture = "bmps\\" + yao_picture_file(v, 2),
                                                               .place = r.adjusted(0, 4, 0, -4),
                                                               .fit = platform::Fit::Stretch});
        // Created after its picture, so it lies above it and receives the click. v is captured by
        // value because the loop variable is gone when the click comes.
        auto* b = button(
            this,
            {.name = "cmd_" + std::to_string(v), .caption = "", .place = r, .tip = tips[i], .on_click = [this, v] {
                 cmd_line_Click(v);
             }});
        b->setAutoRaise(true);
        b->setStyleSheet("QToolButton { background: transparent; border: none; }");
        // The legend stays dead until Add starts an entry, so that no line can be placed before
        // that.
        b->setEnabled(false);
        (v == 6 ? cmd_6 : v == 7 ? cmd_7 : v == 8 ? cmd_8 : cmd_9) = b;
    }
    // Of the four line buttons only cmd_9 is watched, as it is the one that receives the focus
    // from the query field.
    cmd_9->installEventFilter(this);

    controls::button_row(
        this, {.at = {24, 516}, .size = {80, 58}, .gap = 8},
        {{cmd_record,
          {.name = "cmd_record",
           .caption = "&Add",
           .picture = "icon\\edit.bmp",
           .tip = "Start recording your oracle",
           .on_click = [this] { cmd_record_Click(); }}},
         {cmd_clear,
          {.name = "cmd_clear",
           .caption = "&Clear all",
           .picture = "icon\\delete.bmp",
           .tip = "Start again",
           .on_click = [this] { cmd_clear_Click(); }}},
         {cmd_save1,
          {.name = "cmd_save1",
           .caption = "&Save",
           .picture = "icon\\save1.bmp",
           .tip = "Save the details",
           .on_click = [this] { cmd_save1_Click(); }}},
         {cmd_list, {.name = "cmd_list", .caption = "&List", .picture = "icon\\list.bmp", .on_click = [this] {
                         cmd_list_Click();
                     }}}});
    Cmdcontents1 = button<controls::cmdcontents>(
        this, {.name = "Cmdcontents1", .place = {696, 516, 80, 58}, .on_click = [this] { Cmdcontents1_Click(); }});
}

// Opens the tables the form needs and returns false after a warning when that fails. A table
// already in use in the session is shared as it is; own_diary_ and own_gua_ note which ones were
// opened here, so that Unload closes just those.
bool dia_ent::Load() {
    controls::yidia::Load();
    auto& s = session();
    try {
        if (!s.used("diary")) {
            // Opened on its own: the user's diary, whose name is checked before it makes a path.
            const std::string name = store::alltrim(oapp().gc_username);
            if (!frame::valid_user_name(name)) {
                platform::Notices::warning("No reader is signed in under a valid name: the diary cannot be opened.");
                return false;
            }
            s.use(frame::signed_in_table(1), "diary", store::OpenMode::Exclusive);
            own_diary_ = true;
        }
        if (!s.used("gua")) {
            s.use(platform::Paths::table("gua"), "gua");
            own_gua_ = true;
        }
    } catch (const store::StoreError& e) {
        platform::Notices::warning(std::string("The Oracles Diary cannot be opened now.\n") + e.what());
        return false;
    }
    // A new cursor for each loading: the list of added oracles starts empty and covers this use of
    // the form only.
    c_write_ = store::Table::create_cursor(c_write_def());
    return true;
}

// Sets the starting state: introduction on show, Add as the one enabled button of the entry row,
// and no line placed. gl_list is 1 while the list of added oracles is hidden and 2 while it is
// shown.
bool dia_ent::Init() {
    gl_list = 1;
    gc_yao.fill("8");
    // The codes hold a blank until the sixth line is placed.
    gc_guacastlines = gc_guacastident = gc_guacastsecond = " ";
    gn_yaoplace = 0;
    gn_step = 1;
    display_instruct();
    set_line_buttons(false);
    cmd_record->setEnabled(true);
    cmd_clear->setEnabled(false);
    cmd_save1->setEnabled(false);
    cmd_list->setEnabled(false);
    return true;
}

void dia_ent::Unload() {
    auto& s = session();
    // The table is looked for again before closing, since it may have been closed in the session
    // in the meantime.
    if (own_diary_ && s.used("diary")) s.close("diary");
    if (own_gua_ && s.used("gua")) s.close("gua");
}

// Turns focus changes of the watched fields into steps. The event is passed on in every case, so
// the fields keep their normal focus behaviour.
bool dia_ent::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == txt_date) txt_date_GotFocus();
        else if (watched == txt_query) txt_query_GotFocus();
        else if (watched == cmd_9) cmd_9_GotFocus();
    } else if (event->type() == QEvent::FocusOut && watched == txt_query) {
        txt_query_LostFocus();
    }
    return controls::yidia::eventFilter(watched, event);
}

// Brings heading, text and the place pictures in line with gn_step, so gn_step has to be set
// before the call. The place pictures belong to step 4 alone.
void dia_ent::display_instruct() {
    lbl_heading->setText(q(instruct_heading(gn_step)));
    edt_instruct->set_value(instruct_text(gn_step, oapp().gcdatefmt));
    const bool lines = gn_step == 4;
    pctPlace->setVisible(lines);
    shpPos->setVisible(lines);
}

void dia_ent::set_line_buttons(bool on) {
    for (int v = 6; v <= 9; ++v) line_button(v)->setEnabled(on);
}

// Points at the next free place. With no line placed that is place 1, and the mark sits at y = 234
// + 17 - 6 = 245; after the sixth line the minimum keeps it at place 6 instead of running off the
// frame.
void dia_ent::place_indicator() {
    const int place = std::min(gn_yaoplace + 1, 6);
    shpPos->setGeometry(kFrameX - 22, row_y(place) + kRowH / 2 - 6, 12, 12);
}

void dia_ent::txt_date_GotFocus() {
    gn_step = 2;
    display_instruct();
}

// Besides answering, a false result has effects: it shows a warning, puts the focus back and
// selects the text, so that typing replaces it.
bool dia_ent::txt_date_Valid() {
    if (parse_typed_date(txt_date->text().toStdString(), oapp().gcdatefmt)) return true;
    const bool mdy = frame::date_format_of(oapp().gcdatefmt) == "MDY";
    platform::Notices::warning("\"" + txt_date->text().toStdString() +
                               "\" is not a valid date. Please enter the date as " +
                               (mdy ? "month, day and year (mm/dd/yyyy)" : "day, month and year (dd/mm/yyyy)") +
                               ", with the year in four digits.");
    txt_date->setFocus();
    txt_date->selectAll();
    return false;
}

void dia_ent::txt_query_GotFocus() {
    gn_step = 3;
    display_instruct();
}

void dia_ent::txt_query_LostFocus() {
    // Once the query is hidden or the hexagram is full, losing the focus must not bring back the
    // instructions for the lines.
    if (!txt_query->isVisible() || gn_yaoplace >= 6) return;
    // When the focus goes to the date field, its own handler runs after this one and sets step 2,
    // so the later event wins.
    gn_step = 4;
    display_instruct();
}

void dia_ent::cmd_9_GotFocus() {
    // With six lines placed the form is at the final check, and focus on this button must not turn
    // it back to step 4.
    if (gn_yaoplace >= 6) return;
    gn_step = 4;
    display_instruct();
}

// Starts an entry. Add and List are disabled until Save or Clear ends it, which keeps the list
// from covering the instructions half-way.
void dia_ent::cmd_record_Click() {
    cmd_record->setEnabled(false);
    cmd_list->setEnabled(false);
    cmd_clear->setEnabled(true);
    set_line_buttons(true);
    // Written in the reader's own date format, the same one that txt_date_Valid and Save parse.
    txt_date->setText(q(frame::date_text(store::Date::today(), oapp().gcdatefmt)));
    txt_query->setText("the text of your query ");
    txt_date->show();
    txt_query->show();
    edt_oracle->hide();
    // Has to be reset before place_indicator below, which works out the mark from it.
    gn_yaoplace = 0;
    for (auto* t : txt_yao) t->set_value("");
    shpPlaces->show();
    place_indicator();
    txt_date->setFocus();
    txt_date_GotFocus();  // the instructions follow at once, also when the window is not active
}

void dia_ent::cmd_line_Click(int value) {
    if (gn_yaoplace >= 6) return;  // a seventh line cannot be placed
    gc_yaovalue = std::to_string(value);
    assign_yao();
}

// Places one line, and on the sixth completes the hexagram. The clicks 9, 7, 7, 8, 8, 8 give the
// lines "977888", the cast hexagram "777888" and the second "877888". The caller must make sure
// that fewer than six lines are placed, as the place is used as an index.
void dia_ent::assign_yao() {
    ++gn_yaoplace;
    const int place = gn_yaoplace;
    const int value = std::stoi(gc_yaovalue);
    txt_yao[static_cast<size_t>(place - 1)]->set_value(gc_yaovalue + position_phrase(place));
    // Sets all four pictures of the place, so exactly one of them remains visible.
    for (int v = 6; v <= 9; ++v) img(place, v)->setVisible(v == value);
    gc_yao[static_cast<size_t>(place - 1)] = gc_yaovalue;
    place_indicator();
    for (auto* t : txt_yao) t->show();
    // The first five lines end here; the codes and names need the full hexagram.
    if (place < 6) return;

    gc_guacastlines.clear();
    for (const auto& v : gc_yao) gc_guacastlines += v;
    const CastCodes codes = cast_codes(gc_guacastlines);
    gc_guacastident = codes.ident;
    gc_guacastsecond = codes.second;
    // oracles_identify
    const auto& gua = session().area("gua").table();
    const GuaNames cast = gua_names(gua, codes.ident);
    gl_gua_changing = codes.changing();
    lc_hexno_cast = cast.hexno;
    lc_hchname_cast = cast.hchname;
    lc_henname_cast = cast.henname;
    GuaNames second;
    // Without moving lines second stays empty, and the assignments below then also wipe the names
    // that an earlier cast left in these members.
    if (gl_gua_changing) second = gua_names(gua, codes.second);
    lc_hexno_second = second.hexno;
    lc_hchname_second = second.hchname;
    lc_henname_second = second.henname;
    edt_oracle->set_value(entry_oracle_text(cast, gl_gua_changing ? &second : nullptr));
    edt_oracle->show();

    // From here on the lines are fixed; a wrong one can be corrected only by Clear, which starts
    // the entry again.
    set_line_buttons(false);
    cmd_save1->setEnabled(true);
    gn_step = 5;
    display_instruct();
}

// Checks the entry, stores it and returns the form to its first step. The fields are reset only
// after the write has succeeded.
void dia_ent::cmd_save1_Click() {
    if (gn_yaoplace < 6) return;
    const auto date = parse_typed_date(txt_date->text().toStdString(), oapp().gcdatefmt);
    if (!date) {
        // Called for its warning and for moving the focus; its answer is already known.
        txt_date_Valid();  // the notice; nothing is stored
        return;
    }
    // diary_guawrite takes date and query from these members, so they are set just before it.
    gd_querydate = *date;
    gc_querytext = txt_query->text().toStdString();
    try {
        diary_guawrite();
    } catch (const store::StoreError& e) {
        // The append is one transaction: nothing of it reached the diary. The entry stays on the
        // screen so that Save can be tried again.
        platform::Notices::warning(
            std::string("The oracle could not be written into your diary; nothing was stored.\n") + e.what());
        return;
    }
    // go_step_one comes first: display_instruct reads the step it sets, and yaoimage_reset needs
    // the line count at 0 and Add enabled.
    go_step_one();
    display_instruct();
    yaoimage_reset();
}

// Stores the entry and then notes it in the list. If store_oracle throws, the append to c_write_
// is not reached, so the list shows only oracles that are in the diary.
void dia_ent::diary_guawrite() {
    auto& diary = session().area("diary");
    const auto& gua = session().area("gua").table();
    const CastCodes codes = cast_codes(gc_guacastlines);
    const StoredOracle stored = store_oracle(diary.table(), gua, codes, gc_querytext, gd_querydate, before_commit());
    // Read back from the new row, so the list shows the name as the diary holds it.
    const std::string hchname = diary.table().read(stored.recno).text("hchname");
    c_write_->append({{"date", gd_querydate}, {"question", gc_querytext}, {"hchname", hchname}});
}

// Resets buttons, fields and counters, but draws nothing new: the instructions and the line
// pictures are left to the two calls that follow it.
void dia_ent::go_step_one() {
    cmd_save1->setEnabled(false);
    cmd_clear->setEnabled(false);
    cmd_record->setEnabled(true);
    cmd_list->setEnabled(true);
    txt_date->hide();
    txt_query->hide();
    edt_oracle->hide();
    shpPlaces->hide();
    set_line_buttons(false);
    gn_yaoplace = 0;
    gn_step = 1;
}

void dia_ent::yaoimage_reset() {
    for (int place = 1; place <= 6; ++place) {
        for (int v = 6; v <= 9; ++v) img(place, v)->hide();
        txt_yao[static_cast<size_t>(place - 1)]->set_value("");
        txt_yao[static_cast<size_t>(place - 1)]->hide();
    }
    // Back to the same filling as in Init, so no value of the last entry remains.
    gc_yao.fill("8");
    pctPlace->hide();
    shpPos->hide();
    place_indicator();
    // Works because go_step_one has enabled Add before; a disabled button cannot take the focus.
    cmd_record->setFocus();
}

// Drops the entry without touching the diary; oracles already saved stay in the list.
void dia_ent::cmd_clear_Click() {
    go_step_one();
    display_instruct();
    yaoimage_reset();
}

// One line for each stored entry: date, eight blanks, question, seven blanks, Chinese name. Each
// line starts with a CR, so the first one stands below the single blank that is the whole text
// when nothing was added.
std::string dia_ent::added_list_text() const {
    std::string s = " ";
    c_write_->for_each([&](const store::Row& r) {
        s += kCR + frame::date_text(r.date("date"), oapp().gcdatefmt) + std::string(8, ' ') + r.text("question") +
             std::string(7, ' ') + r.text("hchname");
    });
    return s;
}

void dia_ent::cmd_list_Click() {
    if (gl_list == 1) {
        // Built anew at each opening, so it includes the oracles saved since the last one.
        edt_added->set_value(added_list_text());
        edt_instruct->hide();
        edt_added->show();
        cmd_list->set_caption("Hide &List");
        lbl_heading->setText("List of Added Oracles");
        // No entry can be started behind the open list; hiding the list enables Add again.
        cmd_record->setEnabled(false);
        gl_list = 2;
    } else {
        edt_added->hide();
        edt_instruct->show();
        cmd_list->set_caption("&List");
        lbl_heading->setText("Writing your Oracles into the Diary");
        cmd_record->setEnabled(true);
        gl_list = 1;
    }
}

void dia_ent::Cmdcontents1_Click() { release(); }

// One hook for all instances of the form, returned by reference so that a test can set it. It is
// empty at first, and store_oracle skips an empty hook.
std::function<void()>& dia_ent::before_commit() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace oracle
