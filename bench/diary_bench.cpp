// The diary's screens on diaries of 1,000, 10,000 and 100,000 oracles, each beside the raw
// SQLite statements that give what the screen shows, run on the same file in the same run.
// A screen should stay within a few times its raw query and grow no faster than it.
//
//   bench_diary_bench                      the timings
//   bench_diary_bench --memory [N]         resident memory at the bookcase, with the diary
//                                          menu open on N oracles (100,000) and after leaving it
#include <benchmark/benchmark.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>

#include "bench_support.h"
#include "frame/app.h"
#include "frame/bookcase.h"
#include "frame/handoff_reader.h"
#include "frame/messages.h"
#include "frame/password.h"
#include "frame/signin.h"
#include "frame/start.h"
#include "frame/upgrades.h"
#include "frame/usertables.h"
#include "oracle/casting.h"
#include "oracle/yi_opdia.h"
#include "platform/form.h"
#include "platform/memory.h"
#include "platform/notice.h"
#include "platform/paths.h"
#include "reader/gua_form.h"
#include "reader/reader_strips.h"

namespace fs = std::filesystem;
using platform::Form;
using platform::ModalRunner;

namespace {

// Times the diary's screens by driving the real forms, next to hand-written SQL that fetches the
// same data. Both sides start from files that prepared() makes once per size. A screen benchmark
// copies such a file over the user's diary with use_diary, resets the program's state with
// reset_app and then works inside a scripted form, while most raw benchmarks open the prepared
// file itself. The globals are filled in order: in_installation sets g_root, then main's setup
// sets g_store and g_usernumber, so nothing here can use them earlier.
fs::path g_root;
fs::path g_store;  // prepared diaries, one per size
const char* const kUser = "JOHN";
long long g_usernumber = 0;

// Worked out on every call, because g_root is still empty when the program's statics are
// initialised.
fs::path diary_file() { return frame::user_table_file(g_root, kUser, 1); }

// A diary of `rows` oracles as casts and the viewer leave them: sessions of one to six oracles
// on consecutive days, notes on a session's first oracle, the viewer's text in every row, one
// row in fifty marked.
const fs::path& prepared(long long rows) {
    // Insertions into a std::map leave its elements where they are, so the references handed out
    // stay good while further sizes are added.
    static std::map<long long, fs::path> made;
    if (auto it = made.find(rows); it != made.end()) return it->second;
    const fs::path p = g_store / ("diary" + std::to_string(rows) + ".db");
    // Every size starts from the user's new, empty diary, kept as size 0.
    fs::copy_file(rows == 0 ? diary_file() : prepared(0), p, fs::copy_options::overwrite_existing);
    // Size 0 ends the recursion and is the one size copied from the user's own file, so it has to
    // be made before use_diary first fills that file; main's setup sees to it.
    if (rows == 0) return made[rows] = p;
    auto diary = store::Table::open(p, store::OpenMode::Exclusive);
    auto gua = store::Table::open(g_root / "data" / "gua.db");
    std::map<std::string, std::string> hchname;
    for (long long r = 1; r <= gua->reccount(); ++r) {
        const auto row = gua->read(r);
        // emplace keeps the first name met for a code and ignores later rows with the same one.
        // The key is trimmed so that it can equal the bare code a cast gives.
        hchname.emplace(store::rtrim(row.text("kua")), row.text("hchname"));
    }
    // The fixed seed gives the same diary in every run, so timings from different runs compare the
    // same rows.
    std::mt19937 rng(15);
    // At 100,000 oracles this text alone comes to 150 MB, which the leaving benchmarks then have
    // to clear out.
    const std::string text(1500, 'x');
    store::Date day{2000, 1, 1};
    int left_in_session = 0;
    // One transaction around all the rows saves a commit for each append.
    diary->transaction([&] {
        for (long long i = 1; i <= rows; ++i) {
            std::string lines;
            // The remainder 0 to 3 gives '6', '7', '8' or '9', each equally likely.
            for (int n = 0; n < 6; ++n) lines += static_cast<char>('6' + rng() % 4);
            const auto codes = oracle::cast_codes(lines);
            const bool first = left_in_session == 0;
            if (first) {
                left_in_session = 1 + static_cast<int>(rng() % 6);
                // Months end at day 28, so that every date exists whatever the month: 28 January
                // is followed by 1 February. The day is advanced before its first use, so the
                // first session falls on 2 January 2000.
                if (++day.day > 28) {
                    day.day = 1;
                    if (++day.month > 12) {
                        day.month = 1;
                        ++day.year;
                    }
                }
            }
            --left_in_session;
            store::Values v = {{"date", day},
                               {"question", "Question number " + std::to_string(i) + " about the work and the house"},
                               {"kua", codes.ident},
                               {"kua2", codes.second},
                               {"kua3", codes.lines},
                               {"hchname", hchname[codes.ident]},
                               {"oracleid", i},
                               {"ortexts", text},
                               {"linefilt", i % 7 == 0}};
            // The first character drawn goes to l1 and the last to l6.
            for (int n = 0; n < 6; ++n) v.emplace_back("l" + std::to_string(n + 1), std::string(1, lines[size_t(n)]));
            if (first) v.emplace_back("divnotes", std::string("Notes of the session\rand a second line"));
            diary->append(v);
            // The diary started empty, so the oracle just appended is record i and can be marked
            // by that number. At 1,000 oracles this marks 20, the last record among them.
            if (i % 50 == 0) diary->mark_deleted(i);
        }
    });
    // The table is closed before the path is handed out, since callers copy the file or open it
    // for themselves.
    diary.reset();
    made[rows] = p;
    return made[rows];
}

// The user's diary becomes a copy of the prepared one.
void use_diary(long long rows) { fs::copy_file(prepared(rows), diary_file(), fs::copy_options::overwrite_existing); }

// Puts the program into the state of a signed-in user with nobody at the screen. All benchmarks
// share one process, so scripts, message answers and open tables of the one before must not reach
// the next. Anything a benchmark sets in oapp() or scripts for itself has to come after this call.
void reset_app() {
    frame::reset_oapp();
    auto& a = frame::oapp();
    a.gc_username = kUser;
    a.gn_usernumber = g_usernumber;
    a.gcdatefmt = "DMY";
    a.glgua = true;
    a.gc_guaseq = 1;
    a.gn_gua_ed = 1;
    a.gn_dia_ed = 1;
    a.gc_dlstyle = "1";
    frame::message_script().clear();
    frame::message_script().headless = true;
    ModalRunner::clear_scripts();
    ModalRunner::set_headless(true);
    ModalRunner::default_session().close_all();
}

// Runs `body` inside the diary options menu, which is then left by the script's end.
void in_menu(const std::function<void(oracle::yi_opdia&)>& body) {
    // Capturing by reference works because the script runs while the open below has not yet
    // returned. The cast to a reference throws if another kind of form turns up under this name.
    ModalRunner::script("yi_opdia", [&](Form& f) { body(dynamic_cast<oracle::yi_opdia&>(f)); });
    ModalRunner::open("yi_opdia");
}

// ---- raw statements on the same file

struct Raw {
    // Keeps one connection for a whole benchmark, so opening the file and preparing statements
    // stay outside the timed loop.
    explicit Raw(long long rows) : db(prepared(rows).string(), SQLite::OPEN_READWRITE) {}
    SQLite::Database db;
};

// What the menu shows: the count, the last oracle, the bookmarked oracle.
void raw_menu(SQLite::Database& db, long long bookmark) {
    // None of the three statements looks at _deleted, so marked rows are counted and can be the
    // last oracle.
    SQLite::Statement count(db, "SELECT COUNT(*) FROM records");
    count.executeStep();
    benchmark::DoNotOptimize(count.getColumn(0).getInt64());
    SQLite::Statement last(db, "SELECT date, question, hchname FROM records ORDER BY _recno DESC LIMIT 1");
    last.executeStep();
    benchmark::DoNotOptimize(last.getColumn(1).getString());
    SQLite::Statement bk(db, "SELECT date, question, hchname FROM records WHERE oracleid = ? LIMIT 1");
    // SQLite compares integers and reals by value, so a bookmark bound as 500.0 finds the oracle
    // stored as 500.
    bk.bind(1, static_cast<double>(bookmark));
    bk.executeStep();
    benchmark::DoNotOptimize(bk.getColumn(1).getString());
}

void args(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond); }

