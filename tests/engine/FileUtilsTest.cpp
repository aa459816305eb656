/*
 * Exercises FileUtils on real files in temporary folders: name lookup and its cache, reading and
 * writing, folders, the writable path and property lists. FileUtils is one shared instance, so the
 * fixture points it at its own folder before a test and resets the root, search paths and writable
 * path afterwards. Lookup tests write their files, set the paths and then ask for names. Failures
 * show in two places, an empty or false result and a line captured by Log, so several tests clear
 * the captured log before the step they check.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include "tests/support/TempDirectory.h"
#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using enginetest::TempDirectory;

// Writes with the standard library and not through FileUtils, so the lookup cache is not told
// about the new file. The parent folders come first because ofstream does not create them.
void writeFile(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

/// Sets an environment variable for one scope and restores it afterwards.
class ScopedEnvironment {
  public:
    // Only the pointer to the name is kept, so the name must outlive the scope; string literals
    // do. The old value is copied before the change, because setenv may invalidate what getenv
    // returned. A null value removes the variable for the scope.
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        if (const char* previous = std::getenv(name)) _previous = previous;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (_previous) {
            setenv(_name, _previous->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

  private:
    const char* _name;
    // Empty when the variable did not exist, which makes the destructor unset it instead of
    // leaving it blank.
    std::optional<std::string> _previous;
};

class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // With an empty root, a name such as root() + "a/shared.txt" would point into the working
        // directory, so the test stops here.
        ASSERT_FALSE(_root.path().empty());
        files().setResourceRoot(_root.path());
        files().setSearchPaths({});
        Log::clearCaptured();
    }
    void TearDown() override {
        // The shared instance outlives the fixture, and leftover paths would steer the lookups of
        // later tests.
        files().setSearchPaths({});
        files().setResourceRoot("");
        files().setWritablePath("");
    }

    static FileUtils& files() { return FileUtils::instance(); }
    // Ends with a slash, so tests append relative names directly.
    const std::string& root() const { return _root.path(); }

  private:
    TempDirectory _root;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheRoot) {
    writeFile(root() + "zh-cn/title.png", "zh");
    writeFile(root() + "common/title.png", "common");
    writeFile(root() + "title.png", "root");
    writeFile(root() + "common/only-common.png", "x");

    files().setSearchPaths({"common", "zh-cn/"});
    // A missing trailing slash is added and an existing one is not doubled.
    EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{"common/", "zh-cn/"}));
    // The file exists in all three places with different contents; the first search path listed
    // wins.
    EXPECT_EQ(files().fullPathForFilename("title.png"), root() + "common/title.png");

    // Front insertion wins, and the cached answer above does not survive the change.
    files().addSearchPath("zh-cn", true);
    EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{"zh-cn/", "common/"}));
    EXPECT_EQ(files().fullPathForFilename("title.png"), root() + "zh-cn/title.png");
    EXPECT_EQ(files().fullPathForFilename("only-common.png"), root() + "common/only-common.png");

    files().setSearchPaths({});
    EXPECT_EQ(files().fullPathForFilename("title.png"), root() + "title.png");
    // The file still exists under common/, but without that search path only the root itself is
    // tried, not its subfolders.
    EXPECT_EQ(files().fullPathForFilename("only-common.png"), "");
    EXPECT_EQ(files().fullPathForFilename(""), "");
}

TEST_F(FileUtilsTest, AbsoluteNamesAndAbsoluteSearchPaths) {
    TempDirectory elsewhere;
    writeFile(elsewhere.path() + "pack/item.plist", "x");

    // An absolute name is not joined to the root or the search paths; it comes back unchanged if
    // the file exists and empty if not.
    EXPECT_EQ(files().fullPathForFilename(elsewhere.path() + "pack/item.plist"),
              elsewhere.path() + "pack/item.plist");
    EXPECT_EQ(files().fullPathForFilename(elsewhere.path() + "pack/missing.plist"), "");
    // A folder does not count as a file, even though the path exists.
    EXPECT_EQ(files().fullPathForFilename(elsewhere.path() + "pack"), "");

    files().addSearchPath(elsewhere.path() + "pack");
    // An absolute search path is used as it stands and not placed under the resource root.
    EXPECT_EQ(files().fullPathForFilename("item.plist"), elsewhere.path() + "pack/item.plist");
    EXPECT_TRUE(files().isFileExist("item.plist"));
    EXPECT_FALSE(files().isFileExist("pack"));
}

TEST_F(FileUtilsTest, ResourceRootChangeAndRemovalDropCachedAnswers) {
    writeFile(root() + "a/shared.txt", "a");
    writeFile(root() + "b/shared.txt", "b");
    files().setSearchPaths({"a", "b"});
    ASSERT_EQ(files().getStringFromFile("shared.txt"), "a");

    // The read above has cached the path in a/. Removal must drop that answer, or the next read
    // would go to a deleted file instead of falling through to b/.
    ASSERT_TRUE(files().removeFile(root() + "a/shared.txt"));
    EXPECT_EQ(files().getStringFromFile("shared.txt"), "b");
    EXPECT_FALSE(files().removeFile(root() + "a/shared.txt"));

    TempDirectory otherRoot;
    writeFile(otherRoot.path() + "a/shared.txt", "other");
    // Search paths are relative to the root, so "a" now means the folder under otherRoot without
    // being set again.
    files().setResourceRoot(otherRoot.path());
    EXPECT_EQ(files().getStringFromFile("shared.txt"), "other");
}

TEST_F(FileUtilsTest, LookupGenerationMovesWhenACachedAnswerMayChange) {
    writeFile(root() + "a/shared.txt", "a");
    writeFile(root() + "b/shared.txt", "b");
    TempDirectory otherRoot;
    // One operation, with its name for failure messages and whether it should change the lookup
    // generation.
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool moves;
    };
    // The rows run from top to bottom on the same state, so their order matters: the last one
    // removes a file that the row before it has already deleted. Both removals use absolute names
    // and so still reach the first root after the resource root has moved.
    const std::vector<Case> cases = {
        {"a hit", [] { files().fullPathForFilename("shared.txt"); }, false},
        {"a miss", [] { files().fullPathForFilename("missing.txt"); }, false},
        {"a read", [] { files().getStringFromFile("shared.txt"); }, false},
        {"search paths set",
         [] {
             files().setSearchPaths({"b", "a"});
         },
         true},
        {"search path added", [] { files().addSearchPath("a", true); }, true},
        {"resource root set", [&] { files().setResourceRoot(otherRoot.path()); }, true},
        {"cache purged", [] { files().purgeCachedEntries(); }, true},
        {"file removed", [this] { files().removeFile(root() + "b/shared.txt"); }, true},
        {"no such file removed", [this] { files().removeFile(root() + "b/shared.txt"); }, false},
    };
    files().setSearchPaths({"a", "b"});
    for (const Case& c : cases) {
        const uint64_t before = files().getLookupGeneration();
        c.apply();
        // Only a difference is checked, so the counter may move by more than one for a single
        // change.
        EXPECT_EQ(files().getLookupGeneration() != before, c.moves) << c.change;
    }
}

TEST_F(FileUtilsTest, ConcurrentLookupsAgree) {
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "sprite" + std::to_string(i) + ".png";
        names.push_back(name);
        // The remainder decides the case: 0, 3, 6 and 9 exist in both folders and resolve to
        // zh-cn; 1, 4, 7 and 10 only in common; 2, 5, 8 and 11 nowhere, which covers misses too.
        if (i % 3 == 0) writeFile(root() + "zh-cn/" + name, "zh");
        if (i % 3 != 2) writeFile(root() + "common/" + name, "common");
    }
    files().setSearchPaths({"zh-cn", "common"});
    std::vector<std::string> expected;
    for (const std::string& name : names) expected.push_back(files().fullPathForFilename(name));
    // The expected answers were gathered on one thread. Purging afterwards makes the workers start
    // without those cached entries.
    files().purgeCachedEntries();

    // Several threads touch these two flags, and with plain bools that would be a data race.
    std::atomic<bool> mismatch{false};
    std::atomic<bool> running{true};
    // Empties the cache over and over while the workers look names up, so hits, misses and refills
    // interleave.
    std::thread purger([&running] {
        while (running) files().purgeCachedEntries();
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < 6; ++t) {
        workers.emplace_back([&] {
            for (int round = 0; round < 200; ++round) {
                for (size_t i = 0; i < names.size(); ++i) {
                    // The files and search paths stay fixed during the run, so a purge may cost
                    // time but must not change an answer.
                    if (files().fullPathForFilename(names[i]) != expected[i]) mismatch = true;
                }
            }
        });
    }
    // The workers finish before the flag is cleared, so purging can go on through all their
    // rounds. The purger must also be joined, since destroying a joinable thread ends the process.
    for (std::thread& worker : workers) worker.join();
    running = false;
    purger.join();

    EXPECT_FALSE(mismatch);
    EXPECT_EQ(expected[0], root() + "zh-cn/sprite0.png");
    EXPECT_EQ(expected[1], root() + "common/sprite1.png");
    EXPECT_EQ(expected[2], "");
}

TEST_F(FileUtilsTest, ReadAndWriteFiles) {
    const std::string text = "line one\nline two";
    ASSERT_TRUE(files().writeStringToFile(text, root() + "notes.txt"));
    EXPECT_EQ(files().getStringFromFile("notes.txt"), text);

    // The zero bytes would cut the data short if it were handled as a C string at any point.
    const std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', 0x00, 0xff, 0x00};
    ASSERT_TRUE(files().writeDataToFile(bytes, root() + "image.bin"));
    EXPECT_EQ(files().getDataFromFile(root() + "image.bin"), bytes);
    // One byte replaces seven; a write that did not discard the old contents would leave a tail
    // behind.
    ASSERT_TRUE(files().writeDataToFile({0x01}, root() + "image.bin"));
    EXPECT_EQ(files().getDataFromFile("image.bin"), std::vector<uint8_t>{0x01});

    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root())) ++entries;
    // Only notes.txt and image.bin may remain after three writes.
    EXPECT_EQ(entries, 2u) << "no temporary files are left behind";

    EXPECT_TRUE(files().getDataFromFile("missing.bin").empty());
    EXPECT_TRUE(Log::contains("cannot find \"missing.bin\""));
    // Writing a file does not create its parent folder, whereas createDirectory below makes the
    // whole chain.
    EXPECT_FALSE(files().writeStringToFile("x", root() + "no-such-folder/file.txt"));
    EXPECT_TRUE(Log::contains("cannot write"));
}

TEST_F(FileUtilsTest, Directories) {
    EXPECT_TRUE(files().createDirectory(root() + "deep/er/folder"));
    EXPECT_TRUE(files().isDirectoryExist(root() + "deep/er"));
    EXPECT_TRUE(files().isDirectoryExist("deep/er/folder"));
    files().addSearchPath("deep");
    // Relative folder names go through the search paths as well: "deep/" plus "er" exists, but
    // "folder" lies one level further down and is not found.
    EXPECT_TRUE(files().isDirectoryExist("er"));
    EXPECT_FALSE(files().isDirectoryExist("folder"));
    EXPECT_FALSE(files().isDirectoryExist(""));

    writeFile(root() + "plain.txt", "x");
    EXPECT_FALSE(files().isDirectoryExist("plain.txt"));
    // A plain file already holds this name, so no folder can be made there.
    EXPECT_FALSE(files().createDirectory(root() + "plain.txt"));
}

TEST_F(FileUtilsTest, WritablePathDefaultsAndOverride) {
    TempDirectory home;
    {
        const ScopedEnvironment dataHome("XDG_DATA_HOME", (home.path() + "data").c_str());
        // Asking for the path also creates the folder, as the next line checks.
        EXPECT_EQ(files().getWritablePath(), home.path() + "data/fashion-story/");
        EXPECT_TRUE(fs::is_directory(home.path() + "data/fashion-story"));
    }
    {
        // Without an override the path follows the environment at the time of the call: the answer
        // from the first block is not kept, and HOME is used once XDG_DATA_HOME is unset.
        const ScopedEnvironment noDataHome("XDG_DATA_HOME", nullptr);
        const ScopedEnvironment homeVariable("HOME", home.path().c_str());
        EXPECT_EQ(files().getWritablePath(), home.path() + ".local/share/fashion-story/");
    }
    files().setWritablePath(home.path() + "saves");
    // An override gains a trailing slash but no application folder name.
    EXPECT_EQ(files().getWritablePath(), home.path() + "saves/");
    EXPECT_TRUE(fs::is_directory(home.path() + "saves"));
}

TEST(FileUtilsExtensionTest, LowerCaseExtensionOfTheLastComponent) {
    // Only the last dot of the last component counts, so "archive.tar.gz" gives ".gz" and the dot
    // in "folder.d" is ignored. A leading dot, as in ".hidden", starts a name and not an
    // extension.
    const std::pair<const char*, const char*> cases[] = {
        {"images/Title.PNG", ".png"}, {"archive.tar.gz", ".gz"}, {"noextension", ""},
        {"folder.d/file", ""},        {".hidden", ""},           {"", ""},
    };
    for (const auto& [path, extension] : cases)
        EXPECT_EQ(FileUtils::getFileExtension(path), extension) << path;
}

constexpr const char* kParticlePlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>maxParticles</key><integer>120</integer>
    <key>angle</key><real>-90.5</real>
    <key>blendAdditive</key><true/>
    <key>rotate</key><false/>
    <key>textureFileName</key><string>star &amp; spark.png</string>
    <key>created</key><date>2024-06-01T10:00:00Z</date>
    <key>textureImageData</key><data>
        SGVsbG8s
        IHdvcmxk
    </data>
    <key>emptyText</key><string/>
    <key>big</key><integer>5000000000</integer>
    <key>frames</key>
    <array>
        <dict><key>name</key><string>a.png</string><key>delay</key><real>0.1</real></dict>
        <array><integer>1</integer><integer>-2</integer></array>
        <string>tail</string>
    </array>
    <key>metadata</key><dict><key>format</key><integer>3</integer><key>inner</key><dict/></dict>
</dict>
</plist>
)";

TEST_F(FileUtilsTest, ReadsNestedPropertyList) {
    writeFile(root() + "particles/star.plist", kParticlePlist);
    const ValueMap map = files().getValueMapFromFile("particles/star.plist");

    // Counts the outer keys only; those inside frames and metadata belong to their own containers.
    ASSERT_EQ(map.size(), 11u);
    EXPECT_EQ(map.at("maxParticles"), Value(120));
    EXPECT_EQ(map.at("angle"), Value(-90.5));
    EXPECT_EQ(map.at("blendAdditive"), Value(true));
    EXPECT_EQ(map.at("rotate"), Value(false));
    EXPECT_EQ(map.at("textureFileName"), Value("star & spark.png"));
    // Dates stay as their text and are not turned into a time type.
    EXPECT_EQ(map.at("created"), Value("2024-06-01T10:00:00Z"));
    // The data block spans two indented lines; the value is its text with the white space removed,
    // still encoded.
    EXPECT_EQ(map.at("textureImageData"), Value("SGVsbG8sIHdvcmxk"));
    EXPECT_EQ(map.at("emptyText"), Value(""));
    // 5000000000 exceeds the 32-bit limit of 2147483647, so this integer element reads back as a
    // double.
    EXPECT_EQ(map.at("big"), Value(5000000000.0));

    const ValueVector& frames = map.at("frames").asValueVector();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0], Value(ValueMap{{"name", Value("a.png")}, {"delay", Value(0.1)}}));
    EXPECT_EQ(frames[1], Value(ValueVector{Value(1), Value(-2)}));
    EXPECT_EQ(frames[2], Value("tail"));
    EXPECT_EQ(map.at("metadata"), Value(ValueMap{{"format", Value(3)}, {"inner", Value(ValueMap{})}}));

    // The same bytes from memory, without a terminating zero.
    const std::string text = kParticlePlist;
    const std::vector<char> unterminated(text.begin(), text.end());
    // Nothing follows the last character, so the parser has to stop at the given size and not look
    // for a zero.
    EXPECT_EQ(files().getValueMapFromData(unterminated.data(), unterminated.size()), map);
}

TEST_F(FileUtilsTest, BadPropertyListsGiveEmptyResultsAndLogLines) {
    // Each entry breaks one rule. The result is empty even when part of the input was fine:
    // "unclosed.plist" holds a complete key and value before it ends, and neither is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"unclosed.plist", "<plist><dict><key>a</key><string>x</string>"},
        {"keyless.plist", "<plist><dict><string>x</string></dict></plist>"},
        {"valueless.plist", "<plist><dict><key>a</key></dict></plist>"},
        {"badinteger.plist", "<plist><dict><key>a</key><integer>12abc</integer></dict></plist>"},
        {"unknown.plist", "<plist><dict><key>a</key><colour>red</colour></dict></plist>"},
        {"empty.plist", ""},
    };
    for (const auto& [name, content] : cases) {
        // Adds the case's file name to any failure inside the loop.
        SCOPED_TRACE(name);
        writeFile(root() + name, content);
        Log::clearCaptured();
        EXPECT_TRUE(files().getValueMapFromFile(name).empty());
        EXPECT_TRUE(Log::contains("malformed property list \"" + std::string(name) + "\""));
    }

    Log::clearCaptured();
    EXPECT_TRUE(files().getValueMapFromFile("nowhere.plist").empty());
    EXPECT_TRUE(Log::contains("cannot find \"nowhere.plist\""));
    // A null pointer with size 0 counts as empty input and gives an empty map.
    EXPECT_TRUE(files().getValueMapFromData(nullptr, 0).empty());
}

TEST_F(FileUtilsTest, ArrayPropertyListsReadAsVectors) {
    writeFile(root() + "path.plist",
              "<plist><array><real>1.5</real><dict><key>x</key><integer>2</integer></dict>"
              "</array></plist>");
    const ValueVector vector = files().getValueVectorFromFile("path.plist");
    EXPECT_EQ(vector, (ValueVector{Value(1.5), Value(ValueMap{{"x", Value(2)}})}));

    Log::clearCaptured();
    // The file is well formed but its top level is an array, so the log gives a different reason
    // than for malformed input.
    EXPECT_TRUE(files().getValueMapFromFile("path.plist").empty());
    EXPECT_TRUE(Log::contains("holds no dict"));
    writeFile(root() + "dict.plist", "<plist><dict/></plist>");
    EXPECT_TRUE(files().getValueVectorFromFile("dict.plist").empty());
    EXPECT_TRUE(Log::contains("holds no array"));
}

TEST_F(FileUtilsTest, WrittenPropertyListReadsBackEqual) {
    // The title holds characters that XML reserves, so it survives only if writing escapes them
    // and reading turns them back. The empty vector and the nested maps check that containers keep
    // their shape.
    const ValueMap written = {
        {"title", Value("<Fashion & \"Story\">")},
        {"stars", Value(54)},
        {"scale", Value(0.75)},
        {"music", Value(false)},
        {"levels",
         Value(ValueVector{Value("1-1"), Value(ValueMap{{"locked", Value(true)}}), Value(ValueVector{})})},
        {"nested", Value(ValueMap{{"deeper", Value(ValueMap{{"n", Value(-3)}})}})},
    };
    ValueMap withNull = written;
    // A null value is left out of the file, so reading gives the map without this key and not one
    // with an empty string.
    withNull["nothing"] = Value();
    ASSERT_TRUE(files().writeValueMapToFile(withNull, root() + "saved.plist"));
    EXPECT_EQ(files().getValueMapFromFile(root() + "saved.plist"), written);
}

}  // namespace
}  // namespace engine
