// KQPen: cubic and quadratic Bezier curves and smoothed polylines, as straight stamping between
// points along them.
#include <cmath>
#include <vector>

#include "framework/core/KQUtils.h"
#include "framework/scene/KQPen.h"

namespace {

using engine::Vec2;

/// The control points on both sides of a polyline corner.
struct Controls {
    Vec2 before, after;
};

/// The angle at b between b -> a and b -> c, degrees in [0, 180].
float cornerDegrees(const Vec2& a, const Vec2& b, const Vec2& c) {
    const float toA = KQUtils::radianToDegree(KQUtils::twoPointRadianNormal(a, b));
    const float toC = KQUtils::radianToDegree(KQUtils::twoPointRadianNormal(c, b));
    return KQUtils::subDegree(toA, toC);
}

/// The control points of the corner b between a and c: tension given, or from the corner's angle
/// (flat up to 15 degrees, rising to 1/3 at 105, 1/3 from 135 on).
Controls cornerControls(const Vec2& a, const Vec2& b, const Vec2& c, float tension) {
    double t = tension;
    if (t == 0) {
        const double angle = cornerDegrees(a, b, c);
        t = angle <= 15 ? 0 : angle >= 135 ? 1.0 / 3 : (angle - 15) / 90 / 3;
    }
    const double d1 = a.distance(b), d2 = c.distance(b);
    // Three points in one place have no direction: the controls stay on the point.
    const double share = d1 + d2 > 0 ? d1 * t / (d1 + d2) : 0;
    const double dx = a.x - c.x, dy = a.y - c.y;
    return {Vec2(static_cast<float>(b.x + share * dx), static_cast<float>(b.y + share * dy)),
            Vec2(static_cast<float>(b.x - (t - share) * dx), static_cast<float>(b.y - (t - share) * dy))};
}

}  // namespace

void KQPen::drawBezier(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3) {
    beginDraw();
    drawBezierSteps(p0, p1, p2, p3);
    endDraw();
}

void KQPen::drawQuadraticBezier(const Vec2& p0, const Vec2& control, const Vec2& p2) {
    // The same curve as a cubic.
    const double c1x = p0.x + (control.x - p0.x) * 2.0 / 3, c1y = p0.y + (control.y - p0.y) * 2.0 / 3;
    const double c2x = c1x + (p2.x - p0.x) / 3.0, c2y = c1y + (p2.y - p0.y) / 3.0;
    beginDraw();
    drawBezierSteps(p0, Vec2(static_cast<float>(c1x), static_cast<float>(c1y)),
                    Vec2(static_cast<float>(c2x), static_cast<float>(c2y)), p2);
    endDraw();
}

void KQPen::drawBezierSteps(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3) {
    // One curve point per 4 points of the control polygon's length.
    const int n = static_cast<int>(p0.distance(p1) + p1.distance(p2) + p2.distance(p3)) / 4;
    Vec2 previous = p0;
    float t = 0;
    for (int i = 0; i < n; ++i) {
        const float u = 1 - t;
        const Vec2 point = p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
        drawLineSteps(previous, point);
        previous = point;
        t += 1.0f / static_cast<float>(n);
    }
    drawLineSteps(previous, p3);
}

void KQPen::drawSmoothLine(const std::vector<Vec2>& points, float tension) {
    const size_t n = points.size();
    if (n == 0) return;
    if (n == 1) {
        drawLine(points[0], points[0]);
        return;
    }
    if (n == 2) {
        drawLine(points[0], points[1]);
        return;
    }
    std::vector<Controls> controls(n);
    if (points.front() != points.back()) {
        for (size_t k = 1; k + 1 < n; ++k)
            controls[k] = cornerControls(points[k - 1], points[k], points[k + 1], tension);
        drawQuadraticBezier(points[0], controls[1].before, points[1]);
        for (size_t k = 1; k + 2 < n; ++k)
            drawBezier(points[k], controls[k].after, controls[k + 1].before, points[k + 1]);
        drawQuadraticBezier(points[n - 2], controls[n - 2].after, points[n - 1]);
        return;
    }
    // Closed: the first point's neighbours are the second and the last but one.
    for (size_t k = 0; k + 1 < n; ++k)
        controls[k] = cornerControls(points[k == 0 ? n - 2 : k - 1], points[k], points[k + 1], tension);
    controls[n - 1] = controls[0];
    for (size_t k = 0; k + 1 < n; ++k)
        drawBezier(points[k], controls[k].after, controls[k + 1].before, points[k + 1]);
}
