/*
 * Turns OBJ text into a list of meshes, one per pair of group and material. loadFile reads the
 * text and hands it to parse, which runs a one-use ObjParser; that splits the text into statements
 * and dispatches each on its first word. Vertex statements append to shared pools and faces index
 * into them, so an element must be read before a face uses it. Each face corner becomes a 16-bit
 * index into its mesh's own vertex list, where equal corners share a vertex. Textures are attached
 * after the last line, and the caller's list is replaced only on success.
 */
#include "engine/3d/ObjLoader.h"

#include <charconv>
#include <map>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Indices are uint16_t, so the highest one a mesh can hold is 65535.
constexpr size_t kMaxMeshVertices = 65536;

// The words are views into line and are valid only as long as the text behind it.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::string_view trim(std::string_view text) {
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Succeeds only when the whole word is a number: "12" parses, while "12x" and an empty word do
// not. from_chars ignores the locale, so the decimal separator is a point everywhere.
template <typename Number>
bool parseNumber(std::string_view word, Number& value) {
    const char* end = word.data() + word.size();
    auto [ptr, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && ptr == end;
}

// The line from word (a view into it) to its end, without surrounding blanks.
std::string restOfLine(std::string_view line, std::string_view word) {
    // The pointer difference is the word's offset, which is why word must come from this very
    // line. For "g left arm" with word "left" the result is "left arm", blanks inside the name
    // included.
    return std::string(trim(line.substr(static_cast<size_t>(word.data() - line.data()))));
}

// Keeps the slash so that a file name can be appended directly: "models/car.obj" gives "models/",
// and "car.obj" gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Calls fn(lineNumber, statement, words) for each non-empty line without its comment.
template <typename Fn>
bool forEachStatement(const std::string& text, Fn fn) {
    size_t start = 0;
    int lineNumber = 0;
    // A last line without a newline is still read: end becomes the text size, start moves one past
    // it and the loop stops.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        ++lineNumber;
        start = end + 1;
        size_t hash = line.find('#');
        if (hash != std::string_view::npos) line = line.substr(0, hash);
        // Without this, a file with CRLF line ends would carry the '\r' into its last word, and
        // numbers there would fail to parse.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string_view> words = splitWords(line);
        if (words.empty()) continue;
        // A false from fn stops the walk at once and is passed on, so the first bad statement ends
        // the parse.
        if (!fn(lineNumber, line, words)) return false;
    }
    return true;
}

// Holds the state of a single parse. The results are moved out at the end, so an instance serves
// for one text.
class ObjParser {
public:
    ObjParser(std::string folder, std::string sourceName)
        : _folder(std::move(folder)), _source(std::move(sourceName)) {}

    bool parse(const std::string& text, std::vector<MeshData>& meshes) {
        bool ok = forEachStatement(
            text, [this](int lineNumber, std::string_view line, const std::vector<std::string_view>& words) {
                _line = lineNumber;
                return statement(line, words);
            });
        if (!ok) return false;
        if (_meshes.empty()) {
            logPrint(LogPriority::Error, "engine", "ObjLoader: %s has no faces", _source.c_str());
            return false;
        }
        // Done after the whole text because a library may be named below the faces that use its
        // materials. A material without a texture entry only logs, and its mesh keeps an empty
        // textureFile.
        for (MeshData& mesh : _meshes) {
            auto texture = _materialTextures.find(mesh.material);
            if (texture != _materialTextures.end()) {
                mesh.textureFile = texture->second;
            } else if (!mesh.material.empty()) {
                logPrint(LogPriority::Warn, "engine",
                         "ObjLoader: %s uses material \"%s\", which no library defines", _source.c_str(),
                         mesh.material.c_str());
            }
        }
        meshes = std::move(_meshes);
        return true;
    }

private:
    // (position, texture coordinate, normal) indices from 0, -1 for absent.
    using Corner = std::tuple<int, int, int>;

    // Returning false aborts the parse. "g", "o" and "usemtl" only change the current names; a
    // mesh is not created until a face arrives, so groups without faces leave none behind.
    bool statement(std::string_view line, const std::vector<std::string_view>& words) {
        std::string_view keyword = words[0];
        if (keyword == "v") return readVec3(words, _positions);
        if (keyword == "vn") return readVec3(words, _normals);
        if (keyword == "vt") return readTexCoord(words);
        if (keyword == "f") return readFace(words);
        if (keyword == "g" || keyword == "o") {
            _group = words.size() > 1 ? restOfLine(line, words[1]) : "default";
            return true;
        }
        if (keyword == "usemtl") {
            _material = words.size() > 1 ? restOfLine(line, words[1]) : "";
            return true;
        }
        if (keyword == "mtllib") {
            for (size_t i = 1; i < words.size(); ++i) readMaterialLibrary(std::string(words[i]));
            return true;
        }
        return true;
    }

