// The diary's books over diaries of 1,000, 10,000 and 100,000 oracles, each beside the raw
// SQLite query that makes the same selection on the same file in the same run: the catalogue
// search, the session list and one session's oracles, the moving-lines selection with its
// write of `linefilt`, a subject and a period index, and the viewer opened on the last oracle.
// The raw query is the one a careful SQLite user writes: through the index where the table has
// one (the `date` tag's key column `_key_date` and its index).
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <random>

#include "bench_support.h"
#include "frame/app.h"
#include "frame/handoff_diary.h"
#include "frame/usertables.h"
#include "oracle/diary_books.h"
#include "oracle/diary_queries.h"
#include "oracle/yi_diar2.h"
#include "platform/form.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {

// Times the functions behind the diary's books, called directly on a table, and the viewer form,
// each next to a SQL statement on the same file. diary_of generates one file per size on first
// use, and the benchmarks share it without copying. The two moving-lines benchmarks rewrite
// linefilt in that shared file. main's setup has to create the diary folder under g_root and
// switch the forms to headless before any benchmark runs.
fs::path g_root;
// Twenty words, matching the range 0 to 19 of `word` in diary_of; a shorter table would be read
// past its end.
const char* const kWords[] = {"house", "work",   "journey", "money", "friend", "garden", "letter",
                              "move",  "health", "the",     "of",    "and",    "for",    "a",
                              "new",   "old",    "my",      "to",    "begin",  "wait"};

// A diary of `rows` oracles as casts store them: about three oracles a day over the years, a
// few with session notes, line values drawn with the odds of the coins.
fs::path diary_of(long long rows) {
    static std::map<long long, fs::path> made;
    if (auto it = made.find(rows); it != made.end()) return it->second;
    const fs::path p = g_root / "diary" / ("BENCH" + std::to_string(rows) + "1.db");
    auto t = store::Table::create(p, frame::diary_def());
    // With the seed fixed, every run of the same build generates the same diary.
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> coin(0, 15), word(0, 19);
    store::Date day{2000, 1, 1};
    t->transaction([&] {
        for (long long i = 0; i < rows; ++i) {
            // The day moves on at every third oracle but not at the first, so records 1 to 3 fall
            // on 1 January 2000 and records 4 to 6 on the next day.
            if (i % 3 == 0 && i > 0) {
                day.day++;
                // A day past the end of its month is found by valid(), so months have their true
                // lengths; after December the date goes to 1 January of the next year.
                if (!day.valid()) {
                    day.day = 1;
                    if (++day.month > 12) day = {day.year + 1, 1, 1};
                }
            }
            std::string values, kua, kua2, question;
            for (int l = 0; l < 6; ++l) {
                const int c = coin(rng);
                // Of the sixteen equally likely draws, one gives '6', three give '9', five give
                // '7' and seven give '8'.
                const char v = c < 1 ? '6' : c < 4 ? '9' : c < 9 ? '7' : '8';
                values += v;
                // kua reads '7' and '9' as 7 and the rest as 8. kua2 is the same figure after the
                // moving lines have changed, so 6 turns into 7 and 9 into 8. The values 697888
                // give kua 877888 and kua2 787888.
                kua += (v == '9' || v == '7') ? '7' : '8';
                kua2 += (v == '6' || v == '7') ? '7' : '8';
            }
            for (int w = 0; w < 7; ++w) question += std::string(w ? " " : "") + kWords[word(rng)];
            store::Values v = {
                {"date", day},    {"question", question}, {"kua", kua},        {"kua2", kua2},
                {"kua3", values}, {"oracleid", i + 1},    {"linefilt", false}, {"hchname", std::string("Name")}};
            for (int l = 0; l < 6; ++l) v.push_back({"l" + std::to_string(l + 1), std::string(1, values[size_t(l)])});
            // Both conditions hold at every 21st oracle, which is the first of its day, so one
            // session in seven has notes.
            if (i % 3 == 0 && i % 7 == 0) v.push_back({"divnotes", std::string("A session worth a note\rmore")});
            t->append(v);
        }
    });
    made[rows] = p;
    return p;
}

void args(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond); }

// The raw statement, prepared once per run like the store's own cached statements.
struct Raw {
    explicit Raw(long long rows) : db(diary_of(rows).string(), SQLite::OPEN_READWRITE) {}
    SQLite::Database db;
};

// Steps `st` through every row it selects, adding up `column` so that the rows are read, and
// leaves it ready to be bound again.
long long sum_column(SQLite::Statement& st, int column) {
    // Reading a column from every row makes SQLite produce each one; the sum itself has no meaning
    // for most callers.
    long long n = 0;
    while (st.executeStep()) n += st.getColumn(column).getInt64();
    st.reset();
    return n;
}

// ---------------------------------------------------------------- the catalogue search

