/*
 * Exercises the preferences store, a typed key-value table in an SQLite file, through its whole
 * life. The first tests cover values, types, keys and errors on a single store, usually by closing
 * and reopening it. Then child processes are forked: one is killed while writing to show that
 * reported values survive, others start an engine on a store that cannot be used and expect it to
 * fall back to memory. Children report through a pipe or their exit code, since test assertions
 * made in them would not reach the parent.
 */
#include "engine/core/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <vector>

#include "engine/base/errors.h"
#include "engine/core/engine.h"
#include "engine/core/log_capture.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

class PrefsTest : public ::testing::Test {
  protected:
    orvane::testing::TempFolder folder;
    // Initialized from folder, so it must be declared after it. The name matters too: it is the
    // file an engine opens when its persistent data folder is this one, which the engine tests
    // below rely on.
    std::filesystem::path path = folder / "prefs.db";
};

TEST_F(PrefsTest, ValuesSurviveARestart) {
    {
        Prefs prefs;
        prefs.Open(path);
        prefs.SetInt("FAILBACK_GATE_INDEX", -1);
        prefs.SetInt("max", std::numeric_limits<int>::max());
        prefs.SetFloat("volume", 0.75f);
        prefs.SetFloat("tiny", 1.0e-30f);
        prefs.SetString("name", "玩家 one");
        prefs.SetString("empty", "");
        prefs.SetInt("overwritten", 1);
        prefs.SetInt("overwritten", 2);
        // Closed without Save, so the values must already be kept by the Set calls and Close.
        prefs.Close();
        EXPECT_FALSE(prefs.isOpen());
    }
    Prefs prefs;
    prefs.Open(path);
    EXPECT_EQ(prefs.GetInt("FAILBACK_GATE_INDEX"), -1);
    EXPECT_EQ(prefs.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(prefs.GetFloat("volume"), 0.75f);
    EXPECT_EQ(prefs.GetFloat("tiny"), 1.0e-30f);
    EXPECT_EQ(prefs.GetString("name"), "玩家 one");
    EXPECT_TRUE(prefs.HasKey("empty"));
    // A stored empty string is a value, not a missing key, so the default is not used.
    EXPECT_EQ(prefs.GetString("empty", "default"), "");
    EXPECT_EQ(prefs.GetInt("overwritten"), 2);
}

TEST_F(PrefsTest, MissingKeysAndOtherTypesGiveTheDefault) {
    Prefs prefs;
    prefs.Open(path);
    prefs.SetInt("int", 7);
    prefs.SetFloat("float", 2.5f);
    prefs.SetString("string", "12");
    EXPECT_EQ(prefs.GetInt("missing", 42), 42);
    EXPECT_EQ(prefs.GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetString("missing", "none"), "none");
    // Types are not converted: the int 7 is not read as 7.0, nor the string "12" as a number. The
    // default comes back just as for a missing key.
    EXPECT_EQ(prefs.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("int", "x"), "x");
    EXPECT_EQ(prefs.GetInt("float", -1), -1);
    EXPECT_EQ(prefs.GetInt("string", -1), -1);
    // Storing another type replaces the value and its type.
    prefs.SetString("int", "now text");
    EXPECT_EQ(prefs.GetInt("int", -1), -1);
    EXPECT_EQ(prefs.GetString("int"), "now text");
}

TEST_F(PrefsTest, KeysAndValuesAreDataNotSql) {
    Prefs prefs;
    prefs.Open(path);
    // Pasted into a statement this would end the quoted text and drop the table; bound as a value
    // it is an ordinary key.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    // The explicit length keeps all three characters, as the plain constructor would stop at the
    // NUL and give "a".
    const std::string withNul("a\0b", 3);
    prefs.SetString(hostile, hostile);
    prefs.SetString(withNul, withNul);
    prefs.SetInt("a", 1);
    prefs.SetInt("%", 2);
    EXPECT_EQ(prefs.GetString(hostile), hostile);
    EXPECT_EQ(prefs.GetString(withNul), withNul);
    // Differs from the stored key only after the NUL, so a comparison that stopped there would
    // wrongly find it. The plain "a" is a third key of its own.
    EXPECT_FALSE(prefs.HasKey(std::string("a\0c", 3)));
    EXPECT_EQ(prefs.GetInt("a"), 1);
    // In an SQL LIKE pattern "_" matches any single character, so this would find "a" if keys were
    // compared as patterns.
    EXPECT_FALSE(prefs.HasKey("_"));
    EXPECT_EQ(prefs.GetInt("%"), 2);
}

TEST_F(PrefsTest, DeleteKeyDeleteAllAndSave) {
    Prefs prefs;
    prefs.Open(path);
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.DeleteKey("a");
    // Deleting a key that does not exist is not an error.
    prefs.DeleteKey("never there");
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.HasKey("b"));
    prefs.Save();
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("b"));
    prefs.SetInt("c", 3);
    prefs.Close();
    // The same object can be opened again after Close, and the file must show both the DeleteAll
    // and the value set after it.
    prefs.Open(path);
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_EQ(prefs.GetInt("c"), 3);
}

