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
    void click() { if (onclick) onclick(); }
    void rightclick() { if (onrightclick) onrightclick(); }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// Menu strip: a one-pixel border and the heading label EditHeader (word-wrapped, disabled).
class xcntmenustrip : public xcnt {
public:
    explicit xcntmenustrip(QWidget* parent = nullptr);
    xlblstd* EditHeader;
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
    bool is_placeholder() const { return placeholder_; }
    std::function<void()> onclick;
    void click() { if (onclick) onclick(); }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;  // as drawn, also when disabled

private:
    void redraw();
    std::string picture_;
    platform::Fit fit_ = platform::Fit::Unscaled;
    bool placeholder_ = false;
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
    xlbl* lblMessage;
};

// The full-window splash "bmps\yi_fuxi.gif", no border; the host shows it at 800 by 600
// from the top left corner.
class cntfuxi : public xcnt {
public:
    explicit cntfuxi(QWidget* parent = nullptr);
    xpct* picture;
};

// A text box used as a label: disabled, visible.
class txtlabel : public xtxtlblstd {
public:
    using xtxtlblstd::xtxtlblstd;
};

// Ink-black text on disabled controls (pages, labels), so that disabled does not mean grey.
void keep_text_black_when_disabled(QWidget* w);

}  // namespace controls