// ---- the diary options menu: open (and close)

void set_bookmark(long long oracleid) {
    // g_usernumber is the record number that the append in main returned. The bookmark has to be
    // written before the menu opens; callers pass half the diary's size, so 500 in a diary of
    // 1,000.
    store::Table::open(g_root / "data" / "yiuser.db")->replace(g_usernumber, {{"diabkmk", oracleid}});
}

void BM_MenuOpen(benchmark::State& state) {
    use_diary(state.range(0));
    reset_app();
    set_bookmark(state.range(0) / 2);
    for (auto _ : state) in_menu([](oracle::yi_opdia& m) { benchmark::DoNotOptimize(m.lbl_oraclenum->text()); });
}
// Arg(0) adds the empty diary to the three sizes that args sets.
BENCHMARK(BM_MenuOpen)->Arg(0)->Apply(args);

void BM_RawMenuOpen(benchmark::State& state) {
    for (auto _ : state) {
        // Opened anew in every iteration, because the menu being compared is opened anew as well.
        SQLite::Database db(prepared(state.range(0)).string(), SQLite::OPEN_READWRITE);
        raw_menu(db, state.range(0) / 2);
    }
}
BENCHMARK(BM_RawMenuOpen)->Apply(args);

// ---- the viewer closed: the menu refreshed

