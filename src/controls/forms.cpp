#include "controls/forms.h"

#include <QPainter>

#include "controls/kit.h"

namespace controls {

yifrm1::yifrm1(std::string form_name, platform::SessionKind session, QWidget* parent)
    : platform::Form(std::move(form_name), session, parent) {
    setAttribute(Qt::WA_AlwaysShowToolTips);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xf3, 0xe9, 0xd2));
    setPalette(p);
    pctClipText = picture(this, {.name = "pctClipText",
                                 .picture = "bmps\\clip1.bmp",
                                 .place = kClipTextPlace,
                                 .fit = platform::Fit::Stretch,
                                 .tip = "The text featured on this page has been placed on the clipboard ....."});
    pctClipText->setCursor(platform::cursor("bmps\\baton.cur"));
    pctClipText->hide();
}

void yifrm1::set_background(const std::string& picture) {
    background_ = picture;
    // Made once for the size the form has now; a later resize keeps this pixmap until
    // set_background is called again.
    background_pixmap_ = platform::picture(picture, size(), platform::Fit::Unscaled);
    update();
}

void yifrm1::paintEvent(QPaintEvent* e) {
    if (background_pixmap_.isNull()) {
        platform::Form::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 100 by 100 picture repeats 8 by 6 times on an 800 by 600 form; a larger one is cut off at
    // the right and bottom.
    p.drawTiledPixmap(rect(), background_pixmap_);
}

yigua::yigua(std::string form_name, platform::SessionKind session, QWidget* parent)
    : yifrm1(std::move(form_name), session, parent) {
    set_background("bmps\\bkpgr02.gif");
}

yiguaop::yiguaop(std::string form_name, platform::SessionKind session, QWidget* parent)
    : yigua(std::move(form_name), session, parent) {
    PctContents = picture(this, {.name = "PctContents",
                                 .picture = "bmps\\guaop.gif",
                                 .place = kGuaopContentsPlace,
                                 .fit = platform::Fit::Stretch});
    PctContents->setEnabled(false);
    lnSeparator = shape<QFrame>(this, {.name = "lnSeparator",
                                       .place = {398, 20, 2, 560},
                                       .style = QFrame::NoFrame,
                                       .fill = QColor(0x1a, 0x12, 0x0c)});
    pctClipText->raise();
}

yidia::yidia(std::string form_name, platform::SessionKind session, QWidget* parent)
    : yifrm1(std::move(form_name), session, parent) {
    set_background("bmps\\bkpgdiv.gif");
}

yidiaop::yidiaop(std::string form_name, platform::SessionKind session, QWidget* parent)
    : yidia(std::move(form_name), session, parent) {
    Image1 = picture(
        this,
        {.name = "Image1", .picture = "bmps\\diaop.gif", .place = kDiaopImagePlace, .fit = platform::Fit::Stretch});
    pctClipText->raise();
}

yibagua::yibagua(std::string form_name, platform::SessionKind session, QWidget* parent)
    : yifrm1(std::move(form_name), session, parent) {
    set_background("bmps\\bkpgrbg.gif");
}

yiborder::yiborder(std::string form_name, platform::SessionKind session, QWidget* parent)
    : yifrm1(std::move(form_name), session, parent) {
    set_background("bmps\\yi_pass3.gif");
}

}  // namespace controls
