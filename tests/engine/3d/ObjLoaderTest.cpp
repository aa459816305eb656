/*
 * Feeds OBJ text to the loader and checks the meshes that come out: how polygons are split, how
 * vertices are shared, how indices count, and how groups and materials divide the faces. Most
 * inputs are strings parsed in memory; files are written to a temporary folder where material
 * libraries or search paths matter. Refused input has to return false and leave a recognisable
 * line in the captured log, which is cleared before each test so that an earlier message cannot
 * satisfy a later check.
 */
#include "engine/3d/ObjLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "tests/support/TempDirectory.h"

namespace enginetest {
namespace {

using engine::MeshData;
using engine::ObjLoader;

// The positions of each triangle of a mesh, in index order.
std::vector<std::vector<float>> trianglePositions(const MeshData& mesh) {
    std::vector<std::vector<float>> triangles;
    // Writing i + 2 on the left skips an incomplete last triangle and avoids the wrap-around that
    // size() - 2 would give for an empty unsigned size.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        std::vector<float> triangle;
        for (size_t k = 0; k < 3; ++k) {
            // Positions are looked up through the indices, so comparing two results does not
            // depend on how their vertices are numbered or shared.
            const engine::Vec3& p = mesh.vertices[mesh.indices[i + k]].position;
            triangle.insert(triangle.end(), {p.x, p.y, p.z});
        }
        triangles.push_back(triangle);
    }
    return triangles;
}

// For text that is expected to parse. The folder is put before the names of material libraries and
// textures, so it has to end with a separator. A failure is recorded and whatever meshes there are
// get returned, which is why callers assert the size before indexing.
std::vector<MeshData> parse(const std::string& text, const std::string& folder = "") {
    std::vector<MeshData> meshes;
    EXPECT_TRUE(ObjLoader::parse(text, folder, "test.obj", meshes));
    return meshes;
}

class ObjLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::clearCaptured(); }
    // The name may contain a subfolder, which has to exist already. A failed ASSERT here leaves
    // this helper, not the calling test.
    void write(const std::string& name, const std::string& text) {
        ASSERT_TRUE(engine::FileUtils::instance().writeStringToFile(text, _folder.path() + name));
    }
    const std::string& folder() const { return _folder.path(); }

private:
    TempDirectory _folder{"fs-obj"};
};

TEST_F(ObjLoaderTest, PolygonsBecomeFansAndSharedCornersOneVertex) {
    // The first face line ends in a carriage return; left in place it would become part of the
    // last index, "4".
    std::vector<MeshData> meshes = parse(
        "# a square and a pentagon sharing an edge\n"
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 2 0 0\nv 2 1 0\nv 1.5 2 0\n"
        "f 1 2 3 4\r\n"
        "f 2 5 6 7 3\n");
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0].name, "default");
    // 2 + 3 triangles; corners 2 and 3 are shared, so 7 distinct vertices.
    EXPECT_EQ(meshes[0].vertices.size(), 7u);
    // A fan starts each triangle at its polygon's first corner and keeps the winding. Corners 2 5
    // 6 7 3 become 2 5 6, then 2 6 7, then 2 7 3.
    std::vector<std::vector<float>> expected = {{0, 0, 0, 1, 0, 0, 1, 1, 0},
                                                {0, 0, 0, 1, 1, 0, 0, 1, 0},
                                                {1, 0, 0, 2, 0, 0, 2, 1, 0},
                                                {1, 0, 0, 2, 1, 0, 1.5, 2, 0},
                                                {1, 0, 0, 1.5, 2, 0, 1, 1, 0}};
    EXPECT_EQ(trianglePositions(meshes[0]), expected);
}

TEST_F(ObjLoaderTest, NegativeIndicesCountBackFromTheLastElementRead) {
    std::vector<MeshData> positive = parse(
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvn 0 0 1\n"
        "f 1/1/1 2/2/1 3/3/1\n"
        "v 5 5 5\nv 6 5 5\nv 6 6 5\nvt 0.5 0.5\n"
        "f 4/4/1 5/1/1 6/2/1\n");
    // The same shape as above with indices counted back. In the first face three positions have
    // been read, so -3 is position 1; in the second there are six, so -3 is position 4. Texture
    // coordinates count separately: with four read, -4 is the first. Resolving indices after the
    // whole file was read would break the first face.
    std::vector<MeshData> negative = parse(
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvn 0 0 1\n"
        "f -3/-3/-1 -2/-2/-1 -1/-1/-1\n"
        "v 5 5 5\nv 6 5 5\nv 6 6 5\nvt 0.5 0.5\n"
        "f -3/-1/-1 -2/-4/-1 -1/-3/-1\n");
    ASSERT_EQ(positive.size(), 1u);
    ASSERT_EQ(negative.size(), 1u);
    EXPECT_EQ(trianglePositions(negative[0]), trianglePositions(positive[0]));
    // Has to hold before the loop, which indexes both vertex lists by the size of one.
    ASSERT_EQ(negative[0].vertices.size(), positive[0].vertices.size());
    for (size_t i = 0; i < positive[0].vertices.size(); ++i) {
        EXPECT_EQ(negative[0].vertices[i].texCoord.u, positive[0].vertices[i].texCoord.u) << i;
        EXPECT_EQ(negative[0].vertices[i].texCoord.v, positive[0].vertices[i].texCoord.v) << i;
    }
}

