/*
 * Keeps typed settings in one SQLite table, where each row holds a key, a kind and a value. Open
 * works on a file, while OpenInMemory works on a copy of that file, or on an empty store when no
 * copy can be made. Both prepare a fixed set of statements once per connection, and each operation
 * on a key borrows one through a short-lived guard that resets it afterwards. One mutex covers the
 * connection and its statements; the connection helpers expect it to be held already.
 */
#include "engine/core/prefs.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <limits>

#include "engine/base/errors.h"

namespace engine {

namespace {

// How long SQLite keeps retrying when another connection holds a lock before it reports busy: 5
// seconds.
constexpr int kBusyTimeoutMs = 5000;

// Query values index this array through prepared_, so its order must match theirs.
constexpr const char* kQuerySql[] = {
    "SELECT kind, value FROM prefs WHERE key = ?1",
    "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
};

// The file as an SQLite URI, so that opening options can follow it; every byte beyond the plain ones is
// escaped, so no character of the path reads as an option.
std::string FileUri(const std::filesystem::path& path, const char* options) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    // Taken as unsigned char so that bytes above 127 stay positive for isalnum and for the shift
    // below.
    for (unsigned char c : std::filesystem::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            // High four bits first, then the low four: a space, 0x20, becomes "%20" and a question
            // mark, 0x3F, becomes "%3F".
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?" + options;
}

// Copies the whole store at uri, opened read-only, into the connection `into`; false when it cannot be read.
bool CopyStore(const std::string& uri, sqlite3* into) {
    sqlite3* source = nullptr;
    bool copied = false;
    if (sqlite3_open_v2(uri.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        if (sqlite3_backup* backup = sqlite3_backup_init(into, "main", source, "main")) {
            // A page count of -1 copies everything in one step, so any result other than
            // SQLITE_DONE means an incomplete copy.
            copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            // The finish call stands before "&& copied" because it has to run even after a failed
            // step, to release the backup.
            copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
        }
    }
    // Also needed after a failed open, which can still leave a handle behind; null is accepted.
    sqlite3_close_v2(source);
    return copied;
}

// SQLite's bind call takes the length as an int, so a longer text would have its size cut by the
// cast.
bool FitsInString(std::string_view text) {
    return text.size() <= static_cast<size_t>(std::numeric_limits<int>::max());
}

}  // namespace

// One use of a prepared statement: binds, steps, and leaves it reset and unbound for the next use.
// Failures carry SQLite's own message.
class Prefs::Statement {
  public:
    Statement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
    // Resetting ends the statement's hold on the database. Clearing the bindings drops pointers to
    // the caller's text, which may be gone before the next use.
    ~Statement() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void BindText(int index, std::string_view text) {
        // SQLITE_STATIC makes SQLite keep the pointer instead of a copy, so the text must outlive
        // this Statement.
        Check(
            sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC));
    }
    void BindInt(int index, int64_t value) { Check(sqlite3_bind_int64(statement_, index, value)); }
    void BindDouble(int index, double value) { Check(sqlite3_bind_double(statement_, index, value)); }

    // Advances to the next row; false once the statement is done.
    bool Step() {
        int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) Fail();
        return false;
    }

    sqlite3_stmt* get() const { return statement_; }

  private:
    void Check(int rc) const {
        if (rc != SQLITE_OK) Fail();
    }
    [[noreturn]] void Fail() const { throw IOError(std::string("Prefs: ") + sqlite3_errmsg(db_)); }

    sqlite3* db_;
    sqlite3_stmt* statement_;
};

Prefs::~Prefs() {
    Close();
}

Prefs& Prefs::Default() {
    static Prefs instance;
    return instance;
}

void Prefs::Open(const std::filesystem::path& path) {
    std::lock_guard lock(mutex_);
    CloseConnection();
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    try {
        // A failed open usually still yields a handle that carries the detailed message; without
        // one, only the code can be described.
        if (rc != SQLITE_OK) throw IOError(db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        // Set before the first command, so that the commands below already wait for a busy file.
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        Execute("PRAGMA journal_mode=WAL");
        // Full syncing keeps a committed value even when the device loses power, not only when the process
        // dies.
        Execute("PRAGMA synchronous=FULL");
        PrepareConnection();
    } catch (const Error& error) {
        // A failure at any step leaves the store closed, never half prepared.
        CloseConnection();
        throw IOError("Prefs: cannot open '" + path.string() + "': " + error.what());
    }
}

void Prefs::OpenInMemory(const std::filesystem::path& storedAt) {
    std::lock_guard lock(mutex_);
    CloseConnection();
    // Read-only first; then as an immutable file, which needs none of the shared-memory and log files that a
    // full disk has no room for (a log left by a crash is then not seen: its newest values are missed).
    for (const char* options : {"mode=ro", "immutable=1"}) {
        // Each attempt starts with a new memory database, so nothing of a failed copy carries
        // over.
        if (OpenMemoryConnection() && CopyStore(FileUri(storedAt, options), db_)) {
            try {
                PrepareConnection();
                inMemory_ = true;
                return;
            } catch (const Error&) {
            }
        }
        CloseConnection();
    }
    // Neither way of reading worked, so the store starts empty and getters return their defaults.
    if (!OpenMemoryConnection()) throw IOError("Prefs: cannot keep the preferences in memory.");
    PrepareConnection();
    inMemory_ = true;
}

bool Prefs::OpenMemoryConnection() {
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) return true;
    CloseConnection();
    return false;
}

