/*
 * Checks the pager from the cut of a text into pages, through the shared application state, to the
 * buttons and label a user sees. The first tests call cut_pages() and display_width() directly and
 * compare with literal results. The Paging tests drive a small host form: text and page size go
 * into frame::oapp(), the page turner cuts and stores, and the tests read back the page, label,
 * buttons and clipboard. The PageFont tests measure the chosen font against the size of a page
 * box. The clipboard and oapp() outlive a single host, so the state a case depends on is set
 * before its cut.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <fstream>

#include "controls/book.h"
#include "controls/forms.h"
#include "controls/paging.h"
#include "controls/text_width.h"
#include "frame/app.h"
#include "platform/clipboard.h"

using controls::cut_pages;
using controls::separator_rule;
using Pages = std::vector<std::string>;

namespace {

// Numbered lines, each ended by CR: lines(1, 2) gives "l1\rl2\r". When `to` is below `from` the
// result is empty, which the button test uses for its case of 0 lines.
std::string lines(int from, int to) {
    std::string t;
    for (int i = from; i <= to; ++i) t += "l" + std::to_string(i) + "\r";
    return t;
}

// In an expected page a line with text is a blank, the text and a CR, and an empty line is a bare
// CR. A separator is an empty row, the rule and another empty row. At height 5, "a", those three
// rows and "b" just fill a page; at height 4, "a" and "b" leave two rows, so the separator moves
// to the next page.
TEST(Cut, FollowsTheLayoutRules) {
    // The rule is a third of the width here, 10 underscores for 30 columns. The cases with a *
    // line therefore all use width 30; another width would need its own rule.
    const std::string rule10 = separator_rule(30);
    ASSERT_EQ(rule10, std::string(10, '_'));
    struct Case {
        const char* what;
        std::string text;
        int width, height;
        Pages expect;
    } cases[] = {
        {"exactly H lines", "a\rb\rc", 10, 3, {" a\r b\r c\r"}},
        {"H+1 lines", "a\rb\rc\rd", 10, 3, {" a\r b\r c\r", " d\r"}},
        {"a word longer than W", "abcdefghijkl", 5, 3, {" abcde\r fghij\r kl\r"}},
        {"a long word after a short one", "ab cdefghijkl", 5, 4, {" ab\r cdefg\r hijkl\r"}},
        {"a break at the last blank", "the quick brown fox", 10, 3, {" the quick\r brown fox\r"}},
        {"a blank right after the width", "the quick brown", 9, 3, {" the quick\r brown\r"}},
        {"leading and trailing blanks", "   indented   \r  x", 20, 3, {" indented\r x\r"}},
        {"a blank line and a line of blanks", "a\r\r   \rb", 10, 5, {" a\r\r\r b\r"}},
        {"a tab-only line is empty", "a\r\t\rb", 10, 5, {" a\r\r b\r"}},
        {"a * line", "a\r  * the rest is lost\rb", 30, 5, {" a\r\r" + rule10 + "\r\r b\r"}},
        {"a page starting with a * line", "*", 30, 5, {" \r" + rule10 + "\r\r"}},
        // A separator draws three lines: it goes whole onto the next page when they do not fit.
        {"a * line past the page's room", "a\rb\r*\rc", 30, 4, {" a\r b\r", " \r" + rule10 + "\r\r c\r"}},
        {"a * line filling the page", "a\r*\rb", 30, 4, {" a\r\r" + rule10 + "\r\r", " b\r"}},
        {"a page lower than a * line", "*\r*", 30, 2, {" \r" + rule10 + "\r\r", " \r" + rule10 + "\r\r"}},
        {"CRLF and a lone LF are one break", "a\r\nb\nc", 10, 5, {" a\r b\r c\r"}},
        {"a break at the very end adds no line", "a\r", 10, 1, {" a\r"}},
        {"an empty text is one blank page", "", 10, 3, {" "}},
        {"characters, not bytes", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", 3, 3, {" \xC3\xA4\xC3\xB6\xC3\xBC\r \xC3\x9F\r"}},
        // A Chinese character is drawn two columns wide and counts two.
        {"Chinese characters take two columns", "既濟未濟", 5, 3, {" 既濟\r 未濟\r"}},
        {"the last blank within the columns", "乾 below 天 heaven", 10, 3, {" 乾 below\r 天 heaven\r"}},
        {"a wide character past the width goes on", "ab濟", 3, 3, {" ab\r 濟\r"}},
        {"fullwidth punctuation takes two", "天行健，君子", 8, 3, {" 天行健，\r 君子\r"}},
        {"a wide character wider than the width", "濟濟", 1, 3, {" 濟\r 濟\r"}},
    };
    for (const Case& c : cases) EXPECT_EQ(cut_pages(c.text, c.width, c.height), c.expect) << c.what;
}

// Columns add up over the characters: "既濟 Ji Ji" is 2 + 2 for the Chinese, 1 for each of the two
// blanks and 4 for the letters, 10 in all.
TEST(DisplayWidth, WideAndFullwidthCharactersTakeTwoColumns) {
    struct Case {
        const char* text;
        int columns;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xC3\xA4", 1} /* ä */,
        {"濟", 2},
        {"既濟 Ji Ji", 10},
        {"，", 2} /* U+FF0C fullwidth comma */,
        {"ｱ", 1} /* U+FF71 halfwidth katakana */,
        {"\u3000", 2} /* ideographic space */,
        {"한", 2} /* Hangul syllable */,
        {"\u25BA", 1} /* the heading pointer, of ambiguous width */,
        {"\U00020000", 2} /* extension B */,
        {"\U0001F600", 2} /* an emoji */,
        {"\xE6\xBF", 2} /* a cut sequence: two bytes of one column each */,
    };
    for (const Case& c : cases) EXPECT_EQ(controls::display_width(std::string_view(c.text)), c.columns) << c.text;
}

