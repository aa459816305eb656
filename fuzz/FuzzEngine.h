#pragma once

#include <cstddef>
#include <cstdint>

class KQLayerJson;

namespace fuzz {

/// Makes, once per process, what a scene-file reader needs: a director on a 768 x 1363 design view
/// (no GL context, so pictures fail to load with a log line), the sample pack as the resource root,
/// a running scene and a quiet log.
void setUpEngine();

/// Shows layer in the running scene, plays all its animations, runs a few frames and takes it out
/// again; then the autorelease pool is drained. Nothing for a null layer.
void exercise(KQLayerJson* layer);

}  // namespace fuzz
