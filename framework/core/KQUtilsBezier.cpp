// KQUtils: Bezier paths read from property lists, as sampled points or as move actions, and particle
// systems started from particle property lists.
#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Value.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "framework/core/KQBase.h"
#include "framework/core/KQFormat.h"
#include "framework/core/KQUtils.h"

namespace {

// Turns curves stored in a property list into geometry for the game. preReadBezierPlist resolves
// each curve into a list of entries, an anchor with its incoming and outgoing handle; a segment
// then runs from one entry's anchor and outgoing handle to the next entry's incoming handle and
// anchor. readBezierPonitsFromPlist samples those segments through getPointVector, and
// readBezierActionPlist makes timed moves of them. Both keep one result per curve, empty where a
// curve has too few entries, so that indexes match the list in the file. playParticle stands apart
// and shares only the log helper.
void log(const char* operation, const std::string& message) {
    engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: %s", operation, message.c_str());
}

/// "anchor|in|out": three points; a missing piece or comma keeps the values last read, which x and y
/// carry from one call to the next.
KQBezierPathEntry parseEntry(const std::string& text, float& x, float& y) {
    std::string pieces[3];
    const size_t first = text.find('|');
    // Without a first bar there is no second one to look for; first + 1 would wrap round to 0 and
    // search from the start.
    const size_t second = first == std::string::npos ? std::string::npos : text.find('|', first + 1);
    pieces[0] = text.substr(0, first);
    // With no second bar the count wraps to a huge number, which substr cuts down to the rest of
    // the text.
    if (first != std::string::npos) pieces[1] = text.substr(first + 1, second - first - 1);
    if (second != std::string::npos) pieces[2] = text.substr(second + 1);
    engine::Vec2 points[3];
    // Order matters, since each piece starts from the values the previous one left. "10,20" alone
    // therefore gives an anchor and two handles all at (10, 20), which makes the handles
    // shapeless.
    for (int i = 0; i < 3; ++i) {
        KQUtils::parsePositionCString(pieces[i].c_str(), x, y);
        points[i] = engine::Vec2(x, y);
    }
    return {points[0], points[1], points[2]};
}

// The most points one segment gives.
constexpr int kMaxSegmentPoints = 65536;

/// B(t) of the cubic Bezier p0..p3, in single precision with the powers taken by powf.
engine::Vec2 bezierAt(const engine::Vec2& p0, const engine::Vec2& p1, const engine::Vec2& p2,
                      const engine::Vec2& p3, float t) {
    // The four weights add up to 1. At t = 0 only p0 counts; at t = 0.5 they are 1/8, 3/8, 3/8 and
    // 1/8.
    const float u = 1 - t;
    const float a = std::pow(u, 3.0f), b = 3 * std::pow(u, 2.0f) * t, c = 3 * u * std::pow(t, 2.0f),
                d = std::pow(t, 3.0f);
    return engine::Vec2(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y);
}

}  // namespace

// The file holds "points", the entries, and "curves", whose texts list zero-based indexes into
// them, so curves can share entries. A missing key reads as an empty list.
std::vector<std::vector<KQBezierPathEntry>> KQUtils::preReadBezierPlist(const char* path) {
    const engine::ValueMap dict = engine::FileUtils::instance().getValueMapFromFile(kq::orEmpty(path));
    const auto valueOf = [&dict](const char* key) -> const engine::ValueVector& {
        // Static because the lambda returns a reference that must outlive the call.
        static const engine::ValueVector none;
        auto it = dict.find(key);
        return it == dict.end() ? none : it->second.asValueVector();
    };

    std::vector<KQBezierPathEntry> entries;
    // Declared outside the loop so that a point with missing values takes them from the point
    // before it.
    float x = 0, y = 0;
    for (const engine::Value& point : valueOf("points"))
        entries.push_back(parseEntry(point.asString(), x, y));

    std::vector<std::vector<KQBezierPathEntry>> curves;
    const engine::ValueVector& curveTexts = valueOf("curves");
    for (size_t c = 0; c < curveTexts.size(); ++c) {
        std::vector<int> numbers;
        parseIntString(curveTexts[c].asString().c_str(), numbers);
        // Added before its numbers are checked, so a curve with no usable entry still keeps its
        // place in the result.
        std::vector<KQBezierPathEntry>& curve = curves.emplace_back();
        for (int n : numbers) {
            // An index that is out of range is dropped and its neighbours become adjacent: with 3
            // points, the numbers 0, 7, 2 give a curve from entry 0 to entry 2.
            if (n >= 0 && n < static_cast<int>(entries.size())) {
                curve.push_back(entries[static_cast<size_t>(n)]);
                continue;
            }
            log("preReadBezierPlist",
                kq::format("%s: curve %zu names entry %d, not in the %zu points; skipped", kq::orEmpty(path),
                           c, n, entries.size()));
        }
    }
    return curves;
}