TEST_F(ObjLoaderTest, CornerFormsGiveTexCoordsFlippedAndNormals) {
    // One face mixes three corner forms, so each corner has to be read on its own. The file's v of
    // 0.75 comes out as 1 - 0.75 = 0.25.
    std::vector<MeshData> meshes = parse(
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0.25 0.75\nvn 0 0 1\n"
        "f 1 2/1 3//1\n");
    ASSERT_EQ(meshes.size(), 1u);
    const std::vector<engine::MeshVertex>& v = meshes[0].vertices;
    ASSERT_EQ(v.size(), 3u);
    // "1": nothing but the position.
    EXPECT_EQ(v[0].texCoord.u, 0);
    EXPECT_EQ(v[0].texCoord.v, 0);
    EXPECT_EQ(v[0].normal, engine::Vec3());
    // "2/1": the texture coordinate with v measured from the image's top.
    EXPECT_FLOAT_EQ(v[1].texCoord.u, 0.25f);
    EXPECT_FLOAT_EQ(v[1].texCoord.v, 0.25f);
    // "3//1": the normal alone.
    EXPECT_EQ(v[2].normal, engine::Vec3(0, 0, 1));
    EXPECT_EQ(v[2].texCoord.u, 0);
}

TEST_F(ObjLoaderTest, GroupsAndMaterialsNameMeshes) {
    // Material names may contain spaces, and options before the texture's file name, here "-s 1 1
    // 1", have to be skipped without ending up in the path.
    write("paint.mtl",
          "newmtl red paint\nKd 1 0 0\nmap_Kd -s 1 1 1 textures/red.png\n"
          "newmtl blue\nmap_Kd blue.png\n");
    // Faces before the first group go to "default". Both o and g start a named group, and the pair
    // of group and material decides the mesh. At the end "body part" returns while "red paint" is
    // current, the pair it had before, so its face joins the earlier mesh instead of making a
    // fifth.
    std::vector<MeshData> meshes = parse(
        "mtllib paint.mtl\n"
        "v 0 0 0\nv 1 0 0\nv 0 1 0\n"
        "f 1 2 3\n"
        "o body part\nusemtl red paint\nf 1 2 3\n"
        "g wheel\nusemtl blue\nf 1 2 3\n"
        "usemtl red paint\nf 1 2 3\n"
        "g body part\nf 3 2 1\n",
        folder());
    ASSERT_EQ(meshes.size(), 4u);
    EXPECT_EQ(meshes[0].name, "default");
    EXPECT_EQ(meshes[0].material, "");
    EXPECT_EQ(meshes[0].textureFile, "");
    // A group named again continues its mesh.
    EXPECT_EQ(meshes[1].name, "body part");
    // Two triangles, the second added after the wheel's faces.
    EXPECT_EQ(meshes[1].indices.size(), 6u);
    EXPECT_EQ(meshes[1].textureFile, folder() + "textures/red.png");
    // A group with two materials is two meshes of one name.
    EXPECT_EQ(meshes[2].name, "wheel");
    EXPECT_EQ(meshes[2].textureFile, folder() + "blue.png");
    EXPECT_EQ(meshes[3].name, "wheel");
    EXPECT_EQ(meshes[3].material, "red paint");
}

TEST_F(ObjLoaderTest, MissingLibraryOrMaterialOnlyLogs) {
    // Neither a missing library nor an unknown material stops the parse: the geometry stands
    // without a texture and each problem gets its own log line.
    std::vector<MeshData> meshes =
        parse("mtllib gone.mtl\nusemtl skin\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", folder());
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0].textureFile, "");
    EXPECT_TRUE(engine::Log::contains("gone.mtl"));
    EXPECT_TRUE(engine::Log::contains("\"skin\""));
}

