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

// One step of the build, handed over by the file that supplies it (see register_steps()).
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

// Registers every step below, and tells the program's start check the tables they name. Setup,
// the program's main and the test main call it once, before anything is built or started.
void register_steps();

// The steps, each defined in the file of its name.
Step frame_tables_step();
Step messages_step();
Step frame_art_step();
Step art_controls_step();
Step art_bookcase_step();
Step gua_data_step();
Step lexicon_data_step();
Step art_lexicon_step();
Step tri_data_step();
Step art_bagua_step();
Step reader_reports_step();
Step art_reader_step();
Step diary_reports_step();
Step art_contents_step();
Step art_groups_step();
Step art_editions_step();
Step aterms_step();
Step art_panels_step();
Step art_oracle_step();
Step art_diary_step();
Step art_diary_books_step();
Step misc_texts_step();
Step art_library_step();
Step essays_step();
Step yilin_korvale_step();
Step art_yilin_step();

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

// Steps are registered by register_steps(); a static object in a library that nothing else
// refers to would never be linked in.
#define ZD_INSTALL_STEP(...) \
    static_assert(false, "declare the step in builder.h and add it to register_steps() in builder.cpp")
