// Pictures are decoded once per run and read again only when their file changes.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <filesystem>
#include <thread>

#include "core.h"
#include "platform/paths.h"
#include "platform/picture.h"

namespace fs = std::filesystem;
using platform::Paths;

namespace {

class PictureCache : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "bmps");
        old = Paths::root();
        Paths::set_root(root);
        platform::forget_pictures();
    }
    void TearDown() override {
        Paths::set_root(old);
        platform::forget_pictures();
    }
    void draw(const char* file, QColor c, int side) {
        QImage img(side, side, QImage::Format_RGB32);
        img.fill(c);
        ASSERT_TRUE(img.save(QString::fromStdString((root / "bmps" / file).string()), "BMP"));
    }
    zdtest::TempFolder folder{"zd-pictures"};
    const fs::path root = folder.path();
    fs::path old;
};

}  // namespace

TEST_F(PictureCache, AShownPictureIsDecodedOnce) {
    draw("one.bmp", Qt::red, 8);
    draw("two.bmp", Qt::blue, 8);
    const long long before = platform::picture_decodes();
    // The ways a form shows a picture: exists, fitted, as drawn, icon, cursor.
    EXPECT_TRUE(platform::picture_exists("bmps\\one.bmp"));
    const QPixmap fitted = platform::picture("bmps\\one.bmp", QSize(16, 16), platform::Fit::Stretch);
    EXPECT_EQ(fitted.size(), QSize(16, 16));
    EXPECT_EQ(platform::load_image("bmps\\one.bmp").pixelColor(0, 0), QColor(Qt::red));
    EXPECT_FALSE(platform::icon("bmps\\one.bmp").isNull());
    EXPECT_EQ(platform::picture_decodes() - before, 1);
    EXPECT_EQ(platform::load_image("bmps\\two.bmp").pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(platform::load_image("BMPS\\ONE.BMP").pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(platform::picture_decodes() - before, 2);
}

TEST_F(PictureCache, AChangedFileIsReadAgainAndAMissingOneIsAPlaceholder) {
    draw("one.bmp", Qt::red, 8);
    const long long before = platform::picture_decodes();
    EXPECT_EQ(platform::load_image("bmps\\one.bmp").pixelColor(0, 0), QColor(Qt::red));
    draw("one.bmp", Qt::green, 9);  // another size: seen as changed whatever the clock says
    EXPECT_EQ(platform::load_image("bmps\\one.bmp").pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(platform::picture_decodes() - before, 2);

    fs::remove(root / "bmps" / "one.bmp");
    EXPECT_TRUE(platform::load_image("bmps\\one.bmp").isNull());
    EXPECT_FALSE(platform::picture_exists("bmps\\one.bmp"));
    EXPECT_EQ(platform::picture("bmps\\one.bmp", QSize(40, 20)).size(), QSize(40, 20));
}

// A name is resolved once and remembered; what it stands for follows the disk and the root.
TEST_F(PictureCache, ANameFollowsItsFileWhenTheFileOrTheRootChanges) {
    const auto colour = [](const char* name) { return platform::load_image(name).pixelColor(0, 0); };
    EXPECT_TRUE(platform::load_image("bmps\\late.bmp").isNull());
    draw("late.bmp", Qt::red, 8);  // made after a look that found nothing
    EXPECT_EQ(colour("bmps\\late.bmp"), QColor(Qt::red));

    fs::remove(root / "bmps" / "late.bmp");
    draw("LATE.BMP", Qt::blue, 8);  // the remembered file is gone; another answers to the name
    EXPECT_EQ(colour("bmps\\late.bmp"), QColor(Qt::blue));
    EXPECT_FALSE(platform::cursor("bmps\\late.bmp").pixmap().isNull());

    // Another installation: the same name is its file there.
    const fs::path other = root.string() + "_other";
    fs::create_directories(other / "bmps");
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::green);
    ASSERT_TRUE(img.save(QString::fromStdString((other / "bmps" / "late.bmp").string()), "BMP"));
    Paths::set_root(other);
    EXPECT_EQ(colour("bmps\\late.bmp"), QColor(Qt::green));
    Paths::set_root(root);
    EXPECT_EQ(colour("bmps\\late.bmp"), QColor(Qt::blue));
    std::error_code ec;
    fs::remove_all(other, ec);
}
