/*
 * Ties each of four books to a field of the user's row, a work area and a lookup rule, and runs
 * the dialog that sets, clears or follows the number kept there. bookmark_value turns the current
 * row into that number and bookmark_record turns the number back into a record, so the two must
 * change together. Zero means no bookmark throughout. Load has to come before Init, because it
 * sets the book and the user table that Init and the buttons work with. The outcome of Find
 * reaches the caller through the position of its work area and flags in the shared application
 * state.
 */
#include "reader/bkmkres.h"
#include "controls/kit.h"
#include "controls/util.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "frame/app.h"
#include "frame/handoff_bookmark.h"
#include "frame/handoff_essays.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "gua/gua_table.h"
#include "gua/gua_text.h"
#include "platform/paths.h"

namespace reader {

using controls::q;
using frame::oapp;
using store::alltrim;
using store::first_row;

// The numbers 122 to 125 must agree with insert_message in the books table below; 126 to 128 are
// asked directly by cmdRemove_Click and cmdFind_Click.
ZD_RAISES_MESSAGE(125, Confirmation, "bookmark dialog, Insert in the Ze Doza");
ZD_RAISES_MESSAGE(123, Confirmation, "bookmark dialog, Insert in the Oracles Diary");
ZD_RAISES_MESSAGE(124, Confirmation, "bookmark dialog, Insert in the Essays");
ZD_RAISES_MESSAGE(122, Confirmation, "bookmark dialog, Insert in the Lexicon");
ZD_RAISES_MESSAGE(126, Confirmation, "bookmark dialog, Remove");
ZD_RAISES_MESSAGE(127, Confirmation, "bookmark dialog, Find in the Ze Doza");
ZD_RAISES_MESSAGE(128, Notice, "bookmark dialog, Find without a bookmark");

namespace {

struct Book {
    const char* field;
    const char* alias;
    const char* title;
    int insert_message;
};
// The order is the book number less one: book 3, the essays, is books[2]. Moving a row would send
// a book's bookmarks to another field.
const Book books[4] = {
    {"guabkmk", "gua", "Ze Doza Bookmark", 125},
    {"diabkmk", "diary", "Oracles Diary Bookmark", 123},
    {"resbkmk", "yi_res1", "Essays & Articles Bookmark", 124},
    {"lexbkmk", "yidic", "Lexicon Bookmark", 122},
};
// Gives nullptr for a number outside 1 to 4; the three accessors below and Load rely on that as
// their range check.
const Book* book(int n) { return n >= 1 && n <= 4 ? &books[n - 1] : nullptr; }

// Table numbers arrive as doubles; rounding them lets them be compared exactly with a stored
// bookmark.
long long whole(double v) { return std::llround(v); }

// Only the title is trimmed. No blank is added between the two parts, so any gap has to come from
// the heading itself.
std::string heading_title(const store::Row& r) { return r.text("heading") + alltrim(r.text("title1")); }

}  // namespace

const char* bookmark_field(int n) { return book(n) ? book(n)->field : nullptr; }
const char* bookmark_alias(int n) { return book(n) ? book(n)->alias : nullptr; }
const char* bookmark_title(int n) { return book(n) ? book(n)->title : nullptr; }

std::optional<long long> bookmark_record(int n, const store::Table& t, long long value) {
    if (value == 0) return std::nullopt;
    switch (n) {
        case 1: return ::gua::find_kua(t, std::to_string(value));
        case 2: return first_row(t, [value](const store::Row& r) { return whole(r.number("oracleid")) == value; });
        case 3:
            // An essay bookmark is the record number itself, so a range check is the whole lookup.
            // A value past the end of the table names no record.
            if (value >= 1 && value <= t.reccount()) return value;
            return std::nullopt;
        case 4: return first_row(t, [value](const store::Row& r) { return whole(r.number("num")) == value; });
        default: return std::nullopt;
    }
}

std::string bookmark_description(int n, const store::Table& t, long long value, const std::string& datefmt) {
    const auto rec = bookmark_record(n, t, value);
    if (!rec) return "";
    const store::Row r = t.read(*rec);
    switch (n) {
        case 1:
            return alltrim(r.text("hchname")) + ", " + alltrim(r.text("henname")) + ", [KW" + alltrim(r.text("hexno")) +
                   "]";
        case 2:
            return ::gua::short_date(r.date("date"), datefmt) + ", " + alltrim(r.text("question")) + " : " +
                   alltrim(r.text("hchname"));
        case 3: {
            const std::string heading = r.text("heading");
            // Looks up a parent entry for the title; an absent parent gives an empty string, not a
            // failure.
            auto find = [&t](const std::function<bool(const store::Row&)>& pred) -> std::string {
                const auto hit = first_row(t, pred);
                return hit ? heading_title(t.read(*hit)) : std::string();
            };
            // The level of an essay is read from words in its heading, with case respected.
            // Section is tested first, so a heading that also contains Part counts as a section
            // and is shown without a parent.
            if (heading.find("Section") != std::string::npos) return heading_title(r);
            if (heading.find("Part") != std::string::npos) {
                const std::string key1 = r.text("key1");
                // A part belongs to the section whose key2 equals the part's key1.
                const std::string section = find([&](const store::Row& s) {
                    return s.text("heading").find("Section") != std::string::npos &&
                           store::equals_whole(s.text("key2"), key1);
                });
                return section + " " + heading_title(r);
            }
            if (heading.find("Chapter") != std::string::npos) {
                const std::string key2 = r.text("key2"), key3 = r.text("key3");
                // A chapter points to its part with two keys: its key2 must equal the part's key1,
                // and its key3 the part's key2. Only the part is put in front, not the section
                // above it.
                const std::string part = find([&](const store::Row& p) {
                    return p.text("heading").find("Part") != std::string::npos &&
                           store::equals_whole(p.text("key1"), key2) && store::equals_whole(p.text("key2"), key3);
                });
                return part + " " + heading_title(r);
            }
            return heading_title(r);
        }
        case 4: return alltrim(r.text("pinyin")) + ", " + alltrim(r.text("wgiles")) + ", " + alltrim(r.text("pmgs"));
        default: return "";
    }
}

std::optional<long long> bookmark_value(int n, const store::Row& current) {
    // Record number 0 stands for no current row.
    if (current.recno == 0) return std::nullopt;
    switch (n) {
        case 1: {
            const std::string kua = alltrim(current.text("kua"));
            // Only six characters, each 7 or 8, are accepted, so stoll cannot fail or overflow,
            // and the result can never be 0, the mark for no bookmark. The code "787878" is stored
            // as 787878.
            if (kua.size() != 6 || kua.find_first_not_of("78") != std::string::npos) return std::nullopt;
            return std::stoll(kua);
        }
        case 2: return whole(current.number("oracleid"));
        case 3: return current.recno;
        case 4: return whole(current.number("num"));
        default: return std::nullopt;
    }
}

bkmkres::bkmkres() : platform::Form("bkmkres", platform::SessionKind::Opener) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(440, 300);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xec, 0xde, 0xbc));
    setPalette(p);
    setStyleSheet("bkmkres { border: 2px solid #3a2212; }");

    using namespace controls;
    lblTitle = label(
        this, {.name = "lblTitle", .place = {20, 14, 400, 30}, .points = 15, .bold = true, .align = Qt::AlignCenter});
    pctImage = picture(this, {.name = "pctImage", .place = {20, 56, 160, 160}});
    lblHeader = label(
        this,
        {.name = "lblHeader", .place = {196, 56, 224, 160}, .align = Qt::AlignLeft | Qt::AlignVCenter, .wrap = true});

    buttons(this,
            {{cmdInsert,
              {.name = "cmdInsert",
               .caption = "&Insert",
               .place = {20, 240, 90, 36},
               .on_click = [this] { cmdInsert_Click(); }}},
             {cmdRemove,
              {.name = "cmdRemove",
               .caption = "&Remove",
               .place = {120, 240, 90, 36},
               .on_click = [this] { cmdRemove_Click(); }}},
             {cmdFind,
              {.name = "cmdFind",
               .caption = "&Find",
               .place = {220, 240, 90, 36},
               .on_click = [this] { cmdFind_Click(); }}},
             {cmdClose, {.name = "cmdClose", .caption = "&Close", .place = {330, 240, 90, 36}, .on_click = [this] {
                             cmdClose_Click();
                         }}}});
}

