// The cut of texts of 1, 10 and 50 pages (reader geometry, 25 lines of 80): one pass, so the
// cost per byte should stay flat as the text grows.
#include <benchmark/benchmark.h>

#include <string>

#include "controls/paging.h"

namespace {

// A text of about `pages` pages: lines of varied length, blank lines and separators.
std::string text_of_pages(int pages) {
    static const char* const words[] = {"the",     "creative",     "works",  "sublime", "success", "furthering",
                                        "through", "perseverance", "dragon", "hidden",  "field"};
    std::string t;
    int laid = 0, w = 0, n = 0;
    while (laid + 2 <= pages * 25) {
        std::string line;
        const int len = 20 + (n * 37) % 40;  // at most 72 characters: one laid-out line
        while (static_cast<int>(line.size()) < len) line += std::string(words[w++ % 11]) + " ";
        t += line;
        ++laid;
        if (n % 17 == 5) {
            t += "\r";
            ++laid;
        } else if (n % 29 == 3) {
            t += "\r*";
            ++laid;
        }
        t += "\r";
        ++n;
    }
    return t;
}

void BM_Cut(benchmark::State& state) {
    const std::string text = text_of_pages(static_cast<int>(state.range(0)));
    size_t pages = 0;
    for (auto _ : state) {
        auto p = controls::cut_pages(text, 80, 25);
        pages = p.size();
        benchmark::DoNotOptimize(p);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_Cut)->Arg(1)->Arg(10)->Arg(50)->Arg(500);

}  // namespace

BENCHMARK_MAIN();
