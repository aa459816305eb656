/*
 * Keeps string keys and text values in one SQLite table and reaches it through three statements
 * that are prepared at opening and then reused. The typed getters and setters convert to and from
 * text around read() and write(), which take _mutex themselves. Methods ending in Locked leave
 * locking to their callers; the mutex is not recursive, so they must not call the public methods
 * that lock. Opening checks the file, moves a damaged one aside and tries once more. The shared
 * store opens itself on first use, while others need open() first.
 */
#include "engine/platform/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/Value.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr const char* kInMemory = ":memory:";

// Extended SQLite codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff gives 11, SQLITE_CORRUPT.
bool isCorruptionCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

/// Runs the integrity check; false with corrupt set when the file is not a database or is damaged.
bool checkIntegrity(sqlite3* database, std::string& error, bool& corrupt) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(database, "PRAGMA integrity_check", -1, &statement, nullptr);
    bool sound = true;
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        // A sound database yields a single row "ok"; otherwise the first row already holds a
        // problem, so one step is enough.
        if (code == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            if (!text || std::strcmp(text, "ok") != 0) {
                // The report spans lines; keep it on the one log line.
                error = text ? text : "integrity check failed";
                std::replace(error.begin(), error.end(), '\n', ' ');
                corrupt = true;
                sound = false;
            }
        }
    }
    // The check itself could not run. Only a corruption code sets corrupt; a locked or unreadable
    // file leaves it false, so the caller does not move a possibly good file aside.
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE) {
        error = sqlite3_errmsg(database);
        corrupt = isCorruptionCode(sqlite3_extended_errcode(database));
        sound = false;
    }
    // Finalizing comes after the error is copied, and accepts the null statement left by a failed
    // prepare.
    sqlite3_finalize(statement);
    return sound;
}

}  // namespace

KeyValueStore& KeyValueStore::instance() {
    // Passing true lets ensureOpenLocked() open the default file, which is also why the store
    // works again after close().
    static KeyValueStore store(true);
    return store;
}

void KeyValueStore::resetInstance() {
    instance().close();
}

KeyValueStore::~KeyValueStore() {
    // Takes no lock, so no other thread may still be using the store when it is destroyed.
    closeLocked();
}

bool KeyValueStore::open(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    return openLocked(path);
}

void KeyValueStore::close() {
    std::lock_guard<std::mutex> lock(_mutex);
    closeLocked();
}

bool KeyValueStore::isOpen() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _database != nullptr;
}

std::string KeyValueStore::getPath() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _path;
}

bool KeyValueStore::openLocked(const std::string& path) {
    // Releases the previous database first, so a failed open leaves the store closed rather than
    // on the old file.
    closeLocked();
    // SQLite takes a file of no bytes for a new, empty database: say that what it held is gone.
    std::error_code ignored;
    // The error_code overloads keep file system errors from throwing. A missing file fails the
    // first test and is simply created later, without this message.
    if (path != kInMemory && std::filesystem::is_regular_file(path, ignored) &&
        std::filesystem::file_size(path, ignored) == 0) {
        log("KeyValueStore: store \"%s\" is an empty file; its saved values are lost, starting a fresh store",
            path.c_str());
    }
    std::string error;
    OpenResult result = openDatabaseLocked(path, error);
    if (result == OpenResult::Corrupt && path != kInMemory) {
        // Keep the damaged file (and its journals) for inspection and start afresh.
        const std::string aside = path + ".corrupt-" + std::to_string(Clock::instance().nowMilliseconds());
        // The rename needs the connection closed, which openDatabaseLocked() has done before
        // reporting Corrupt. If it fails, opening stops here and the damaged file stays in place.
        if (std::rename(path.c_str(), aside.c_str()) != 0) {
            log("KeyValueStore: cannot move corrupt store \"%s\" aside: %s", path.c_str(),
                std::strerror(errno));
            return false;
        }
        // A journal left under the old name could be taken for one of the fresh database. With
        // path "a.sqlite" and clock 1700, "a.sqlite-wal" becomes "a.sqlite.corrupt-1700-wal".
        // Results are ignored because these files often do not exist.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            std::rename((path + suffix).c_str(), (aside + suffix).c_str());
        }
        log("KeyValueStore: store \"%s\" is corrupt (%s); moved to \"%s\", starting a fresh store",
            path.c_str(), error.c_str(), aside.c_str());
        // The single retry: a second Corrupt result falls through to the failure below, with no
        // further move.
        result = openDatabaseLocked(path, error);
    }
    if (result != OpenResult::Opened) {
        log("KeyValueStore: cannot open \"%s\": %s", path.c_str(), error.c_str());
        return false;
    }
    // Set only on success and cleared by closeLocked(), so a non-empty path means an open store.
    _path = path;
    return true;
}

