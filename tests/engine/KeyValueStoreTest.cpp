/*
 * Checks a key-value store kept in an SQLite file: typed reads and defaults, persistence, recovery
 * from damaged files and use from several threads. Tests open their own store in a temporary
 * directory, or in ":memory:" where nothing has to last. The shared instance gets its own test,
 * because its file depends on the writable path of FileUtils. TearDown resets the instance, that
 * path and the clock, which are process-wide and would carry over into the next test.
 */
#include "engine/platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include "tests/support/TempDirectory.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using enginetest::TempDirectory;

// Binary mode keeps zero bytes and line ends as they are, so results can be compared with the
// exact bytes written. A file that cannot be opened gives an empty string.
std::string readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(_directory.path().empty());
        _storePath = _directory.path() + "store.sqlite";
        Log::clearCaptured();
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the shared store is reset
        // ahead of the directory object.
        KeyValueStore::resetInstance();
        FileUtils::instance().setWritablePath("");
        Clock::setInstance(nullptr);
    }

    const std::string& directory() const { return _directory.path(); }
    const std::string& storePath() const { return _storePath; }

private:
    TempDirectory _directory;
    std::string _storePath;
};

TEST_F(KeyValueStoreTest, ValuesPersistAcrossReopen) {
    {
        // The inner scope destroys this store before the second one opens, so the values below
        // must come from the file.
        KeyValueStore store;
        ASSERT_TRUE(store.open(storePath()));
        EXPECT_TRUE(store.setBoolForKey("music", true));
        EXPECT_TRUE(store.setIntegerForKey("stars", -42));
        EXPECT_TRUE(store.setFloatForKey("volume", 0.25f));
        EXPECT_TRUE(store.setDoubleForKey("elapsed", 1234.5678));
        // The explicit length of 11 keeps the zero byte and the "tail" after it; a bare literal
        // would stop after "0!0!3!".
        EXPECT_TRUE(store.setStringForKey("record", std::string("0!0!3!\0tail", 11)));
        // Writing an existing key replaces its value, so 54 is read back and not -42.
        EXPECT_TRUE(store.setIntegerForKey("stars", 54));
    }
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(storePath()));
    EXPECT_TRUE(reopened.getBoolForKey("music"));
    EXPECT_EQ(reopened.getIntegerForKey("stars"), 54);
    EXPECT_EQ(reopened.getFloatForKey("volume"), 0.25f);
    EXPECT_EQ(reopened.getDoubleForKey("elapsed"), 1234.5678);
    EXPECT_EQ(reopened.getStringForKey("record"), std::string("0!0!3!\0tail", 11));
}

TEST_F(KeyValueStoreTest, WritesAreVisibleAtOnceToAnotherConnection) {
    KeyValueStore writer;
    KeyValueStore reader;
    ASSERT_TRUE(writer.open(storePath()));
    ASSERT_TRUE(reader.open(storePath()));
    writer.setStringForKey("level", "6-2");
    // Nothing is closed or flushed in between, so the write has to be committed by the time the
    // setter returns.
    EXPECT_EQ(reader.getStringForKey("level"), "6-2");
    writer.deleteValueForKey("level");
    EXPECT_FALSE(reader.hasKey("level"));
}

TEST_F(KeyValueStoreTest, MissingKeysGiveDefaults) {
    KeyValueStore store;
    // SQLite treats this name as a private database in memory, so no file is made.
    ASSERT_TRUE(store.open(":memory:"));
    EXPECT_FALSE(store.getBoolForKey("none"));
    EXPECT_TRUE(store.getBoolForKey("none", true));
    EXPECT_EQ(store.getIntegerForKey("none", 7), 7);
    EXPECT_EQ(store.getFloatForKey("none", 1.5f), 1.5f);
    EXPECT_EQ(store.getDoubleForKey("none", 2.5), 2.5);
    EXPECT_EQ(store.getStringForKey("none", "fallback"), "fallback");
    EXPECT_FALSE(store.hasKey("none"));

    store.setStringForKey("empty", "");
    EXPECT_TRUE(store.hasKey("empty"));
    // An empty string is a stored value, so the fallback is not used.
    EXPECT_EQ(store.getStringForKey("empty", "fallback"), "");
    EXPECT_TRUE(store.deleteValueForKey("empty"));
    EXPECT_FALSE(store.hasKey("empty"));
    // Deleting a key that is already gone still counts as success.
    EXPECT_TRUE(store.deleteValueForKey("empty"));
}

