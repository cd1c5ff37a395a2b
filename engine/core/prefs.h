#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The persistent key-value store of the game: int, float and string values under string keys, kept in an
// SQLite file that the engine opens at start-up (in the persistent data folder).
//
// Every Set and Delete is its own committed transaction in write-ahead-log mode with full syncing, so a
// process killed at any moment loses no value whose Set returned, and the file always opens again.
// A key holds one value of one type: reading it as another type gives the default, as a missing key does.
// Keys and values only ever reach SQL as bound parameters.
//
// Safe to call from several threads; using a store that is not open is an InvalidOperationError, and a file
// that cannot be opened or is not a store is an IOError (the file is left as it was).
class Prefs {
  public:
    Prefs() = default;
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // The process-wide store that the engine opens at start-up and that game code reads and writes.
    static Prefs& Default();

    // Opens (creating when missing) the store at path, closing any store this object had open.
    void Open(const std::filesystem::path& path);
    // For when the store at path cannot be opened (a full disk, a damaged file): keeps the preferences in
    // memory for the rest of the run, starting from what the file holds when it can still be read. The file
    // is never written, so what is stored stays as it was; nothing set meanwhile outlives the process.
    void OpenInMemory(const std::filesystem::path& storedAt);
    // Whether values set now reach the file (false while kept in memory, or closed).
    bool isPersistent() const;
    // Folds the write-ahead log into the file and closes it. Closing a closed store does nothing.
    void Close();
    bool isOpen() const;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Every write is already committed when it returns; Save also folds the log into the main file.
    void Save();

  private:
    class Statement;
    enum class Kind { Int = 0, Float = 1, String = 2 };
    enum class Query { Select, Replace, Exists, Delete };
    static constexpr size_t kQueryCount = 4;

    // The open connection's statement for a query, prepared once per connection; the caller holds mutex_.
    Statement Use(Query query) const;
    // Replaces key's entry with a value of `kind` that bindValue(statement, index) binds.
    template <typename BindValue>
    void Write(std::string_view key, Kind kind, BindValue bindValue);
    // Calls readValue(statement, column) when key holds a value of `kind`; returns whether it did.
    template <typename ReadValue>
    bool Read(std::string_view key, Kind kind, ReadValue readValue) const;
    void Execute(const char* sql) const;
    // Opens an empty in-memory connection; false (nothing open) when even that fails.
    bool OpenMemoryConnection();
    // Sets up the connection just opened: the table and the prepared statements. The caller holds mutex_.
    void PrepareConnection();
    void CloseConnection();

    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    bool inMemory_ = false;
    mutable std::array<sqlite3_stmt*, kQueryCount> prepared_{};
};

}  // namespace engine
