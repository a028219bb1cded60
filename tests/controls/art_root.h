// A temporary installation root holding the pictures of the forms and shared controls, drawn
// by the installation step that supplies them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "builder.h"
#include "platform/paths.h"
#include "support.h"

namespace testsupport {

inline const std::filesystem::path& art_root() {
    struct Drawn {
        zdtest::TempFolder folder{"zd-controls-art"};
        Drawn() {
            for (const char* f : installation::folders) std::filesystem::create_directories(folder.path() / f);
            for (const auto& step : installation::steps())
                if (step.name == "pictures of the forms and shared controls") step.run(folder.path(), {});
        }
    };
    static const Drawn root;  // removed when the program ends
    return root.folder.path();
}

// Makes the art root the installation root for the life of the object.
struct UseArtRoot {
    std::filesystem::path old = platform::Paths::root();
    UseArtRoot() { zdtest::use_root(art_root()); }
    ~UseArtRoot() { platform::Paths::set_root(old); }
};

}  // namespace testsupport