// Every code point as Unicode's own table gives it: W and F two columns, every other one.
TEST(DisplayWidth, AgreesWithTheUnicodeTable) {
    std::ifstream in("/usr/share/unicode/EastAsianWidth.txt");
    if (!in) GTEST_SKIP() << "no EastAsianWidth.txt (package unicode-data)";
    // One entry for each code point from 0 to 0x10FFFF. Those the table does not list keep the
    // width 1 set here.
    std::vector<int> want(0x110000, 1);
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        const size_t semi = line.find(';');
        // Blank lines and lines that held only a comment have no semicolon left and carry no
        // range.
        if (semi == std::string::npos) continue;
        const std::string range = line.substr(0, semi);
        std::string value = line.substr(semi + 1);
        // For a value of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the
        // whole value is erased.
        value.erase(value.find_last_not_of(" \t\r") + 1);
        const size_t dots = range.find("..");
        const unsigned long first = std::stoul(range.substr(0, dots), nullptr, 16);
        // A single code point has no "..", so the range is that one point: first and last are
        // equal. stoul stops at the first character that is not a hex digit, so blanks after the
        // number do no harm.
        const unsigned long last = dots == std::string::npos ? first : std::stoul(range.substr(dots + 2), nullptr, 16);
        for (unsigned long c = first; c <= last; ++c) want[c] = value == "W" || value == "F" ? 2 : 1;
    }
    // Counts every mismatch but reports only the first five by code point, so one wrong range does
    // not flood the log. The check after the loop gives the full count.
    int wrong = 0;
    for (char32_t c = 0; c < 0x110000; ++c)
        if (controls::display_width(c) != want[c] && ++wrong <= 5) ADD_FAILURE() << std::hex << "U+" << unsigned(c);
    EXPECT_EQ(wrong, 0);
}

TEST(Cut, TextPastFiftyPagesStaysReachable) {
    const Pages pages = cut_pages(lines(1, 120), 10, 2);
    ASSERT_EQ(pages.size(), 60u);
    EXPECT_EQ(pages[49], " l99\r l100\r");
    EXPECT_EQ(pages[59], " l119\r l120\r");
}

