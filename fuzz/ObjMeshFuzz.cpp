// Reads any text as an OBJ model (its material library and pictures from the sample pack's 3D
// folder) and shows it as a 3D sprite for a few frames.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/3d/ObjLoader.h"
#include "engine/3d/Sprite3D.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    std::vector<engine::MeshData> meshes;
    engine::ObjLoader::parse(std::string(reinterpret_cast<const char*>(data), size), "3d/", "fuzz.obj",
                             meshes);
    fuzz::writeScratchFile("fuzz.obj", data, size);
    fuzz::show(engine::Sprite3D::create("fuzz.obj"));
    return 0;
}