// May return nullptr when the caller's table is not open in this session; Init, cmdInsert_Click
// and cmdFind_Click each test for it.
store::WorkArea* bkmkres::caller_area() {
    const char* alias = bookmark_alias(book_);
    return alias ? session().find(alias) : nullptr;
}

bool bkmkres::Load() {
    auto& app = oapp();
    // The book number is copied once, so the buttons keep to the same book even if the shared
    // value changes while the dialog is open.
    book_ = app.bookmark().gn_whichbkmk;
    if (!book(book_)) return false;
    store::DataSession& s = session();
    // A user table already open in the shared session is used again instead of being opened a
    // second time.
    yiuser_ = s.find("yiuser");
    if (!yiuser_) {
        // Opened aside so that the caller's selected work area stays selected.
        const std::string selected = s.selected_alias();
        yiuser_ = &s.use(platform::Paths::table("yiuser"), "yiuser");
        if (!selected.empty() && s.used(selected)) s.select(selected);
    }
    return true;
}

bool bkmkres::Init() {
    auto& app = oapp();
    // The user number is a record number in yiuser. Checking it here is what lets store_bookmark
    // go to that record later without a check.
    if (app.gn_usernumber < 1 || app.gn_usernumber > yiuser_->table().reccount()) return false;
    yiuser_->go(app.gn_usernumber);
    value_ = whole(yiuser_->number(bookmark_field(book_)));
    // Must be set before the buttons are enabled below, where the optional is read without a test.
    // Unload empties it again.
    app.bookmark().glbkmkexist = value_ != 0;
    std::string header;
    if (value_ != 0)
        if (store::WorkArea* area = caller_area())
            header = bookmark_description(book_, area->table(), value_, app.gcdatefmt);

    app.set_env(session());
    lblTitle->setText(bookmark_title(book_));
    lblHeader->setText(q(header));
    // The picture alternates from one opening to the next: 1 shows the bamboo and leaves 2, any
    // other value shows the bookmark and leaves 1.
    if (app.bookmark().gnbkmkimage == 1) {
        pctImage->set_picture("bmps\\bamboo.gif", platform::Fit::Stretch);
        app.bookmark().gnbkmkimage = 2;
    } else {
        pctImage->set_picture("bmps\\bkmk.gif", platform::Fit::Stretch);
        app.bookmark().gnbkmkimage = 1;
    }
    cmdRemove->setEnabled(*app.bookmark().glbkmkexist);
    cmdFind->setEnabled(*app.bookmark().glbkmkexist);
    cmdFind->setToolTip(q(header));
    // Centres the form in the part of the screen left free by panels. With 1920 by 1080 free from
    // the origin, (959, 539) less the form's own centre (219, 149) puts its corner at (740, 390).
    if (QScreen* sc = QGuiApplication::primaryScreen()) move(sc->availableGeometry().center() - rect().center());
    return true;
}