void BM_MenuRefresh(benchmark::State& state) {
    use_diary(state.range(0));
    reset_app();
    set_bookmark(state.range(0) / 2);
    // The timed loop runs inside the open menu, so opening and closing it are not measured.
    in_menu([&](oracle::yi_opdia& m) {
        for (auto _ : state) m.refreshform();
    });
}
BENCHMARK(BM_MenuRefresh)->Apply(args);

void BM_RawMenuRefresh(benchmark::State& state) {
    Raw raw(state.range(0));
    for (auto _ : state) raw_menu(raw.db, state.range(0) / 2);
}
BENCHMARK(BM_RawMenuRefresh)->Apply(args);

// ---- item 5, the oracle list

void BM_OracleList(benchmark::State& state) {
    use_diary(state.range(0));
    reset_app();
    in_menu([&](oracle::yi_opdia& m) {
        for (auto _ : state) {
            m.item(5)->click();
            benchmark::DoNotOptimize(m.Orlist1->rows());
            // Closing the list brings the menu back, so that the next click starts from the same
            // place.
            m.cmdlistclose->click();
        }
    });
}
BENCHMARK(BM_OracleList)->Apply(args);

void BM_RawOracleList(benchmark::State& state) {
    Raw raw(state.range(0));
    raw.db.exec("ATTACH DATABASE '" + (g_root / "data" / "gua.db").string() + "' AS g");
    // The first hexagram row of each code, keyed, as the join's other side.
    raw.db.exec("CREATE TEMP TABLE gk(kua TEXT PRIMARY KEY, hexno, hchname)");
    // The primary key turns away every row whose code is already held, so it is the _recno order
    // that lets the first one win.
    raw.db.exec("INSERT OR IGNORE INTO gk SELECT kua, hexno, hchname FROM g.records ORDER BY _recno");
    // The join leaves out an oracle whose code has no hexagram row.
    SQLite::Statement st(raw.db,
                         "SELECT d.date, d.question, gk.hexno, gk.hchname, d.oracleid FROM records d "
                         "JOIN gk ON gk.kua = d.kua ORDER BY d.date, d.oracleid");
    for (auto _ : state) {
        long long n = 0;
        while (st.executeStep()) {
            benchmark::DoNotOptimize(st.getColumn(1).getString());
            ++n;
        }
        // A statement stepped to its end has to be reset before it can be run again.
        st.reset();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_RawOracleList)->Apply(args);

// ---- item 6, the session list

void BM_SessionList(benchmark::State& state) {
    use_diary(state.range(0));
    reset_app();
    in_menu([&](oracle::yi_opdia& m) {
        for (auto _ : state) {
            m.fill_session_list();
            benchmark::DoNotOptimize(m.session_rows());
        }
    });
}
BENCHMARK(BM_SessionList)->Apply(args);

void BM_RawSessionList(benchmark::State& state) {
    Raw raw(state.range(0));
    // With a single MIN in the query, SQLite takes the plain columns from the row that holds the
    // minimum. divnotes therefore comes from the first record of each date, which is the one
    // prepared() gives the notes to.
    SQLite::Statement st(raw.db,
                         "SELECT MIN(_recno), date, divnotes, COUNT(*) FROM records GROUP BY date ORDER BY date");
    for (auto _ : state) {
        while (st.executeStep()) benchmark::DoNotOptimize(st.getColumn(2).getString());
        st.reset();
    }
}
BENCHMARK(BM_RawSessionList)->Apply(args);

// ---- the viewer's selections: an index on one hexagram, a session, the moving-lines flag

void BM_Selections(benchmark::State& state) {
    use_diary(state.range(0));
    reset_app();
    in_menu([&](oracle::yi_opdia& m) {
        auto& d = m.session().area("diary");
        // The middle record supplies the hexagram and the date, so the first two selections find
        // at least that one.
        const std::string kua = d.table().read(state.range(0) / 2).text("kua");
        const store::Date day = d.table().read(state.range(0) / 2).date("date");
        for (auto _ : state) {
            for (const store::Filter& f : {store::Filter::whole("kua", kua), store::Filter::equal("date", day),
                                           store::Filter::equal("linefilt", true)}) {
                // The moves match the raw benchmark's statements: the bottom is its descending
                // LIMIT 1, the top and the skip are its LIMIT 2, and the count is its COUNT(*).
                d.set_filter(f);
                d.go_bottom();
                d.go_top();
                d.skip();
                benchmark::DoNotOptimize(d.count());
            }
            d.clear_filter();
        }
    });
}
BENCHMARK(BM_Selections)->Apply(args);

void BM_RawSelections(benchmark::State& state) {
    Raw raw(state.range(0));
    SQLite::Statement one(raw.db, "SELECT kua, date FROM records WHERE _recno = ?");
    one.bind(1, static_cast<int64_t>(state.range(0) / 2));
    one.executeStep();
    const std::string kua = one.getColumn(0).getString(), day = one.getColumn(1).getString();
    const std::string cols = "SELECT * FROM records WHERE ";
    for (auto _ : state) {
        for (const char* cond : {"kua = ?1", "_key_date = ?1", "linefilt = 1"}) {
            const std::string c = cond;
            for (const char* tail : {" ORDER BY _recno DESC LIMIT 1", " ORDER BY _recno LIMIT 2"}) {
                SQLite::Statement st(raw.db, cols + c + tail);
                // The linefilt condition has no parameter, and binding one to it would throw.
                if (c != "linefilt = 1") st.bind(1, c == "kua = ?1" ? kua : day);
                while (st.executeStep()) benchmark::DoNotOptimize(st.getColumn(0).getInt64());
            }
            SQLite::Statement n(raw.db, "SELECT COUNT(*) FROM records WHERE " + c);
            if (c != "linefilt = 1") n.bind(1, c == "kua = ?1" ? kua : day);
            n.executeStep();
            benchmark::DoNotOptimize(n.getColumn(0).getInt64());
        }
    }
}
BENCHMARK(BM_RawSelections)->Apply(args);

// ---- leaving the diary by the bookshelf: ortexts emptied, marked rows packed, file compacted

void BM_LeaveByBookshelf(benchmark::State& state) {
    reset_app();
    for (auto _ : state) {
        // Only the click itself is timed. Leaving empties ortexts and packs the file, so each
        // iteration needs a fresh copy, made while the clock is stopped. Pauses and resumes must
        // alternate, which is why the loop body ends by resuming.
        state.PauseTiming();
        use_diary(state.range(0));
        frame::message_script().answers = {frame::Press::Yes};
        ModalRunner::script("yi_opdia", [&](Form& f) {
            auto& m = dynamic_cast<oracle::yi_opdia&>(f);
            state.ResumeTiming();
            m.Cmdbookshelf1_Click();
            state.PauseTiming();
        });
        ModalRunner::open("yi_opdia");
        state.ResumeTiming();
    }
}
// The library chooses its iteration count from timed work alone, so without a fixed count the
// untimed copying could be repeated far more often.
BENCHMARK(BM_LeaveByBookshelf)->Apply(args)->Iterations(5);

void BM_RawLeave(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        use_diary(state.range(0));
        state.ResumeTiming();
        SQLite::Database db(diary_file().string(), SQLite::OPEN_READWRITE);
        db.exec("BEGIN");
        db.exec("UPDATE records SET ortexts = '' WHERE ortexts <> ''");
        db.exec("DELETE FROM records WHERE _deleted <> 0");
        // The two updates rewrite the number of every row and end where they began: 51 becomes -51
        // and then 51 again. Passing through negative numbers keeps a new number from meeting one
        // still in use, and the gaps left by the delete remain.
        db.exec("UPDATE records SET _recno = -_recno");
        db.exec("UPDATE records SET _recno = -_recno");
        db.exec("COMMIT");
        // VACUUM cannot run inside a transaction, so it has to follow the COMMIT.
        db.exec("VACUUM");
    }
}
BENCHMARK(BM_RawLeave)->Apply(args)->Iterations(5);