// A paging host: a form with a page turner, a page display and the label box text2.
class Host : public controls::yigua {
public:
    Host()
        : yigua("test_host", platform::SessionKind::Own),
          turner(new controls::pageturner(this)),
          page(new controls::edtpage(this)),
          text2(new controls::xtxtlblstd(this)) {
        // The turner is handed only the page, not this box, yet the tests expect its page label
        // here. Keep the object name as it is.
        text2->setObjectName("text2");
        turner->wire_standard(page);
        connect(this, &platform::Form::refreshed, this, [this] { ++refreshes; });
    }
    // The host's calling order after a cut.
    void cut_and_show(const std::string& text, int width, int height) {
        auto& app = frame::oapp();
        // The turner's calls take no arguments: the text and the page size must be in oapp()
        // before edtpages_reset() cuts.
        app.textfield = text;
        app.edtwidth = width;
        app.edtheight = height;
        turner->edtpages_reset();
        page->set_value(app.gc_current_page);
        // edtpgstore() picks the page by this number, which counts from 1, so it is set before the
        // store.
        app.edtpagecnt = 1;
        turner->edtpgstore();
        turner->edtpgrefresh();
    }
    // The enabled state in the order Back, Forward, First page: "-E-" means that only Forward can
    // be pressed, as on page 1 of 3.
    std::string buttons() const {
        std::string s;
        for (auto* b : {turner->cmdBack, turner->cmdForward, turner->cmdFirstPage}) s += b->isEnabled() ? 'E' : '-';
        return s;
    }
    controls::pageturner* turner;
    controls::edtpage* page;
    controls::xtxtlblstd* text2;
    int refreshes = 0;
};

// The clipboard belongs to the whole process. Clearing it on both sides keeps a text left by one
// test from deciding the result of another.
class Paging : public ::testing::Test {
protected:
    void SetUp() override { QGuiApplication::clipboard()->clear(); }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }
};

// Compares two stores over the same pages. The turner's store writes "Page 2 of 5" to the
// application and to text2; the application's own store writes the shorter "Page 2" and leaves
// text2 alone.
TEST_F(Paging, StoreLabelsOfThePageTurnerAndTheOlderStore) {
    Host host;
    host.cut_and_show(lines(1, 5), 10, 1);
    auto& app = frame::oapp();
    EXPECT_EQ(app.mpagenos, 5);
    app.edtpagecnt = 2;
    host.turner->edtpgstore();
    EXPECT_EQ(app.gc_current_pagenum, "Page 2 of 5");
    EXPECT_EQ(host.text2->text(), "Page 2 of 5");
    EXPECT_EQ(app.gc_current_page, " l2\r");

    app.edtpages_reset();  // the lexicon's cut: the same pages, page 0 until the host sets it
    EXPECT_EQ(app.edtpagecnt, 0);
    EXPECT_EQ(app.mpagenos, 5);
    app.edtpagecnt = 2;
    app.edtpgstore();
    EXPECT_EQ(app.gc_current_pagenum, "Page 2");
    EXPECT_EQ(host.text2->text(), "Page 2 of 5") << "the older store writes no text box";

    app.edtpagecnt = 0;  // out of range: the current page stays
    app.edtpgstore();
    EXPECT_EQ(app.gc_current_page, " l2\r");
}

TEST_F(Paging, ButtonRuleAndTheStandardWiring) {
    Host host;
    struct Case {
        int lines, page;
        const char* expect;
    } cases[] = {{1, 1, "---"}, {3, 1, "-E-"}, {3, 3, "E-E"}, {3, 2, "EEE"}, {0, 1, "---"} /* empty text: one page */};
    for (const Case& c : cases) {
        host.cut_and_show(lines(1, c.lines), 10, 1);
        // Only the page number changes before the refresh, with no store between, so the button
        // rule has to work from the number and the page count, not from the page on view.
        frame::oapp().edtpagecnt = c.page;
        host.turner->edtpgrefresh();
        EXPECT_EQ(host.buttons(), c.expect) << c.lines << " pages, page " << c.page;
        // The host is not shown in this test, so isVisible() would be false for any button.
        // isVisibleTo() asks whether the button would appear if the host did.
        EXPECT_TRUE(host.turner->cmdBack->isVisibleTo(&host)) << "the rule never hides a button";
    }

    host.cut_and_show(lines(1, 3), 10, 1);
    // Taken after the cut, whose own refreshes must not count: the later comparison needs a rise
    // caused by the Forward click.
    const int refreshes = host.refreshes;
    EXPECT_EQ(host.text2->text(), "Page 1 of 3");
    host.turner->cmdBack->click();  // disabled on page 1: nothing happens
    EXPECT_EQ(frame::oapp().edtpagecnt, 1);
    // The direct call goes round the disabled button, so edtpgback() itself has to stop at page 1.
    // The direct edtpgforward() below checks the same at page 3 of 3.
    host.turner->edtpgback();
    EXPECT_EQ(frame::oapp().edtpagecnt, 1);
    QTest::mouseClick(host.turner->cmdForward, Qt::LeftButton);
    EXPECT_EQ(host.text2->text(), "Page 2 of 3");
    EXPECT_EQ(host.page->toPlainText(), " l2\n") << "CR shows as a line break";
    EXPECT_GT(host.refreshes, refreshes) << "the rule refreshes the whole host form";
    host.turner->cmdForward->click();
    EXPECT_EQ(host.buttons(), "E-E");
    host.turner->edtpgforward();
    EXPECT_EQ(frame::oapp().edtpagecnt, 3);
    host.turner->cmdFirstPage->click();
    EXPECT_EQ(host.text2->text(), "Page 1 of 3");
}

