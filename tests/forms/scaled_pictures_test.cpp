// Pictures fitted to their place are drawn in the screen's own pixels: on a screen scaled by 2
// (the forms' second run) a lexicon character keeps its detail instead of being shrunk to the
// place and blown up again.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "controls/base.h"
#include "platform/picture.h"
#include "support/support.h"

namespace {

class ScaledPictures : public zdtest::InstalledTest {};

TEST_F(ScaledPictures, AFittedPictureHasTheDevicePixelsOfItsPlace) {
    const qreal dpr = qApp->devicePixelRatio();
    struct Case {
        QSize place;
        platform::Fit fit;
    };
    const Case cases[] = {
        {{49, 49}, platform::Fit::Stretch},       // the lexicon's slots
        {{96, 96}, platform::Fit::Stretch},       // the reader's entry panel
        {{80, 40}, platform::Fit::Proportional},  // kept square inside a wide place
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.place.width()) + "x" + std::to_string(c.place.height()));
        controls::xpct pct;
        pct.resize(c.place);
        pct.set_picture("bmps\\yid0001.gif", c.fit);
        ASSERT_FALSE(pct.is_placeholder());
        const QPixmap pm = pct.pixmap();
        EXPECT_EQ(pm.devicePixelRatio(), dpr);
        const QSize device = (QSizeF(c.place) * dpr).toSize();
        if (c.fit == platform::Fit::Stretch) EXPECT_EQ(pm.size(), device);
        else EXPECT_EQ(pm.size(), QSize(device.height(), device.height()));
    }
    // As drawn: the file's own pixels, whatever the screen.
    controls::xpct plain;
    plain.set_picture("bmps\\yid0001.gif");
    EXPECT_EQ(plain.pixmap().size(), platform::load_image("bmps\\yid0001.gif").size());
}

}  // namespace
