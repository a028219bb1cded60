// The form classes every screen is built on: `yifrm1` and its six subclasses, which differ
// in their background picture and a few fixed pictures. A screen class derives from one of
// them and is opened through platform::ModalRunner.
#pragma once

#include <QPaintEvent>
#include <string>

#include "controls/base.h"
#include "platform/form.h"

namespace controls {

// Modal, frameless, not movable or closable by its frame, tooltips on, 800 by 600; carries the
// hidden clipboard picture `pctClipText` that the page turner shows.
class yifrm1 : public platform::Form {
    Q_OBJECT
public:
    explicit yifrm1(std::string form_name, platform::SessionKind session = platform::SessionKind::Opener,
                    QWidget* parent = nullptr);

    // Prepares the form's data session. Our store has no command echo to silence, so there
    // is nothing to switch; kept so that every screen's Load reads as the others do.
    void setenv() {}

    // The background, drawn from the top left corner (tiled when smaller than the form).
    void set_background(const std::string& picture);
    const std::string& background() const { return background_; }

    // "bmps\clip1.bmp", hidden; shown by the page turner while the page text is on the clipboard.
    xpct* pctClipText = nullptr;

protected:
    // Screens that override Load call yifrm1::Load first.
    bool Load() override {
        setenv();
        return true;
    }
    void paintEvent(QPaintEvent* e) override;

private:
    std::string background_;
    QPixmap background_pixmap_;
};

class yigua : public yifrm1 {  // background "bmps\bkpgr02.gif"
    Q_OBJECT
public:
    explicit yigua(std::string form_name, platform::SessionKind session = platform::SessionKind::Opener,
                   QWidget* parent = nullptr);
};

// The Ze Doza option pages: `yigua` with the contents picture and a separator line.
class yiguaop : public yigua {
    Q_OBJECT
public:
    explicit yiguaop(std::string form_name, platform::SessionKind session = platform::SessionKind::Opener,
                     QWidget* parent = nullptr);
    xpct* PctContents = nullptr;    // "bmps\guaop.gif", stretched, disabled
    QFrame* lnSeparator = nullptr;  // two pixels wide
};

class yidia : public yifrm1 {  // background "bmps\bkpgdiv.gif"
    Q_OBJECT
public:
    explicit yidia(std::string form_name, platform::SessionKind session = platform::SessionKind::Opener,
                   QWidget* parent = nullptr);
};

class yidiaop : public yidia {  // the diary options menu: `yidia` with "bmps\diaop.gif"
    Q_OBJECT
public:
    explicit yidiaop(std::string form_name, platform::SessionKind session = platform::SessionKind::Opener,
                     QWidget* parent = nullptr);
    xpct* Image1 = nullptr;  // stretched
};

class yibagua : public yifrm1 {  // background "bmps\bkpgrbg.gif"
    Q_OBJECT
public:
    explicit yibagua(std::string form_name, platform::SessionKind session = platform::SessionKind::Opener,
                     QWidget* parent = nullptr);
};

class yiborder : public yifrm1 {  // background "bmps\yi_pass3.gif"
    Q_OBJECT
public:
    explicit yiborder(std::string form_name, platform::SessionKind session = platform::SessionKind::Opener,
                      QWidget* parent = nullptr);
};

// Where the fixed pictures sit on their forms (the artwork is drawn to these sizes).
inline constexpr QRect kClipTextPlace{752, 8, 32, 32};
inline constexpr QRect kGuaopContentsPlace{20, 20, 360, 560};
inline constexpr QRect kDiaopImagePlace{20, 20, 360, 560};

}  // namespace controls
