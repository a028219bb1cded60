// Cost of skip, seek and locate through a work area against the same lookup done with one
// SQLite query on the same file, over tables of 1,000 to 100,000 rows. A skip or seek
// should stay within a few times the raw query and not grow with the table.
#include "store/store.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>

using namespace store;
namespace fs = std::filesystem;

namespace {

// Builds scratch tables on demand and times paired loops over them, one through the store's
// WorkArea and one through a prepared SQLite statement. Each benchmark asks table_of for a file of
// its row count; the first request fills it under folder() and later ones reuse the path, so both
// halves of a pair read the same data. Setup comes before the timing loop and so stays out of the
// figures. The seek and locate pairs seed their generators alike and so ask for the same values.
// main deletes the folder after the last run.
const fs::path& folder() {
    static fs::path dir = [] {
        std::string tmpl = (fs::temp_directory_path() / "zd_store_bench_XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        return fs::path(tmpl);
    }();
    return dir;
}

// Zero padding to seven digits makes text order equal number order: 42 gives name0000042, which
// sorts before name0000100. The 11 characters fit the C(20) field.
std::string name_of(long long i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "name%07lld", i);
    return buf;
}

// name C(20) tagged upper, n N(8), text C(40); names in shuffled order so that tag order
// and record order differ.
fs::path table_of(long long rows) {
    // Keyed by row count; a path is entered only after its table has been filled, so a hit is a
    // finished file.
    static std::map<long long, fs::path> made;
    auto it = made.find(rows);
    if (it != made.end()) return it->second;
    fs::path p = folder() / ("t" + std::to_string(rows) + ".db");
    auto t = Table::create(p, {{FieldDef::chr("name", 20), FieldDef::num("n", 8), FieldDef::chr("text", 40)},
                               {{"name", {{"name", KeyPart::Form::Upper}}}}});
    std::vector<long long> ids(static_cast<size_t>(rows));
    for (long long i = 0; i < rows; ++i) ids[static_cast<size_t>(i)] = i;
    // The fixed seed gives the same record order on each run of the same build, which keeps
    // timings comparable.
    std::shuffle(ids.begin(), ids.end(), std::mt19937(7));
    t->transaction([&] {
        for (long long id : ids) t->append({{"name", name_of(id)}, {"n", id}, {"text", "some words of text"}});
    });
    made[rows] = p;
    return p;
}

// The position matters: these are columns 0 to 4, so the _key_name that BM_RawSkip appends is
// column 5.
const char* kCols = "_recno, _deleted, name, n, text";

void args(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(10000)->Arg(100000); }

void BM_Skip(benchmark::State& state) {
    DataSession s;
    WorkArea& w = s.use(table_of(state.range(0)), "t");
    w.set_order("name");
    w.go_top();
    for (auto _ : state) {
        w.skip();
        // The return to the top is timed too, but happens only about once per pass over the table.
        if (w.eof()) w.go_top();
        benchmark::DoNotOptimize(w.row());
    }
}

void BM_RawSkip(benchmark::State& state) {
    SQLite::Database db(table_of(state.range(0)).string(), SQLite::OPEN_READONLY);
    // The pair of key and record number is compared as a unit, so rows with equal keys would still
    // be visited one by one in record order.
    SQLite::Statement next(db, std::string("SELECT ") + kCols +
                                   ", _key_name FROM records "
                                   "WHERE (_key_name, _recno) > (?, ?) ORDER BY _key_name, _recno LIMIT 1");
    std::string key;
    long long recno = 0;
    for (auto _ : state) {
        next.bind(1, key);
        next.bind(2, static_cast<int64_t>(recno));
        if (next.executeStep()) {
            recno = next.getColumn(0).getInt64();
            key = next.getColumn(5).getString();
            benchmark::DoNotOptimize(next.getColumn(2).getString());
        } else {
            // Past the last row, the position goes back before the first key, and the next round
            // starts the table again.
            key.clear();
            recno = 0;
        }
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        next.reset();
    }
}

void BM_Seek(benchmark::State& state) {
    long long rows = state.range(0);
    DataSession s;
    WorkArea& w = s.use(table_of(rows), "t");
    w.set_order("name");
    std::mt19937 rng(1);
    for (auto _ : state) {
        // The order's key is in upper case, so the sought name is converted too. The remainder
        // stays within 0 to rows - 1, the ids that table_of stored, so the name exists.
        bool ok = w.seek(upper(name_of(static_cast<long long>(rng() % rows))));
        benchmark::DoNotOptimize(ok);
    }
}

void BM_RawSeek(benchmark::State& state) {
    long long rows = state.range(0);
    SQLite::Database db(table_of(rows).string(), SQLite::OPEN_READONLY);
    SQLite::Statement seek(db, std::string("SELECT ") + kCols +
                                   " FROM records "
                                   "WHERE _key_name >= ? ORDER BY _key_name, _recno LIMIT 1");
    std::mt19937 rng(1);
    for (auto _ : state) {
        seek.bind(1, upper(name_of(static_cast<long long>(rng() % rows))));
        benchmark::DoNotOptimize(seek.executeStep());
        // Reading a column needs a current row; there is one because the bound name is in the
        // table.
        benchmark::DoNotOptimize(seek.getColumn(2).getString());
        seek.reset();
    }
}

// Locate takes a predicate object, so it reads the rows in order until one matches: compare
// it with SQLite's own scan for the same condition (no index on n).
void BM_Locate(benchmark::State& state) {
    long long rows = state.range(0);
    DataSession s;
    WorkArea& w = s.use(table_of(rows), "t");
    std::mt19937 rng(2);
    for (auto _ : state) {
        // Each n occurs once, in shuffled position, so a search passes about half the rows on
        // average. Whole numbers of this size are exact as doubles, which makes the equality test
        // reliable.
        double want = static_cast<double>(rng() % rows);
        bool ok = w.locate([want](const Row& r) { return r.number("n") == want; });
        benchmark::DoNotOptimize(ok);
    }
}

void BM_RawLocate(benchmark::State& state) {
    long long rows = state.range(0);
    SQLite::Database db(table_of(rows).string(), SQLite::OPEN_READONLY);
    SQLite::Statement find(db, std::string("SELECT ") + kCols + " FROM records WHERE n = ? ORDER BY _recno LIMIT 1");
    std::mt19937 rng(2);
    for (auto _ : state) {
        find.bind(1, static_cast<double>(rng() % rows));
        benchmark::DoNotOptimize(find.executeStep());
        find.reset();
    }
}

}  // namespace

BENCHMARK(BM_Skip)->Apply(args);
BENCHMARK(BM_RawSkip)->Apply(args);
BENCHMARK(BM_Seek)->Apply(args);
BENCHMARK(BM_RawSeek)->Apply(args);
// Milliseconds suit this pair because its cost grows with the row count.
BENCHMARK(BM_Locate)->Apply(args)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawLocate)->Apply(args)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    // Without any table built, as when a filter excludes all benchmarks, folder() creates the
    // directory here just to remove it. The error code keeps a failed removal from throwing.
    fs::remove_all(folder(), ec);
    return 0;
}