// The page text reaches the clipboard only when both the option and the host allow it. Otherwise a
// text the program put there earlier is emptied, and a text from elsewhere stays. The picture
// shows only in the cases where the page text was copied.
TEST_F(Paging, ClipboardTruthTable) {
    QClipboard* board = QGuiApplication::clipboard();
    struct Case {
        bool option, host_allows;
        bool before_ours;
        const char* after;
        bool picture;
    } cases[] = {
        {true, true, false, "the text\r* star line", true},
        {true, true, true, "the text\r* star line", true},
        {true, false, true, "", false},
        {false, true, true, "", false},
        {false, false, true, "", false},
        {true, false, false, "another program's text", false},  // the user's text is left alone
        {false, true, false, "another program's text", false},
    };
    for (const Case& c : cases) {
        Host host;
        host.turner->clclipenabled = c.host_allows;
        frame::oapp().glcliptexton = c.option;
        // put_text() leaves a text that counts as the program's own, while setText() goes straight
        // to the Qt clipboard and stands for another program. The cut must come after this, since
        // it decides what happens to the text found there.
        if (c.before_ours) platform::Clipboard::put_text("an earlier page text");
        else board->setText("another program's text");
        host.cut_and_show("the text\r* star line", 40, 5);
        // Names the failing row by its three flags: "101" is option on, host not allowing, our
        // text there before.
        const std::string label =
            std::to_string(c.option) + std::to_string(c.host_allows) + std::to_string(c.before_ours);
        // The clipboard gets the text as it was before the cut, with its CR and its * line, not
        // the laid-out pages with their blanks and rules.
        EXPECT_EQ(board->text().toStdString(), c.after) << label;
        EXPECT_EQ(host.pctClipText->isVisibleTo(&host), c.picture) << label;
    }
}

TEST_F(Paging, ClosingTheHostEmptiesOnlyOurText) {
    frame::oapp().glcliptexton = true;
    {
        Host host;
        host.turner->clclipenabled = true;
        host.cut_and_show("page text", 40, 5);
        ASSERT_EQ(platform::Clipboard::text(), "page text");
        // The lexicon's later cuts leave the clipboard and the picture as they are.
        frame::oapp().textfield = "another entry";
        frame::oapp().edtpages_reset();
        EXPECT_EQ(platform::Clipboard::text(), "page text");
        EXPECT_TRUE(host.pctClipText->isVisibleTo(&host));
        // The script is found by the name the Host constructor passes to its base. It releases the
        // form as soon as it runs, so run() returns without a user.
        platform::ModalRunner::script("test_host", [](platform::Form& f) { f.release(); });
        platform::ModalRunner::run(host);
        // Checked while the host object still exists, so it is the closing of the form that
        // empties the clipboard and not its destructor.
        EXPECT_EQ(platform::Clipboard::text(), "") << "closing a form with a page turner empties the clipboard";
    }
    {
        Host host;
        host.turner->clclipenabled = true;
        host.cut_and_show("page text", 40, 5);
        // The clipboard no longer holds the page text when the host is destroyed at the end of
        // this block, so the check below must find the user's text untouched.
        QGuiApplication::clipboard()->setText("copied by the user meanwhile");
    }
    EXPECT_EQ(platform::Clipboard::text(), "copied by the user meanwhile");
    // Scripts are kept outside the test; without this the one for "test_host" would still be
    // registered for later tests.
    platform::ModalRunner::clear_scripts();
}

}  // namespace

