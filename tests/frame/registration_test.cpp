// The mains register every form and installation step with one call per module. A form left
// out of its module's register_forms(), a name given twice or a step left out of
// register_steps() fails here, rather than as a book that silently does not open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "builder.h"
#include "platform/form.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;
using platform::FormRegistry;

std::string read_all(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every match of `re` in the .cpp files below `folder`: the first group with its file.
std::map<std::string, std::string> found_in(const fs::path& folder, const std::regex& re, int group) {
    std::map<std::string, std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        if (e.path().extension() != ".cpp") continue;
        const std::string text = read_all(e.path());
        for (std::sregex_iterator m(text.begin(), text.end(), re), end; m != end; ++m)
            found.emplace((*m)[group].str(), e.path().filename().string());
    }
    return found;
}

std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

class Registration : public zdtest::InstalledTest {};

// A form class is one whose default constructor hands its base the form's name.
TEST_F(Registration, EveryFormClassIsRegisteredUnderItsOwnName) {
    const auto classes = found_in(fs::path(ZD_SOURCE_DIR) / "src",
                                  std::regex(R"re(\b(\w+)::\1\(\)\s*:\s*[\w:]+\(\s*"([a-z0-9_]+)")re"), 2);
    EXPECT_GE(classes.size(), 40u) << "the scan found the form classes";
    for (const auto& [name, file] : classes)
        EXPECT_TRUE(FormRegistry::has(name))
            << "\"" << name << "\" (" << file << ") is not registered: add it to its module's register_forms()";
    for (const std::string& name : FormRegistry::names()) {
        const auto form = FormRegistry::create(name);
        ASSERT_TRUE(form) << name;
        EXPECT_EQ(lowered(form->form_name()), name) << "the form registered as \"" << name << "\" is another one";
    }
}

TEST_F(Registration, NoFormIsRegisteredTwice) {
    EXPECT_GE(FormRegistry::names().size(), 40u);
    EXPECT_EQ(FormRegistry::enrolled_twice(), std::vector<std::string>{})
        << "these names stand twice in the modules' register_forms()";
}

TEST_F(Registration, EveryInstallationStepIsRegisteredOnce) {
    const auto defined = found_in(fs::path(ZD_SOURCE_DIR) / "installation",
                                  std::regex(R"(installation::Step\s+installation::(\w+)\(\))"), 1);
    EXPECT_GE(defined.size(), 20u) << "the scan found the steps";
    EXPECT_EQ(installation::steps().size(), defined.size())
        << "a step defined in installation/ is missing from register_steps(), or one stands there twice";
    std::set<std::string> names;
    for (const auto& step : installation::steps()) EXPECT_TRUE(names.insert(step.name).second) << step.name;
}

}  // namespace