TEST_F(PrefsTest, SpecialFloatsRoundTrip) {
    Prefs prefs;
    prefs.Open(path);
    prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("inf", -std::numeric_limits<float>::infinity());
    prefs.SetFloat("third", 1.0f / 3.0f);
    // NaN compares unequal to itself, so it needs isnan. It is worth its own check because SQLite
    // turns a bound NaN into NULL.
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan")));
    EXPECT_EQ(prefs.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.GetFloat("third"), 1.0f / 3.0f);
}

TEST_F(PrefsTest, ClosedStoreAndBadFilesAreClearErrors) {
    Prefs prefs;
    // Reading from a closed store throws instead of giving the default, which would look like a
    // missing key.
    EXPECT_THROW(prefs.GetInt("a"), InvalidOperationError);
    EXPECT_THROW(prefs.SetInt("a", 1), InvalidOperationError);
    EXPECT_THROW(prefs.Save(), InvalidOperationError);
    // Closing a store that was never opened does nothing.
    prefs.Close();

    // A file that is not a store is refused and left exactly as it was.
    const std::string garbage(4096, '\x5a');
    std::ofstream(path, std::ios::binary) << garbage;
    EXPECT_THROW(prefs.Open(path), IOError);
    EXPECT_FALSE(prefs.isOpen());
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);

    EXPECT_THROW(prefs.Open(folder.path()), IOError);
    // Open creates a missing file but not the folders above it.
    EXPECT_THROW(prefs.Open(folder.path() / "missing-folder" / "prefs.db"), IOError);
    // A failed open leaves the object usable for the next one.
    prefs.Open(folder / "good.db");
    prefs.SetInt("ok", 1);
    EXPECT_EQ(prefs.GetInt("ok"), 1);
}

TEST_F(PrefsTest, DefaultInstanceIsProcessWide) {
    EXPECT_EQ(&Prefs::Default(), &Prefs::Default());
    Prefs::Default().Open(path);
    Prefs::Default().SetString("shared", "yes");
    // Leaves the shared instance closed, since it outlives this test. The separate reader then
    // shows that the value went to the file and not just into the instance.
    Prefs::Default().Close();
    Prefs reader;
    reader.Open(path);
    EXPECT_EQ(reader.GetString("shared"), "yes");
}

// The child writes as fast as it can and reports each value once its Set has returned; it is killed at a
// moment of the parent's choosing, which lands in the middle of some write.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& path, int reportFd, int start) {
    try {
        Prefs prefs;
        prefs.Open(path);
        for (int i = start;; ++i) {
            // The counter is set last, so a stored counter of i means the two values before it
            // were set as well. The string's length follows from i and can be checked without
            // storing it: for i = 600 it is 64 + 88 = 152.
            prefs.SetInt("k" + std::to_string(i), i);
            prefs.SetString("s" + std::to_string(i), std::string(static_cast<size_t>(64 + i % 512), 'v'));
            prefs.SetInt("counter", i);
            // An int is far below the size up to which pipe writes are atomic, so the parent reads
            // whole numbers. _exit leaves without running the exit handlers copied from the test
            // process.
            if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
        }
    } catch (...) {
        _exit(1);
    }
}

// SQLite's own check of every page and index of the file.
std::string IntegrityOf(const std::filesystem::path& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
        // The check gives a single row "ok" when it finds nothing wrong. The text is copied here
        // because finalizing the statement frees it.
        if (sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }
    // SQLite usually hands out a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return result;
}