void BM_Catalogue(benchmark::State& state) {
    auto t = store::Table::open(diary_of(state.range(0)));
    // The two codes passed below agree with each other: the line values 978866 give the hexagram
    // 778888 by the rule in diary_of.
    const oracle::CatalogueSearch s{oracle::CatalogueRule::Hexagram, 0};
    for (auto _ : state) benchmark::DoNotOptimize(oracle::catalogue_rows(*t, s, "778888", "978866"));
}
void BM_RawCatalogue(benchmark::State& state) {
    Raw r(state.range(0));
    // The comparison is on rtrim(kua), an expression, so an ordinary index on kua could not serve
    // it.
    SQLite::Statement st(r.db, "SELECT _recno, _deleted, date, question FROM records WHERE rtrim(kua) = ? ORDER BY 1");
    for (auto _ : state) {
        st.bind(1, "778888");
        long long n = 0;
        while (st.executeStep()) n += st.getColumn(3).getString().size();
        st.reset();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_Catalogue)->Apply(args);
BENCHMARK(BM_RawCatalogue)->Apply(args);

// ---------------------------------------------------------------- sessions

void BM_SessionList(benchmark::State& state) {
    auto t = store::Table::open(diary_of(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(oracle::build_session_list(*t));
}
void BM_RawSessionList(benchmark::State& state) {
    Raw r(state.range(0));
    // SQLite takes date and divnotes from the row with the smallest _recno in each group, that is
    // from the session's first oracle.
    SQLite::Statement st(r.db, "SELECT MIN(_recno), date, divnotes, COUNT(*) FROM records GROUP BY date ORDER BY date");
    for (auto _ : state) {
        benchmark::DoNotOptimize(sum_column(st, 3));
    }
}
// The sessions form opened again over an unchanged diary: the list it made before.
void BM_SessionListReopened(benchmark::State& state) {
    store::DataSession s;
    s.use(diary_of(state.range(0)), "diary");
    // This first call makes the list before timing starts, so the loop measures only the calls
    // that follow it.
    oracle::use_session_list(s);
    for (auto _ : state) {
        oracle::use_session_list(s);
        benchmark::DoNotOptimize(s.area("c_sess").table().reccount());
    }
}
BENCHMARK(BM_SessionList)->Apply(args);
BENCHMARK(BM_SessionListReopened)->Apply(args);
BENCHMARK(BM_RawSessionList)->Apply(args);

// The date of the middle record, used to pick a session and a period that exist at every size. In
// the diary of 1,000 that is record 500, on 15 June 2000.
store::Date middle_day(long long rows) {
    auto t = store::Table::open(diary_of(rows));
    return t->read(rows / 2).date("date");
}

void BM_OneSession(benchmark::State& state) {
    auto t = store::Table::open(diary_of(state.range(0)));
    const store::Date day = middle_day(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(oracle::session_oracles(*t, day));
}
void BM_RawOneSession(benchmark::State& state) {
    Raw r(state.range(0));
    // The key column is compared as text, so the date is bound in its dtos() form.
    const std::string day = middle_day(state.range(0)).dtos();
    SQLite::Statement st(
        r.db, "SELECT _recno, _deleted, date, question, kua, kua2 FROM records WHERE _key_date = ? ORDER BY 1");
    for (auto _ : state) {
        st.bind(1, day);
        benchmark::DoNotOptimize(sum_column(st, 0));
    }
}
BENCHMARK(BM_OneSession)->Apply(args);
BENCHMARK(BM_RawOneSession)->Apply(args);

// ---------------------------------------------------------------- moving lines

void BM_MovingLines(benchmark::State& state) {
    auto t = store::Table::open(diary_of(state.range(0)), store::OpenMode::Exclusive);
    for (auto _ : state) benchmark::DoNotOptimize(oracle::write_moving_selection(*t, 3, oracle::MovingChoice::Exact));
}
void BM_RawMovingLines(benchmark::State& state) {
    Raw r(state.range(0));
    // Each bracketed test yields 1 for a moving line, '6' or '9', and 0 otherwise, so the sum is
    // the number of moving lines. The values 978866 add up to 3 and set linefilt; 697888 add up to
    // 2 and clear it.
    std::string m = "(";
    for (int l = 1; l <= 6; ++l)
        m += std::string(l > 1 ? " + " : "") + "(substr(l" + std::to_string(l) + ", 1, 1) IN ('6', '9'))";
    m += ")";
    SQLite::Statement up(r.db, "UPDATE records SET linefilt = CASE WHEN " + m + " = 3 THEN 1 ELSE 0 END");
    SQLite::Statement sel(
        r.db, "SELECT _recno, _deleted, date, question, hchname FROM records WHERE linefilt = 1 ORDER BY 1");
    for (auto _ : state) {
        {
            SQLite::Transaction tr(r.db);
            // The UPDATE has no WHERE, so every iteration writes every row, even when the flags
            // already hold the right values.
            up.exec();
            up.reset();
            tr.commit();
        }
        benchmark::DoNotOptimize(sum_column(sel, 0));
    }
}
BENCHMARK(BM_MovingLines)->Apply(args);
BENCHMARK(BM_RawMovingLines)->Apply(args);

// ---------------------------------------------------------------- indexes

store::Row index_row(const store::Values& v) {
    store::Row r;
    // A name that occurs twice in the list keeps its last value.
    for (const auto& [k, x] : v) r.values[k] = x;
    return r;
}

void BM_SubjectIndex(benchmark::State& state) {
    auto t = store::Table::open(diary_of(state.range(0)));
    // The two words stand side by side in about 1.5 percent of the questions: six neighbouring
    // pairs, each with a chance of 1 in 400.
    const store::Row ix = index_row(oracle::subject_index("garden letter"));
    for (auto _ : state) benchmark::DoNotOptimize(oracle::index_oracles(*t, ix));
}
void BM_RawSubjectIndex(benchmark::State& state) {
    Raw r(state.range(0));
    SQLite::Statement st(r.db,
                         "SELECT _recno, _deleted, date, question, hchname FROM records "
                         "WHERE instr(question, ?) > 0 ORDER BY 1");
    for (auto _ : state) {
        st.bind(1, "garden letter");
        benchmark::DoNotOptimize(sum_column(st, 0));
    }
}
BENCHMARK(BM_SubjectIndex)->Apply(args);
BENCHMARK(BM_RawSubjectIndex)->Apply(args);

void BM_PeriodIndex(benchmark::State& state) {
    auto t = store::Table::open(diary_of(state.range(0)));
    const store::Date from = middle_day(state.range(0));
    // Adding seven days only below day 20 keeps the end within the same month. The diary of 1,000
    // gets 15 to 22 June 2000, which is 24 oracles; the diary of 10,000 has 24 July 2004 in the
    // middle, so its period is that one day with three.
    const store::Date to{from.year, from.month, from.day < 20 ? from.day + 7 : from.day};
    const store::Row ix = index_row(oracle::period_index(from, to, "DMY"));
    for (auto _ : state) benchmark::DoNotOptimize(oracle::index_oracles(*t, ix));
}
void BM_RawPeriodIndex(benchmark::State& state) {
    Raw r(state.range(0));
    const store::Date from = middle_day(state.range(0));
    const store::Date to{from.year, from.month, from.day < 20 ? from.day + 7 : from.day};
    // BETWEEN includes both ends, so the oracles of the last day are selected too.
    SQLite::Statement st(r.db,
                         "SELECT _recno, _deleted, date, question, hchname FROM records "
                         "WHERE _key_date BETWEEN ? AND ? ORDER BY 1");
    for (auto _ : state) {
        st.bind(1, from.dtos());
        st.bind(2, to.dtos());
        benchmark::DoNotOptimize(sum_column(st, 0));
    }
}
BENCHMARK(BM_PeriodIndex)->Apply(args);
BENCHMARK(BM_RawPeriodIndex)->Apply(args);

// ---------------------------------------------------------------- the viewer on the last oracle

// Opens the viewer over a host that holds the diary, standing on its last row, and closes it
// once the page shows.
void BM_ViewerOnLastOracle(benchmark::State& state) {
    const fs::path file = diary_of(state.range(0));
    // The viewer is opened from inside this host's script, so the tables are opened once and the
    // timed loop covers the viewer alone.
    platform::Form host("benchhost", platform::SessionKind::Own);
    platform::ModalRunner::script("benchhost", [&](platform::Form& f) {
        auto& s = f.session();
        s.use(platform::Paths::table("gua"), "gua");
        s.use(platform::Paths::table("yiuser"), "yiuser");
        auto& d = s.use(file, "diary");
        // Has to come before the next line, which writes through diary().dia. The count is set by
        // hand, as no diary menu has run here.
        frame::oapp().dia_mems_init();
        frame::oapp().diary().dia->gn_oracles = static_cast<double>(state.range(0));
        for (auto _ : state) {
            // Goes back to the last row and selects the diary again before each opening, so every
            // iteration starts from the same position.
            d.go_bottom();
            s.select("diary");
            platform::ModalRunner::script("yi_diar2", [](platform::Form& v) {
                benchmark::DoNotOptimize(static_cast<oracle::yi_diar2&>(v).Edtpage->toPlainText());
            });
            platform::ModalRunner::open("yi_diar2");
        }
    });
    // Runs the script above, and with it the whole timed loop.
    platform::ModalRunner::run(host);
}
void BM_RawLastOracle(benchmark::State& state) {
    Raw r(state.range(0));
    SQLite::Statement st(r.db, "SELECT * FROM records ORDER BY _recno DESC LIMIT 1");
    for (auto _ : state) {
        st.executeStep();
        benchmark::DoNotOptimize(st.getColumn(0).getInt64());
        st.reset();
    }
}
BENCHMARK(BM_ViewerOnLastOracle)->Apply(args);
BENCHMARK(BM_RawLastOracle)->Apply(args);

}  // namespace

int main(int argc, char** argv) {
    return bench::in_installation(argc, argv, "diary-books-bench", g_root, [] {
        // diary_of creates its files in this folder, so it must exist before the first benchmark
        // asks for one.
        fs::create_directories(g_root / "diary");
        auto& a = frame::oapp();
        a.gn_dia_ed = 1;
        a.gc_dlstyle = "1";
        a.gcdatefmt = "DMY";
        platform::ModalRunner::set_headless(true);
    });
}
