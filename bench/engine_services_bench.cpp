// Prefs against hand-written SQLite with one prepared statement kept for the whole run (what a caller
// chasing speed would write), and quaternion rotation against going through a rotation matrix.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/ratio_reporter.h"
#include "engine/core/prefs.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"

namespace {

// Two pairs of benchmarks run here: integer reads and writes through engine::Prefs or a raw SQLite
// store, and vector rotation by quaternion or by matrix. The database benchmarks share one
// temporary folder, which is created on the first call and returned unchanged afterwards, and each
// keeps its own file in it. main removes the folder only after the runs are over and the stores,
// which are local to the benchmark functions, have been destroyed.
std::filesystem::path BenchFolder() {
    static std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvane-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in place, so the pattern must be a
        // mutable string and the path is built from it only afterwards.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void PrefsGetInt(benchmark::State& state) {
    engine::Prefs prefs;
    prefs.Open(BenchFolder() / "prefs-get.db");
    prefs.SetInt("FAILBACK_GATE_INDEX", 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(prefs.GetInt("FAILBACK_GATE_INDEX"));
}

void PrefsSetInt(benchmark::State& state) {
    engine::Prefs prefs;
    prefs.Open(BenchFolder() / "prefs-set.db");
    int i = 0;
    // The value changes on every iteration, so no write repeats the one before it.
    for (auto _ : state)
        prefs.SetInt("counter", ++i);
}

// Owns the connection and both statements. They are compiled once in the constructor and reused by
// each call, which saves parsing SQL in the timed loop.
struct RawStore {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* insert = nullptr;
    explicit RawStore(const std::filesystem::path& path) {
        sqlite3_open(path.c_str(), &db);
        // The table has to exist before the statements below are prepared, because SQLite resolves
        // table names while compiling. In WAL mode, synchronous=FULL syncs the log on every
        // commit, so that cost is part of each timed Set.
        sqlite3_exec(
            db,
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
            nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &select, nullptr);
        // The kind is a literal 0, which leaves only the key and the value to bind. Replacing on
        // conflict lets a repeated run write to a key that is already in the file.
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, 0, ?2)", -1,
                           &insert, nullptr);
    }
    ~RawStore() {
        // Statements go first, because sqlite3_close refuses to close a connection that still has
        // unfinalized ones.
        sqlite3_finalize(select);
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    // No transaction is opened around it, so each call commits on its own. SQLITE_STATIC means
    // SQLite does not copy the key, which must stay valid while the statement uses it.
    void Set(const char* key, int value) {
        sqlite3_bind_text(insert, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 2, value);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    int Get(const char* key) {
        sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
        // Column indexes start at 0, so 1 is the value and 0 the kind. A key with no row gives 0.
        int value = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 1) : 0;
        // A stepped statement must be reset before parameters can be bound again, so without this
        // the next Get could not bind its key.
        sqlite3_reset(select);
        return value;
    }
};

void RawSqliteGetInt(benchmark::State& state) {
    RawStore store(BenchFolder() / "raw-get.db");
    store.Set("FAILBACK_GATE_INDEX", 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Get("FAILBACK_GATE_INDEX"));
}

void RawSqliteSetInt(benchmark::State& state) {
    RawStore store(BenchFolder() / "raw-set.db");
    int i = 0;
    for (auto _ : state)
        store.Set("counter", ++i);
}

void QuaternionRotate(benchmark::State& state) {
    engine::Quaternion q = engine::Quaternion::Euler(30, 45, 60);
    engine::Vector3 v(1, 2, 3);
    for (auto _ : state) {
        // The result feeds the next rotation, so the iterations form a dependent chain; a rotation
        // keeps the length, so v does not grow or shrink beyond rounding.
        v = q * v;
        benchmark::DoNotOptimize(v);
    }
}

void MatrixRotate(benchmark::State& state) {
    engine::Quaternion q = engine::Quaternion::Euler(30, 45, 60);
    engine::Vector3 v(1, 2, 3);
    for (auto _ : state) {
        // Hides q from the optimizer, so the matrix cannot be built once and moved out of the
        // loop.
        benchmark::DoNotOptimize(q);
        v = engine::Matrix4x4::Rotate(q).MultiplyVector(v);
        benchmark::DoNotOptimize(v);
    }
}

BENCHMARK(PrefsGetInt);
BENCHMARK(RawSqliteGetInt);
BENCHMARK(PrefsSetInt);
BENCHMARK(RawSqliteSetInt);
BENCHMARK(QuaternionRotate);
BENCHMARK(MatrixRotate);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::TimeRecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTimeRatios({{"PrefsGetInt", "RawSqliteGetInt"},
                              {"PrefsSetInt", "RawSqliteSetInt"},
                              {"QuaternionRotate", "MatrixRotate"}});
    // With an error code passed in, a failed removal does not throw, and the benchmark still exits
    // normally.
    std::error_code ignored;
    std::filesystem::remove_all(BenchFolder(), ignored);
    benchmark::Shutdown();
    return 0;
}
