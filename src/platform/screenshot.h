// Screens rendered to PNG so that a person can look at them: the form tests save one shot
// per screen under build/shots/.
#pragma once

#include <QWidget>
#include <filesystem>
#include <string>

namespace platform {

// The folder shots go to: set_shots_dir, else $ZD_SHOTS_DIR, else "build/shots".
void set_shots_dir(const std::filesystem::path& dir);
std::filesystem::path shots_dir();
// Renders `w` (shown or not) to NAME.png in the shots folder (NAME@2x.png on a screen scaled
// by 2), creating it; returns the file, or an empty path when it cannot be written.
std::filesystem::path save_screenshot(QWidget& w, const std::string& name);

}  // namespace platform
