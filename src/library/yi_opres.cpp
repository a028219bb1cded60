/*
 * Shows one level of the essays' contents in ten labels, and lets the user go down, go back, open
 * an essay or follow the stored bookmark. Load finds or opens the tables and Init starts at level
 * 1; from then on resvar2 lists the level given by ln_menulevel, mkey1 and mkey2 and keeps the
 * record behind each label in mrecno. A click passes through label_click_process, and either
 * res_store changes the level and lists again or open_reader runs the reader. The reader gets its
 * record and title lines through the shared oapp() state, which is therefore filled before it
 * opens.
 */
#include "library/yi_opres.h"
#include "controls/kit.h"
#include "controls/util.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "frame/app.h"
#include "frame/handoff_essays.h"
#include "frame/message_ids.h"
#include "frame/messages.h"
#include "platform/notice.h"
#include "platform/paths.h"

namespace library {

using controls::q;
using frame::oapp;

void essay_item::set_item(const QString& caption, int heading_length) {
    // The length is held within the caption, so the split in paintEvent cannot run past its end:
    // 20 for a caption of 12 characters becomes 12. A length of 0 means there is no heading part.
    heading_length_ = std::clamp(heading_length, 0, static_cast<int>(caption.size()));
    setText(caption);
    // setText does nothing for an unchanged caption, so a new heading length alone would not show
    // without this.
    update();
}

QFont essay_item::heading_font() const {
    QFont f("DejaVu Sans Mono");
    // If the named font is not installed, the hint has Qt look for another fixed-width face, which
    // the lining up of the dashes depends on. Size and weight follow the item's own font.
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(font().pointSizeF());
    f.setBold(font().bold());
    return f;
}

// Measured with the same font that paints the heading, so the title starts exactly where the
// heading ends. Change the two together.
int essay_item::title_left() const {
    return contentsRect().left() + QFontMetrics(heading_font()).horizontalAdvance(text().left(heading_length_));
}

void essay_item::paintEvent(QPaintEvent* e) {
    // An item without a heading, such as an emptied one, is left to the base class.
    if (heading_length_ == 0) {
        controls::xlblmenu::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QRect box = contentsRect();
    const QFontMetrics fm(font());
    // Both parts share one baseline, taken from the item's own font, so the two faces stand level.
    // In a box 30 high from 0, a font of height 20 and ascent 16 gives 5 + 16 = 21.
    const int baseline = box.top() + (box.height() - fm.height()) / 2 + fm.ascent();
    p.setFont(heading_font());
    p.drawText(QPoint(box.left(), baseline), text().left(heading_length_));
    p.setFont(font());
    p.drawText(QPoint(title_left(), baseline), text().mid(heading_length_));
}

ZD_RAISES_MESSAGE(51, Confirmation, "Essays contents, BooKshelf");

namespace {

constexpr const char* kBookTitle = "Articles & Essays on the Ze Doza";
// The second title line on level 1; res_store puts it back when the user returns from a Section.
constexpr const char* kMainContents = "Main Contents";

}  // namespace

yi_opres::yi_opres() : controls::yigua("yi_opres") {
    using namespace controls;
    lbltitle1 = label<xlblcontents>(this, {.name = "lbltitle1",
                                           .text = " ",
                                           .place = {40, 28, 720, 44},
                                           .points = 22,
                                           .bold = true,
                                           .align = Qt::AlignCenter,
                                           .wrap = true});
    lbltitle2 = label<xlblcontents>(this, {.name = "lbltitle2",
                                           .text = " ",
                                           .place = {40, 80, 720, 30},
                                           .points = 14,
                                           .bold = true,
                                           .align = Qt::AlignCenter,
                                           .wrap = true});
    lbltitle3 = label<xlblcontents>(this, {.name = "lbltitle3",
                                           .text = " ",
                                           .place = {40, 112, 720, 30},
                                           .points = 13,
                                           .align = Qt::AlignCenter,
                                           .wrap = true});

    std::vector<MenuItem<essay_item>> essays;
    for (int i = 0; i < 10; ++i) {
        // The names run from lblmen01 to lblmen10, and the click passes i + 1, because items are
        // numbered from 1 while the arrays start at 0.
        char name[16];
        std::snprintf(name, sizeof name, "lblmen%02d", i + 1);
        essays.push_back({.label = lblmen[static_cast<size_t>(i)], .name = name, .on_click = [this, i] {
                              label_click_process(i + 1);
                          }});
    }
    // With a pitch of 34 the tenth item starts at 156 + 9 * 34 = 462 and ends at 492, just above
    // the bookmark label at 506. A larger pitch would make them overlap.
    menu<essay_item>(this, {.item = {.place = {110, 156, 600, 30}, .points = 12}, .pitch = 34}, essays);
    // Has to follow the menu call, which fills in the label pointers. The items stay disabled
    // until resvar2 gives them an entry.
    for (auto* l : lblmen) l->setEnabled(false);

    lblbkmk = label<xlblmenu>(this, {.name = "lblbkmk",
                                     .place = {40, 506, 630, 64},
                                     .points = 10,
                                     .italic = true,
                                     .align = Qt::AlignLeft | Qt::AlignVCenter,
                                     .wrap = true,
                                     .on_click = [this] { lblbkmk_Click(); }});
    lblbkmk->hide();

    Cmdbookshelf1 = button<cmdbookshelf>(
        this, {.name = "Cmdbookshelf1", .place = {694, 520, 76, 52}, .on_click = [this] { Cmdbookshelf1_Click(); }});
    // Lifts it above the controls created in this constructor, which would otherwise lie over it.
    pctClipText->raise();
}

bool yi_opres::Load() {
    controls::yigua::Load();
    store::DataSession& s = session();
    // Opening tables can change the session's selected area, so its alias is kept here and
    // selected again below.
    const std::string selected = s.selected_alias();
    try {
        // A table that is already open is shared and not opened twice. The opened_ flags record
        // which ones this form opened itself, and Unload closes only those.
        res_ = s.find("yi_res1");
        if (!res_) {
            const auto file = essays_file();
            if (!file) return false;  // the bookcase offers the book only while its table is there
            res_ = &s.use(*file, "yi_res1");
            opened_res_ = true;
        }
        if (!s.find("yiuser")) {
            s.use(platform::Paths::table("yiuser"), "yiuser");
            opened_user_ = true;
        }
    } catch (const store::StoreError& e) {
        platform::Notices::warning(std::string("The Essays cannot be read: ") + e.what());
        // opened_user_ cannot be set here, since opening yiuser is the last step that can throw;
        // only the essays table may need closing.
        if (opened_res_) s.close("yi_res1");
        opened_res_ = false;
        res_ = nullptr;
        return false;
    }
    if (!selected.empty() && s.used(selected)) s.select(selected);
    auto& a = oapp();
    // The shared values exist from here until Unload resets them.
    a.essays().lc_title1 = " ";
    a.essays().lc_title2 = " ";
    a.essays().lc_title3 = " ";
    a.essays().glfindbkmk = false;
    a.gn_resbkmk = 0;
    return true;
}

bool yi_opres::Init() {
    res_bkmkupd();
    lbltitle1->setText(kBookTitle);
    lbltitle2->setText(kMainContents);
    lbltitle3->setText(" ");
    ln_menulevel = 1;
    // Level 1 has no parent entry, so the keys are emptied before resvar2 builds the level from
    // them.
    mkey1.clear();
    mkey2.clear();
    mkey3.clear();
    resvar2();
    return true;
}

void yi_opres::Unload() {
    auto& a = oapp();
    a.essays().lc_title1.reset();
    a.essays().lc_title2.reset();
    a.essays().lc_title3.reset();
    a.essays().glfindbkmk.reset();
    store::DataSession& s = session();
    if (opened_res_) s.close("yi_res1");
    if (opened_user_) s.close("yiuser");
    opened_res_ = opened_user_ = false;
    res_ = nullptr;
}

// Clears all ten items before filling any, because the new level may have fewer entries than the
// last and a leftover record number would open the wrong one.
void yi_opres::resvar2() {
    for (auto* l : lblmen) {
        l->set_item("", 0);
        l->setEnabled(false);
    }
    mrecno.fill(0);
    const EssayLevel level{ln_menulevel, mkey1, mkey2};
    // Counts the records of the level, whereas the items listed below can also include the back
    // item, which has no record.
    mresno = static_cast<long long>(level_records(res_->table(), level).size());
    const std::vector<EssayItem> items = level_items(res_->table(), level);
    for (size_t i = 0; i < items.size() && i < lblmen.size(); ++i) {
        lblmen[i]->set_item(q(items[i].caption), static_cast<int>(items[i].heading_length));
        lblmen[i]->setEnabled(true);
        mrecno[i] = items[i].recno;
    }
}

void yi_opres::label_click_process(int n) {
    // The range is tested first, so the index n - 1 is valid by the time the label is looked at.
    if (n < 1 || n > 10 || !lblmen[static_cast<size_t>(n - 1)]->isEnabled()) return;
    auto& a = oapp();
    // Cleared before the reader can open, so the flag resmenu tests afterwards was raised during
    // this visit.
    a.essays().glfindbkmk = false;
    ln_menuchoice = n;
    const long long rec = mrecno[static_cast<size_t>(n - 1)];
    // Items without an entry are disabled and were turned away above, so record 0 can only be the
    // back item here.
    ll_moveback = rec == 0;
    if (ll_moveback) {
        res_store(false, 0);
        return;
    }
    resmenu(rec);
}

void yi_opres::resmenu(long long recno) {
    // The area must stand on the entry before is_article looks at its row.
    res_->go(recno);
    ll_article = is_article(res_->row());
    if (!ll_article) {
        res_store(true, recno);
        return;
    }
    open_reader(recno, res_heading_store(recno));
    // The user may have placed or removed a bookmark in the reader, so the label is read again.
    if (ln_menulevel == 1) res_bkmkupd();
    // The flag asks for the bookmarked essay; it is opened once the first reader has closed.
    if (oapp().essays().glfindbkmk.value_or(false)) lblbkmk_Click();
}

void yi_opres::res_store(bool down, long long recno) {
    // Holds back painting so that the titles and the items change together. Each path must reach
    // the matching call at the end, so add no return in between.
    setUpdatesEnabled(false);
    if (down) {
        const store::Row r = res_->table().read(recno);
        if (ln_menulevel == 1) {
            // A Section carries its own key in key2; a Part carries its Section's key in key1 and
            // its own in key2. Choosing a Section with key2 "B" sets mkey1 to "B"; choosing a Part
            // with "B" and "3" then sets mkey1 to "B" and mkey2 to "3".
            mkey1 = r.text("key2");
            lbltitle2->setText(q(level_heading(r)));
            ln_menulevel = 2;
        } else if (ln_menulevel == 2) {
            mkey1 = r.text("key1");
            mkey2 = r.text("key2");
            lbltitle3->setText(q(level_heading(r)));
            ln_menulevel = 3;
        }
        // A Chapter is always an article: the tree has three levels.
        lblbkmk->hide();
    } else if (ln_menulevel == 2) {
        ln_menulevel = 1;
        mkey1.clear();
        lbltitle2->setText(kMainContents);
        lbltitle3->setText(" ");
        // Comes after ln_menulevel is set to 1, because the bookmark label is made visible on that
        // level only.
        res_bkmkupd();
    } else if (ln_menulevel == 3) {
        ln_menulevel = 2;
        // mkey1 and the second title line stay, so the Parts of the same Section are listed again.
        mkey2.clear();
        lbltitle3->setText(" ");
    }
    resvar2();
    setUpdatesEnabled(true);
}

// Builds the reader's title lines from the path on the page: the headings already shown above the
// list, then the essay's own line. An essay on level 1 fills title1 alone, one on level 3 fills
// all three.
EssayLines yi_opres::res_heading_store(long long recno) const {
    EssayLines l;
    const std::string own = own_line(res_->table().read(recno));
    switch (ln_menulevel) {
        case 1: l.title1 = own; break;
        case 2:
            l.title1 = lbltitle2->text().toStdString();
            l.title2 = own;
            break;
        default:
            l.title1 = lbltitle2->text().toStdString();
            l.title2 = lbltitle3->text().toStdString();
            l.title3 = own;
            break;
    }
    return l;
}

long long yi_opres::read_bookmark() {
    store::WorkArea* user = session().find("yiuser");
    auto& a = oapp();
    long long rec = 0;
    // The user number serves directly as a record number in yiuser, so it is checked against the
    // table before the move. Without a table or a valid number the result is 0, no bookmark.
    if (user && a.gn_usernumber >= 1 && a.gn_usernumber <= user->table().reccount()) {
        user->go(a.gn_usernumber);
        rec = std::llround(user->number("resbkmk"));
    }
    // A bookmark past the last entry (a shorter table since) names nothing.
    if (rec < 1 || rec > res_->table().reccount()) rec = 0;
    return rec;
}

// Brings the shared record number, the flag, the caption and the label into step with the stored
// bookmark. The caption is refreshed on any level, but the label appears only on level 1, so set
// ln_menulevel before calling.
void yi_opres::res_bkmkupd() {
    auto& a = oapp();
    a.gn_resbkmk = read_bookmark();
    gl_resbkmk = a.gn_resbkmk != 0;
    if (!gl_resbkmk) {
        lc_resbkmktit.clear();
        lblbkmk->hide();
        return;
    }
    lc_resbkmktit = bookmark_caption(bookmark_lines(res_->table(), a.gn_resbkmk));
    lblbkmk->setText(q(lc_resbkmktit));
    lblbkmk->setEnabled(true);
    lblbkmk->setVisible(ln_menulevel == 1);
}

void yi_opres::lblbkmk_Click() {
    // The bookmark as stored now: a Find in the reader may have followed one placed since the
    // label was last read.
    const long long rec = read_bookmark();
    oapp().gn_resbkmk = rec;
    if (rec == 0) return;
    res_->go(rec);
    // The title lines come from the table and not from the page, since the bookmarked essay may
    // lie in another Section than the one on view.
    open_reader(rec, bookmark_lines(res_->table(), rec));
    if (ln_menulevel == 1) res_bkmkupd();
}

void yi_opres::open_reader(long long recno, const EssayLines& lines) {
    auto& a = oapp();
    a.res_whichtext = recno;
    a.essays().lc_title1 = lines.title1;
    a.essays().lc_title2 = lines.title2;
    a.essays().lc_title3 = lines.title3;
    platform::ModalRunner::open("yi_res");
    // The modal call returns when the reader closes; the record number is valid only while it is
    // open.
    a.res_whichtext = 0;
}

void yi_opres::Cmdbookshelf1_Click() {
    setUpdatesEnabled(false);
    const bool yes = frame::ask(51);
    // Painting is resumed before the answer is acted on, so a No leaves the page working as
    // before.
    setUpdatesEnabled(true);
    if (yes) release();
}

}  // namespace library