std::vector<int> ReportedUntilKilled(const std::filesystem::path& path, int start, size_t killAfter) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    pid_t child = fork();
    if (child == 0) {
        // Each side closes the end it does not use.
        close(fds[0]);
        WriteUntilKilled(path, fds[1], start);
    }
    // While the parent held a write end itself, the draining loop below would wait forever instead
    // of reaching the end of the pipe.
    close(fds[1]);
    std::vector<int> reported;
    int value = 0;
    // Stops after killAfter reports, or earlier if the child quits and the pipe ends; the status
    // check below tells the two apart.
    while (reported.size() < killAfter && read(fds[0], &value, sizeof value) == sizeof value)
        reported.push_back(value);
    // SIGKILL cannot be caught, so the child gets no chance to close the store or finish a write.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Whatever the child reported before it died was committed too.
    while (read(fds[0], &value, sizeof value) == sizeof value)
        reported.push_back(value);
    close(fds[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped on its own";
    return reported;
}

TEST_F(PrefsTest, ChildKilledDuringABurstLosesNoCommittedValue) {
    int start = 0;
    // The rounds share one file, so the later children also start from a store whose last writer
    // was killed.
    for (size_t killAfter : {40u, 173u, 311u}) {
        SCOPED_TRACE(killAfter);
        std::vector<int> reported = ReportedUntilKilled(path, start, killAfter);
        ASSERT_GE(reported.size(), killAfter);
        EXPECT_EQ(IntegrityOf(path), "ok");
        Prefs prefs;
        ASSERT_NO_THROW(prefs.Open(path));
        for (int i : reported) {
            ASSERT_EQ(prefs.GetInt("k" + std::to_string(i), -1), i);
            ASSERT_EQ(prefs.GetString("s" + std::to_string(i)).size(), static_cast<size_t>(64 + i % 512));
        }
        // May be larger than the last report: the child can be killed after setting the counter
        // but before reporting it.
        EXPECT_GE(prefs.GetInt("counter", -1), reported.back());
        // Skips ahead so that no key is used in two rounds. If the first ends at 39, the next
        // starts at 1039, and a value found then cannot be left over from before.
        start = reported.back() + 1000;
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Reads the raw bytes, so a store can be compared before and after; a file that cannot be opened
// gives an empty string.
std::string Content(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs body in a forked child (one engine per process, as the shell runs), on a full disk when asked: no
// file of the child can grow, so every write that would extend one fails. Returns the child's exit code (-1
// when it did not exit normally).
int RunInChild(bool fullDisk, const std::function<int()>& body) {
    pid_t child = fork();
    if (child == 0) {
        // The limit is set after the fork and so holds for the child alone; the parent can go on
        // writing.
        if (fullDisk) {
            signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
            rlimit limit{0, 0};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        // The body has returned by now, so its engine is already destroyed. _exit then keeps the
        // child from running the rest of the test program.
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

LaunchSettings InFolder(const std::filesystem::path& folder) {
    LaunchSettings settings;
    settings.persistentDataFolder = folder.string();
    return settings;
}

// The engine starts whatever the state of the store's file: one error says why it is not used, the game's
// preferences live in memory for the run (so it can still tell the player), and the file stays as it was.
TEST_F(PrefsTest, AnEngineWhoseStoreCannotOpenStartsWithPreferencesInMemory) {
    {
        Prefs stored;
        stored.Open(path);
        stored.SetInt("volume", 7);
        stored.SetString("name", "kept");
    }
    // Taken once the store is closed, so nothing of it is still waiting to be written.
    const std::string before = Content(path);
    // On a full disk the store cannot make its log files: what it holds is still read, nothing is written.
    EXPECT_EQ(
        RunInChild(true,
                   [&] {
                       // Made before the engine, because the error is logged while the engine is
                       // being constructed. The different return codes tell the parent which check
                       // failed.
                       LogCapture capture;
                       Engine engine(InFolder(folder.path()));
                       if (capture.texts(LogLevel::Error).size() != 1) return 10;
                       if (capture.texts(LogLevel::Error)[0].find("kept in memory") == std::string::npos)
                           return 11;
                       Prefs& prefs = Prefs::Default();
                       if (prefs.isPersistent()) return 12;
                       if (prefs.GetInt("volume") != 7 || prefs.GetString("name") != "kept") return 13;
                       prefs.SetInt("volume", 3);
                       // Saving without a file behind the store must not throw; the new value is
                       // kept for this run only.
                       prefs.Save();
                       return prefs.GetInt("volume") == 3 ? 0 : 14;
                   }),
        0);
    EXPECT_EQ(Content(path), before);
    // SQLite's write-ahead log, where changes can wait beside the main file; unchanged content in
    // the store alone would not prove that nothing was written.
    const std::filesystem::path log = folder / "prefs.db-wal";
    EXPECT_TRUE(!std::filesystem::exists(log) || std::filesystem::file_size(log) == 0)
        << "an empty log at most";
    Prefs reopened;
    reopened.Open(path);
    // The stored 7, not the 3 the child set in memory.
    EXPECT_EQ(reopened.GetInt("volume"), 7);
}

TEST_F(PrefsTest, AStoreThatCannotBeReadStartsEmptyInMemory) {
    const std::string garbage(4096, '\x5a');
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool fullDisk;
    } cases[] = {
        {"not a store", [&] { std::ofstream(path, std::ios::binary) << garbage; }, false},
        {"a folder", [&] { std::filesystem::create_directories(path); }, false},
        {"a new store on a full disk", [] {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left a file or a folder here, and remove_all takes either.
        std::filesystem::remove_all(path);
        c.arrange();
        EXPECT_EQ(RunInChild(c.fullDisk,
                             [&] {
                                 LogCapture capture;
                                 Engine engine(InFolder(folder.path()));
                                 if (capture.texts(LogLevel::Error).size() != 1) return 10;
                                 Prefs& prefs = Prefs::Default();
                                 // Unlike a store that can still be read, there is nothing to
                                 // carry over, so the preferences start empty.
                                 if (prefs.isPersistent() || prefs.HasKey("volume")) return 11;
                                 prefs.SetInt("volume", 3);
                                 return prefs.GetInt("volume") == 3 ? 0 : 12;
                             }),
                  0);
        // The one case that puts a file at the path, which must come through unchanged.
        if (std::string(c.name) == "not a store") {
            EXPECT_EQ(Content(path), garbage);
        }
    }
}

}  // namespace
}  // namespace engine
