#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/jni/JavaBridge.h"
#include "engine/jni/JavaSideSimulator.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "framework/core/KQUtils.h"
#include "tests/support/EngineTest.h"

namespace {

using Strings = std::vector<std::string>;

class KQUtilsFilesTest : public enginetest::EngineTest {
protected:
    std::string write(const std::string& name, const std::string& content = "x") {
        const std::string path = writablePath() + name;
        EXPECT_TRUE(engine::FileUtils::instance().writeStringToFile(content, path));
        return path;
    }
};

TEST(KQUtilsFileNameTest, PathPieces) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        int number;
    } cases[] = {
        {"photo/12.png", "photo/", "12.png", 12},
        {"12.png", "", "12.png", -1},
        {"a/b/savedPhoto003.png", "a/b/", "savedPhoto003.png", 0},
        {"photo/7", "photo/", "7", -1},
        {"photo/", "photo/", "", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KQUtils::getFilePath(c.path), c.folder) << c.path;
        EXPECT_EQ(KQUtils::getFileName(c.path), c.name) << c.path;
        EXPECT_EQ(KQUtils::getFileNameNo(c.path), c.number) << c.path;
    }
}

TEST(KQUtilsFileNameTest, SuffixesStandInTheFileNameBeforeTheExtension) {
    struct Case {
        const char* file;
        const char* suffix;
        const char* removed;
        const char* added;  // addFileSuffix with extra "2"
    } cases[] = {
        {"button/play_press.png", "_press", "button/play.png", "button/play_press2.png"},
        {"button/play.png", "_press", "button/play.png", "button/play_press2.png"},
        {"a_press/b.png", "_press", "a_press/b.png", "a_press/b_press2.png"},
        {"play_press_on.png", "_press", "play.png", "play_press2.png"},
        {"noext_press", "_press", "noext_press", "noext_press_press2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KQUtils::removeFileSuffix(c.file, c.suffix), c.removed) << c.file;
        EXPECT_EQ(KQUtils::addFileSuffix(c.file, c.suffix, 2), c.added) << c.file;
    }
    EXPECT_EQ(KQUtils::addFileSuffix("button/play_press.png", "_press", ""), "button/play_press.png");
    EXPECT_EQ(KQUtils::addFileSuffix("button/play.png", "_d", "_x"), "button/play_d_x.png");
}

TEST(KQUtilsFileNameTest, NumberedFileNames) {
    EXPECT_EQ(KQUtils::createFileName("savedPhoto", 3, 3), "savedPhoto003.png");
    EXPECT_EQ(KQUtils::createFileName("shot", 12, 1, ".jpg"), "shot12.jpg");
    EXPECT_EQ(KQUtils::createFileNameSuffix("level", 6, 2, 2), "level06-02.png");
    EXPECT_EQ(KQUtils::createFileList("f", 3, 9, 2), (Strings{"f09.png", "f10.png", "f11.png"}));
    EXPECT_TRUE(KQUtils::createFileList("f", 0, 1, 1).empty());
    // Longer than the fixed buffers such names once had.
    const std::string longPrefix(150, 'p');
    EXPECT_EQ(KQUtils::createFileList(longPrefix.c_str(), 1, 1, 2).front(), longPrefix + "01.png");
}

TEST_F(KQUtilsFilesTest, WritableFolderPathCreatesEveryFolderAlongTheWay) {
    EXPECT_EQ(KQUtils::getWritableFolderPath(nullptr), writablePath());
    EXPECT_EQ(KQUtils::getWritableFolderPath(""), writablePath());
    const std::string path = KQUtils::getWritableFolderPath("photos/2024");
    EXPECT_EQ(path, writablePath() + "photos/2024/");
    const mode_t mask = umask(0);
    umask(mask);
    for (const std::string folder : {"photos", "photos/2024"}) {
        struct stat info {};
        ASSERT_EQ(stat((writablePath() + folder).c_str(), &info), 0) << folder;
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0755 & ~mask) << folder;
    }
    EXPECT_EQ(KQUtils::getCachesFolderPath("cache/"), writablePath() + "cache/");
    EXPECT_TRUE(engine::FileUtils::instance().isDirectoryExist(writablePath() + "cache"));
}

TEST_F(KQUtilsFilesTest, CopyExistsAndDelete) {
    const std::string from = write("source.bin", std::string("a\0b\xff", 4));
    const std::string to = writablePath() + "copy.bin";
    EXPECT_TRUE(KQUtils::copyFile(from.c_str(), to.c_str()));
    EXPECT_EQ(engine::FileUtils::instance().getStringFromFile(to), std::string("a\0b\xff", 4));
    EXPECT_TRUE(KQUtils::fileExists(to.c_str()));

    EXPECT_EQ(KQUtils::deleteFile(to.c_str()), 0);
    EXPECT_FALSE(KQUtils::fileExists(to.c_str()));
    EXPECT_NE(KQUtils::deleteFile(to.c_str()), 0);

    engine::Log::clearCaptured();
    EXPECT_FALSE(KQUtils::copyFile((writablePath() + "missing.bin").c_str(), to.c_str()));
    EXPECT_TRUE(engine::Log::contains("missing.bin"));
    EXPECT_FALSE(KQUtils::fileExists(to.c_str()));
}

TEST_F(KQUtilsFilesTest, FolderFilesKeepsMatchingRegularFilesAndOrdersTheWholeList) {
    const std::string folder = KQUtils::getWritableFolderPath("list");
    for (const char* name : {"list/b.png", "list/a.png", "list/c.jpg", "list/.hidden.png", "list/png"})
        write(name);
    KQUtils::getWritableFolderPath("list/dir.png");
    const std::string base = folder.substr(0, folder.size() - 1);

    Strings sorted{"zz"};
    KQUtils::getFolderFiles(base.c_str(), sorted, ".png", 1);
    EXPECT_EQ(sorted, (Strings{base + "/a.png", base + "/b.png", "zz"}));

    Strings reversed{"first"};
    KQUtils::getFolderFiles(base.c_str(), reversed, ".png", 2);
    ASSERT_EQ(reversed.size(), 3u);
    EXPECT_EQ(reversed.back(), "first");

    Strings unordered;
    KQUtils::getFolderFiles(base.c_str(), unordered, "", 0);
    EXPECT_EQ(unordered.size(), 4u);  // a.png, b.png, c.jpg, png

    Strings none;
    KQUtils::getFolderFiles((writablePath() + "absent").c_str(), none, ".png", 1);
    EXPECT_TRUE(none.empty());
}

TEST_F(KQUtilsFilesTest, OtherFoldersAreListedByThePlatformSide) {
    auto java = std::make_shared<engine::JavaSideSimulator>();
    engine::JavaBridge::setSimulator(java);
    java->setAnswer(28, "p001.json|p002.json|ignored");
    Strings out{"first"};
    KQUtils::getFolderFiles("game/json", out, ".json", 2);
    EXPECT_EQ(out, (Strings{"game/json/p002.json", "game/json/p001.json", "first"}));
    ASSERT_EQ(java->getCalls().size(), 1u);
    EXPECT_EQ(java->getCalls()[0].code, 28);
    EXPECT_EQ(java->getCalls()[0].parameter, "game/json|.json");

    java->setAnswer(28, "");
    Strings none;
    KQUtils::getFolderFiles("game/none", none, ".png", 1);
    EXPECT_TRUE(none.empty());
    engine::JavaBridge::setSimulator(nullptr);
}

}  // namespace