// ---- the reader's Oracle button: the user's oracles of one hexagram

void BM_ReaderOracleButton(benchmark::State& state) {
    use_diary(state.range(0));
    reset_app();
    // Set after reset_app, which would otherwise discard it. The raw benchmark reads record 24 of
    // gua to get its code.
    frame::oapp().reader().gc_guanum = "24";
    frame::message_script().answers.assign(64, frame::Press::Yes);
    ModalRunner::script("gua", [&](Form& f) {
        auto& g = static_cast<reader::gua&>(f);
        for (auto _ : state) g.cmd_oracle_Click();
    });
    ModalRunner::open("gua");
}
BENCHMARK(BM_ReaderOracleButton)->Apply(args);

void BM_RawReaderOracleButton(benchmark::State& state) {
    auto gua = store::Table::open(g_root / "data" / "gua.db");
    const std::string kua = store::rtrim(gua->read(24).text("kua"));
    for (auto _ : state) {
        // The open and the prepare are part of each iteration here, unlike in the benchmarks that
        // hold a Raw.
        SQLite::Database db(prepared(state.range(0)).string(), SQLite::OPEN_READONLY);
        SQLite::Statement st(db, "SELECT date, question, kua, kua2, l1, l2, l3, l4, l5, l6 FROM records WHERE kua = ?");
        st.bind(1, kua);
        while (st.executeStep()) benchmark::DoNotOptimize(st.getColumn(1).getString());
    }
}
BENCHMARK(BM_RawReaderOracleButton)->Apply(args);

