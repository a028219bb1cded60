/*
 * Provides the controls around a paged text: a strip of page-turning buttons, the page itself,
 * single command buttons and a row that picks one text of a hexagram. The page takes its columns
 * and lines from the shared paging_set whenever its text changes, then works out at each paint a
 * font that fits them into the box. The host therefore has to fill paging_set before it sets the
 * text. The row of texts reports a click to the host through onclick, by the button's name in
 * capitals.
 */
#include "controls/book.h"

#include <QPainter>
#include <cmath>

#include "controls/kit.h"
#include "controls/paging_set.h"

#include <QToolButton>

namespace controls {

navigate::navigate(QWidget* parent)
    : xcntstd(parent),
      cmdFirst(new xcmdstd(this)),
      cmdLast(new xcmdstd(this)),
      cmdPrevious(new xcmdstd(this)),
      cmdNext(new xcmdstd(this)) {
    setObjectName("navigate");
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // In the strip's order on screen: First, preV, Next, Last (made above in the Tab key's order).
    const QRect row =
        button_row(this, {.at = {3, 3}, .size = {58, 46}, .gap = 2},
                   {{cmdFirst, {.name = "cmdFirst", .caption = "&First", .picture = "icon\\first.bmp"}, true},
                    {cmdPrevious, {.name = "cmdPrevious", .caption = "pre&V", .picture = "icon\\prev.bmp"}, true},
                    {cmdNext, {.name = "cmdNext", .caption = "&Next", .picture = "icon\\next.bmp"}, true},
                    {cmdLast, {.name = "cmdLast", .caption = "&Last", .picture = "icon\\last.bmp"}, true}});
    resize(around(row));
    // An explicit hide also keeps the strip hidden when its parent is shown; the host has to show
    // it.
    hide();
}

edtpage::edtpage(QWidget* parent) : xedtstd(parent) {
    setObjectName("edtpage");
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::NoWrap);  // the cut has laid the lines out
    setReadOnly(true);
    setEnabled(false);
    keep_text_black_when_disabled(this);
    QPalette pal = palette();
    // Set for the disabled group because the page is disabled; paintEvent fills the ground with
    // this colour.
    pal.setColor(QPalette::Disabled, QPalette::Base, QColor(0xfa, 0xf4, 0xe4));
    setPalette(pal);
    QFont f("DejaVu Sans Mono");
    f.setStyleHint(QFont::Monospace);
    // This font serves only until a page size is known; from then on paintEvent picks its own.
    f.setPointSize(9);
    setFont(f);
    // The page size the host cut this text to.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        const auto& set = paging_set();
        // A width or height of zero or less leaves the earlier page size in force.
        if (set.edtwidth > 0 && set.edtheight > 0) set_page_size(set.edtwidth, set.edtheight);
    });
}

// Finds the largest pixel size at which the given columns and lines fill the size, narrowing the
// letters a little rather than shrinking them at once. Without a column, a line or an area it
// returns the plain face unfitted.
PageFont page_font(QSize size, int columns, int lines) {
    PageFont out;
    out.font = QFont("DejaVu Sans Mono");
    out.font.setStyleHint(QFont::Monospace);
    out.font.setKerning(false);
    if (columns < 1 || lines < 1 || size.isEmpty()) return out;
    out.pitch = qreal(size.height()) / lines;
    constexpr int narrowest = 80;  // per cent of the face's own width
    // Take 400 by 300 with 20 lines: the pitch is 15 and the first try is 13 pixels. If 66 columns
    // measure 515 there, the stretch would be 77, under the limit, so 12 is tried; at 475 the
    // stretch is 84 and is taken. At 6 pixels any stretch is accepted, so the search ends there at
    // the latest.
    for (int px = std::max(6, int(out.pitch / 1.15)); px >= 6; --px) {
        QFont f = out.font;
        f.setPixelSize(px);
        const qreal line = QFontMetricsF(f).horizontalAdvance(QString(columns, QChar('M')));
        int stretch = line <= size.width() ? 100 : int(std::floor(100.0 * size.width() / line));
        if (stretch < narrowest && px > 6) continue;
        f.setStretch(std::max(stretch, 1));
        // Narrowing rounds glyph advances: step down until the line truly fits.
        while (stretch > 1 && QFontMetricsF(f).horizontalAdvance(QString(columns, QChar('M'))) > size.width())
            f.setStretch(--stretch);
        out.font = f;
        return out;
    }
    return out;
}

void edtpage::set_page_size(int columns, int lines) {
    // An unchanged size asks for no repaint, so calling this on every text change costs little.
    if (columns == columns_ && lines == lines_) return;
    columns_ = columns, lines_ = lines;
    viewport()->update();
}

// The font is fitted to this box and the rows are drawn in it, so both must take it from here.
QRect edtpage::page_rect() const { return viewport()->rect().adjusted(4, 3, -4, -3); }

