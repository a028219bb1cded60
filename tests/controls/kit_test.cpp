// The control kit: what a description gives a control, and the paged text block's wiring.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "controls/forms.h"
#include "controls/kit.h"
#include "controls/util.h"
#include "frame/app.h"
#include "support.h"

namespace {

using namespace controls;

class Kit : public zdtest::SeamTest {};

TEST_F(Kit, AButtonTakesItsDescriptionAndCallsItsHandlerOnClick) {
    QWidget host;
    int clicks = 0;
    auto* b = button(&host, {.name = "cmdGo",
                             .caption = "&Go",
                             .place = {10, 20, 90, 30},
                             .picture = "icon\\go.bmp",
                             .tip = "go on",
                             .on_click = [&] { ++clicks; }});
    EXPECT_EQ(b->parent(), &host);
    EXPECT_EQ(b->objectName(), "cmdGo");
    EXPECT_EQ(b->text(), "&Go");
    EXPECT_EQ(b->geometry(), QRect(10, 20, 90, 30));
    EXPECT_EQ(b->picture_name(), "icon\\go.bmp");
    EXPECT_EQ(b->toolTip(), "go on");
    QTest::mouseClick(b, Qt::LeftButton);
    b->click();
    EXPECT_EQ(clicks, 2);
    b->setEnabled(false);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(clicks, 2) << "a disabled button calls nothing";
}

// A button of a picture alone shows that it is disabled: its picture greyed and faded.
class KitPictures : public zdtest::InstalledTest {};

TEST_F(KitPictures, ADisabledPictureButtonDrawsItsPictureGreyed) {
    for (const char* picture : {"icon\\edit.bmp", "icon\\del1.bmp", "icon\\linpic1.bmp"}) {
        QWidget host;
        auto* b = button(&host, {.name = "cmdIcon", .place = {0, 0, 58, 40}, .picture = picture});
        b->set_caption({});
        host.resize(58, 40);
        const QImage enabled = b->grab().toImage();
        const int ink = zdtest::darkest_grey(*b);
        b->setEnabled(false);
        EXPECT_NE(b->grab().toImage(), enabled) << picture;
        EXPECT_GT(zdtest::darkest_grey(*b), ink + 40) << picture;
    }
}

TEST_F(Kit, WhatADescriptionLeavesOutStaysAsTheClassMakesIt) {
    QWidget host;
    // An untouched button of the same class supplies the expected size, so the test holds no pixel
    // numbers that would go stale when the class changes its default.
    const auto* plain = new xcmdstd(&host);
    auto* b = button(&host, {.caption = "Close", .place = {40, 50, 0, 0}});
    EXPECT_EQ(b->pos(), QPoint(40, 50)) << "a place without a size moves";
    EXPECT_EQ(b->size(), plain->size()) << "and keeps the class's own size";
    EXPECT_TRUE(b->objectName().isEmpty());
    EXPECT_TRUE(b->toolTip().isEmpty());
    EXPECT_TRUE(b->picture_name().empty());

    // Serves the same purpose for labels: font and alignment are compared with what the class sets
    // by itself, because the description names neither.
    const xlblstd own;
    auto* l = label(&host, {.text = "Plain", .place = {0, 0, 100, 20}});
    EXPECT_EQ(l->font(), own.font());
    EXPECT_EQ(l->alignment(), own.alignment());
    EXPECT_TRUE(l->wordWrap()) << "xlblstd wraps by itself";
}

TEST_F(Kit, LabelLooks) {
    QWidget host;
    const struct {
        LabelSpec spec;
        int points;
        bool bold;
        Qt::Alignment align;
        bool wrap;
    } cases[] = {
        {{.text = "Heading", .place = {0, 0, 300, 40}, .points = 20, .bold = true, .align = Qt::AlignCenter},
         20,
         true,
         Qt::AlignCenter,
         false},
        {{.text = "Body", .place = {0, 0, 300, 40}, .points = 11, .align = Qt::AlignLeft | Qt::AlignTop},
         11,
         false,
         Qt::AlignLeft | Qt::AlignTop,
         false},
        {{.text = "Wrapped", .place = {0, 0, 300, 40}, .wrap = true}, 0, false, {}, true},
        {{.text = "Pixels", .place = {0, 0, 300, 40}, .pixels = 15, .bold = true, .italic = true}, 0, true, {}, false},
    };
    for (const auto& c : cases) {
        auto* l = label<xlbl>(&host, c.spec);
        SCOPED_TRACE(c.spec.text);
        EXPECT_EQ(l->text().toStdString(), c.spec.text);
        EXPECT_EQ(l->geometry(), c.spec.place);
        if (c.points) {
            EXPECT_EQ(l->font().pointSize(), c.points);
        }
        EXPECT_EQ(l->font().bold(), c.bold);
        EXPECT_EQ(l->font().italic(), c.spec.italic);
        if (c.spec.pixels) {
            EXPECT_EQ(l->font().pixelSize(), c.spec.pixels);
        }
        if (c.align) {
            EXPECT_EQ(l->alignment(), c.align);
        }
        EXPECT_EQ(l->wordWrap(), c.wrap);
    }
}

TEST_F(Kit, ACheckBoxCallsItsHandlerForTheUsersChangeOnly) {
    QWidget host;
    int changes = 0;
    auto* c = check(&host, {.name = "chkMed",
                            .caption = "Meditation",
                            .place = {18, 50, 104, 24},
                            .tip = "switch",
                            .hand = true,
                            .on_change = [&] { ++changes; }});
    EXPECT_EQ(c->text(), "Meditation");
    EXPECT_NE(c->cursor().shape(), Qt::ArrowCursor) << "the hand cursor";
    c->setChecked(true);
    EXPECT_EQ(changes, 0) << "the form setting the value is no change of the user";
    c->click();
    EXPECT_EQ(changes, 1);
}

TEST_F(Kit, APictureClickCallsItsHandler) {
    QWidget host;
    int clicks = 0;
    auto* p = picture(&host, {.name = "pct_close",
                              .picture = "bmps\\none.gif",
                              .place = {5, 6, 70, 80},
                              .fit = platform::Fit::Stretch,
                              .tip = "close",
                              .on_click = [&] { ++clicks; }});
    EXPECT_EQ(p->picture_name(), "bmps\\none.gif");
    EXPECT_EQ(p->geometry(), QRect(5, 6, 70, 80));
    EXPECT_EQ(p->toolTip(), "close");
    QTest::mouseClick(p, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

// The book-wide buttons bring their own caption, picture and tip; a form names what differs.
TEST_F(Kit, ABookWideButtonKeepsItsOwnLookWhereTheDescriptionIsSilent) {
    QWidget host;
    int clicks = 0;
    auto* c =
        button<cmdcontents>(&host, {.name = "Cmdcontents1", .place = {700, 524, 0, 0}, .on_click = [&] { ++clicks; }});
    EXPECT_EQ(c->objectName(), "Cmdcontents1");
    EXPECT_EQ(c->geometry(), QRect(700, 524, 72, 46));
    EXPECT_EQ(c->text(), "&Contents");
    EXPECT_EQ(c->picture_name(), "icon\\contents.bmp");
    EXPECT_EQ(c->toolTip(), "turn back to the Table of Contents .....");
    c->click();
    EXPECT_EQ(clicks, 1);

    auto* v = button<cmdselect>(&host, {.caption = "&View", .place = {400, 526, 170, 50}, .tip = "View only these"});
    EXPECT_EQ(v->objectName(), "cmdselect");
    EXPECT_EQ(v->text(), "&View");
    EXPECT_EQ(v->picture_name(), "icon\\view.bmp");
    EXPECT_EQ(v->toolTip(), "View only these");
    EXPECT_EQ(v->geometry(), QRect(400, 526, 170, 50));

    auto* none = button(&host, {.caption = "", .picture = "icon\\go.bmp"});
    EXPECT_TRUE(none->text().isEmpty()) << "an empty caption shows none";
    EXPECT_EQ(button(&host, {})->text(), xcmdstd().text()) << "no caption named: the class's own";
}

TEST_F(Kit, ADescribedControlStaysWhereItIsUnlessTheDescriptionPlacesIt) {
    QWidget host;
    auto* b = new xcmdstd(&host);
    b->setGeometry(10, 20, 30, 40);
    describe(b, ButtonSpec{.name = "cmdOne", .tip = "one"});
    EXPECT_EQ(b->geometry(), QRect(10, 20, 30, 40));
    EXPECT_EQ(b->objectName(), "cmdOne");
    describe(b, ButtonSpec{.place = {50, 60, 0, 0}});
    EXPECT_EQ(b->geometry(), QRect(50, 60, 30, 40));
    EXPECT_EQ(b->toolTip(), "one") << "an empty tip keeps the one it has";
}

// A one-line box: its length, a line break refused, its Enter.
TEST_F(Kit, ALineBoxTakesItsLengthItsOneLineAndItsReturnAction) {
    QWidget host;
    int returns = 0;
    auto* e = box<QLineEdit>(
        &host, {.name = "txt_query", .place = {16, 218, 588, 30}, .max_length = 8, .one_line = true, .on_return = [&] {
                    ++returns;
                }});
    EXPECT_EQ(e->maxLength(), 8);
    QTest::keyClicks(e, "abcdefghij");
    EXPECT_EQ(e->text(), "abcdefgh") << "no more than its length";
    e->clear();
    const struct {
        const char* typed;
        bool taken;
    } cases[] = {{"one line", true}, {"two\nlines", false}, {"cr\rhere", false}, {"", true}};
    for (const auto& c : cases) {
        QString t = c.typed;
        int pos = 0;
        EXPECT_EQ(e->validator()->validate(t, pos) == QValidator::Acceptable, c.taken) << c.typed;
    }
    QTest::keyClick(e, Qt::Key_Return);
    QTest::keyClick(e, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(returns, 2);

    auto* plain = box<QLineEdit>(&host, {.name = "txt_plain"});
    EXPECT_EQ(plain->maxLength(), QLineEdit().maxLength()) << "no length named: the class's own";
    EXPECT_EQ(plain->validator(), nullptr);
}

TEST_F(Kit, AMenuLabelCallsItsClickAndItsRightClick) {
    QWidget host;
    std::vector<std::string> calls;
    auto* l = label<xlblmenu>(&host, {.name = "lblItem1",
                                      .text = "1. First",
                                      .place = {430, 130, 342, 30},
                                      .on_click = [&] { calls.push_back("click"); },
                                      .on_right_click = [&] { calls.push_back("right"); }});
    QTest::mouseClick(l, Qt::LeftButton);
    QTest::mouseClick(l, Qt::RightButton);
    EXPECT_EQ(calls, (std::vector<std::string>{"click", "right"}));

    auto* c = label<xlblclick>(
        &host, {.name = "lblQuestion", .text = "Shall I?", .place = {168, 82, 468, 32}, .on_click = [&] {
                    calls.push_back("question");
                }});
    QTest::mouseClick(c, Qt::LeftButton);
    EXPECT_EQ(calls.back(), "question") << "a clickable label too";
}

TEST_F(Kit, AMenuStandsItsItemsAtItsPitchWithTheLookOfItsItem) {
    QWidget host;
    xlblmenu *one = nullptr, *two = nullptr, *three = nullptr;
    std::vector<int> clicked;
    menu(&host, {.item = {.place = {440, 196, 332, 30}, .points = 12, .tip = "all"}, .pitch = 38},
         {{one, "lblOne", "1. One", [&] { clicked.push_back(1); }},
          {two, "lblTwo", "2. Two", [&] { clicked.push_back(2); }, "its own"},
          {three, "lblThree", "3. Three", {}, {}, {}, 148}});
    const struct {
        xlblmenu* item;
        const char* name;
        const char* text;
        QRect place;
        const char* tip;
    } cases[] = {{one, "lblOne", "1. One", {440, 196, 332, 30}, "all"},
                 {two, "lblTwo", "2. Two", {440, 234, 332, 30}, "its own"},
                 {three, "lblThree", "3. Three", {440, 272, 148, 30}, "all"}};
    for (const auto& c : cases) {
        ASSERT_NE(c.item, nullptr) << c.name;
        EXPECT_EQ(c.item->parent(), &host);
        EXPECT_EQ(c.item->objectName(), c.name);
        EXPECT_EQ(c.item->text(), c.text);
        EXPECT_EQ(c.item->geometry(), c.place) << c.name;
        EXPECT_EQ(c.item->font().pointSize(), 12) << c.name;
        EXPECT_EQ(c.item->toolTip(), c.tip) << c.name;
    }
    for (auto* l : {one, two, three}) l->click();
    EXPECT_EQ(clicked, (std::vector<int>{1, 2})) << "an item without a click does nothing";
}

TEST_F(Kit, ARowStandsItsButtonsSideBySideOrOneUnderAnother) {
    QWidget host;
    xcmdstd *a = nullptr, *b = nullptr, *c = nullptr;
    const QRect row = button_row(&host, {.at = {3, 3}, .size = {66, 46}, .gap = 2},
                                 {{a, {.name = "cmdA", .caption = "&A"}},
                                  {b, {.name = "cmdB", .caption = "&B", .place = {0, 0, 30, 0}}},
                                  {c, {.name = "cmdC", .caption = "&C"}}});
    EXPECT_EQ(a->geometry(), QRect(3, 3, 66, 46));
    EXPECT_EQ(b->geometry(), QRect(71, 3, 30, 46)) << "a size of its own";
    EXPECT_EQ(c->geometry(), QRect(103, 3, 66, 46));
    EXPECT_EQ(row, QRect(3, 3, 166, 46));
    EXPECT_EQ(around(row), QSize(172, 52)) << "the row's margin on every side";
    EXPECT_EQ(c->text(), "&C");

    xcmdstd *up = nullptr, *down = nullptr;
    const QRect column = button_row(&host, {.at = {4, 42}, .size = {134, 48}, .gap = 4, .column = true},
                                    {{up, {.name = "cmdUp"}}, {down, {.name = "cmdDown"}}});
    EXPECT_EQ(up->geometry(), QRect(4, 42, 134, 48));
    EXPECT_EQ(down->geometry(), QRect(4, 94, 134, 48));
    EXPECT_EQ(column, QRect(4, 42, 134, 100));
}

TEST_F(Kit, ARowDescribesAButtonMadeAlreadyInsteadOfMakingAnother) {
    QWidget host;
    xcmdstd* first = new xcmdstd(&host);
    xcmdstd* second = nullptr;
    button_row(&host, {.at = {0, 0}, .size = {20, 20}},
               {{second, {.name = "second"}}, {first, {.name = "first"}, true}});
    EXPECT_EQ(first->objectName(), "first");
    EXPECT_EQ(first->pos(), QPoint(20, 0));
    EXPECT_EQ(host.findChildren<xcmdstd*>().size(), 2);
}

TEST_F(Kit, ShapeLooks) {
    QWidget host;
    const struct {
        ShapeSpec spec;
        int style;
        int line_width;
    } cases[] = {
        {{.name = "lnOne", .place = {20, 40, 680, 1}, .style = QFrame::HLine}, QFrame::HLine | QFrame::Plain, 1},
        {{.name = "shpBox", .place = {0, 0, 40, 40}}, QFrame::Box | QFrame::Plain, 1},
        {{.name = "shpThick", .place = {0, 0, 40, 40}, .line_width = 4, .color = QColor(58, 34, 18)},
         QFrame::Box | QFrame::Plain,
         4},
        {{.name = "lnSeparator", .place = {398, 20, 2, 560}, .style = QFrame::NoFrame, .fill = QColor(26, 18, 12)},
         QFrame::NoFrame | QFrame::Plain,
         1},
    };
    for (const auto& c : cases) {
        auto* f = shape(&host, c.spec);
        SCOPED_TRACE(c.spec.name);
        EXPECT_EQ(f->geometry(), c.spec.place);
        EXPECT_EQ(f->frameStyle(), c.style);
        EXPECT_EQ(f->lineWidth(), c.line_width);
        if (c.spec.color.isValid()) {
            EXPECT_EQ(f->palette().color(QPalette::WindowText), c.spec.color);
        }
        EXPECT_EQ(f->autoFillBackground(), c.spec.fill.isValid());
        if (c.spec.fill.isValid()) {
            EXPECT_EQ(f->palette().color(QPalette::Window), c.spec.fill);
        }
        EXPECT_FALSE(f->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    auto* frame = shape<QFrame>(&host, {.style = QFrame::Box, .clicks_through = true});
    EXPECT_TRUE(frame->testAttribute(Qt::WA_TransparentForMouseEvents)) << "what it holds takes the clicks";
}

// A form with the paged text block made by the kit, used as the reader uses it.
class PagedHost : public yigua {
public:
    // paged_text runs in the body, when the yigua part is complete and can serve as parent of the
    // new controls.
    explicit PagedHost(const PagedTextSpec& spec) : yigua("kit_paged", platform::SessionKind::Own) {
        block = paged_text(this, spec);
    }
    // A height of 1 puts each short line on a page of its own: "one\rtwo\rthree" gives three
    // pages. The size must be stored before edtpages_reset cuts the text, and edtpagecnt before
    // edtpgstore picks the page.
    void show_text(const std::string& text) {
        auto& a = frame::oapp();
        a.textfield = text;
        a.edtwidth = 10;
        a.edtheight = 1;
        block.turner->edtpages_reset();
        block.page->set_value(a.gc_current_page);
        a.edtpagecnt = 1;
        block.turner->edtpgstore();
        block.turner->edtpgrefresh();
    }
    // Holds pointers to the controls of the block. The label is null when the description gives no
    // place for one, so test it before use.
    PagedText block;
};

TEST_F(Kit, ThePagedTextBlockIsWiredAsUsual) {
    PagedHost host(
        {.page = {20, 50, 500, 300}, .label = {20, 360, 100, 22}, .turner = {130, 350, 0, 0}, .clipboard = true});
    ASSERT_NE(host.block.label, nullptr);
    EXPECT_EQ(host.block.label->objectName(), "text2") << "the turner writes its label by that name";
    EXPECT_EQ(host.block.page->geometry(), QRect(20, 50, 500, 300));
    EXPECT_EQ(host.block.turner->pos(), QPoint(130, 350));
    EXPECT_TRUE(host.block.turner->clclipenabled);
    EXPECT_FALSE(host.block.turner->cmdFirstPage->isHidden());

    host.show_text("one\rtwo\rthree");
    EXPECT_EQ(host.block.label->text(), "Page 1 of 3");
    host.block.turner->cmdForward->click();
    EXPECT_EQ(host.block.label->text(), "Page 2 of 3");
    EXPECT_EQ(host.block.page->toPlainText(), " two\n");
    host.block.turner->cmdFirstPage->click();
    EXPECT_EQ(host.block.page->toPlainText(), " one\n");
}

TEST_F(Kit, ThePagedTextBlockWithTheHostsOwnTurnsAndNoLabel) {
    int backs = 0, turns = 0;
    PagedHost host({.page = {0, 0, 400, 200},
                    .turner = {0, 220, 140, 52},
                    .opening = false,
                    .on_back = [&] { ++backs; },
                    .on_forward = [&] { ++turns; }});
    EXPECT_EQ(host.block.label, nullptr);
    EXPECT_TRUE(host.block.turner->cmdFirstPage->isHidden());
    EXPECT_FALSE(host.block.turner->clclipenabled);
    host.show_text("one\rtwo");
    host.block.turner->cmdForward->click();
    EXPECT_EQ(turns, 1);
    EXPECT_EQ(frame::oapp().edtpagecnt, 1) << "the host's own Turn replaces the usual one";
    host.block.turner->cmdBack->setEnabled(true);
    host.block.turner->cmdBack->click();
    EXPECT_EQ(backs, 1);
}

TEST_F(Kit, TheNavigationStripReportsEachButtonsMove) {
    QWidget host;
    std::vector<NavMove> moves;
    auto* n = navigation(&host, {424, 528}, [&](NavMove m) { moves.push_back(m); });
    EXPECT_EQ(n->pos(), QPoint(424, 528));
    EXPECT_FALSE(n->isHidden()) << "the strip hides itself until its host shows it";
    const auto buttons = n->buttons();
    // buttons() returns the strip in reading order, First, Previous, Next, Last. The moves
    // recorded below depend on that order, because the loop clicks the buttons as they come.
    EXPECT_EQ(buttons, (std::array<xcmdstd*, 4>{n->cmdFirst, n->cmdPrevious, n->cmdNext, n->cmdLast}));
    for (auto* b : buttons) b->click();
    EXPECT_EQ(moves, (std::vector<NavMove>{NavMove::First, NavMove::Previous, NavMove::Next, NavMove::Last}));
}

TEST_F(Kit, TheSelectingBoxSelectsItsWholeTextWhenEntered) {
    QWidget host;
    auto* other = new QLineEdit(&host);
    auto* box = new xtxtselect(&host);
    box->setText("24");
    host.show();
    // Focus events are delivered only in the active window, so the host is shown and activated
    // first. Focus goes to the other field before the box, so that entering the box is a real
    // change of focus.
    QApplication::setActiveWindow(&host);
    other->setFocus();
    box->setFocus();
    // Lets events that are still queued by the focus change run before the selection is read.
    QApplication::processEvents();
    EXPECT_EQ(box->selectedText(), "24");
}

TEST_F(Kit, TheScreenHoldStopsUpdatesForItsLifetimeOnly) {
    QWidget w;
    {
        // Updates go from on to off here. The inner hold finds them off and must leave them off
        // when it ends; only the end of the outer one turns them on again. A hold that simply
        // enabled updates in its destructor would fail the check after the inner block.
        ScreenHold hold(&w);
        EXPECT_FALSE(w.updatesEnabled());
        {
            ScreenHold inner(&w);
            EXPECT_FALSE(w.updatesEnabled());
        }
        EXPECT_FALSE(w.updatesEnabled()) << "an inner hold leaves the outer one standing";
    }
    EXPECT_TRUE(w.updatesEnabled());
    // The two bytes C3 A4 must become the single character U+00E4, not two characters.
    EXPECT_EQ(q("\xC3\xA4"), QString::fromUtf8("\xC3\xA4")) << "q reads UTF-8";
}

}  // namespace
