#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "art_root.h"
#include "controls/book.h"
#include "controls/forms.h"
#include "controls/paging.h"
#include "frame/app.h"
#include "platform/screenshot.h"

using namespace controls;

namespace {

class Forms : public ::testing::Test {
protected:
    testsupport::UseArtRoot root;
};

TEST_F(Forms, EveryBaseFormClassShowsItsPicturesAndIsShotToPng) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<yifrm1>()> make;
        const char* background;
    } cases[] = {
        {"yifrm1", [] { return std::make_unique<yifrm1>("yifrm1"); }, ""},
        {"yigua", [] { return std::make_unique<yigua>("yigua"); }, "bmps\\bkpgr02.gif"},
        {"yiguaop", [] { return std::make_unique<yiguaop>("yiguaop"); }, "bmps\\bkpgr02.gif"},
        {"yidia", [] { return std::make_unique<yidia>("yidia"); }, "bmps\\bkpgdiv.gif"},
        {"yidiaop", [] { return std::make_unique<yidiaop>("yidiaop"); }, "bmps\\bkpgdiv.gif"},
        {"yibagua", [] { return std::make_unique<yibagua>("yibagua"); }, "bmps\\bkpgrbg.gif"},
        {"yiborder", [] { return std::make_unique<yiborder>("yiborder"); }, "bmps\\yi_pass3.gif"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<yifrm1> form = c.make();
        EXPECT_EQ(form->background(), c.background) << c.name;
        if (*c.background) {
            EXPECT_TRUE(platform::picture_exists(c.background)) << c.background;
        }
        EXPECT_EQ(form->size(), QSize(800, 600));
        EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_FALSE(form->pctClipText->isVisibleTo(form.get())) << "hidden until a page text is on the clipboard";
        EXPECT_FALSE(form->pctClipText->is_placeholder());
        const auto shot = platform::save_screenshot(*form, std::string("base_") + c.name);
        EXPECT_TRUE(std::filesystem::exists(shot)) << c.name;
    }
    yiguaop op("guaop_sample");
    EXPECT_FALSE(op.PctContents->isEnabled());
    EXPECT_FALSE(op.PctContents->is_placeholder());
    EXPECT_EQ(op.lnSeparator->width(), 2);
    yidiaop dia("diaop_sample");
    EXPECT_FALSE(dia.Image1->is_placeholder());
    cntfuxi splash(&op);
    EXPECT_FALSE(splash.picture->is_placeholder());
    EXPECT_EQ(splash.geometry(), QRect(0, 0, 800, 600));
}

TEST_F(Forms, AMissingPictureShowsAPlaceholder) {
    xpct pct;
    pct.resize(120, 80);
    pct.set_picture("bmps\\no_such_picture.gif", platform::Fit::Stretch);
    EXPECT_TRUE(pct.is_placeholder());
    // Stops the test here if no pixmap was made, since the size check below would say nothing
    // useful about a null one. The placeholder has to fill the 120 by 80 control.
    ASSERT_FALSE(pct.pixmap().isNull());
    EXPECT_EQ(pct.pixmap().size(), QSize(120, 80));
    xcmdstd button;
    button.set_picture("icon\\no_such_icon.bmp");
    EXPECT_FALSE(button.icon().isNull());
}

TEST_F(Forms, MenuLabelsAndCheckBoxesFireOnUserActionsOnly) {
    xlblmenu label;
    label.resize(100, 20);
    // Must come before the hooks are set below, because it covers the case of an empty
    // onrightclick.
    QTest::mouseClick(&label, Qt::RightButton);  // no hook: nothing happens, nothing breaks
    int clicks = 0, rights = 0;
    label.onclick = [&] { ++clicks; };
    label.onrightclick = [&] { ++rights; };
    QTest::mouseClick(&label, Qt::LeftButton);
    QTest::mouseClick(&label, Qt::RightButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rights, 1);

    xchkstd box;
    int changes = 0;
    box.InteractiveChange = [&] { ++changes; };
    box.setChecked(true);  // the form sets the value: no user event
    EXPECT_EQ(changes, 0);
    // click() toggles as a user would: the box was set to true above, so this one click turns it
    // off and raises the count from 0 to 1.
    box.click();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(box.isChecked());
}