TEST_F(ObjLoaderTest, LoadsAFileFoundThroughTheSearchPaths) {
    ASSERT_TRUE(engine::FileUtils::instance().createDirectory(folder() + "models"));
    write("models/tri.obj", "mtllib tri.mtl\nusemtl m\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    write("models/tri.mtl", "newmtl m\nmap_Kd tri.png\n");
    engine::FileUtils::instance().setSearchPaths({folder()});
    std::vector<MeshData> meshes;
    // The library is named without a folder in the model, so it is looked for beside it, in
    // "models/".
    ASSERT_TRUE(ObjLoader::loadFile("models/tri.obj", meshes));
    ASSERT_EQ(meshes.size(), 1u);
    // Relative to the search paths, as the model's own path was.
    EXPECT_EQ(meshes[0].textureFile, "models/tri.png");
    // The search paths belong to a shared instance, so they are emptied again for the tests that
    // follow.
    engine::FileUtils::instance().setSearchPaths({});
}

TEST_F(ObjLoaderTest, MissingFileFailsWithALogLine) {
    std::vector<MeshData> meshes;
    EXPECT_FALSE(ObjLoader::loadFile(folder() + "nothing.obj", meshes));
    EXPECT_TRUE(meshes.empty());
    EXPECT_TRUE(engine::Log::contains("nothing.obj"));
}

// One text the parser has to refuse, with a piece of the log line it should leave. The name
// becomes the test's suffix.
struct MalformedCase {
    const char* name;
    const char* text;
    const char* logged;
};

// These cases parse from memory and need no folder, so this fixture does not share the one above;
// the test clears the log itself.
class ObjLoaderMalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(ObjLoaderMalformedTest, FailsAndLogs) {
    engine::Log::clearCaptured();
    std::vector<MeshData> meshes;
    EXPECT_FALSE(ObjLoader::parse(GetParam().text, "", "bad.obj", meshes));
    EXPECT_TRUE(meshes.empty());
    EXPECT_TRUE(engine::Log::contains(GetParam().logged)) << GetParam().logged;
}

// Logged line numbers count from 1. Indices do too, so 0 is bad in itself, while 4 and -4 are well
// formed but fall outside the three positions read. TexCoordNotRead has enough positions but no vt
// line, since each part of a corner is checked against its own list. TrailingJunk shows that the
// whole token has to be a number: "3x" is not read as 3.
INSTANTIATE_TEST_SUITE_P(
    Statements, ObjLoaderMalformedTest,
    ::testing::Values(
        MalformedCase{"NoFaces", "v 0 0 0\nv 1 0 0\n", "bad.obj has no faces"},
        MalformedCase{"TwoCorners", "v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs three corners"},
        MalformedCase{"IndexZero", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "line 4: bad index"},
        MalformedCase{"PastTheEnd", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "index out of range"},
        MalformedCase{"BeforeTheStart", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -1 -2 -4\n", "index out of range"},
        MalformedCase{"TexCoordNotRead", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/1 2/1 3/1\n", "index out of range"},
        MalformedCase{"ShortPosition", "v 0 0\n", "line 1: needs three numbers"},
        MalformedCase{"NotANumber", "v 0 zero 0\n", "line 1: not a number"},
        MalformedCase{"TrailingJunk", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3x\n", "bad index"}),
    [](const ::testing::TestParamInfo<MalformedCase>& param) { return param.param.name; });

TEST(ObjLoaderLimitTest, AMeshOfMoreThan65536VerticesFails) {
    std::string text;
    // 21846 triangles of distinct corners need 65538 vertices.
    for (int i = 0; i < 3 * 21846; ++i) text += "v " + std::to_string(i) + " 0 0\n";
    // Triangle i takes indices 3i + 1 to 3i + 3, so no corner is shared and the last one ends at
    // 65538. One triangle fewer would need 65535 vertices and fit; 65536 is as many as a 16-bit
    // index can tell apart.
    for (int i = 0; i < 21846; ++i)
        text += "f " + std::to_string(3 * i + 1) + " " + std::to_string(3 * i + 2) + " " +
                std::to_string(3 * i + 3) + "\n";
    engine::Log::clearCaptured();
    std::vector<MeshData> meshes;
    EXPECT_FALSE(ObjLoader::parse(text, "", "big.obj", meshes));
    EXPECT_TRUE(engine::Log::contains("more than 65536 vertices"));
}

}  // namespace
}  // namespace enginetest
