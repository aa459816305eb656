#pragma once

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/base/Geometry.h"

namespace engine {

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vec4() = default;
    constexpr Vec4(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}
    constexpr bool operator==(Vec4 o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

/// Column-major 4x4 matrix (m[col*4 + row]), as GL expects it.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    /// this * o: o is applied first.
    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[col * 4 + k];
                r.m[col * 4 + row] = s;
            }
        return r;
    }
    bool operator==(const Mat4& o) const {
        for (int i = 0; i < 16; ++i)
            if (m[i] != o.m[i]) return false;
        return true;
    }
    bool operator!=(const Mat4& o) const { return !(*this == o); }
    bool isIdentity() const { return *this == Mat4(); }

    Vec3 transformPoint(Vec3 p) const {
        float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        Vec3 r{m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
               m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
        return (w != 0 && w != 1) ? r * (1.0f / w) : r;
    }
    Vec2 transformPoint(Vec2 p) const {
        Vec3 r = transformPoint(Vec3(p.x, p.y, 0));
        return {r.x, r.y};
    }
    Vec4 transformVector(Vec4 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
                m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
                m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
                m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
    }

    Mat4 transposed() const {
        Mat4 r;
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) r.m[col * 4 + row] = m[row * 4 + col];
        return r;
    }
    /// The inverse, or identity when the matrix is singular.
    Mat4 inverse() const;

    /// The 2D affine transform embedded in the x/y plane.
    static Mat4 fromAffine(const AffineTransform& t) {
        Mat4 r;
        r.m[0] = t.a;
        r.m[1] = t.b;
        r.m[4] = t.c;
        r.m[5] = t.d;
        r.m[12] = t.tx;
        r.m[13] = t.ty;
        return r;
    }
    /// m * fromAffine(t) for a matrix of finite entries, with the same result to the bit: the terms
    /// that the zeros and ones of the affine matrix leave out are left out of the sums.
    static Mat4 multiplyAffine(const Mat4& m, const AffineTransform& t) {
        Mat4 r;
        multiplyAffine(m, t, r);
        return r;
    }
    /// The same product written into `out`, which may be `m` itself.
    static void multiplyAffine(const Mat4& m, const AffineTransform& t, Mat4& out) {
        AffineProduct(m).apply(t, out);
    }

    /// m's columns taken once for many products m * fromAffine(t) in a row (the children of one
    /// node): each gives what multiplyAffine gives, to the bit. The first three columns of a product
    /// depend on m and the linear part of t alone, the last on m and all of t.
    class AffineProduct {
    public:
        explicit AffineProduct(const Mat4& m) {
#if defined(__SSE2__)
            _x = _mm_loadu_ps(m.m);
            _y = _mm_loadu_ps(m.m + 4);
            _z = _mm_add_ps(_mm_setzero_ps(), _mm_loadu_ps(m.m + 8));
            _w = _mm_loadu_ps(m.m + 12);
#else
            for (int i = 0; i < 16; ++i) _m[i] = m.m[i];
#endif
        }
        /// Writes m * fromAffine(t) into `out`, which may be m itself.
        void apply(const AffineTransform& t, Mat4& out) const {
            applyLinear(t, out);
            applyTranslation(t, out);
        }
        /// The same, and whether the first three columns of `out` changed (to the bit).
        bool applyReportingLinearChange(const AffineTransform& t, Mat4& out) const {
#if defined(__SSE2__)
            const __m128i before0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out.m)),
                          before1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out.m + 4)),
                          before2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out.m + 8));
            apply(t, out);
            const __m128i same = _mm_and_si128(
                _mm_and_si128(
                    _mm_cmpeq_epi32(before0, _mm_loadu_si128(reinterpret_cast<const __m128i*>(out.m))),
                    _mm_cmpeq_epi32(before1, _mm_loadu_si128(reinterpret_cast<const __m128i*>(out.m + 4)))),
                _mm_cmpeq_epi32(before2, _mm_loadu_si128(reinterpret_cast<const __m128i*>(out.m + 8))));
            return _mm_movemask_epi8(same) != 0xFFFF;
#else
            float before[12];
            std::memcpy(before, out.m, sizeof before);
            apply(t, out);
            return std::memcmp(before, out.m, sizeof before) != 0;
