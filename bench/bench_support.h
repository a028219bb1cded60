// What every bench that measures the program in an installation does around its measurements:
// the offscreen platform unless another is asked for, the forms and installation steps
// registered as the program's main does, a fresh installation in a temporary folder of its
// own, and that folder removed again at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "builder.h"
#include "frame/register_forms.h"
#include "library/register_forms.h"
#include "oracle/register_forms.h"
#include "platform/paths.h"
#include "reader/register_forms.h"

namespace bench {

// Runs the benchmarks named on the command line.
inline int run_benchmarks(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Builds an installation in `<temporary>/zd-<name>-<random>/zd`, sets `root` to it and makes it
// the program's root, calls `setup`, then `run`; returns what `run` returns. Anything the bench
// keeps beside the installation belongs in root.parent_path(), which is removed with it.
inline int in_installation(int argc, char** argv, const std::string& name, std::filesystem::path& root,
                           const std::function<void()>& setup,
                           const std::function<int(int&, char**)>& run = run_benchmarks) {
    namespace fs = std::filesystem;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    frame::register_forms();
    reader::register_forms();
    library::register_forms();
    oracle::register_forms();
    installation::register_steps();
    std::random_device rd;
    const fs::path base = fs::temp_directory_path() / ("zd-" + name + "-" + std::to_string(rd()));
    root = base / "zd";
    installation::build(root);
    platform::Paths::set_root(root);
    if (setup) setup();
    const int rc = run(argc, argv);
    std::error_code ec;
    fs::remove_all(base, ec);
    return rc;
}

}  // namespace bench
