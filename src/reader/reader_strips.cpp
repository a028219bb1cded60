/*
 * Lays out the reader's strips of picture buttons, the ruler marks beside the six lines and the
 * transparent click spots over them. Each strip's constructor stacks its buttons through add and
 * place, which work out positions from the buttons already there, so call order is screen order.
 * ruler and placemover both take their geometry from row_pixels, so marks and spots agree for the
 * same picture size. placemover changes nothing itself: it passes line numbers 1 to 6 to the two
 * functions its host sets, and tolerates either being unset.
 */
#include "reader/reader_strips.h"

#include <algorithm>

#include "controls/access_keys.h"
#include "controls/kit.h"
#include "gua/line_places.h"

#include <QEvent>
#include <QVariant>
#include <map>

#include "platform/picture.h"

namespace reader {

namespace {
constexpr int kStripWidth = 140;
// The distance from one button's top to the next; a button itself is 2 pixels shorter, which
// leaves the gap between them.
constexpr int kButtonHeight = 46;
constexpr int kHeadingHeight = 18;
const char* const kCaptionProperty = controls::caption_property;

// Indexed by line number minus one, from the bottom line up.
const char* const kOrdinal[6] = {"first", "second", "third", "fourth", "fifth", "top"};

}  // namespace

// The strip starts hidden, so its host has to show it.
reader_strip::reader_strip(const char* heading, QWidget* parent) : controls::xcntmenustrip(parent) {
    controls::describe(
        EditHeader, controls::LabelSpec{
                        .text = heading, .place = {1, 1, kStripWidth - 2, kHeadingHeight}, .align = Qt::AlignCenter});
    hide();
}

// The button gets the strip as its Qt parent and is deleted with it.
controls::xcmdstd* reader_strip::add(const char* name, const char* caption, const char* picture, const char* tooltip) {
    return place(new controls::xcmdstd(this), name, caption, picture, tooltip);
}

controls::xcmdstd* reader_strip::place(controls::xcmdstd* b, const char* name, const char* caption, const char* picture,
                                       const char* tooltip) {
    // Counts the buttons already placed: the third one sits at 20 + 2 * 46 = 112 under a heading,
    // or at 1 + 92 = 93 without one. The test is isHidden and not isVisible because the strip is
    // itself hidden while it is built, so isVisible would be false even for a heading that is to
    // appear.
    const int top = (EditHeader->isHidden() ? 1 : kHeadingHeight + 2) + int(buttons.size()) * kButtonHeight;
    controls::describe(b, controls::ButtonSpec{.name = name,
                                               .caption = caption,
                                               .place = {2, top, kStripWidth - 4, kButtonHeight - 2},
                                               .picture = picture,
                                               .tip = tooltip});
    b->setProperty(kCaptionProperty, QString(caption));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setIconSize(QSize(28, 28));
    buttons.push_back(b);
    // The strip grows with each button and ends 4 pixels below the last one, so no final layout
    // call is needed.
    resize(kStripWidth, top + kButtonHeight + 2);
    return b;
}

gua_menu::gua_menu(QWidget* parent) : reader_strip("", parent) {
    // Must come before the first add, since place reserves 20 pixels at the top while the heading
    // is not hidden.
    EditHeader->hide();
    cmd_reading = add("cmd_reading", "&Reading", "icon\\reading.bmp", "select a Ze Doza reading");
    cmd_appndx = add("cmd_appndx", "&Appendices", "icon\\appdx.bmp", "open an Appendix for this hexagram");
    cmd_lexicon = add("cmd_lexicon", "&Lexicon", "icon\\lex.bmp", "open the Ze Doza Lexicon");
    cmd_bkmk = add("cmd_bkmk", "&Bookmark", "icon\\bkmk.bmp", "place, remove or find your bookmark");
    cmd_oracle = add("cmd_oracle", "&Oracle", "icon\\divs.bmp", "oracles which have received this hexagram");
    cmd_print = add("cmd_print", "&Print", "icon\\print.bmp", "print the text for this hexagram");
    // Needs its own class, so it is created here and handed to place, which gives it the same look
    // and adds it to buttons like the rest.
    Cmdreference1 = new frame::cmdreference(this);
    place(Cmdreference1, "Cmdreference1", "&Reference", "icon\\ref.bmp",
          "Insert a reference to this gua into your study diary");
    Cmdreference1->set_gcrefcaller("GUA");
}

// The heading stays, so the first button starts at 20 and nine of them make the strip 436 pixels
// high.
guamenureading::guamenureading(QWidget* parent) : reader_strip("READING", parent) {
    cmd_readtrans = add("cmd_readtrans", "&Translation", "icon\\appx1b.bmp", "translation of the text");
    cmd_readannotrans =
        add("cmd_readannotrans", "&An. Trans.", "icon\\appx2b.bmp", "translation of the text with notes");
    cmd_readliteral = add("cmd_readliteral", "&Literal", "icon\\appx3b.bmp", "transliteration of the text");
    cmd_readexpliteral =
        add("cmd_readexpliteral", "&Exp. Lit.", "icon\\appx4b.bmp", "transliteration of the text with detailed notes");
    cmd_readchengl =
        add("cmd_readchengl", "Chin.En&Gl.", "icon\\appx5b.bmp", "chinese text with transliteration and translation");
    cmd_readlexchin = add("cmd_readlexchin", "Le&X Chin", "icon\\appx6b.bmp", "chinese text with lexical entries");
    cmd_readed1 = add("cmd_readed1", "Edition &1", "icon\\appx7b.bmp", "The texts of your personal first edition");
    cmd_readed2 = add("cmd_readed2", "Edition &2", "icon\\appx8b.bmp", "The texts of your personal second edition");
    cmd_readed3 = add("cmd_readed3", "Edition &3", "icon\\appx9b.bmp", "The texts of your personal third edition");
}

gua_menu_appx::gua_menu_appx(QWidget* parent) : reader_strip("APPDX", parent) {
    cmd_appdxchange = add("cmd_appdxchange", "&Change", "icon\\appx1.bmp",
                          "change the hexagram lines & transform into its relations ");
    cmd_appdxcompare =
        add("cmd_appdxcompare", "&Line - line", "icon\\appx2.bmp", "read corresponding lines texts of the hexagram");
    cmd_appdxtrigram =
        add("cmd_appdxtrigram", "&Trigrams", "icon\\appx3.bmp", "read essays & attributes of the constituent trigrams");
    cmd_appdxRelate = add("cmd_appdxRelate", "&Relations", "icon\\appx4.bmp", "look at the related hexagrams");
    cmd_appdxsingle = add("cmd_appdxsingle", "&Single lines", "icon\\appx5.bmp",
                          "look at the hexagrams related through single line changes");
    cmd_appdxfuxi =
        add("cmd_appdxfuxi", "&Fu xi cycle", "icon\\appx6.bmp", "look at the hexagrams related in the Fu-xi cycle");
    cmd_appdxyaorel = add("cmd_appdxyaorel", "&Yao relate", "icon\\appx7.bmp",
                          "look at the corresponding lines of related hexagrams");
    cmd_appdxMutate = add("cmd_appdxMutate", "&Mutation", "icon\\appx8.bmp", "mutate the hexagram");
}

RulerMarks ruler_marks(const std::string& rulers) {
    RulerMarks m;
    for (int n = 0; n < 6; ++n) {
        m.governing[n] = rulers.find(char('A' + n)) != std::string::npos;
        m.constituting[n] = rulers.find(char('a' + n)) != std::string::npos;
    }
    return m;
}

namespace {
// The whole pixels of a line's row in the picture.
QRect row_pixels(QSize picture, int place) {
    const QRectF r = gua::line_row(QSizeF(picture), place);
    // Rounds the two edges and takes the height from them, so rows that share an edge still meet
    // after rounding. Edges at 10.4 and 20.6 give top 10, bottom 21 and height 11.
    const int top = qRound(r.top()), bottom = qRound(r.bottom());
    return QRect(0, top, picture.width(), bottom - top);
}
}  // namespace

ruler::ruler(QSize picture, QWidget* parent) : controls::xcntstd(parent) {
    const int side = std::max(4, row_pixels(picture, 1).height() - 1);
    for (int n = 0; n < 6; ++n) {
        const QRect row = row_pixels(picture, n + 1);
        // Centres the mark in its own row, so a row of different height still has its mark level
        // with the line.
        const int top = row.top() + (row.height() - side) / 2;
        const std::string number = std::to_string(n + 1);
        g[n] = controls::picture(this, {.name = "g" + number,
                                        .picture = "bmps\\rulgov1.bmp",
                                        .place = {0, top, side, side},
                                        .fit = platform::Fit::Stretch,
                                        .tip = "governing ruler"});
        g[n]->set_see_through(true);  // the mark alone beside its line, on the page
        c[n] = controls::picture(this, {.name = "c" + number,
                                        .picture = "bmps\\rulcon1.bmp",
                                        .place = {side + 2, top, side, side},
                                        .fit = platform::Fit::Stretch,
                                        .tip = "constituting ruler"});
        c[n]->set_see_through(true);
    }
    // Two marks with a 2 pixel gap, at the picture's full height: the mark positions are picture
    // coordinates and fit only if the ruler's top is level with the picture's.
    resize(2 * side + 2, picture.height());
}

// Sets every mark from the new value, shown or hidden, so it can be called again for another
// hexagram without leaving old marks.
void ruler::read_gua_ruler(const std::string& rulers) {
    for (int n = 0; n < 6; ++n) {
        g[n]->hide();
        c[n]->hide();
    }
    const RulerMarks m = ruler_marks(rulers);
    for (int n = 5; n >= 0; --n) {
        g[n]->setVisible(m.governing[n]);
        c[n]->setVisible(m.constituting[n]);
    }
}

placemover::placemover(QSize picture, QWidget* parent) : controls::xcntstd(parent) {
    // Same size as the picture, so the row coordinates hold unchanged when the mover lies exactly
    // over it.
    resize(picture);
    for (int n = 0; n < 6; ++n) {
        // A constant made afresh in each pass, which the click handler captures by value to keep
        // its own line number.
        const int place = n + 1;
        p[n] = controls::button(this, {.name = "p" + std::to_string(place),
                                       .caption = "",
                                       .place = row_pixels(picture, place),
                                       .tip = tooltip_before(place),
                                       .on_click = [this, place] { change_line(place); }});
        p[n]->setAutoRaise(true);
        p[n]->setStyleSheet("QToolButton { background: transparent; border: none; }");
        p[n]->setCursor(platform::cursor("bmps\\baton.cur"));
        // Lets eventFilter renew the tooltip when the mouse arrives, as its text depends on the
        // hexagram of the moment.
        p[n]->installEventFilter(this);
    }
}

// lnplace must be 1 to 6, as it indexes kOrdinal directly. This text, without a hexagram name,
// stands until displaytooltip first replaces it.
std::string placemover::tooltip_before(int lnplace) {
    return std::string("Click to change the ") + kOrdinal[lnplace - 1] + " line .....";
}
std::string placemover::tooltip_prefix(int lnplace) {
    return std::string("Click to change the ") + kOrdinal[lnplace - 1] + " line : ";
}

// Without a tooltip_name function the starting text stays in place.
void placemover::displaytooltip(int lnplace) {
    if (lnplace < 1 || lnplace > 6 || !tooltip_name) return;
    p[lnplace - 1]->setToolTip(QString::fromStdString(tooltip_prefix(lnplace) + tooltip_name(lnplace)));
}

// Does nothing for a line outside 1 to 6 or while the host has set no change function.
void placemover::change_line(int lnplace) {
    if (lnplace >= 1 && lnplace <= 6 && change) change(lnplace);
}

bool placemover::eventFilter(QObject* o, QEvent* e) {
    // A filter runs before the button handles the event, so on ToolTip the text is already renewed
    // when the button shows it. The event is then passed on and not consumed.
    if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove || e->type() == QEvent::ToolTip)
        for (int n = 0; n < 6; ++n)
            if (o == p[n]) displaytooltip(n + 1);
    return controls::xcntstd::eventFilter(o, e);
}

}  // namespace reader
