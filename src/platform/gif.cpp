/*
 * Writes one still picture as a GIF through giflib, with Qt doing the reduction to a palette. The
 * image is first reduced to indexed pixels, then its palette is copied into a giflib colour map.
 * After that the stream goes out in the order the format demands: screen descriptor, transparency
 * extension, image descriptor, pixel lines. A running flag skips the remaining writes after the
 * first failure, while the closing and freeing still happen.
 */
#include "platform/gif.h"

#include <QSet>
#include <gif_lib.h>

#include <filesystem>
#include <vector>

#include "store/files.h"

namespace platform {

bool save_gif(const QImage& image, const QString& path) {
    if (image.isNull()) return false;
    const bool has_alpha = image.hasAlphaChannel();
    // An opaque picture stays opaque: Qt maps images with alpha onto a fixed colour cube.
    QImage src = image.convertToFormat(has_alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Keep palette index 0 for transparency when the picture has any.
    // A picture of at most 256 colours keeps exactly its own colours; Qt's own conversion
    // would map it onto a fixed palette.
    QList<QRgb> own;
    // The scan stops at the 257th distinct colour, so a size of 257 means "too many" and leaves
    // the palette to Qt. With an alpha channel, colours differing just in alpha count separately.
    QSet<QRgb> seen;
    for (int y = 0; y < src.height() && own.size() <= 256; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < src.width() && own.size() <= 256; ++x)
            if (!seen.contains(line[x])) {
                seen.insert(line[x]);
                own.push_back(line[x]);
            }
    }
    QImage indexed = own.size() <= 256
                         ? src.convertToFormat(QImage::Format_Indexed8, own, Qt::ThresholdDither | Qt::AvoidDither)
                         : src.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QList<QRgb> table = indexed.colorTable();
    if (table.isEmpty()) table.push_back(qRgb(0, 0, 0));
    // The first palette entry with alpha 0 becomes the transparent one, wherever it stands; -1
    // means none, and no extension is written.
    int transparent = -1;
    if (has_alpha) {
        for (int i = 0; i < table.size(); ++i)
            if (qAlpha(table[i]) == 0) {
                transparent = i;
                break;
            }
    }
    // giflib accepts colour maps whose size is a power of two, so 100 colours get a map of 128
    // with the spare slots black.
    int colours = 2;
    while (colours < table.size()) colours *= 2;
    ColorMapObject* map = GifMakeMapObject(colours, nullptr);
    if (!map) return false;
    for (int i = 0; i < colours; ++i) {
        QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        map->Colors[i] = GifColorType{static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                                      static_cast<GifByteType>(qBlue(c))};
    }
    int error = 0;
    const QByteArray file = path.toLocal8Bit();
    GifFileType* gif = EGifOpenFileName(file.constData(), false, &error);
    if (!gif) {
        GifFreeMapObject(map);
        return false;
    }
    // Set before the screen descriptor, which writes the file header: the transparency extension
    // belongs to the later GIF version.
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map) != GIF_ERROR;
    if (ok && transparent >= 0) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.TransparentColor = transparent;
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext) != GIF_ERROR;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) != GIF_ERROR;
    // Lines go through a copy because EGifPutLine takes a writable buffer, while the image's scan
    // line is constant and may be padded beyond the width.
    std::vector<GifPixelType> line(static_cast<size_t>(indexed.width()));
    for (int y = 0; ok && y < indexed.height(); ++y) {
        const uchar* s = indexed.constScanLine(y);
        std::copy(s, s + indexed.width(), line.begin());
        ok = EGifPutLine(gif, line.data(), indexed.width()) != GIF_ERROR;
    }
    // Closing comes even after a failed write, since it also releases the giflib handle.
    if (EGifCloseFile(gif, &error) == GIF_ERROR) ok = false;
    GifFreeMapObject(map);
    // Whoever may read the folder's other files may read the picture.
    if (ok) {
        std::error_code ec;
        store::set_new_file_mode(std::filesystem::path(file.toStdString()), ec);
    }
    return ok;
}

}  // namespace platform
