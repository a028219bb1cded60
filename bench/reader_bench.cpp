// Cost of opening the reader on a hexagram and showing page 1: the whole opening (tables,
// order, locate, redraw, cut, show, close), the redraw of a move, and the cut alone.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_support.h"
#include "controls/paging.h"
#include "frame/app.h"
#include "frame/handoff_reader.h"
#include "frame/upgrades.h"
#include "gua/gua_text.h"
#include "platform/form.h"
#include "reader/gua_form.h"

namespace fs = std::filesystem;

namespace {

fs::path g_root;

void prepare(int reading) {
    frame::reset_oapp();
    auto& app = frame::oapp();
    app.gc_guaseq = 1;
    app.gn_gua_ed = reading;
    app.reader().gc_guanum = "24";
    app.gn_usernumber = 0;
}

// Opens the reader on hexagram 24 and closes it as soon as page 1 is showing.
void BM_OpenReaderShowPage1(benchmark::State& state) {
    prepare(int(state.range(0)));
    for (auto _ : state) {
        platform::ModalRunner::script("gua", [](platform::Form& f) {
            benchmark::DoNotOptimize(static_cast<reader::gua&>(f).Edtpage->toPlainText());
        });
        platform::ModalRunner::open("gua");
    }
}
BENCHMARK(BM_OpenReaderShowPage1)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// Next inside an open reader: redraw, assemble, cut, show.
void BM_NextHexagram(benchmark::State& state) {
    prepare(int(state.range(0)));
    platform::ModalRunner::script("gua", [&state](platform::Form& f) {
        auto& g = static_cast<reader::gua&>(f);
        for (auto _ : state) {
            g.Navigate_Click(controls::NavMove::Next);
            if (g.gua_area().eof() || g.current().text("hexno") == "64") g.Navigate_Click(controls::NavMove::First);
        }
    });
    platform::ModalRunner::open("gua");
}
BENCHMARK(BM_NextHexagram)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The cut of the Annotated Translation of hexagram 24.
void BM_CutAnnotated(benchmark::State& state) {
    auto gua = store::Table::open(g_root / "data" / "gua.db");
    const store::Row row = gua->read(24);
    std::string point = " ";
    const std::string text = gua::gua_text(gua::fields_of(row), 2, 0, 80, point).text;
    for (auto _ : state) benchmark::DoNotOptimize(controls::cut_pages(text, 80, 25));
}
BENCHMARK(BM_CutAnnotated)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::in_installation(argc, argv, "reader-bench", g_root, [] { frame::alter_gua(); });
}
