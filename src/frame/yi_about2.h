// The about box `yi_about2`: version, build date, install date, the books present with their
// edition dates, and WebSite, which opens the product's web page in the desktop's default
// browser. Works in its opener's data session. Registered as "yi_about2".
#pragma once

#include "controls/forms.h"
#include "frame/presence.h"

namespace frame {

class yi_about2 : public controls::yiborder {
    Q_OBJECT
public:
    yi_about2();

    controls::xpct* Image3;  // "bmps\yiabout1.gif"
    controls::xlblstd* lblyi1;
    controls::xlblstd* lblyi2;
    controls::xlblstd* lblVersion;
    controls::xlblstd* lblBuildDate;
    controls::xlblstd* lblInstall;
    booklist* Booklist1;
    controls::xcmdstd* cmdWeb;
    controls::xcmdstd* cmdclose;

    void cmdWeb_Click();
    void cmdclose_Click();

protected:
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    bool opened_version_ = false, opened_fuxi_ = false;
};

}  // namespace frame