// Appends points to out without clearing it, in two passes: the first measures the curve with
// straight steps, the second spreads length / spacing points evenly over t. A measured length of
// 95 with spacing 10 gives 9 points, at t = 0, 1/9 and so on to 8/9. The end p3 is left out so
// that the next segment can begin with it. Points are even in t, not in distance along the curve.
void KQUtils::getPointVector(std::vector<engine::Vec2>& out, const engine::Vec2& p0, const engine::Vec2& p1,
                             const engine::Vec2& p2, const engine::Vec2& p3, int spacing, int samples) {
    // Guards the division below; a spacing of zero or less counts as 1.
    const float s = spacing > 0 ? static_cast<float>(spacing) : 1.0f;
    const int n = samples < 2 ? 2 : samples;
    // The length is measured up to t = (n-1)/n: the last stretch to p3 is not counted.
    float length = 0, t = 0;
    engine::Vec2 previous = p0;
    // The first round compares p0 with itself and adds nothing.
    for (int i = 0; i < n; ++i) {
        const engine::Vec2 point = bezierAt(p0, p1, p2, p3, t);
        length += previous.distance(point);
        previous = point;
        t += 1.0f / static_cast<float>(n);
    }
    // Coordinates far out (or not numbers) would ask for more points than memory holds.
    const float steps = length / s;
    int m = 0;
    // The limit is tested on the float, because converting a float beyond the range of int is
    // undefined. A value that is not a number fails both tests and leaves m at 0, as does a
    // segment shorter than one spacing.
    if (steps >= kMaxSegmentPoints) {
        log("getPointVector",
            kq::format("a segment of length %g asks for %g points; taking %d", static_cast<double>(length),
                       static_cast<double>(steps), kMaxSegmentPoints));
        m = kMaxSegmentPoints;
    } else if (steps >= 1) {
        m = static_cast<int>(steps);
    }
    t = 0;
    for (int i = 0; i < m; ++i) {
        out.push_back(bezierAt(p0, p1, p2, p3, t));
        t += 1.0f / static_cast<float>(m);
    }
}

std::vector<std::vector<engine::Vec2>> KQUtils::readBezierPonitsFromPlist(const char* path, int spacing,
                                                                          int samples) {
    std::vector<std::vector<engine::Vec2>> result;
    for (const std::vector<KQBezierPathEntry>& curve : preReadBezierPlist(path)) {
        std::vector<engine::Vec2>& points = result.emplace_back();
        // A single entry has no segment, so its list stays empty and not even the anchor is added.
        if (curve.size() < 2) continue;
        for (size_t i = 1; i < curve.size(); ++i)
            getPointVector(points, curve[i - 1].anchor, curve[i - 1].outHandle, curve[i].inHandle,
                           curve[i].anchor, spacing, samples);
        // Segments leave out their end points, so the last anchor of the curve is added once here.
        points.push_back(curve.back().anchor);
    }
    return result;
}

std::vector<std::vector<engine::RefPtr<engine::FiniteTimeAction>>> KQUtils::readBezierActionPlist(
    const char* path, float segmentDuration, bool isClosed) {
    std::vector<std::vector<engine::RefPtr<engine::FiniteTimeAction>>> result;
    for (const std::vector<KQBezierPathEntry>& curve : preReadBezierPlist(path)) {
        std::vector<engine::RefPtr<engine::FiniteTimeAction>>& actions = result.emplace_back();
        if (curve.empty()) continue;
        // The move configurations carry no start position, so the node has to be placed on the
        // first anchor before they run. A curve with one entry ends with this action alone.
        actions.emplace_back(engine::Place::create(curve.front().anchor));
        for (size_t j = 1; j < curve.size(); ++j) {
            // Closed: the last move goes from the last entry's outgoing handle back to the first entry.
            const bool closing = isClosed && j == curve.size() - 1;
            const KQBezierPathEntry& from = closing ? curve.back() : curve[j - 1];
            const KQBezierPathEntry& to = closing ? curve.front() : curve[j];
            engine::BezierConfig config;
            config.controlPoint1 = from.outHandle;
            config.controlPoint2 = to.inHandle;
            config.endPosition = to.anchor;
            // The duration is for each move: a curve of 4 entries has 3 moves and takes three
            // times segmentDuration.
            actions.emplace_back(engine::BezierTo::create(segmentDuration, config));
        }
    }
    return result;
}

// Returns null, with a log line, when there is no parent or the file gives no particle system. The
// position is used only when atParentCenter is false; the centre is taken in the parent's own
// space.
engine::ParticleSystemQuad* KQUtils::playParticle(const char* path, engine::Node* parent, int zOrder,
                                                  bool autoRemove, bool atParentCenter,
                                                  const engine::Vec2& position, float scale, float rotation) {
    if (!parent) {
        log("playParticle", kq::format("%s: no parent", kq::orEmpty(path)));
        return nullptr;
    }
    engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(kq::orEmpty(path));
    if (!particles) {
        log("playParticle", kq::format("%s: cannot be read", kq::orEmpty(path)));
        return nullptr;
    }
    particles->setAutoRemoveOnFinish(autoRemove);
    if (!atParentCenter) {
        particles->setPosition(position);
    } else if (KQBase* framework = KQBase::convertToKQBase(parent)) {
        const engine::Rect box = framework->getContentRectInNode();
        particles->setPosition(box.getMidX(), box.getMidY());
    } else {
        particles->setPosition(parent->getContentSize().width / 2, parent->getContentSize().height / 2);
    }
    particles->setScale(scale);
    particles->setRotation(rotation);
    parent->addChild(particles, zOrder, kq::orEmpty(path));
    return particles;
}
