#include "builder.h"

#include <algorithm>
#include <stdexcept>

namespace fs = std::filesystem;

namespace installation {

const char* const folders[6] = {"data", "diary", "yilin", "bmps", "icon", "reports"};

std::vector<Step>& steps() {
    static std::vector<Step> s;
    return s;
}

StepRegistration::StepRegistration(std::string name, int order,
                                   std::function<void(const fs::path&, const Options&)> run) {
    steps().push_back(Step{std::move(name), order, std::move(run)});
}

bool is_installation(const fs::path& root) {
    std::error_code ec;
    const fs::path data = root / "data";
    if (!fs::is_directory(data, ec)) return false;
    for (fs::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) return true;
    return false;
}

void build(const fs::path& root, const Options& options) {
    if (is_installation(root))
        throw std::runtime_error("The folder " + root.string() + " already holds an installation; nothing was changed.");
    std::error_code ec;
    for (const char* f : folders) {
        fs::create_directories(root / f, ec);
        if (ec) throw std::runtime_error("Cannot create the folder " + (root / f).string() + ": " + ec.message());
    }
    auto ordered = steps();
    std::stable_sort(ordered.begin(), ordered.end(), [](const Step& a, const Step& b) { return a.order < b.order; });
    for (const auto& step : ordered) {
        try {
            step.run(root, options);
        } catch (const std::exception& e) {
            throw std::runtime_error("Building the installation failed at " + step.name + ": " + e.what());
        }
    }
}

}  // namespace installation