    // Logs the reason with the current line number and returns false, so that callers can write
    // return fail(...).
    bool fail(const char* what) {
        logPrint(LogPriority::Error, "engine", "ObjLoader: %s line %d: %s", _source.c_str(), _line, what);
        return false;
    }

    bool readVec3(const std::vector<std::string_view>& words, std::vector<Vec3>& into) {
        float v[3];
        if (words.size() < 4) return fail("needs three numbers");
        for (int i = 0; i < 3; ++i)
            if (!parseNumber(words[static_cast<size_t>(i) + 1], v[i])) return fail("not a number");
        into.emplace_back(v[0], v[1], v[2]);
        return true;
    }

    // The second number may be left out and a third is ignored. v is flipped: "vt 0.25 0.25" is
    // stored as (0.25, 0.75), and "vt 0.25" as (0.25, 1).
    bool readTexCoord(const std::vector<std::string_view>& words) {
        float uv[2] = {0, 0};
        if (words.size() < 2) return fail("needs a number");
        for (size_t i = 1; i < words.size() && i <= 2; ++i)
            if (!parseNumber(words[i], uv[i - 1])) return fail("not a number");
        _texCoords.emplace_back(uv[0], 1 - uv[1]);
        return true;
    }

    // An index as written (from 1, or negative from the end) into a list of count elements.
    bool resolveIndex(std::string_view word, size_t count, int& index) {
        int written = 0;
        if (!parseNumber(word, written) || written == 0) return fail("bad index");
        // With 8 elements read so far, 1 resolves to 0, 8 to 7 and -1 to 7, while 9 and -9 fall
        // out of range. The count is the one at this line, so a negative index refers to the
        // elements above the face. The sum is done in long long so that it cannot overflow an int.
        long long resolved = written > 0 ? written - 1LL : static_cast<long long>(count) + written;
        if (resolved < 0 || resolved >= static_cast<long long>(count)) return fail("index out of range");
        index = static_cast<int>(resolved);
        return true;
    }

