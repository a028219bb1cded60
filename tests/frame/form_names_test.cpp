// Forms are opened by name, so a mistyped name fails silently: every name the sources open or
// look up must be registered. The README's table of forms lists the registry as it stands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/form.h"

namespace fs = std::filesystem;

namespace {

// Where a name is opened: the runner and the registry, the wrappers that pass their argument
// on to them, the tables of names that feed them, and the named constants of a form.
const std::regex kCall(
    R"((?:ModalRunner::open|FormRegistry::has|FormRegistry::create|open_book|open_sub_form|appendix_Click)\s*\()");
const std::regex kTable(R"(\b\w*(?:forms|appendices)\b[^=;()]*=\s*\{)");
const std::regex kConstant(R"re(\b\w+_form\s*=\s*"([a-z][a-z0-9_]*)")re");
const std::regex kLiteral(R"re("([a-z][a-z0-9_]*)")re");

std::string without_comment(const std::string& line) {
    const auto at = line.find("//");
    return at == std::string::npos ? line : line.substr(0, at);
}

// Every name with the first place it stands in.
std::map<std::string, std::string> names_in_sources() {
    std::map<std::string, std::string> found;
    auto add = [&](const std::string& text, const std::string& where) {
        for (std::sregex_iterator m(text.begin(), text.end(), kLiteral), end; m != end; ++m)
            found.emplace((*m)[1].str(), where);
    };
    for (const auto& e : fs::recursive_directory_iterator(fs::path(ZD_SOURCE_DIR) / "src")) {
        const std::string ext = e.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(e.path());
        std::string line;
        int n = 0;
        bool in_table = false;
        while (std::getline(in, line)) {
            ++n;
            const std::string code = without_comment(line);
            const std::string where = fs::relative(e.path(), ZD_SOURCE_DIR).string() + ":" + std::to_string(n);
            std::smatch m;
            if (std::regex_search(code, m, kCall)) add(m.suffix().str(), where);
            if (std::regex_search(code, m, kConstant)) found.emplace(m[1].str(), where);
            if (!in_table && std::regex_search(code, m, kTable)) {
                in_table = true;
                add(m.suffix().str(), where);
            } else if (in_table) {
                add(code, where);
            }
            if (in_table && code.find("};") != std::string::npos) in_table = false;
        }
    }
    return found;
}

TEST(FormNames, EveryNameOpenedIsRegistered) {
    const auto found = names_in_sources();
    // The scan sees each way of naming a form (a broken scan would pass on nothing).
    for (const char* known : {"gua", "guaop00", "guaop3", "gua_apx1", "yi_base3", "yi_divs", "dialines"})
        EXPECT_TRUE(found.count(known)) << known;
    for (const auto& [name, where] : found)
        EXPECT_TRUE(platform::FormRegistry::has(name))
            << "\"" << name << "\" (" << where << ") names no registered form";
}

// The rows of the README's table of forms: name and file.
std::map<std::string, std::string> readme_forms(std::vector<std::string>& twice) {
    std::ifstream in(fs::path(ZD_SOURCE_DIR) / "README.md");
    const std::regex row(R"(^\| `([a-z0-9_]+)` \| [^|]+ \| `([^`]+)` \|$)");
    std::map<std::string, std::string> rows;
    std::string line;
    bool in_table = false;
    while (std::getline(in, line)) {
        if (line == "| form | screen | file |") {
            in_table = true;
            continue;
        }
        if (!in_table || line.rfind("| ---", 0) == 0) continue;
        if (line.empty() || line[0] != '|') break;
        std::smatch m;
        EXPECT_TRUE(std::regex_match(line, m, row)) << "not a row of the table: " << line;
        if (m.empty()) continue;
        if (!rows.emplace(m[1].str(), m[2].str()).second) twice.push_back(m[1].str());
    }
    return rows;
}

TEST(FormNames, TheReadmeListsEveryRegisteredFormWithTheHeaderOfItsClass) {
    std::vector<std::string> twice;
    const auto rows = readme_forms(twice);
    EXPECT_TRUE(twice.empty()) << "listed twice: " << twice.front();
    std::string unlisted, not_registered;
    for (const std::string& name : platform::FormRegistry::names())
        if (!rows.count(name)) unlisted += " " + name;
    for (const auto& [name, file] : rows)
        if (!platform::FormRegistry::has(name)) not_registered += " " + name;
    EXPECT_EQ(unlisted, "") << "registered, not in the README";
    EXPECT_EQ(not_registered, "") << "in the README, not registered";
    for (const auto& [name, file] : rows) {
        std::ifstream header(fs::path(ZD_SOURCE_DIR) / file);
        ASSERT_TRUE(header) << file << " (" << name << ") does not exist";
        const std::regex declared("^class " + name + "\\b");
        std::string line;
        bool found = false;
        while (!found && std::getline(header, line)) found = std::regex_search(line, declared);
        EXPECT_TRUE(found) << file << " declares no class " << name;
    }
}

}  // namespace