// ---- resident memory

double mb(long long bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

int memory_run(long long rows) {
    // Made ahead of the run, so that the script at the bookcase has only a file to copy.
    prepared(rows);
    reset_app();
    frame::message_script().answers.assign(32, frame::Press::Yes);
    // The scripts below fill these in while yi_fuxi runs; a reading still at zero means that its
    // step was not reached.
    long long bookcase = 0, open = 0, left = 0;
    // A whole run of the program: a new reader signs in, opens the diary from the bookcase,
    // shows both lists, leaves by the bookshelf and ends the program from the bookcase.
    ModalRunner::script("opseq", [](Form&) {});
    ModalRunner::script("opmed1", [](Form&) {});
    ModalRunner::script("pass1b", [](Form& f) {
        auto& s = static_cast<frame::pass1b&>(f);
        s.txtnewpassname->setText("ANN");
        // The script calls the field's check itself after setting the text, name first and
        // password second.
        s.txtnewpassname_Valid();
        s.txtnewpassword->setText("pw");
        s.txtnewpassword_Valid();
    });
    ModalRunner::script("yi_base3", [&](Form& f) {
        auto& b = static_cast<frame::yi_base3&>(f);
        platform::release_free_memory();
        bookcase = platform::resident_bytes();
        // ANN's diary is replaced before the book is opened, so the menu finds all the rows from
        // the start.
        fs::copy_file(prepared(rows), frame::user_table_file(g_root, "ANN", 1), fs::copy_options::overwrite_existing);
        // Registered before book_Click, because the menu opens and closes within that call. The
        // reading after it is therefore the one for a diary already left.
        ModalRunner::script("yi_opdia", [&](Form& m0) {
            auto& m = dynamic_cast<oracle::yi_opdia&>(m0);
            m.item(5)->click();
            m.item(6)->click();
            open = platform::resident_bytes();
            m.Cmdbookshelf1_Click();
        });
        b.book_Click(frame::shelf::Diary);
        left = platform::resident_bytes();
        // Leaving the bookcase is what lets yi_fuxi return, and the figures are printed only then.
        b.Yiexit1_Click();
    });
    frame::start_failure_report() = [](const std::string& m) { std::fprintf(stderr, "start: %s\n", m.c_str()); };
    frame::yi_fuxi();
    std::printf("resident memory, diary of %lld oracles\n", rows);
    std::printf("  bookcase                              %7.1f MB\n", mb(bookcase));
    std::printf("  diary menu open, both lists shown     %7.1f MB\n", mb(open));
    std::printf("  back at the bookcase                  %7.1f MB  (%+.1f MB)\n", mb(left), mb(left - bookcase));
    // The exit code reports failure when the run did not get as far as the bookcase or the open
    // menu.
    return bookcase > 0 && open > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto setup = [] {
        // Beside the installation rather than in it, yet still under the temporary folder that is
        // removed at the end.
        g_store = g_root.parent_path() / "prepared";
        fs::create_directories(g_store);
        // The start's upgrades, as a run of the program makes them.
        frame::alter_yiuser();
        frame::alter_fuxi();
        frame::alter_gua();
        frame::alter_tri();
        frame::password::use_minimum_cost_for_tests(true);
        platform::Notices::set_capture(true);
        g_usernumber = store::Table::open(g_root / "data" / "yiuser.db")
                           ->append({{"pass1", std::string(kUser)}, {"dia_ed", 1}, {"dlstyle", std::string("1")}});
        // Creates the empty diary that prepared(0) copies on the next line, so the two cannot
        // change places.
        frame::create_user_tables(g_root, kUser);
        prepared(0);
    };
    return bench::in_installation(argc, argv, "diary-bench", g_root, setup, [](int& n, char** words) {
        // A size that is not a number is read by atoll as 0, which measures the empty diary.
        const int rc = n >= 2 && std::string(words[1]) == "--memory"
                           ? memory_run(n >= 3 ? std::atoll(words[2]) : 100000)
                           : bench::run_benchmarks(n, words);
        // Closes the session's tables before in_installation deletes the folder they lie in.
        ModalRunner::default_session().close_all();
        return rc;
    });
}
