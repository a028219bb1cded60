// Pictures, icons and cursors by the names the system uses ("bmps\bkpgr02.gif",
// "icon\back2.bmp", "c:\ze_doza\bmps\hand.cur"), found through the path resolver. GIF, BMP,
// ICO and CUR files are read; a missing or unreadable picture gives a visible placeholder
// (a crossed, labelled box), never a crash.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <string>

namespace platform {

// How a picture fills its place: stretched to it, scaled keeping its proportions, or as drawn.
enum class Fit { Stretch, Proportional, Unscaled };

// True when the name resolves to a readable picture.
bool picture_exists(const std::string& name);
// The picture as drawn; a null image when missing or unreadable. Each file is decoded once
// per run (again only when it changes on disk).
QImage load_image(const std::string& name);
// Files decoded so far in this run, and emptying the cache (tests).
long long picture_decodes();
void forget_pictures();
// The picture fitted to `size` (an invalid size: as drawn); the placeholder when missing.
QPixmap picture(const std::string& name, QSize size = {}, Fit fit = Fit::Unscaled);
// The placeholder for a missing picture, labelled with its name.
QPixmap placeholder(QSize size, const QString& label);
// A button or window icon; the placeholder (16 by 16) when missing.
QIcon icon(const std::string& name);
// A mouse cursor from a CUR (with its hot spot) or any picture; `fallback` when missing.
QCursor cursor(const std::string& name, Qt::CursorShape fallback = Qt::ArrowCursor);

// Writes a Windows cursor file (32-bit colour with its mask) with the given hot spot; Qt
// writes ICO but not CUR. False when the file cannot be written.
bool save_cur(const QImage& image, QPoint hotspot, const QString& path);

}  // namespace platform