// The pager sets a blank before every line it lays out: a full line is one character wider
// than the page.
PageFont edtpage::current_font() const { return page_font(page_rect().size(), columns_ + 1, lines_); }

// Draws the rows itself once the page size is known, because the lines must spread evenly over the
// height, which the edit box's own line spacing would not do. The text in the document is
// untouched, so value() still works.
void edtpage::paintEvent(QPaintEvent* e) {
    if (columns_ < 1 || lines_ < 1) {
        xedtstd::paintEvent(e);
        return;
    }
    QPainter p(viewport());
    p.fillRect(viewport()->rect(),
               palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base));
    const PageFont pf = current_font();
    p.setFont(pf.font);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const QRect box = page_rect();
    const QFontMetricsF fm(pf.font);
    // Centres the font's height in the pitch: with a pitch of 20 and a height of 16 each row
    // starts 2 lower. drawText wants the baseline, hence the ascent added below.
    const qreal lead = (pf.pitch - fm.height()) / 2;
    const QStringList rows = toPlainText().split('\n');
    for (int i = 0; i < rows.size(); ++i) {
        const qreal top = box.top() + i * pf.pitch;
        if (top > box.bottom()) break;
        p.drawText(QPointF(box.left(), top + lead + fm.ascent()), rows[i]);
    }
}

cmdcontents::cmdcontents(QWidget* parent) : xcmdstd(parent) {
    describe(this, ButtonSpec{.name = "cmdcontents",
                              .caption = "&Contents",
                              .place = {0, 0, 72, 46},
                              .picture = "icon\\contents.bmp",
                              .tip = "turn back to the Table of Contents ....."});
}

cmdbookshelf::cmdbookshelf(QWidget* parent) : xcmdstd(parent) {
    describe(this, ButtonSpec{.name = "cmdbookshelf",
                              .caption = "Boo&Kshelf",
                              .place = {0, 0, 72, 46},
                              .picture = "icon\\bkshlf.bmp",
                              .tip = "Close the volume and return to the Bookshelf ....."});
}

cmdselect::cmdselect(QWidget* parent) : xcmdstd(parent) {
    describe(
        this,
        ButtonSpec{.name = "cmdselect", .caption = "&Select", .place = {0, 0, 72, 46}, .picture = "icon\\view.bmp"});
}

textviewer::textviewer(QWidget* parent) : xcntstd(parent) {
    setObjectName("textviewer");
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    struct Segment {
        // A reference to the member pointer itself, not a copy of its value.
        xcmdstd*& b;
        const char* name;
        const char* caption;
        const char* tip;
        int width;
    };
    const Segment segments[] = {
        {cmdStructure, "cmdStructure", "&Structure", "read notes on the structure of the hexagram .....", 70},
        {cmdTuan, "cmdTuan", "&Judgement", "read the tuan or judgement .....", 76},
        {cmdImage, "cmdImage", "&Image", "read the xuan or image .....", 50},
        {cmdTexts, "cmdTexts", "te&Xts", "read all texts .....", 48},
        {cmdLine1, "cmdLine1", "&1", "read the texts on the first line .....", 26},
        {cmdLine2, "cmdLine2", "&2", "read the texts on the second line .....", 26},
        {cmdLine3, "cmdLine3", "&3", "read the texts on the third line .....", 26},
        {cmdLine4, "cmdLine4", "&4", "read the texts on the fourth line .....", 26},
        {cmdLine5, "cmdLine5", "&5", "read the texts on the fifth line .....", 26},
        {cmdLine6, "cmdLine6", "&6", "read the texts on the top line .....", 26},
        {cmdLineAll, "cmdLineAll", "&All lines", "if all lines are changing (qian or kun only) .....", 64},
    };
    std::vector<RowButton> row;
    for (const Segment& s : segments) {
        // "cmdStructure" is reported as "CMDSTRUCTURE". The handler captures this text by value,
        // since the table and the loop variable are gone when a click comes.
        const std::string name = QString(s.name).toUpper().toStdString();
        row.push_back({s.b,
                       {.name = s.name,
                        .caption = s.caption,
                        .place = {0, 0, s.width, 0},
                        .tip = s.tip,
                        .on_click = [this, name] {
                            // Holds the name only while onclick runs and is empty again
                            // afterwards.
                            lcclickname = name;
                            if (onclick) onclick(lcclickname);
                            lcclickname.clear();
                        }}});
    }
    const QRect r = button_row(this, {.at = {3, 3}, .size = {0, 24}, .gap = 2}, row);
    resize(around(r));
}

// Same order as the table in the constructor. A new button needs an entry in both, and a larger
// array size.
std::array<xcmdstd*, 11> textviewer::buttons() const {
    return {cmdStructure, cmdTuan,  cmdImage, cmdTexts, cmdLine1,  cmdLine2,
            cmdLine3,     cmdLine4, cmdLine5, cmdLine6, cmdLineAll};
}

}  // namespace controls
