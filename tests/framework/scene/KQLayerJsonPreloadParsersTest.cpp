/*
 * Checks what the two scene-file preload parsers and the atlas reader collect from a scene:
 * pictures, skeletons with their atlases, and nested scene files. Each test builds JSON or atlas
 * text in memory, hands it to a parser through a small helper and compares the returned sets with
 * expected full paths. Whether a picture is listed depends on the files that the fixture puts in
 * the writable folder beforehand, so the names written there and the names left out both matter to
 * the expectations. Nothing is drawn or loaded, and the results are sets and maps, so order and
 * repeats in the scene do not show.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/Log.h"
#include "framework/scene/KQLayerJson1x.h"
#include "framework/scene/KQLayerJson2x.h"
#include "framework/scene/KQLayerJsonPreload.h"
#include "tests/framework/scene/KQLayerJsonFixture.h"
#include "tests/support/EngineTest.h"

namespace {

using Images = std::set<std::string>;
using Skeletons = std::map<std::string, std::string>;

// Files in the test's folder: pictures that exist, and an atlas whose one page exists.
class KQLayerJsonPreloadParsersTest : public enginetest::EngineTest {
protected:
    // The pictures hold plain text instead of image data, which is enough because the parsers list
    // a picture by its existence. Names such as none.png, gone.png and villain.atlas must stay
    // unwritten, since tests use them as the absent case. hero.json, font.fnt and nested.json are
    // not written either, yet their entries are still expected.
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name :
             {"a.png", "b.png", "c.png", "font.png", "sheet.png", "page.png", "ui/frame.png"})
            write(name, "picture bytes");
        // The leading line end makes the first line empty, so page.png on the second line is a
        // page. "size: 4, 4" and "body" follow non-empty lines and are not. The later empty line
        // makes missing_page.png a candidate too, but it has no file and is dropped.
        write("hero.atlas", "\npage.png\nsize: 4, 4\nbody\n  xy: 0, 0\n  size: 4, 4\n\nmissing_page.png\n");
        // Names the same page as hero.atlas from another folder, so a result of ui/page.png
        // instead of page.png shows that pages resolve against the atlas's own folder.
        write("ui/hero.atlas", "\npage.png\n");
        write("ui/page.png", "picture bytes");
    }

    // Creates the folder part first, so "ui/frame.png" works without a separate step. The name is
    // appended directly, so the writable path has to end with a slash. Binary mode keeps "\r\n"
    // and "\n" exactly as given, which the atlas cases rely on, and the temporary stream closes at
    // the end of its statement, so the text is written out before a parser opens the file.
    void write(const std::string& name, const std::string& text) {
        const std::string path = writablePath() + name;
        const size_t slash = path.rfind('/');
        engine::FileUtils::instance().createDirectory(path.substr(0, slash + 1));
        std::ofstream(path, std::ios::binary) << text;
    }
    // Used both for the JSON input and for the expected sets, so the two compare as identical
    // strings.
    std::string path(const std::string& name) const { return writablePath() + name; }
    /// A 2.x file member.
    std::string file(const std::string& name) const { return R"({"Path": ")" + path(name) + R"("})"; }

    /// The 2.x parser over a whole file.
    PreloadJsonResourceInfo parse2x(const std::string& text) {
        // Invalid JSON has already failed the test inside parseJson, which then returns null; the
        // check below keeps that from becoming a crash and returns an empty result.
        PreloadJsonResourceInfo info;
        auto document = kqtest::parseJson(text);
        if (document) KQLayerJson2x::parseJsonPreloadRoot(&info, document->root());
        return info;
    }
    /// The 1.x parser over a whole file, as if read from sceneFile.
    PreloadJsonResourceInfo parse1x(const std::string& text, const std::string& sceneFile) {
        // The request has to be filled in before the parser runs, because sheet pictures are
        // resolved against the folder of the scene file named there.
        PreloadJsonResourceInfo info;
        info.request = std::make_unique<PreloadInfo>();
        info.request->file = sceneFile;
        auto document = kqtest::parseJson(text);
        if (document) KQLayerJson1x::parseJsonPreloadRoot(&info, document->root());
        return info;
    }
};

TEST_F(KQLayerJsonPreloadParsersTest, SceneFile2xListsWhatItsNodesShow) {
    // The ImageView entry spells its member "filedata" in lower case and must still be read. The
    // skeleton names just its JSON file: hero.json leads to hero.atlas beside it, while
    // villain.json has no such atlas and is left out. A nested file with an empty path adds
    // nothing.
    const std::string children = R"({"ctype": "SpriteObjectData", "FileData": )" + file("a.png") + R"(},
           {"ctype": "ZDSpriteObjectData", "FileData": )" +
                                 file("a.png") + R"(},
           {"ctype": "SpriteObjectData", "FileData": )" +
                                 file("none.png") + R"(},
           {"ctype": "ImageViewObjectData", "filedata": )" +
                                 file("b.png") + R"(},
           {"ctype": "PanelObjectData", "FileData": )" +
                                 file("c.png") + R"(, "Children": [
               {"ctype": "ButtonObjectData", "NormalFileData": )" +
                                 file("ui/frame.png") + R"(, "PressedFileData": )" + file("b.png") +
                                 R"(, "DisabledFileData": )" + file("gone.png") + R"(}]},
           {"ctype": "TextBMFontObjectData", "LabelBMFontFile_CNB": )" +
                                 file("font.fnt") + R"(},
           {"ctype": "TextBMFontObjectData", "LabelBMFontFile_CNB": )" +
                                 file("nofont.fnt") + R"(},
           {"ctype": "ZDSpineObjectData", "JsonFile": )" +
                                 file("hero.json") + R"(},
           {"ctype": "ZDSpineObjectData", "JsonFile": )" +
                                 file("villain.json") + R"(},
           {"ctype": "ProjectNodeObjectData", "FileData": )" +
                                 file("nested.json") + R"(},
           {"ctype": "ProjectNodeObjectData", "FileData": )" +
                                 file("nested.json") + R"(},
           {"ctype": "ProjectNodeObjectData", "FileData": {"Path": ""}},
           {"ctype": "ParticleObjectData", "FileData": )" +
                                 file("a.png") + R"(},
           {"ctype": "Unknown", "FileData": )" +
                                 file("font.png") + R"(, "Children": [
               {"ctype": "SpriteObjectData", "FileData": )" +
                                 file("sheet.png") + R"(}]})";
    // ui/page.png exists on disk, so its absence from the expected pictures shows that textures
    // are taken from the FileData timeline and not from the Position one.
    const std::string timelines = R"({"Property": "FileData", "Frames": [{"TextureFile": )" +
                                  file("page.png") + R"(},
                                              {"TextureFile": )" +
                                  file("none.png") + R"(}]},
           {"Property": "Position", "Frames": [{"TextureFile": )" +
                                  file("ui/page.png") + R"(}]})";
    const PreloadJsonResourceInfo info =
        parse2x(kqtest::scene2x(children, kqtest::animation2x(10, timelines)));

    // One picture listed once; missing ones not at all; a bitmap font by its picture, not its .fnt;
    // the skeleton's existing page; children of unknown nodes still visited.
    EXPECT_EQ(info.images, (Images{path("a.png"), path("b.png"), path("c.png"), path("ui/frame.png"),
                                   path("font.png"), path("page.png"), path("sheet.png")}));
    // Only a skeleton whose atlas can be read.
    EXPECT_EQ(info.skeletons, (Skeletons{{path("hero.json"), path("hero.atlas")}}));
    // Nested files are listed without looking for them.
    EXPECT_EQ(info.nestedFiles, (Images{path("nested.json")}));
}

TEST_F(KQLayerJsonPreloadParsersTest, EditorAndLayoutOnlyNodesAddNothingWithTheirChildren) {
    for (const char* flag : {"EditorOnly", "LayoutOnly"}) {
        SCOPED_TRACE(flag);
        // The child carries no flag and its picture exists, so an empty result means that the
        // parser did not go below the flagged parent.
        const std::string child = R"({"ctype": "SpriteObjectData", "FileData": )" + file("b.png") + "}";
        const std::string children = R"({"ctype": "SpriteObjectData", ")" + std::string(flag) +
                                     R"(": true, "FileData": )" + file("a.png") + R"(, "Children": [)" +
                                     child + R"(]},
               {"ctype": "ZDSpineObjectData", ")" +
                                     flag + R"(": true, "JsonFile": )" + file("hero.json") + "}";
        const PreloadJsonResourceInfo info = parse2x(kqtest::scene2x(children));
        EXPECT_TRUE(info.images.empty());
        EXPECT_TRUE(info.skeletons.empty());
    }
    // Only the literal true counts, and other kinds ignore the flags.
    const PreloadJsonResourceInfo info = parse2x(kqtest::scene2x(
        R"({"ctype": "SpriteObjectData", "LayoutOnly": 1, "FileData": )" + file("a.png") + R"(},
           {"ctype": "PanelObjectData", "EditorOnly": true, "FileData": )" +
        file("b.png") + "}"));
    // The number 1 does not hide the sprite, so a.png is listed; a panel does not look at
    // EditorOnly, so b.png is listed too.
    EXPECT_EQ(info.images, (Images{path("a.png"), path("b.png")}));
}

TEST_F(KQLayerJsonPreloadParsersTest, SceneFile2xWithoutContentListsNothing) {
    // Breaks the path to the root object at successive depths: no outer content, no inner content,
    // and an ObjectData that is a number instead of an object. Each has to end quietly with an
    // empty result.
    for (const char* text :
         {R"({})", R"({"Content": {}})", R"({"Content": {"Content": {"ObjectData": 3}}})"}) {
        const PreloadJsonResourceInfo info = parse2x(text);
        EXPECT_TRUE(info.images.empty() && info.skeletons.empty() && info.nestedFiles.empty()) << text;
    }
}

// Builds one 1.x widget as JSON text. The options are members without their braces and the
// children are objects already joined by commas; leaving both empty still gives valid JSON, with
// {} and [].
std::string widget(const std::string& classname, const std::string& options,
                   const std::string& children = "") {
    return R"({"classname": ")" + classname + R"(", "options": {)" + options + R"(}, "children": [)" +
           children + "]}";
}

TEST_F(KQLayerJsonPreloadParsersTest, SceneFile1xListsWidgetPicturesWithoutSheets) {
    // Yields one options member without braces, so several can be joined with commas, as the
    // button below does with its three states.
    const auto option = [&](const char* key, const std::string& name) {
        return "\"" + std::string(key) + R"(": {"path": ")" + path(name) + R"("})";
    };
    // The value is JSON held inside a JSON string. The raw literal keeps the backslashes, so the
    // first parse turns \" into plain quotes and the parser has to parse the resulting text a
    // second time. Here the atlas is named explicitly and lies in a different folder from the
    // skeleton.
    const std::string spine = R"("customProperty": "{\"JsonFile\": \")" + path("hero.json") +
                              R"(\", \"AtlasFile\": \")" + path("ui/hero.atlas") + R"(\"}")";
    // Covers the entries that must drop out as well: gone.png has no file, one skeleton names no
    // atlas, one custom property is not JSON, and sheet.png exists but belongs to a widget class
    // that the parser does not know.
    const std::string tree =
        widget("Panel", "",
               widget("ImageView", option("fileNameData", "a.png")) + "," +
                   widget("Button", option("normalData", "b.png") + "," + option("pressedData", "gone.png") +
                                        "," + option("disabledData", "c.png")) +
                   "," + widget("LabelBMFont", option("fileNameData", "font.fnt")) + "," +
                   widget("ZDSpineView", spine) + "," +
                   widget("ZDSpineView", R"("customProperty": "{\"JsonFile\": \"x.json\"}")") + "," +
                   widget("ZDSpineView", R"("customProperty": "not json")") + "," +
                   widget("Mystery", option("fileNameData", "sheet.png")));
    // Sheet lists of different lengths: no sheets, widget pictures are files.
    const std::string text = R"({"textures": ["ui.plist"], "texturesPng": [], "widgetTree": )" + tree + "}";
    const PreloadJsonResourceInfo info = parse1x(text, path("scene.json"));
    // ui/page.png comes from the skeleton's atlas, not from a widget.
    EXPECT_EQ(info.images,
              (Images{path("a.png"), path("b.png"), path("c.png"), path("font.png"), path("ui/page.png")}));
    EXPECT_EQ(info.skeletons, (Skeletons{{path("hero.json"), path("ui/hero.atlas")}}));
    EXPECT_TRUE(info.nestedFiles.empty());
}

TEST_F(KQLayerJsonPreloadParsersTest, SceneFile1xWithSheetsListsOnlyTheSheetPicturesAndSkeletons) {
    const std::string spine = R"("customProperty": "{\"JsonFile\": \"hero.json\", \"AtlasFile\": \")" +
                              path("hero.atlas") + R"(\"}")";
    // a.png exists but is not expected below: with two sheets and two sheet pictures the lists
    // match, so widget pictures are no longer taken as files. The skeleton sits one panel deeper
    // to show that the tree is still walked for skeletons.
    const std::string tree =
        widget("Panel", "",
               widget("ImageView", R"("fileNameData": {"path": ")" + path("a.png") + R"("})") + "," +
                   widget("Panel", "", widget("ZDSpineView", spine)));
    // Sheet pictures are relative to the scene file's folder; a missing one is not listed.
    const std::string text =
        R"({"textures": ["ui.plist", "more.plist"], "texturesPng": ["sheet.png", "gone.png"], "widgetTree": )" +
        tree + "}";
    const PreloadJsonResourceInfo info = parse1x(text, path("scene.json"));
    EXPECT_EQ(info.images, (Images{path("sheet.png"), path("page.png")}));
    // The skeleton file keeps the text written in the custom property, here the bare "hero.json",
    // and is not joined to the scene's folder.
    EXPECT_EQ(info.skeletons, (Skeletons{{"hero.json", path("hero.atlas")}}));
}

TEST_F(KQLayerJsonPreloadParsersTest, NodesNestedTooDeepAreNotVisited) {
    // A sprite at every level below the root: a.png at level 128, b.png at 129 and below, as deep as
    // the 2.x reader builds nodes. The 1.x widgets are bounded the same way.
    std::string nodes2x, widgets1x;
    // Builds from the inside out: each pass wraps the text so far as the only child of a new node,
    // so counting down from 300 leaves level 1 outermost, directly below the root. The picture
    // changes between 128 and 129, so a single b.png in a result means that the walk went too
    // deep.
    for (int level = 300; level >= 1; --level) {
        const std::string picture = level <= 128 ? "a.png" : "b.png";
        nodes2x = R"({"ctype": "SpriteObjectData", "FileData": )" + file(picture) + R"(, "Children": [)" +
                  nodes2x + "]}";
        widgets1x = widget("ImageView", R"("fileNameData": {"path": ")" + path(picture) + R"("})", widgets1x);
    }
    PreloadJsonResourceInfo info = parse2x(kqtest::scene2x(nodes2x));
    EXPECT_EQ(info.images, (Images{path("a.png")}));
    // Cutting the walk short must also leave a message in the log; the 1.x parser has its own
    // wording, checked below.
    EXPECT_TRUE(engine::Log::contains("preload: scene file nests nodes too deep"));
    // The whole result is replaced, so a.png from the 2.x run cannot satisfy the next check. No
    // sheet lists are given, so the widget pictures count as files.
    info = parse1x(R"({"widgetTree": )" + widget("Panel", "", widgets1x) + "}", path("scene.json"));
    EXPECT_EQ(info.images, (Images{path("a.png")}));
    EXPECT_TRUE(engine::Log::contains("preload: scene file nests widgets too deep"));
}

TEST_F(KQLayerJsonPreloadParsersTest, AtlasPagesAreNonEmptyLinesAfterEmptyOnes) {
    // One atlas text and the pages expected from it, named relative to the atlas's folder.
    struct Case {
        const char* text;
        Images pages;
    };
    // In the second case "\r\n" counts as an empty line, so page.png and b.png are pages while
    // "body", which follows a page, is not. In the last case the line of two spaces follows an
    // empty line and is itself tried as a page, but no such file exists; a.png then follows a
    // non-empty line and is not considered.
    const Case cases[] = {
        {"\npage.png\nsize: 4, 4\n", {"page.png"}},
        {"\r\npage.png\r\nbody\r\n\r\nb.png\r\n", {"page.png", "b.png"}},
        {"page.png\nsize: 4,4\n", {}},              // the first line is never a page
        {"\npage.png", {}},                         // text after the last line end is not looked at
        {"\n\nmissing.png\n\na.png\n", {"a.png"}},  // only existing pages
        {"\n  \na.png\n", {}},                      // a blank line is not an empty one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write("case.atlas", c.text);
        // A fresh result for each case, so that pages found by an earlier one cannot show up in
        // the comparison.
        PreloadJsonResourceInfo info;
        // True is expected even where no page is found, as in the third case: the return value
        // tells that the atlas was read, not that it listed anything.
        EXPECT_TRUE(KQLayerJsonPreload::parseAtlasFile(path("case.atlas").c_str(), &info));
        Images expected;
        for (const std::string& page : c.pages) expected.insert(path(page));
        EXPECT_EQ(info.images, expected);
    }
    PreloadJsonResourceInfo info;
    EXPECT_FALSE(KQLayerJsonPreload::parseAtlasFile(path("none.atlas").c_str(), &info));
    EXPECT_FALSE(KQLayerJsonPreload::parseAtlasFile(nullptr, &info));
    // An atlas that exists but has no content is reported as a failure, just like an absent file
    // or a null path.
    write("empty.atlas", "");
    EXPECT_FALSE(KQLayerJsonPreload::parseAtlasFile(path("empty.atlas").c_str(), &info));
}

}  // namespace
