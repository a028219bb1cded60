// Cost of the lexicon book with the supplied lexicon and with a generated one of 20,000
// entries: opening it on its first entry of "a", a move to the next entry, a letter, a word
// search; beside them the raw indexed SQLite prefix query the search stands on.
#include <benchmark/benchmark.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <random>

#include "bench_support.h"
#include "frame/app.h"
#include "frame/messages.h"
#include "frame/upgrades.h"
#include "library/lexicon.h"
#include "library/yi_lex1.h"
#include "platform/form.h"

namespace fs = std::filesystem;

namespace {

fs::path g_root;
fs::path g_supplied;  // the installation's own lexicon, kept aside

// Syllables to make up keys from.
const char* const syllables[] = {"qian", "kun", "zhun", "meng", "xu",  "song", "shi", "bi",
                                 "xiao", "chu", "lu",   "tai",  "pi",  "tong", "ren", "da",
                                 "you",  "yu",  "sui",  "gu",   "lin", "guan", "he",  "bo"};

// The lexicon in use: the supplied one (0) or a generated one of `n` entries, one in fifty
// hidden.
void use_lexicon(long long n) {
    const fs::path file = g_root / "data" / "yidic.lex";
    fs::remove(file);
    if (n == 0) {
        fs::copy_file(g_supplied, file);
        return;
    }
    std::mt19937 rng(7);
    auto t = store::Table::create(file, library::yidic_table_def());
    t->transaction([&] {
        for (long long i = 1; i <= n; ++i) {
            const std::string py = std::string(syllables[rng() % 24]) + "\xcc\x81 " + syllables[rng() % 24];
            t->append({{"num", i},
                       {"pmgs", std::string(syllables[rng() % 24]) + " word " + std::to_string(i)},
                       {"pinyin", py},
                       {"wgiles", py},
                       {"mean", std::string(600, 'm')},
                       {"concord", std::string(300, 'c')},
                       {"idbmp", "bmps\\yid0001.gif"},
                       {"ideogram", i % 50 == 0 ? "NF" : "X"},
                       {"dicval", "T"}});
        }
    });
}

void prepare() {
    frame::reset_oapp();
    auto& a = frame::oapp();
    a.gn_usernumber = 1;
    a.gllexicon = true;
    frame::message_script().headless = true;
}

void BM_OpenLexicon(benchmark::State& state) {
    use_lexicon(state.range(0));
    prepare();
    for (auto _ : state) {
        platform::ModalRunner::script("yi_lex1", [](platform::Form& f) {
            benchmark::DoNotOptimize(static_cast<library::yi_lex1&>(f).Edtpage->toPlainText());
            f.release();
        });
        platform::ModalRunner::open("yi_lex1");
    }
}

// Runs `step` repeatedly inside one open lexicon.
template <class Step>
void inside(benchmark::State& state, Step step) {
    use_lexicon(state.range(0));
    prepare();
    platform::ModalRunner::script("yi_lex1", [&](platform::Form& f) {
        auto& l = static_cast<library::yi_lex1&>(f);
        int i = 0;
        for (auto _ : state) step(l, i++);
        l.release();
    });
    platform::ModalRunner::open("yi_lex1");
}

void BM_NextEntry(benchmark::State& state) {
    inside(state, [](library::yi_lex1& l, int i) {
        if (i % 200 == 0) l.move(controls::NavMove::First);
        l.move(controls::NavMove::Next);
    });
}

void BM_Letter(benchmark::State& state) {
    inside(state, [](library::yi_lex1& l, int i) { l.letter(static_cast<char>('a' + i % 26)); });
}

void BM_SearchPinyin(benchmark::State& state) {
    inside(state, [](library::yi_lex1& l, int i) {
        l.set_index(2);
        l.cmdsearch_Click();
        benchmark::DoNotOptimize(l.search(std::string(syllables[i % 24]) + " " + syllables[(i * 7) % 24]));
        l.cmd_sch_cancel_Click();
    });
}

// The same prefix look-up as one indexed query, with the visibility test in SQL.
void BM_RawPrefixQuery(benchmark::State& state) {
    use_lexicon(state.range(0));
    SQLite::Database db((g_root / "data" / "yidic.lex").string(), SQLite::OPEN_READONLY);
    SQLite::Statement st(
        db,
        "SELECT _recno, pmgs, pinyin, wgiles, mean, idbmp FROM records WHERE _key_pinyin >= ? "
        "AND trim(ideogram) <> 'NF' AND substr(dicval, 1, 1) = 'T' ORDER BY _key_pinyin, _recno LIMIT 1");
    int i = 0;
    for (auto _ : state) {
        st.reset();
        st.bind(1, std::string(syllables[i % 24]) + " " + syllables[(i * 7) % 24]);
        ++i;
        if (st.executeStep()) benchmark::DoNotOptimize(st.getColumn(0).getInt64());
    }
}

BENCHMARK(BM_OpenLexicon)->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextEntry)->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Letter)->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchPinyin)->Arg(0)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawPrefixQuery)->Arg(0)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::in_installation(argc, argv, "lexicon-bench", g_root, [] {
        frame::alter_yiuser();
        store::Table::open(g_root / "data" / "yiuser.db")
            ->append({{"pass1", "BENCH"}, {"deflex", "yidic"}, {"deflexnm", "Korvale Lexicon"}});
        g_supplied = g_root.parent_path() / "supplied.lex";
        fs::copy_file(g_root / "data" / "yidic.lex", g_supplied);
        platform::ModalRunner::set_headless(true);
    });
}