// The page boxes of the built books, each with the page size its host cuts to.
TEST(PageFont, EveryPagedBoxShowsItsLinesAndWidthReadably) {
    struct Case {
        const char* box;
        QSize size;
        int columns, lines;
    };
    const Case cases[] = {
        {"reader", {460, 415}, 80, 25},
        {"reader, reading 5", {392, 415}, 60, 25},
        {"reader, reading 6", {392, 224}, 60, 13},
        {"diagram viewer", {496, 414}, 95, 18},
        {"trigram viewer", {558, 414}, 95, 19},
        {"foreword", {732, 404}, 95, 28},
        {"sequence show", {552, 234}, 80, 14},
        {"diary viewer", {460, 365}, 70, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const controls::PageFont pf = controls::page_font(c.size, c.columns, c.lines);
        const QFontMetricsF fm(pf.font);
        // Wide letters, the underscore of the separator rule and the heading pointer: a full row
        // of each must fit the box. The reader has 460 pixels for 80 columns, so no character may
        // advance more than 5.75.
        for (QChar ch : {QChar('M'), QChar('W'), QChar('_'), QChar(0x25BA)})
            EXPECT_LE(fm.horizontalAdvance(QString(c.columns, ch)), c.size.width()) << "cut at the right";
        EXPECT_LE(fm.height(), pf.pitch + 0.5) << "lines overlap";
        // The pitch is the height given to one line. For the reader 415 pixels over 25 lines is
        // 16.6, and the lines together must come within a pixel of the box's height.
        EXPECT_NEAR(pf.pitch * c.lines, c.size.height(), 1.0) << "the lines leave the box partly empty";
        EXPECT_GE(pf.font.pixelSize(), 10) << "too small to read";
        EXPECT_GE(pf.font.stretch(), 80) << "narrowed past reading";
    }
}

// One missing measure is enough: zero columns with a real box, or an empty box with a real page
// size. Both give a pitch of 0.
TEST(PageFont, NoPageSizeGivesTheFaceAlone) {
    EXPECT_EQ(controls::page_font({400, 300}, 0, 25).pitch, 0);
    EXPECT_EQ(controls::page_font({0, 0}, 80, 25).pitch, 0);
}

// A page as the pager lays it out (each line after a blank) fits its box in the font the box
// draws with: the longest line of full width ends inside the box's margin.
TEST(PageFont, ALaidOutPageFitsItsBox) {
    struct Case {
        const char* box;
        QSize size;
        int columns, lines;
    };
    const Case cases[] = {
        {"reader, reading 6", {400, 214}, 60, 13},
        {"reader", {468, 421}, 80, 25},
        {"lexicon", {526, 236}, 90, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // Words as long as a line: every line is full.
        std::string text;
        // Each word is exactly as long as a line, so the blank after it is where the line breaks
        // and no two words share one. The first page then holds c.lines full lines.
        for (int i = 0; i < c.lines; ++i) text += std::string(static_cast<size_t>(c.columns), 'm') + " ";
        const auto pages = controls::cut_pages(text, c.columns, c.lines);
        controls::edtpage box;
        box.resize(c.size);
        box.set_value(pages.at(0));
        box.set_page_size(c.columns, c.lines);
        // Read only after the box has both its size and its page size, so the measurements use the
        // font that belongs to them.
        const QFontMetricsF fm(box.current_font().font);
        qreal widest = 0;
        int longest = 0;
        for (const QString& line : box.toPlainText().split('\n')) {
            widest = std::max(widest, fm.horizontalAdvance(line));
            longest = std::max(longest, static_cast<int>(line.size()));
        }
        EXPECT_EQ(longest, c.columns + 1);  // the blank before the line
        // Measured against the viewport, the area the text is drawn in, which can be narrower than
        // the size given to the box.
        EXPECT_LE(widest, box.viewport()->width() - 8) << "the last character runs into the border";
        EXPECT_GE(box.current_font().font.pixelSize(), 10) << "too small to read";
        EXPECT_GE(box.current_font().font.stretch(), 80) << "narrowed past reading";
    }
}