void bkmkres::Unload() {
    auto& app = oapp();
    app.bookmark().glbkmkexist.reset();
}

void bkmkres::store_bookmark(long long value) {
    // Goes to the user's row again before writing, because the table is shared with the caller's
    // session and its pointer may have moved since Init.
    yiuser_->go(oapp().gn_usernumber);
    yiuser_->replace({{bookmark_field(book_), value}});
}

void bkmkres::cmdInsert_Click() {
    if (frame::ask(books[book_ - 1].insert_message)) {
        store::WorkArea* area = caller_area();
        // At either end of the table there is no current item. Then, as when bookmark_value gives
        // nothing, the old bookmark stays and the dialog still closes.
        if (area && !area->eof() && !area->bof())
            if (const auto v = bookmark_value(book_, area->row())) store_bookmark(*v);
    }
    release();
}

void bkmkres::cmdRemove_Click() {
    // Writing 0 is the removal; the row itself stays.
    if (frame::ask(126)) store_bookmark(0);
    release();
}

void bkmkres::cmdFind_Click() {
    auto& app = oapp();
    // Init disables the button when there is no bookmark, but this method is public and can be
    // called without it.
    if (value_ == 0) {
        frame::ask(128);
        app.bookmark().gl_bkmk_find = false;
        release();
        return;
    }
    // Only the Ze Doza asks before moving; a refusal closes the dialog and leaves the caller's
    // position alone.
    if (book_ == 1 && !frame::ask(127)) {
        release();
        return;
    }
    store::WorkArea* area = caller_area();
    if (area) {
        // The caller's filter holds: a bookmark outside it is not found and the caller stays.
        const long long before = area->recno();
        // The position is noted before the search, since a failed locate may have moved the
        // pointer. The end-of-file state is kept too, as there is then no row to return to.
        const bool was_eof = area->eof();
        bool found = false;
        const long long value = value_;
        switch (book_) {
            case 1: found = ::gua::locate_kua(*area, std::to_string(value)); break;
            case 2:
                found = area->locate([value](const store::Row& r) { return whole(r.number("oracleid")) == value; });
                break;
            case 3:
                // The range test comes first so that read gets an existing record. The filter is
                // tested before go, so a hidden essay leaves the pointer where it was.
                if (value >= 1 && value <= area->table().reccount() && area->visible(area->table().read(value))) {
                    area->go(value);
                    found = true;
                }
                break;
            case 4:
                // The entry of that number (its record position), read past the lexicon's
                // visibility rule.
                if (const auto rec = bookmark_record(4, area->table(), value)) {
                    area->go(*rec);
                    found = true;
                }
                break;
        }
        if (found) {
            app.bookmark().gl_bkmk_find = true;
            // The essays have a flag of their own, set in addition to the common one.
            if (book_ == 3) app.essays().glfindbkmk = true;
        } else if (!was_eof && before >= 1 && before <= area->table().reccount()) {
            area->go(before);
        }
    }
    release();
}

void bkmkres::cmdClose_Click() { release(); }

}  // namespace reader
