// A temporary installation root holding the pictures of the forms and shared controls, drawn
// by the installation step that supplies them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "builder.h"
#include "platform/paths.h"

namespace testsupport {

// Removes the folder when the test program ends.
struct TempFolder {
    std::filesystem::path path;
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

inline const std::filesystem::path& art_root() {
    static const TempFolder root{[] {
        namespace fs = std::filesystem;
        const fs::path r = fs::temp_directory_path() / ("zd_controls_art_" + std::to_string(::getpid()));
        fs::remove_all(r);
        for (const char* f : installation::folders) fs::create_directories(r / f);
        for (const auto& step : installation::steps())
            if (step.name == "pictures of the forms and shared controls") step.run(r, {});
        return r;
    }()};
    return root.path;
}

// Points the path resolver at the art root for the life of the object.
struct UseArtRoot {
    std::filesystem::path old = platform::Paths::root();
    UseArtRoot() { platform::Paths::set_root(art_root()); }
    ~UseArtRoot() { platform::Paths::set_root(old); }
};

}  // namespace testsupport
