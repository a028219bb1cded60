/*
 * Grabs a widget's picture and writes it as a PNG. The folder is worked out anew at each save, so
 * a call of set_shots_dir counts for the shots after it.
 */
#include "platform/screenshot.h"

#include <QPixmap>
#include <QString>
#include <cstdlib>

namespace platform {

namespace {
std::filesystem::path& dir_setting() {
    static std::filesystem::path d;
    return d;
}
}  // namespace

void set_shots_dir(const std::filesystem::path& dir) { dir_setting() = dir; }

std::filesystem::path shots_dir() {
    if (!dir_setting().empty()) return dir_setting();
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("ZD_SHOTS_DIR"); env && *env) return env;
    return "build/shots";
}

std::filesystem::path save_screenshot(QWidget& w, const std::string& name) {
    const std::filesystem::path dir = shots_dir();
    std::error_code ec;
    // The error code is not looked at: without a folder the save below fails and the result is an
    // empty path.
    std::filesystem::create_directories(dir, ec);
    // A scaled screen's shots keep their own names beside the plain ones.
    const qreal dpr = w.devicePixelRatioF();
    const std::string scale = dpr == 1.0 ? "" : "@" + QString::number(dpr).toStdString() + "x";
    const std::filesystem::path file = dir / (name + scale + ".png");
    w.ensurePolished();
    const QPixmap shot = w.grab();
    if (shot.isNull() || !shot.save(QString::fromStdString(file.string()), "PNG")) return {};
    return file;
}

}  // namespace platform