TEST_F(KeyValueStoreTest, ReadsAreTypeAgnostic) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(":memory:"));
    store.setIntegerForKey("int", 3);
    store.setFloatForKey("float", 0.5f);
    store.setDoubleForKey("double", 0.1);
    store.setBoolForKey("bool", true);
    store.setStringForKey("text", "12.5");

    EXPECT_EQ(store.getStringForKey("int"), "3");
    EXPECT_EQ(store.getDoubleForKey("int"), 3.0);
    EXPECT_TRUE(store.getBoolForKey("int"));
    EXPECT_EQ(store.getStringForKey("float"), "0.5");
    // Reading 0.5 as an integer drops the fraction, and the text "12.5" further down gives 12 in
    // the same way.
    EXPECT_EQ(store.getIntegerForKey("float"), 0);
    // The text is the short form that reads back as the same double, not a long run of digits such
    // as 0.10000000000000001.
    EXPECT_EQ(store.getStringForKey("double"), "0.1");
    // A bool reads as a word when asked for as text, but as 1 when asked for as an integer.
    EXPECT_EQ(store.getStringForKey("bool"), "true");
    EXPECT_EQ(store.getIntegerForKey("bool"), 1);
    EXPECT_EQ(store.getFloatForKey("text"), 12.5f);
    EXPECT_EQ(store.getIntegerForKey("text"), 12);
}

TEST_F(KeyValueStoreTest, KeysAndValuesAreBoundNotSpliced) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(storePath()));
    // Pasted into the SQL text, the quote would end the literal and the rest would run as
    // statements. Bound as parameters, both strings come back unchanged and the "other" row
    // survives.
    const std::string key = "it's \"quoted\"; DROP TABLE data; --";
    const std::string value = "'); DELETE FROM data; --";
    ASSERT_TRUE(store.setStringForKey(key, value));
    store.setIntegerForKey("other", 1);
    EXPECT_EQ(store.getStringForKey(key), value);
    EXPECT_EQ(store.getIntegerForKey("other"), 1);
}

TEST_F(KeyValueStoreTest, GarbageFileIsMovedAsideAndAFreshStoreStarted) {
    // Set before open, because the moved file's name takes its suffix from the clock:
    // 1717236000000 is where a VirtualClock starts.
    Clock::setInstance(std::make_unique<VirtualClock>());
    const std::string garbage(3000, '\x5a');
    std::ofstream(storePath(), std::ios::binary) << garbage;

    KeyValueStore store;
    ASSERT_TRUE(store.open(storePath()));
    EXPECT_FALSE(store.hasKey("anything"));
    EXPECT_TRUE(store.setIntegerForKey("stars", 3));
    EXPECT_EQ(store.getIntegerForKey("stars"), 3);

    const std::string aside = storePath() + ".corrupt-1717236000000";
    ASSERT_TRUE(fs::exists(aside));
    // The damaged file is renamed with its contents intact, not deleted.
    EXPECT_EQ(readBytes(aside), garbage);
    EXPECT_TRUE(Log::contains("is corrupt"));
    EXPECT_TRUE(Log::contains(aside));
}

TEST_F(KeyValueStoreTest, AnEmptyStoreFileOpensAsAFreshStoreWithALogLine) {
    // Creates a file of length zero. SQLite accepts that as a new database, so open succeeds and
    // the log line is what tells it apart from a first run.
    std::ofstream(storePath(), std::ios::binary).flush();
    ASSERT_TRUE(fs::exists(storePath()));
    KeyValueStore store;
    ASSERT_TRUE(store.open(storePath()));
    EXPECT_TRUE(Log::contains("is an empty file"));
    EXPECT_TRUE(Log::contains(storePath()));
    EXPECT_TRUE(store.setIntegerForKey("stars", 3));
    store.close();

    // Drops the earlier message, so the final check covers only the two opens below.
    Log::clearCaptured();
    ASSERT_TRUE(store.open(storePath()));  // no longer empty
    EXPECT_EQ(store.getIntegerForKey("stars"), 3);
    const std::string fresh = directory() + "fresh.sqlite";  // no file at all: a first run
    KeyValueStore other;
    ASSERT_TRUE(other.open(fresh));
    EXPECT_FALSE(Log::contains("empty file"));
}

