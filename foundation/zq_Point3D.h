// A point or vector of three doubles: ball centres, vertices, normals, directions.
// Equality is tolerant (1e-6 per coordinate); everything else is exact arithmetic.
#pragma once

#include <cmath>

class zq_Point3D {
public:
    double x;
    double y;
    double z;

    zq_Point3D() : x(0.0), y(0.0), z(0.0) {}
    zq_Point3D(double px, double py, double pz) : x(px), y(py), z(pz) {}

    zq_Point3D operator+(const zq_Point3D& q) const { return zq_Point3D(x + q.x, y + q.y, z + q.z); }
    zq_Point3D operator-(const zq_Point3D& q) const { return zq_Point3D(x - q.x, y - q.y, z - q.z); }
    zq_Point3D operator/(double s) const { return zq_Point3D(x / s, y / s, z / s); }
    bool operator==(const zq_Point3D& q) const;
    bool operator!=(const zq_Point3D& q) const { return !(*this == q); }

    double magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    zq_Point3D getUnitVector() const;
    void normalize();
    double distance(const zq_Point3D& q) const { return (*this - q).magnitude(); }
    // Angle in [0, pi] between this vector and q.
    double angle(const zq_Point3D& q) const;
};

inline zq_Point3D operator*(double s, const zq_Point3D& p) { return zq_Point3D(s * p.x, s * p.y, s * p.z); }

inline double dotProduct(const zq_Point3D& a, const zq_Point3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline zq_Point3D crossProduct(const zq_Point3D& a, const zq_Point3D& b)
{
    return zq_Point3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// True unless the point opposite the longest side lies farther than the tolerance from the line of that
// side: collinear points and points coinciding within the tolerance count as collinear.
bool arePointsCollinear(const zq_Point3D& p1, const zq_Point3D& p2, const zq_Point3D& p3, const double& tolerance);

// Ball centres closer than this to one line span no plane: the tangent solvers, planes and edge frames
// take them as collinear. Ten times the edge tracer's perturbation of the centres, so that exactly
// collinear centres stay collinear once perturbed, while a bend at the precision of molecule files
// (1e-4) spans a plane.
const double CENTRE_COLLINEARITY_TOLERANCE = 1e-5;

// Solves that divide by a vanishing determinant give infinities or NaN instead of failing; their
// callers test the result with this and drop it rather than hand it on as a solution.
inline bool isFinite(const zq_Point3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
