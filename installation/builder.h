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
// A step names the tables it supplies in the data folder (the file stems); the program refuses
// to start on an installation that lacks one (a book's table apart, which may be absent) or
// holds one damaged, and a test checks that a new installation holds exactly the tables the
// steps name.
struct Step {
    std::string name;
    int order;
    std::function<void(const std::filesystem::path& root, const Options&)> run;
    std::vector<std::string> tables;
};
std::vector<Step>& steps();
struct StepRegistration {
    StepRegistration(std::string name, int order,
                     std::function<void(const std::filesystem::path&, const Options&)> run,
                     std::vector<std::string> tables = {});
};
#define ZD_INSTALL_STEP_CAT2(a, b) a##b
#define ZD_INSTALL_STEP_CAT(a, b) ZD_INSTALL_STEP_CAT2(a, b)
// ZD_INSTALL_STEP("the hexagram table", 30, gua_step, "gua")
#define ZD_INSTALL_STEP(name, order, fn, ...)                                                  \
    static ::installation::StepRegistration ZD_INSTALL_STEP_CAT(zd_install_step_, __LINE__)( \
        name, order, fn, {__VA_ARGS__})

// The tables the registered steps supply, in step order.
std::vector<std::string> supplied_tables();

// The folders every installation has.
extern const char* const folders[6];

// True when `root` already holds an installation (a data folder with tables).
bool is_installation(const std::filesystem::path& root);

// Writes the report layout `text` to reports/<name>.report under `root`. Throws
// std::runtime_error naming the file when it cannot be written, a full disk included.
void write_report(const std::filesystem::path& root, const std::string& name, const std::string& text);

// The longest password the sign-in box takes.
constexpr int password_length = 10;

// Throws std::runtime_error saying why when the editor of `options` could never sign in as
// such (a name or password the sign-in box does not take); nothing to check without an editor.
void check_editor(const Options& options);

// Builds the installation in a temporary folder beside `root` and moves it into place only
// when it is complete, its folders 0700 and its files 0600. `root` must not exist or be an
// empty folder. Throws std::runtime_error with a clear message on failure; nothing is left
// behind then.
void build(const std::filesystem::path& root, const Options& options = {});

}  // namespace installation