TEST_F(Forms, SharedBookControlsCarryTheirLook) {
    yigua host("look_host");
    navigate nav(&host);
    EXPECT_FALSE(nav.isVisibleTo(&host)) << "hidden until the host shows it";
    struct Look {
        xcmd* b;
        const char* caption;
        const char* picture;
        const char* tip;
    };
    cmdcontents contents(&host);
    cmdbookshelf shelf(&host);
    cmdselect select(&host);
    pageturner turner(&host);
    const Look looks[] = {
        {nav.cmdFirst, "&First", "icon\\first.bmp", ""},
        {nav.cmdLast, "&Last", "icon\\last.bmp", ""},
        {nav.cmdPrevious, "pre&V", "icon\\prev.bmp", ""},
        {nav.cmdNext, "&Next", "icon\\next.bmp", ""},
        {&contents, "&Contents", "icon\\contents.bmp", "turn back to the Table of Contents ....."},
        {&shelf, "Boo&Kshelf", "icon\\bkshlf.bmp", "Close the volume and return to the Bookshelf ....."},
        {&select, "&Select", "icon\\view.bmp", ""},
        {turner.cmdBack, "&Back", "icon\\back2.bmp", "Turn to the previous page in the text"},
        {turner.cmdForward, "&Turn", "icon\\turn2.bmp", "Turn to the next page in the text"},
        {turner.cmdFirstPage, "&Opening", "icon\\opening.bmp", "Turn back to the opening page in the text"},
    };
    for (const Look& l : looks) {
        EXPECT_EQ(l.b->text(), l.caption);
        EXPECT_EQ(l.b->picture_name(), l.picture);
        EXPECT_TRUE(platform::picture_exists(l.picture)) << l.picture;
        EXPECT_EQ(l.b->toolTip(), l.tip) << l.caption;
        EXPECT_TRUE(l.b->isEnabled());
    }
    edtpage page(&host);
    EXPECT_FALSE(page.isEnabled()) << "the user can neither edit nor scroll the page";
    EXPECT_EQ(page.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(Forms, SegmentButtonsHandTheirNamesToTheHook) {
    textviewer tv;
    for (auto* b : tv.buttons()) b->click();  // an empty hook: nothing happens
    std::vector<std::string> seen;
    tv.onclick = [&](const std::string& name) {
        EXPECT_EQ(tv.lcclickname, name);
        seen.push_back(name);
    };
    for (auto* b : tv.buttons()) b->click();
    EXPECT_EQ(seen, (std::vector<std::string>{"CMDSTRUCTURE", "CMDTUAN", "CMDIMAGE", "CMDTEXTS", "CMDLINE1", "CMDLINE2",
                                              "CMDLINE3", "CMDLINE4", "CMDLINE5", "CMDLINE6", "CMDLINEALL"}));
    EXPECT_TRUE(tv.lcclickname.empty()) << "the value lives only for the click";
    EXPECT_EQ(tv.cmdTuan->text(), "&Judgement");
    EXPECT_EQ(tv.cmdLineAll->text(), "&All lines");
    EXPECT_EQ(tv.cmdTexts->text(), "te&Xts");
}

// Records of a work area, for the navigation rule.
struct FakeArea {
    // The position may stand one step outside the rows at either end, as a table cursor does.
    // recno() indexes without a check, so it may be called only while neither bof() nor eof()
    // holds.
    std::vector<long long> rows;  // visible rows in the host's order and filter
    int at = 0;                   // -1 BOF, rows.size() EOF
    void go_top() { at = 0; }
    void go_bottom() { at = static_cast<int>(rows.size()) - 1; }
    // With three rows, skip(1) from position 2 gives 3, which is eof(), and skip(-1) from position
    // 0 gives -1, which is bof(). Larger steps stop at the same two places.
    void skip(int n) { at = std::clamp(at + n, -1, static_cast<int>(rows.size())); }
    bool bof() const { return at < 0; }
    bool eof() const { return at >= static_cast<int>(rows.size()); }
    long long recno() const { return rows[static_cast<size_t>(at)]; }
};

// Starts on row 7. Previous would leave the cursor at -1, so navigate_move has to bring it back to
// 7 before recno() is read. Last and then Next must likewise end on 9, the row at position 2, from
// where Previous reaches 3.
TEST_F(Forms, NavigationStaysOnTheFirstOrLastRow) {
    FakeArea area{{7, 3, 9}, 0};
    navigate_move(area, NavMove::Previous);
    EXPECT_EQ(area.recno(), 7);
    navigate_move(area, NavMove::Last);
    navigate_move(area, NavMove::Next);
    EXPECT_EQ(area.recno(), 9);
    navigate_move(area, NavMove::Previous);
    EXPECT_EQ(area.recno(), 3);
    navigate_move(area, NavMove::First);
    EXPECT_EQ(area.recno(), 7);
}

// A reader-like page with every shared control, for a person to look at.
TEST_F(Forms, SampleBookPageShot) {
    yigua form("sample_page");
    auto* page = new edtpage(&form);
    page->setGeometry(30, 120, 740, 400);
    auto* turner = new pageturner(&form);
    turner->move(30, 530);
    auto* text2 = new xtxtlblstd(&form);
    text2->setObjectName("text2");
    text2->setGeometry(250, 545, 120, 22);
    auto* nav = new navigate(&form);
    nav->move(30, 30);
    nav->show();
    auto* tv = new textviewer(&form);
    tv->move(30, 88);
    auto* contents = new cmdcontents(&form);
    contents->move(690, 30);
    turner->clclipenabled = true;
    auto& app = frame::oapp();
    app.glcliptexton = true;
    app.textfield =
        "A sample page\r*\rSix strong lines stand one above the other, and the text runs on past the width. " +
        std::string(60, 'x') + "\r\r   An indented line loses its indentation on the page.";
    app.edtwidth = 80;
    app.edtheight = 25;
    turner->edtpages_reset();
    page->set_value(app.gc_current_page);
    app.edtpagecnt = 1;
    turner->edtpgstore();
    turner->edtpgrefresh();
    EXPECT_TRUE(form.pctClipText->isVisibleTo(&form));
    EXPECT_EQ(text2->text(), "Page 1 of 1");
    EXPECT_FALSE(platform::save_screenshot(form, "sample_book_page").empty());
}

// Enter and Return press the focused button as Space does; a disabled button stays unpressed.
TEST_F(Forms, EnterReturnAndSpacePressTheFocusedButton) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool enabled;
        int presses;
    };
    const Case cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, true, 1},
        {"Enter of the keypad", Qt::Key_Enter, Qt::KeypadModifier, true, 1},
        {"Space", Qt::Key_Space, Qt::NoModifier, true, 1},
        {"Return on a disabled button", Qt::Key_Return, Qt::NoModifier, false, 0},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controls::yifrm1 form("enterform");
        auto* b = new controls::xcmdstd(&form);
        b->set_caption("&Okay");
        b->setEnabled(c.enabled);
        int presses = 0;
        QObject::connect(b, &QToolButton::clicked, [&] { ++presses; });
        QTest::keyClick(b, c.key, c.mods);
        EXPECT_EQ(presses, c.presses);
    }
}

