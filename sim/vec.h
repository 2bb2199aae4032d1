// Small vector and rotation arithmetic for the flight model: three-vectors and unit quaternions.
#pragma once

#include <algorithm>
#include <cmath>

namespace sim {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline Vec3 operator*(double k, Vec3 a) { return a * k; }
inline Vec3& operator+=(Vec3& a, Vec3 b) { return a = a + b; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double norm(Vec3 a) { return std::sqrt(dot(a, a)); }
inline bool finite(Vec3 a) { return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z); }

// Rotation from the body frame (x forward, y right, z down) to the earth frame (north, east, down).
struct Quat {
    double w = 1, x = 0, y = 0, z = 0;

    static Quat from_euler(double roll, double pitch, double yaw) {
        double cr = std::cos(roll / 2), sr = std::sin(roll / 2), cp = std::cos(pitch / 2), sp = std::sin(pitch / 2),
               cy = std::cos(yaw / 2), sy = std::sin(yaw / 2);
        return {cr * cp * cy + sr * sp * sy, sr * cp * cy - cr * sp * sy, cr * sp * cy + sr * cp * sy,
                cr * cp * sy - sr * sp * cy};
    }
    double roll() const { return std::atan2(2 * (w * x + y * z), 1 - 2 * (x * x + y * y)); }
    double pitch() const { return std::asin(std::clamp(2 * (w * y - z * x), -1.0, 1.0)); }
    double yaw() const { return std::atan2(2 * (w * z + x * y), 1 - 2 * (y * y + z * z)); }

    Vec3 to_earth(Vec3 v) const {  // body -> earth
        Vec3 u{x, y, z};
        Vec3 t = 2.0 * cross(u, v);
        return v + w * t + cross(u, t);
    }
    Vec3 to_body(Vec3 v) const { return Quat{w, -x, -y, -z}.to_earth(v); }

    // Turns by the body rates over dt and renormalises.
    Quat turned(Vec3 rate, double dt) const {
        Quat q{w + 0.5 * dt * (-x * rate.x - y * rate.y - z * rate.z), x + 0.5 * dt * (w * rate.x + y * rate.z - z * rate.y),
               y + 0.5 * dt * (w * rate.y - x * rate.z + z * rate.x), z + 0.5 * dt * (w * rate.z + x * rate.y - y * rate.x)};
        double n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
        return {q.w / n, q.x / n, q.y / n, q.z / n};
    }
};

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

// An angle in degrees brought into [0, 360).
inline double wrap_360(double deg) {
    double r = std::fmod(deg, 360.0);
    if (r < 0) r += 360.0;
    return r >= 360.0 ? 0.0 : r;
}
// An angle in degrees brought into (-180, 180].
inline double wrap_180(double deg) {
    double r = wrap_360(deg);
    return r > 180.0 ? r - 360.0 : r;
}

// Moves x towards target with the time constant tau (first-order lag, exact for a constant target).
inline double lag(double x, double target, double tau, double dt) {
    return tau <= 0 ? target : target + (x - target) * std::exp(-dt / tau);
}

}  // namespace sim