// Leaves either a database with all three statements ready or, through closeLocked(), nothing
// open. The error text is copied before closing because SQLite's message belongs to the
// connection.
KeyValueStore::OpenResult KeyValueStore::openDatabaseLocked(const std::string& path, std::string& error) {
    int code = sqlite3_open_v2(path.c_str(), &_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, so it must still be
        // closed; it is null only when none could be allocated.
        error = _database ? sqlite3_errmsg(_database) : sqlite3_errstr(code);
        closeLocked();
        return OpenResult::Failed;
    }
    // Waits up to 2000 ms for another connection's lock before giving up with a busy error.
    sqlite3_busy_timeout(_database, 2000);
    bool corrupt = false;
    if (!checkIntegrity(_database, error, corrupt)) {
        closeLocked();
        return corrupt ? OpenResult::Corrupt : OpenResult::Failed;
    }
    // Each step below runs only if the one before succeeded, so code keeps the first failure for
    // the check at the end.
    code =
        sqlite3_exec(_database, "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY NOT NULL, value TEXT)",
                     nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_prepare_v3(_database, "SELECT value FROM data WHERE key = ?1", -1,
                                  SQLITE_PREPARE_PERSISTENT, &_selectStatement, nullptr);
    }
    if (code == SQLITE_OK) {
        code = sqlite3_prepare_v3(_database, "INSERT OR REPLACE INTO data(key, value) VALUES(?1, ?2)", -1,
                                  SQLITE_PREPARE_PERSISTENT, &_upsertStatement, nullptr);
    }
    if (code == SQLITE_OK) {
        code = sqlite3_prepare_v3(_database, "DELETE FROM data WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                                  &_deleteStatement, nullptr);
    }
    if (code != SQLITE_OK) {
        error = sqlite3_errmsg(_database);
        corrupt = isCorruptionCode(sqlite3_extended_errcode(_database));
        closeLocked();
        return corrupt ? OpenResult::Corrupt : OpenResult::Failed;
    }
    return OpenResult::Opened;
}

void KeyValueStore::closeLocked() {
    // Statements go before the connection, since sqlite3_close() refuses to close while any
    // remain. Null statements are accepted, so a partly opened or already closed store can pass
    // through here.
    for (sqlite3_stmt** statement : {&_selectStatement, &_upsertStatement, &_deleteStatement}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (_database) sqlite3_close(_database);
    _database = nullptr;
    _path.clear();
}

bool KeyValueStore::ensureOpenLocked() {
    if (_database) return true;
    if (_opensDefaultLazily)
        return openLocked(FileUtils::instance().getWritablePath() + "UserDefault.sqlite");
    log("KeyValueStore: the store is not open");
    return false;
}

// Gives nullopt for a missing key, an SQL NULL value, a store that cannot open and a failed read
// alike; only the log tells them apart.
std::optional<std::string> KeyValueStore::read(const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!ensureOpenLocked()) return std::nullopt;
    sqlite3_bind_text(_selectStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<std::string> value;
    const int code = sqlite3_step(_selectStatement);
    if (code == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_selectStatement, 0));
        // The byte count is taken after the text conversion and keeps values with embedded zero
        // bytes whole.
        if (text) value.emplace(text, static_cast<size_t>(sqlite3_column_bytes(_selectStatement, 0)));
    } else if (code != SQLITE_DONE) {
        log("KeyValueStore: cannot read \"%s\": %s", key.c_str(), sqlite3_errmsg(_database));
    }
    // A SELECT stopped on a row keeps its read lock until reset, and the statement must be reset
    // before it can be bound again.
    sqlite3_reset(_selectStatement);
    sqlite3_clear_bindings(_selectStatement);
    return value;
}

bool KeyValueStore::write(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!ensureOpenLocked()) return false;
    sqlite3_bind_text(_upsertStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(_upsertStatement, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    // Outside an explicit transaction SQLite commits when the step finishes; an existing row with
    // the same key is replaced.
    const int code = sqlite3_step(_upsertStatement);
    if (code != SQLITE_DONE)
        log("KeyValueStore: cannot write \"%s\": %s", key.c_str(), sqlite3_errmsg(_database));
    sqlite3_reset(_upsertStatement);
    sqlite3_clear_bindings(_upsertStatement);
    return code == SQLITE_DONE;
}

// The default is used only when read() finds nothing; text that is present is always left to Value
// to convert. The numeric getters below work the same way.
bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) {
    const auto text = read(key);
    return text ? Value(*text).asBool() : defaultValue;
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) {
    const auto text = read(key);
    return text ? Value(*text).asInt() : defaultValue;
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) {
    const auto text = read(key);
    return text ? Value(*text).asFloat() : defaultValue;
}

double KeyValueStore::getDoubleForKey(const std::string& key, double defaultValue) {
    const auto text = read(key);
    return text ? Value(*text).asDouble() : defaultValue;
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) {
    // Not const, so that the string can be moved out instead of copied.
    auto text = read(key);
    return text ? std::move(*text) : defaultValue;
}

bool KeyValueStore::setBoolForKey(const std::string& key, bool value) {
    return write(key, value ? "true" : "false");
}

bool KeyValueStore::setIntegerForKey(const std::string& key, int value) {
    return write(key, std::to_string(value));
}

bool KeyValueStore::setFloatForKey(const std::string& key, float value) {
    return write(key, Value(value).asString());
}

bool KeyValueStore::setDoubleForKey(const std::string& key, double value) {
    return write(key, Value(value).asString());
}

bool KeyValueStore::setStringForKey(const std::string& key, const std::string& value) {
    return write(key, value);
}

bool KeyValueStore::hasKey(const std::string& key) {
    // A failed read also counts as absent.
    return read(key).has_value();
}

bool KeyValueStore::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!ensureOpenLocked()) return false;
    sqlite3_bind_text(_deleteStatement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int code = sqlite3_step(_deleteStatement);
    if (code != SQLITE_DONE)
        log("KeyValueStore: cannot delete \"%s\": %s", key.c_str(), sqlite3_errmsg(_database));
    sqlite3_reset(_deleteStatement);
    sqlite3_clear_bindings(_deleteStatement);
    // Deleting a key that is not there still finishes with SQLITE_DONE, so it returns true.
    return code == SQLITE_DONE;
}

}  // namespace engine
