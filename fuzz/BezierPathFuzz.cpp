// Reads any bytes as a Bezier-path property list into curves, sampled point lists and move actions,
// and runs the actions of each curve on a node for a few frames.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/actions/ActionComposites.h"
#include "engine/scene/Node.h"
#include "framework/core/KQUtils.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    const std::string path = fuzz::writeScratchFile("fuzz_path.plist", data, size);
    KQUtils::preReadBezierPlist(path.c_str());
    KQUtils::readBezierPonitsFromPlist(path.c_str(), 10, 8);
    KQUtils::readBezierPonitsFromPlist(path.c_str(), 0, 0);
    for (const bool closed : {false, true}) {
        engine::Node* mover = engine::Node::create();
        for (const auto& actions : KQUtils::readBezierActionPlist(path.c_str(), 0.01f, closed)) {
            std::vector<engine::FiniteTimeAction*> steps;
            for (const auto& action : actions) steps.push_back(action.get());
            if (engine::Sequence* sequence = engine::Sequence::create(steps)) mover->runAction(sequence);
        }
        fuzz::show(mover);
    }
    return 0;
}
