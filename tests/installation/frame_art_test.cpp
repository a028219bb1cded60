// Pictures of the frame as the message box shows them.
#include <gtest/gtest.h>

#include <QImage>

#include "support/support.h"

namespace {

// The message box's sheet: khaki bands along the top and the bottom, the pale panel between
// them, and the red frame round the panel, inside the bands and in line with them.
TEST(FrameArt, TheMessageSheetsRedFrameLiesBetweenItsBands) {
    const QImage sheet(QString::fromStdString((zdtest::master_installation() / "bmps" / "yi_conf03.gif").string()));
    ASSERT_FALSE(sheet.isNull());
    ASSERT_EQ(sheet.size(), QSize(440, 150));
    auto red_row = [&](int y) {
        for (int x = 0; x < sheet.width(); ++x) {
            const QColor c = sheet.pixelColor(x, y);
            if (c.red() > 110 && c.green() < 70 && c.blue() < 70) return true;
        }
        return false;
    };
    int first = -1, last = -1;
    for (int y = 0; y < sheet.height(); ++y)
        if (red_row(y)) {
            if (first < 0) first = y;
            last = y;
        }
    EXPECT_EQ(first, 12) << "the top band is rows 0 to 11";
    EXPECT_EQ(last, 137) << "the bottom band is rows 138 to 149";
}

}  // namespace