    bool readCorner(std::string_view word, Corner& corner) {
        std::string_view parts[3];
        size_t partCount = 0;
        size_t start = 0;
        while (partCount < 3) {
            size_t slash = word.find('/', start);
            // A view is taken up to the next slash, or to the end of the word when there is none.
            // "7//3" gives "7", an empty part and "3"; the empty part leaves the texture
            // coordinate at -1.
            parts[partCount++] = word.substr(start, slash == std::string_view::npos ? slash : slash - start);
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
        int position = -1, texCoord = -1, normal = -1;
        if (!resolveIndex(parts[0], _positions.size(), position)) return false;
        if (partCount > 1 && !parts[1].empty() && !resolveIndex(parts[1], _texCoords.size(), texCoord))
            return false;
        if (partCount > 2 && !parts[2].empty() && !resolveIndex(parts[2], _normals.size(), normal))
            return false;
        corner = Corner(position, texCoord, normal);
        return true;
    }

    bool readFace(const std::vector<std::string_view>& words) {
        if (words.size() < 4) return fail("a face needs three corners");
        // All corners are resolved before currentMesh runs, so a face with a bad index adds
        // neither a mesh nor vertices.
        std::vector<Corner> corners(words.size() - 1);
        for (size_t i = 1; i < words.size(); ++i)
            if (!readCorner(words[i], corners[i - 1])) return false;
        size_t meshIndex = currentMesh();
        uint16_t first = 0, previous = 0;
        // Builds a fan around the first corner: from the third corner on, each adds the triangle
        // (first, previous, this one). Corners a, b, c, d give a b c and a c d, which keeps the
        // winding of the file.
        for (size_t i = 0; i < corners.size(); ++i) {
            uint16_t index = 0;
            if (!vertexFor(meshIndex, corners[i], index)) return false;
            if (i == 0) first = index;
            if (i >= 2)
                _meshes[meshIndex].indices.insert(_meshes[meshIndex].indices.end(), {first, previous, index});
            previous = index;
        }
        return true;
    }

    // Finds or adds the mesh for the current group and material. It returns an index rather than a
    // reference, since adding a mesh can move the elements of _meshes.
    size_t currentMesh() {
        auto key = std::make_pair(_group, _material);
        auto found = _meshIndex.find(key);
        if (found != _meshIndex.end()) return found->second;
        _meshes.emplace_back();
        _meshes.back().name = _group;
        _meshes.back().material = _material;
        _corners.emplace_back();
        _meshIndex.emplace(key, _meshes.size() - 1);
        return _meshes.size() - 1;
    }

    // Gives the index of the corner's vertex, adding it on first use. Sharing needs the whole
    // triple to match: a cube corner used with three different normals becomes three vertices.
    bool vertexFor(size_t meshIndex, const Corner& corner, uint16_t& index) {
        auto& known = _corners[meshIndex];
        auto found = known.find(corner);
        if (found != known.end()) {
            index = found->second;
            return true;
        }
        MeshData& mesh = _meshes[meshIndex];
        // Checked only when a vertex is to be added, so a full mesh can still take faces built
        // from its known corners. It also guarantees that the cast to uint16_t below loses
        // nothing.
        if (mesh.vertices.size() >= kMaxMeshVertices) return fail("a mesh needs more than 65536 vertices");
        auto [position, texCoord, normal] = corner;
        MeshVertex vertex;
        vertex.position = _positions[static_cast<size_t>(position)];
        if (texCoord >= 0) vertex.texCoord = _texCoords[static_cast<size_t>(texCoord)];
        if (normal >= 0) vertex.normal = _normals[static_cast<size_t>(normal)];
        index = static_cast<uint16_t>(mesh.vertices.size());
        mesh.vertices.push_back(vertex);
        known.emplace(corner, index);
        return true;
    }

    // Problems here never fail the model, which is why nothing is returned. The library is looked
    // up relative to the model's folder.
    void readMaterialLibrary(const std::string& name) {
        std::string path = _folder + name;
        if (!FileUtils::instance().isFileExist(path)) {
            logPrint(LogPriority::Warn, "engine", "ObjLoader: %s names the missing material library %s",
                     _source.c_str(), path.c_str());
            return;
        }
        std::string text = FileUtils::instance().getStringFromFile(path);
        // Texture names count from the library's own folder: "mtl/car.mtl" naming "red.png" gives
        // "mtl/red.png" after the model's folder.
        std::string folder = folderOf(path);
        std::string material;
        forEachStatement(text, [&](int, std::string_view line, const std::vector<std::string_view>& words) {
            if (words[0] == "newmtl" && words.size() > 1) {
                material = restOfLine(line, words[1]);
            } else if (words[0] == "map_Kd" && words.size() > 1) {
                // Options (-s, -o, ...) come before the file name, which is the last word.
                _materialTextures[material] = folder + std::string(words.back());
            }
            return true;
        });
    }

    std::string _folder;
    std::string _source;
    int _line = 0;
    std::vector<Vec3> _positions, _normals;
    std::vector<Tex2F> _texCoords;
    std::string _group = "default";
    std::string _material;
    std::map<std::string, std::string> _materialTextures;
    std::vector<MeshData> _meshes;
    // Runs parallel to _meshes: entry i maps the corners already seen in mesh i to their vertex
    // indices.
    std::vector<std::map<Corner, uint16_t>> _corners;
    // Keyed by group and material, so a pair that comes up again later continues its earlier mesh.
    std::map<std::pair<std::string, std::string>, size_t> _meshIndex;
};

}  // namespace

bool ObjLoader::loadFile(const std::string& path, std::vector<MeshData>& meshes) {
    if (path.empty() || !FileUtils::instance().isFileExist(path)) {
        logPrint(LogPriority::Error, "engine", "ObjLoader: model file \"%s\" not found", path.c_str());
        return false;
    }
    return parse(FileUtils::instance().getStringFromFile(path), folderOf(path), path, meshes);
}

// meshes is written only when the parse succeeds; on failure the caller's list stays as it was.
bool ObjLoader::parse(const std::string& text, const std::string& folder, const std::string& sourceName,
                      std::vector<MeshData>& meshes) {
    return ObjParser(folder, sourceName).parse(text, meshes);
}

}  // namespace engine
