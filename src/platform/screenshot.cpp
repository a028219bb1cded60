#include "platform/screenshot.h"

#include <QPixmap>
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
    if (const char* env = std::getenv("ZD_SHOTS_DIR"); env && *env) return env;
    return "build/shots";
}

std::filesystem::path save_screenshot(QWidget& w, const std::string& name) {
    const std::filesystem::path dir = shots_dir();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / (name + ".png");
    w.ensurePolished();
    const QPixmap shot = w.grab();
    if (shot.isNull() || !shot.save(QString::fromStdString(file.string()), "PNG")) return {};
    return file;
}

}  // namespace platform