#endif
        }
        /// Writes the first three columns of m * fromAffine(t) into `out`, which may be m itself.
        void applyLinear(const AffineTransform& t, Mat4& out) const {
#if defined(__SSE2__)
            // Column by column: the same operations in the same order on each of the four rows.
            const __m128 zero = _mm_setzero_ps();
            const __m128 c0 = _mm_add_ps(_mm_add_ps(zero, _mm_mul_ps(_x, _mm_set1_ps(t.a))),
                                         _mm_mul_ps(_y, _mm_set1_ps(t.b)));
            const __m128 c1 = _mm_add_ps(_mm_add_ps(zero, _mm_mul_ps(_x, _mm_set1_ps(t.c))),
                                         _mm_mul_ps(_y, _mm_set1_ps(t.d)));
            _mm_storeu_ps(out.m, c0);
            _mm_storeu_ps(out.m + 4, c1);
            _mm_storeu_ps(out.m + 8, _z);
#else
            float r[12];
            for (int row = 0; row < 4; ++row) {
                const float x = _m[row], y = _m[4 + row];
                r[row] = (0.0f + x * t.a) + y * t.b;
                r[4 + row] = (0.0f + x * t.c) + y * t.d;
                r[8 + row] = 0.0f + _m[8 + row];
            }
            for (int i = 0; i < 12; ++i) out.m[i] = r[i];
#endif
        }
        /// Writes the last column of m * fromAffine(t) into `out`, which may be m itself.
        void applyTranslation(const AffineTransform& t, Mat4& out) const {
            applyTranslation(t.tx, t.ty, out);
        }
        /// The same for a t whose translation is (tx, ty): the last column depends on nothing else.
        void applyTranslation(float tx, float ty, Mat4& out) const {
#if defined(__SSE2__)
            const __m128 c3 =
                _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_setzero_ps(), _mm_mul_ps(_x, _mm_set1_ps(tx))),
                                      _mm_mul_ps(_y, _mm_set1_ps(ty))),
                           _w);
            _mm_storeu_ps(out.m + 12, c3);
#else
            for (int row = 0; row < 4; ++row)
                out.m[12 + row] = ((0.0f + _m[row] * tx) + _m[4 + row] * ty) + _m[12 + row];
#endif
        }

    private:
#if defined(__SSE2__)
        __m128 _x, _y, _z, _w;  // the columns of m, the third with the zero the full product adds
#else
        float _m[16];
#endif
    };
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
        Mat4 r;
        r.m[0] = 2 / (right - left);
        r.m[5] = 2 / (top - bottom);
        r.m[10] = -2 / (farZ - nearZ);
        r.m[12] = -(right + left) / (right - left);
        r.m[13] = -(top + bottom) / (top - bottom);
        r.m[14] = -(farZ + nearZ) / (farZ - nearZ);
        return r;
    }
    /// Right-handed perspective looking down -z; fieldOfViewY in degrees.
    static Mat4 perspective(float fieldOfViewY, float aspect, float nearZ, float farZ) {
        float f = 1.0f / std::tan(degreesToRadians(fieldOfViewY) / 2);
        Mat4 r;
        r.m[0] = f / aspect;
        r.m[5] = f;
        r.m[10] = (farZ + nearZ) / (nearZ - farZ);
        r.m[11] = -1;
        r.m[14] = 2 * farZ * nearZ / (nearZ - farZ);
        r.m[15] = 0;
        return r;
    }
    /// A camera at eye looking at center, with up pointing up on screen.
    static Mat4 lookAt(Vec3 eye, Vec3 center, Vec3 up) {
        Vec3 f = (center - eye).normalized();
        Vec3 s = f.cross(up).normalized();
        Vec3 u = s.cross(f);
        Mat4 r;
        r.m[0] = s.x;
        r.m[4] = s.y;
        r.m[8] = s.z;
        r.m[1] = u.x;
        r.m[5] = u.y;
        r.m[9] = u.z;
        r.m[2] = -f.x;
        r.m[6] = -f.y;
        r.m[10] = -f.z;
        r.m[12] = -s.dot(eye);
        r.m[13] = -u.dot(eye);
        r.m[14] = f.dot(eye);
        return r;
    }
    static Mat4 translation(float x, float y, float z) {
        Mat4 r;
        r.m[12] = x;
        r.m[13] = y;
        r.m[14] = z;
        return r;
    }
    static Mat4 scaling(float x, float y, float z) {
        Mat4 r;
        r.m[0] = x;
        r.m[5] = y;
        r.m[10] = z;
        return r;
    }
    /// Counter-clockwise rotation about an axis through the origin, in radians.
    static Mat4 rotation(Vec3 axis, float radians) {
        Vec3 a = axis.normalized();
        float c = std::cos(radians), s = std::sin(radians), t = 1 - c;
        Mat4 r;
        r.m[0] = t * a.x * a.x + c;
        r.m[1] = t * a.x * a.y + s * a.z;
        r.m[2] = t * a.x * a.z - s * a.y;
        r.m[4] = t * a.x * a.y - s * a.z;
        r.m[5] = t * a.y * a.y + c;
        r.m[6] = t * a.y * a.z + s * a.x;
        r.m[8] = t * a.x * a.z + s * a.y;
        r.m[9] = t * a.y * a.z - s * a.x;
        r.m[10] = t * a.z * a.z + c;
        return r;
    }
    static Mat4 rotationX(float radians) {
        return rotation(Vec3(1, 0, 0), radians);
    }
    static Mat4 rotationY(float radians) {
        return rotation(Vec3(0, 1, 0), radians);
    }
    static Mat4 rotationZ(float radians) {
        return rotation(Vec3(0, 0, 1), radians);
    }

    static const Mat4 IDENTITY;
};
inline const Mat4 Mat4::IDENTITY{};

inline Mat4 Mat4::inverse() const {
    // Cofactor expansion (the classic 4x4 adjugate), scaled by 1/determinant.
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    if (det == 0) return Mat4();
    Mat4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

}  // namespace engine
