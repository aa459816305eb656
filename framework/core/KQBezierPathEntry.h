#pragma once

#include "engine/base/Geometry.h"

/// One entry of a Bezier-path property list: an anchor point with its incoming and outgoing
/// handles, in the parent space of the node that moves along the path.
struct KQBezierPathEntry {
    engine::Vec2 anchor;
    engine::Vec2 inHandle;
    engine::Vec2 outHandle;
};
