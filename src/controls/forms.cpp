/*
 * Gives the screens their common look: a paper colour, a background picture painted behind the
 * controls, and fixed pictures on some classes. Constructors run from yifrm1 downwards, so a
 * subclass adds to what its base has set up. The background is chosen by calling set_background in
 * a subclass, and paintEvent tiles the pixmap kept from that call.
 */
#include "controls/forms.h"

#include <QPainter>

namespace controls {

yifrm1::yifrm1(std::string form_name, platform::SessionKind session, QWidget* parent)
    : platform::Form(std::move(form_name), session, parent), pctClipText(new xpct(this)) {
    // Lets tooltips appear even while the window is not the active one.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xf3, 0xe9, 0xd2));
    setPalette(p);
    pctClipText->setObjectName("pctClipText");
    pctClipText->setGeometry(kClipTextPlace);
    pctClipText->set_picture("bmps\\clip1.bmp", platform::Fit::Stretch);
    pctClipText->setCursor(platform::cursor("bmps\\baton.cur"));
    pctClipText->setToolTip("The text featured on this page has been placed on the clipboard .....");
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
    : yigua(std::move(form_name), session, parent), PctContents(new xpct(this)), lnSeparator(new QFrame(this)) {
    PctContents->setObjectName("PctContents");
    PctContents->setGeometry(kGuaopContentsPlace);
    PctContents->set_picture("bmps\\guaop.gif", platform::Fit::Stretch);
    PctContents->setEnabled(false);
    lnSeparator->setObjectName("lnSeparator");
    lnSeparator->setFrameStyle(QFrame::NoFrame);
    // The line is nothing but its filled background; without this the form's picture would show
    // through.
    lnSeparator->setAutoFillBackground(true);
    QPalette p = lnSeparator->palette();
    p.setColor(QPalette::Window, QColor(0x1a, 0x12, 0x0c));
    lnSeparator->setPalette(p);
    // Covers x 398 and 399, up to the middle of an 800 pixel form, with the top and height of the
    // contents picture.
    lnSeparator->setGeometry(398, 20, 2, 560);
    // Later children stack above earlier ones, so pctClipText, made in yifrm1, is brought back
    // above the two added here.
    pctClipText->raise();
}

yidia::yidia(std::string form_name, platform::SessionKind session, QWidget* parent)
    : yifrm1(std::move(form_name), session, parent) {
    set_background("bmps\\bkpgdiv.gif");
}

yidiaop::yidiaop(std::string form_name, platform::SessionKind session, QWidget* parent)
    : yidia(std::move(form_name), session, parent), Image1(new xpct(this)) {
    Image1->setObjectName("Image1");
    Image1->setGeometry(kDiaopImagePlace);
    Image1->set_picture("bmps\\diaop.gif", platform::Fit::Stretch);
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