TEST_F(KeyValueStoreTest, DamagedDatabaseFailsTheIntegrityCheckAndIsReplaced) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(storePath()));
        // 200 values of 100 bytes make at least 20000 bytes, enough to fill pages beyond the first
        // 4096 bytes that stay intact.
        for (int i = 0; i < 200; ++i) store.setStringForKey("key" + std::to_string(i), std::string(100, 'v'));
    }
    // Keep the header page intact and scribble over the table pages behind it.
    std::string bytes = readBytes(storePath());
    ASSERT_GT(bytes.size(), 8192u);
    // The pattern varies with the position, so the damaged pages are not one repeated byte.
    for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xa5 ^ (i & 0xff));
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // open reads them.
    std::ofstream(storePath(), std::ios::binary | std::ios::trunc) << bytes;

    KeyValueStore store;
    ASSERT_TRUE(store.open(storePath()));
    // Old entries are not carried into the replacement store.
    EXPECT_FALSE(store.hasKey("key1"));
    EXPECT_TRUE(store.setBoolForKey("fresh", true));
    EXPECT_TRUE(Log::contains("is corrupt"));
    bool asideFound = false;
    for (const auto& entry : fs::directory_iterator(directory())) {
        // The system clock is in use here, so the suffix is unknown and only the start of the name
        // is matched; rfind from position 0 tests just that.
        asideFound = asideFound || entry.path().filename().string().rfind("store.sqlite.corrupt-", 0) == 0;
    }
    EXPECT_TRUE(asideFound);
}

TEST_F(KeyValueStoreTest, UnopenableStoreFailsWithoutCrashing) {
    KeyValueStore store;
    // SQLite can create a file but not its folder, so this open fails.
    EXPECT_FALSE(store.open(directory() + "no-such-folder/store.sqlite"));
    EXPECT_TRUE(Log::contains("cannot open"));
    EXPECT_FALSE(store.isOpen());
    // A store that did not open still answers: reads give the caller's default, and writes return
    // false.
    EXPECT_EQ(store.getIntegerForKey("stars", 9), 9);
    EXPECT_FALSE(store.setIntegerForKey("stars", 1));
    EXPECT_FALSE(store.hasKey("stars"));
    EXPECT_FALSE(fs::exists(directory() + "no-such-folder"));
}

TEST_F(KeyValueStoreTest, SharedInstanceOpensInTheWritablePath) {
    const std::string first = directory() + "first";
    const std::string second = directory() + "second";
    FileUtils::instance().setWritablePath(first);
    // The path is set before the reset, so the next call to instance() opens its store in the new
    // folder.
    KeyValueStore::resetInstance();
    ASSERT_TRUE(KeyValueStore::instance().setStringForKey("language", "zh-cn"));
    EXPECT_EQ(KeyValueStore::instance().getPath(), first + "/UserDefault.sqlite");
    EXPECT_TRUE(fs::exists(first + "/UserDefault.sqlite"));

    FileUtils::instance().setWritablePath(second);
    KeyValueStore::resetInstance();
    // The second folder has its own file, so the key is missing here and found again after
    // switching back.
    EXPECT_FALSE(KeyValueStore::instance().hasKey("language"));

    FileUtils::instance().setWritablePath(first);
    KeyValueStore::resetInstance();
    EXPECT_EQ(KeyValueStore::instance().getStringForKey("language"), "zh-cn");
}

TEST_F(KeyValueStoreTest, ConcurrentWritersAndReaders) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(storePath()));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&store, t] {
            for (int i = 0; i < 50; ++i) {
                // The thread number is part of the key, as in "t2-17", so no two threads write the
                // same one and all 200 values can be checked afterwards.
                const std::string key = "t" + std::to_string(t) + "-" + std::to_string(i);
                store.setIntegerForKey(key, i);
                store.getIntegerForKey(key);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < 50; ++i) {
            // The default of -1 is never written, so a lost key cannot pass for a stored 0.
            EXPECT_EQ(store.getIntegerForKey("t" + std::to_string(t) + "-" + std::to_string(i), -1), i);
        }
    }
}

}  // namespace
}  // namespace engine
