#pragma once

#include <mutex>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Persistent string-keyed settings in an SQLite file. Every write is committed at once.
/// Values are stored as text and read back type-agnostically (an integer read as a string gives "3").
/// Thread-safe.
class KeyValueStore {
  public:
    /// The shared store; it opens getWritablePath() + "UserDefault.sqlite" on first use
    /// and again after close().
    static KeyValueStore& instance();
    /// Closes the shared store so that the next use reopens it at the current writable path.
    static void resetInstance();

    /// A store that is not open until open() is called.
    KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;
    ~KeyValueStore();

    /// Opens (creating) the store at path; ":memory:" opens a private in-memory store.
    /// A file that is not a sound database is renamed to "<file>.corrupt-<ms>" and a fresh store started.
    bool open(const std::string& path);
    void close();
    bool isOpen() const;
    std::string getPath() const;

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = std::string());

    /// Setters return false (with a log line) when the store cannot be written.
    bool setBoolForKey(const std::string& key, bool value);
    bool setIntegerForKey(const std::string& key, int value);
    bool setFloatForKey(const std::string& key, float value);
    bool setDoubleForKey(const std::string& key, double value);
    bool setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    bool deleteValueForKey(const std::string& key);
    /// Nothing to do: every write is already committed.
    void flush() {}

  private:
    enum class OpenResult { Opened, Corrupt, Failed };

    explicit KeyValueStore(bool opensDefaultLazily) : _opensDefaultLazily(opensDefaultLazily) {}

    /// Caller holds _mutex.
    bool ensureOpenLocked();
    bool openLocked(const std::string& path);
    OpenResult openDatabaseLocked(const std::string& path, std::string& error);
    void closeLocked();
    std::optional<std::string> read(const std::string& key);
    bool write(const std::string& key, const std::string& value);

    const bool _opensDefaultLazily = false;
    mutable std::mutex _mutex;
    std::string _path;
    sqlite3* _database = nullptr;
    sqlite3_stmt* _selectStatement = nullptr;
    sqlite3_stmt* _upsertStatement = nullptr;
    sqlite3_stmt* _deleteStatement = nullptr;
};

}  // namespace engine
