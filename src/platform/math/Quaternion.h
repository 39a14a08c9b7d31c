#pragma once
#include <ostream>

#include "platform/math/Vector3.h"

namespace eng {

// A rotation as a float quaternion (x, y, z, w). Angles in the API are degrees.
// Axes: x right, y up, z forward. Euler(0, 0, 90) turns right into up, Euler(0, 90, 0) turns
// forward into right, Euler(90, 0, 0) turns up into forward.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // The identity rotation (0, 0, 0, 1).
    constexpr Quaternion() = default;
    // Raw components; callers keep the result unit length for rotation use.
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    // The rotation that changes nothing.
    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotation by the given degrees: about z first, then x, then y (Euler(x,y,z) = y * x * z).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    // Euler with the angles packed in a vector (degrees).
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    // Rotation of angleDeg degrees about axis (need not be unit); identity for a zero axis.
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    // The Euler angles (degrees, each in [0, 360)) that Euler() turns back into this rotation.
    // x is kept in [0, 90] or [270, 360); at x = +-90 all turning is put in y and z reads 0.
    Vector3 eulerAngles() const;

    // Composition: (a * b) applies b first, then a. Hamilton product.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // this = this * b: b applied first, in this rotation's local frame.
    constexpr Quaternion& operator*=(Quaternion b) { return *this = *this * b; }
    // v rotated by q (q must be unit length).
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        // v' = v + 2w (u x v) + 2 u x (u x v), with u the vector part; cheaper than q v q^-1.
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    // Exact component comparison (q and -q are the same rotation but compare unequal); see Angle.
    friend constexpr bool operator==(Quaternion a, Quaternion b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }

    // 4D dot product; |Dot| near 1 means nearly the same rotation.
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // The opposite rotation (conjugate over squared length); identity for a zero quaternion.
    static constexpr Quaternion Inverse(Quaternion q) {
        float sq = Dot(q, q);
        if (sq == 0.0f) return identity();
        return {-q.x / sq, -q.y / sq, -q.z / sq, q.w / sq};
    }
    // Smallest angle in degrees, [0, 180], turning a into b (both unit).
    static float Angle(Quaternion a, Quaternion b);
    // Unit-length copy; identity for a zero quaternion.
    Quaternion normalized() const;
    // Makes this unit length in place.
    void Normalize() { *this = normalized(); }
    // Spherical blend the short way from a (t = 0) to b (t = 1), t clamped to [0, 1]; unit result.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // Slerp with t taken as given (extrapolates).
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta degrees without overshooting; to if already there.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    friend std::ostream& operator<<(std::ostream& os, Quaternion q) {
        return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
    }
};

}  // namespace eng