void Prefs::PrepareConnection() {
    // The table must exist before the statements are prepared, as SQLite compiles them against the
    // schema. The value column has no declared type, so integers, reals and texts are stored as
    // they were bound.
    Execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
    for (size_t query = 0; query < kQueryCount; ++query) {
        if (sqlite3_prepare_v2(db_, kQuerySql[query], -1, &prepared_[query], nullptr) != SQLITE_OK)
            throw IOError(sqlite3_errmsg(db_));
    }
}

void Prefs::Close() {
    std::lock_guard lock(mutex_);
    CloseConnection();
}

// Can be called in any state, including after a partial open: finalizing or closing null does
// nothing. Statements go before the connection they belong to.
void Prefs::CloseConnection() {
    for (sqlite3_stmt*& statement : prepared_) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    // Closing the last connection checkpoints the log into the file and removes it.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    inMemory_ = false;
}

bool Prefs::isOpen() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

bool Prefs::isPersistent() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr && !inMemory_;
}

// The caller must hold the mutex for as long as the returned guard lives, since the prepared
// statement behind it is shared.
Prefs::Statement Prefs::Use(Query query) const {
    if (db_ == nullptr) throw InvalidOperationError("Prefs are not open.");
    return Statement(db_, prepared_[static_cast<size_t>(query)]);
}

void Prefs::Execute(const char* sql) const {
    if (db_ == nullptr) throw InvalidOperationError("Prefs are not open.");
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message != nullptr ? message : sqlite3_errmsg(db_);
        // The message is SQLite's allocation, so it is copied into the string and freed before the
        // throw.
        sqlite3_free(message);
        throw IOError("Prefs: " + text);
    }
}

template <typename BindValue>
void Prefs::Write(std::string_view key, Kind kind, BindValue bindValue) {
    if (!FitsInString(key)) throw ArgumentOutOfRangeError("key");
    std::lock_guard lock(mutex_);
    // Declared after the lock and so destroyed before it: the statement is reset while the mutex
    // is still held. Read, HasKey and DeleteKey depend on the same order.
    Statement statement = Use(Query::Replace);
    statement.BindText(1, key);
    statement.BindInt(2, static_cast<int>(kind));
    // The value is bound last, by the caller's function, to suit its kind. Replacing the row also
    // replaces its kind, so a key has one kind at a time.
    bindValue(statement, 3);
    statement.Step();
}

template <typename ReadValue>
bool Prefs::Read(std::string_view key, Kind kind, ReadValue readValue) const {
    std::lock_guard lock(mutex_);
    // Comes before the length check so that a closed store throws for any key. A key too long to
    // bind cannot have been stored, so it counts as missing.
    Statement statement = Use(Query::Select);
    if (!FitsInString(key)) return false;
    statement.BindText(1, key);
    // A value of another kind counts as missing: after SetInt("volume", 3), GetFloat("volume",
    // 0.5f) returns 0.5. Columns count from 0, while bound parameters count from 1.
    if (!statement.Step() || sqlite3_column_int(statement.get(), 0) != static_cast<int>(kind)) return false;
    readValue(statement.get(), 1);
    return true;
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    int result = defaultValue;
    // The function runs only when a matching row is found; otherwise the default stays in place.
    Read(key, Kind::Int, [&](sqlite3_stmt* row, int column) { result = sqlite3_column_int(row, column); });
    return result;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    float result = defaultValue;
    Read(key, Kind::Float, [&](sqlite3_stmt* row, int column) {
        // SQLite keeps NaN as NULL.
        result = sqlite3_column_type(row, column) == SQLITE_NULL
                     ? std::numeric_limits<float>::quiet_NaN()
                     : static_cast<float>(sqlite3_column_double(row, column));
    });
    return result;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string result(defaultValue);
    Read(key, Kind::String, [&](sqlite3_stmt* row, int column) {
        // Read as bytes with an explicit length, so zero bytes inside the text survive. An empty
        // value may come back as a null pointer, which assign must not receive.
        const auto* text = static_cast<const char*>(sqlite3_column_blob(row, column));
        result.assign(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, column)));
    });
    return result;
}

void Prefs::SetInt(std::string_view key, int value) {
    Write(key, Kind::Int, [value](Statement& statement, int index) { statement.BindInt(index, value); });
}

void Prefs::SetFloat(std::string_view key, float value) {
    Write(key, Kind::Float, [value](Statement& statement, int index) { statement.BindDouble(index, value); });
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    // Checked here because Write checks only the key.
    if (!FitsInString(value)) throw ArgumentOutOfRangeError("value");
    Write(key, Kind::String, [value](Statement& statement, int index) { statement.BindText(index, value); });
}

bool Prefs::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    Statement statement = Use(Query::Exists);
    if (!FitsInString(key)) return false;
    statement.BindText(1, key);
    // The kind is not looked at, so this can be true while a getter of another kind returns its
    // default.
    return statement.Step();
}

void Prefs::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    Statement statement = Use(Query::Delete);
    if (!FitsInString(key)) return;
    statement.BindText(1, key);
    // Deleting a key that does not exist is not an error.
    statement.Step();
}

void Prefs::DeleteAll() {
    std::lock_guard lock(mutex_);
    // Empties the table but keeps it, so the prepared statements remain usable.
    Execute("DELETE FROM prefs");
}

void Prefs::Save() {
    std::lock_guard lock(mutex_);
    // Each write is committed when its statement runs; this moves what the log holds into the main
    // database file.
    Execute("PRAGMA wal_checkpoint(FULL)");
}

}  // namespace engine
