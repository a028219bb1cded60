// The root and standard control classes every form is built from, and the small classes of
// the bookcase and the opening animation. They carry their look; the forms add behaviour.
//
// User events fire on user actions only: a check box's InteractiveChange, a menu label's
// onclick/onrightclick and a picture's onclick run for a click of the user (or a simulated
// click), never when a form sets a value or refreshes.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <functional>
#include <string>

#include "platform/picture.h"
#include "store/store.h"

namespace controls {

// ---------------------------------------------------------------- root classes

class xcnt : public QFrame {  // container, no border
public:
    explicit xcnt(QWidget* parent = nullptr);
};

// Button: caption "<to be set>" until the instance sets its own. A caption's access key is
// written with "&" ("pre&V"). With a picture the caption sits under it.
class xcmd : public QToolButton {
public:
    explicit xcmd(QWidget* parent = nullptr);
    void set_caption(const QString& caption) { setText(caption); }
    // The same picture when normal and pressed, greyed when disabled.
    void set_picture(const std::string& name);
    const std::string& picture_name() const { return picture_; }

protected:
    // Enter and Return press the focused button, as Space does.
    void keyPressEvent(QKeyEvent* e) override;
    // A disabled button offers no access key: its caption is drawn without the underline.
    // The focused button shows its focus frame from the moment it has the focus, so that the
    // button Enter presses is plain as a form opens, not only after a Tab.
    void paintEvent(QPaintEvent* e) override;

private:
    std::string picture_;
};

class xlbl : public QLabel {  // label: caption "<Set as needed>" until set
public:
    explicit xlbl(QWidget* parent = nullptr);
};

class xchk : public QCheckBox {  // check box: caption "Check1" until set
public:
    explicit xchk(QWidget* parent = nullptr);
    // Runs when the user changes the box (not when the form sets its value).
    std::function<void()> InteractiveChange;
};

class xshp : public QFrame {  // shape: a box outline
public:
    explicit xshp(QWidget* parent = nullptr);
};

// ---------------------------------------------------------------- standard controls

class xcmdstd : public xcmd {
public:
    using xcmd::xcmd;
};
class xcntstd : public xcnt {
public:
    using xcnt::xcnt;
};
class xlblstd : public xlbl {  // word-wrapped text label
public:
    explicit xlblstd(QWidget* parent = nullptr);
};
// A wrapped label whose text runs on to the next line wherever a line is full, inside a word
// too: for a text that quotes what the user typed, a word of any length.
class word_breaking_label : public xlblstd {
public:
    using xlblstd::xlblstd;
    static constexpr QTextOption::WrapMode wrap_mode = QTextOption::WrapAnywhere;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // Lays the text out in lines of `width`; returns the height they take.
    qreal lay_out(QTextLayout& layout, const QString& para, qreal width) const;
};
class xlblcontents : public xlbl {  // heading of a contents page
public:
    explicit xlblcontents(QWidget* parent = nullptr);
};

// Menu-item label: hand cursor "bmps\hand.cur"; a click calls onclick, a right click
// onrightclick; both empty unless the host fills them.
class xlblmenu : public xlbl {
public:
    explicit xlblmenu(QWidget* parent = nullptr);
    std::function<void()> onclick;
    std::function<void()> onrightclick;
    // A simulated click (the same as the user's).
    void click() {
        if (onclick) onclick();
    }
    void rightclick() {
        if (onrightclick) onrightclick();
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// Menu strip: a one-pixel border and the heading label EditHeader (word-wrapped, disabled).
class xcntmenustrip : public xcnt {
public:
    explicit xcntmenustrip(QWidget* parent = nullptr);
    xlblstd* EditHeader = nullptr;
};

class xchkstd : public xchk {
public:
    using xchk::xchk;
};

// Edit box. Texts of the system break lines with CR; the box shows CR as a line break.
class xedtstd : public QPlainTextEdit {
public:
    explicit xedtstd(QWidget* parent = nullptr);
    void set_value(const std::string& text);
    std::string value() const;  // line breaks given back as CR
    // The height that shows `lines` whole lines of the box's font.
    int height_for_lines(int lines) const;
    // The whole lines the box shows, and the lines its text takes wrapped without a scroll bar
    // (the empty line after a last line break not counted).
    int lines_shown() const;
    int text_lines() const;
};

// Picture: shown by the system's name, fitted to the control; a placeholder when missing.
// `onclick` runs for the user's click.
class xpct : public QLabel {
public:
    explicit xpct(QWidget* parent = nullptr);
    void set_picture(const std::string& name, platform::Fit fit = platform::Fit::Unscaled);
    const std::string& picture_name() const { return picture_; }
    // The picture's ground, the colour of its corner, lets the form show through: for a mark
    // drawn on a flat colour in a format without transparency (BMP).
    void set_see_through(bool on);
    bool is_placeholder() const { return placeholder_; }
    std::function<void()> onclick;
    void click() {
        if (onclick) onclick();
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;  // as drawn, also when disabled

private:
    void redraw();
    std::string picture_;
    platform::Fit fit_ = platform::Fit::Unscaled;
    bool placeholder_ = false;
    bool see_through_ = false;
};

// Shows the picture held in a picture field.
class xolbstd : public QLabel {
public:
    explicit xolbstd(QWidget* parent = nullptr);
    void set_blob(const store::Blob& blob);
};

class xshpstd : public xshp {
public:
    using xshp::xshp;
};

// A disabled text box used as a label (the page label `text2` of the paging forms).
class xtxtlblstd : public QLineEdit {
public:
    explicit xtxtlblstd(QWidget* parent = nullptr);
    void set_value(const std::string& text) { setText(QString::fromStdString(text)); }
    std::string value() const { return text().toStdString(); }
};

// ---------------------------------------------------------------- bookcase and opening

// The status line of the bookcase: a container with one label.
class cntmessage : public xcnt {
public:
    explicit cntmessage(QWidget* parent = nullptr);
    xlbl* lblMessage = nullptr;
};

// The full-window splash "bmps\yi_fuxi.gif", no border; the host shows it at 800 by 600
// from the top left corner.
class cntfuxi : public xcnt {
public:
    explicit cntfuxi(QWidget* parent = nullptr);
    xpct* picture = nullptr;
};

// A text box used as a label: disabled, visible.
class txtlabel : public xtxtlblstd {
public:
    using xtxtlblstd::xtxtlblstd;
};

// Ink-black text on disabled controls (pages, labels), so that disabled does not mean grey.
void keep_text_black_when_disabled(QWidget* w);

}  // namespace controls
