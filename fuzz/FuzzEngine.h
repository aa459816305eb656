#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class KQLayerJson;
namespace engine {
class Node;
}

namespace fuzz {

/// Makes, once per process, what a scene-file reader needs: a director on a 768 x 1363 design view
/// (no GL context, so pictures fail to load with a log line), the sample pack as the resource root,
/// a running scene and a quiet log.
void setUpEngine();

/// Writes the input to a file of that name in a scratch folder of this process (on the search paths,
/// so readers find it by name) and gives its full path.
std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size);

/// Removes every file of the scratch folder.
void removeScratchFiles();

/// Shows node in the running scene, runs a few frames and takes it out again; then the autorelease
/// pool is drained. Nothing for a null node.
void show(engine::Node* node);

/// Shows layer in the running scene, plays all its animations, runs a few frames and takes it out
/// again; then the autorelease pool is drained. Nothing for a null layer.
void exercise(KQLayerJson* layer);

}  // namespace fuzz