// A disabled button offers no key: it draws its caption as if it had no "&"; enabled, the key
// is underlined.
TEST_F(Forms, ADisabledButtonDrawsNoAccessKey) {
    struct Case {
        const char* marked;
        const char* plain;
    } cases[] = {{"&Back", "Back"}, {"Boo&Kshelf", "BooKshelf"}, {"Fish && &Chips", "Fish && Chips"}};
    auto drawn = [](const char* caption, bool enabled) {
        controls::xcmdstd b;
        b.set_caption(caption);
        b.set_picture("icon\\back2.bmp");
        b.resize(90, 46);
        b.setEnabled(enabled);
        return b.grab().toImage();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        EXPECT_EQ(drawn(c.marked, false), drawn(c.plain, false));
        EXPECT_NE(drawn(c.marked, true), drawn(c.plain, true));
    }
}

// A word longer than the label's line runs on to the next lines, so the label grows down only.
TEST_F(Forms, AWordBreakingLabelTakesTheLinesItsTextNeeds) {
    controls::word_breaking_label l;
    const QFontMetrics fm(l.font());
    const int width = fm.horizontalAdvance(QString::fromUtf8("既濟未濟既濟")) + 2;  // six wide characters a line
    struct Case {
        QString text;
        int lines;
    } cases[] = {
        {"find", 1},
        {QString::fromUtf8("既濟未濟既濟未濟既濟未濟"), 2},
        {QString::fromUtf8("既濟未濟既濟未濟既濟未濟既"), 3},
        {"one\ntwo", 2},
        // a word of no blank: two full lines and one letter
        {QString(2 * int(width / QFontMetricsF(l.font()).horizontalAdvance('w')) + 1, 'w'), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        l.setText(c.text);
        EXPECT_EQ(qRound(double(l.heightForWidth(width)) / fm.lineSpacing()), c.lines);
    }
}

}  // namespace
