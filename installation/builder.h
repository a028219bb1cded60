// Builds a new installation folder: the folders, the supplied tables with their facts and
// texts, the messages, the pictures and the report layouts.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace installation {

struct Options {
    std::string editor_name;      // empty: no editor
    std::string editor_password;  // used only to store its hash
};

// One step of the build, registered by the file that supplies it (see ZD_INSTALL_STEP).
// Steps run in ascending `order`; each writes into `root`, which already holds the folders.
struct Step {
    std::string name;
    int order;
    std::function<void(const std::filesystem::path& root, const Options&)> run;
};
std::vector<Step>& steps();
struct StepRegistration {
    StepRegistration(std::string name, int order,
                     std::function<void(const std::filesystem::path&, const Options&)> run);
};
#define ZD_INSTALL_STEP_CAT2(a, b) a##b
#define ZD_INSTALL_STEP_CAT(a, b) ZD_INSTALL_STEP_CAT2(a, b)
#define ZD_INSTALL_STEP(name, order, fn) \
    static ::installation::StepRegistration ZD_INSTALL_STEP_CAT(zd_install_step_, __LINE__)(name, order, fn)

// The folders every installation has.
extern const char* const folders[6];

// True when `root` already holds an installation (a data folder with tables).
bool is_installation(const std::filesystem::path& root);

// Builds the installation; throws std::runtime_error with a clear message on failure
// (including a folder that already holds an installation).
void build(const std::filesystem::path& root, const Options& options = {});

}  // namespace installation
