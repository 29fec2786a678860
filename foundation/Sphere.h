// A ball (centre and radius) with the predicates and measures the constructions and the volume and
// area computations use: orders, gaps, overlap, intersection circle, caps, sectors, lenses.
#pragma once

#include "foundation/Circle3D.h"
#include "foundation/zq_Point3D.h"

#include <cmath>

class Sphere {
public:
    // Keys of the ascending order closer than this are equal (rounding of exactly equal inputs).
    static constexpr double ascendingOrderTolerance = 1e-15;
    // Surfaces closer than this touch: no gap, no overlap.
    static constexpr double contactTolerance = 1e-6;

    // Results of intersect().
    enum IntersectionCode { DISJOINT = 0, CIRCLE = 1, CONTAINS_OTHER = 2, CONTAINED_IN_OTHER = 3 };

    zq_Point3D centre;
    double radius;

    Sphere() : radius(0.0) {}
    Sphere(const zq_Point3D& c, const double& r) : centre(c), radius(r) {}
    Sphere(const double& x, const double& y, const double& z, const double& r) : centre(x, y, z), radius(r) {}

    // Ascending by radius, then x, y, z; keys within 1e-15 count as equal. Tolerant, hence not a
    // strict weak order: never hand it to std::sort (use SphereExactDescendingOrder there).
    bool operator<(const Sphere& b) const
    {
        const double mine[4] = {radius, centre.x, centre.y, centre.z};
        const double other[4] = {b.radius, b.centre.x, b.centre.y, b.centre.z};
        for (int k = 0; k < 4; ++k) {
            if (mine[k] < other[k] - ascendingOrderTolerance)
                return true;
            if (std::fabs(mine[k] - other[k]) > ascendingOrderTolerance)
                return false;
        }
        return false;
    }
    // Descending by the same keys; keys within 1e-6 count as equal. Not for std::sort either.
    bool operator>(const Sphere& b) const;

    // Gap between the two surfaces; 0 when they touch or overlap (within 1e-6).
    double distanceToSphere(const Sphere& b) const;
    // Signed distance of p from the surface (negative inside).
    double distanceToPoint(const zq_Point3D& p) const;
    // True when the balls overlap by more than 1e-6 (touching balls do not overlap).
    bool overlaps(const Sphere& b) const { return radius + b.radius - contactTolerance > centre.distance(b.centre); }
    // DISJOINT, CIRCLE (written to out, normal towards b), CONTAINS_OTHER or CONTAINED_IN_OTHER.
    int intersect(const Sphere& b, Circle3D& out) const;

    // Girard area of the spherical triangle p1, p2, p3 (three distinct points on this sphere).
    double sphericalTriangleArea(const zq_Point3D& p1, const zq_Point3D& p2, const zq_Point3D& p3) const;
    // Volume of the cone from the centre over that triangle.
    double sphericalTriangleSectorVolume(const zq_Point3D& p1, const zq_Point3D& p2, const zq_Point3D& p3) const;
    // Area of this sphere's surface that lies inside b.
    double capAreaInsideSphere(const Sphere& b) const;
};

// See isFinite for points: a solver's sphere with an infinite or NaN number is no solution.
inline bool isFinite(const Sphere& s) { return isFinite(s.centre) && std::isfinite(s.radius); }

// Three balls whose radii differ pairwise by at most this have straight Voronoi edges and planar
// bisectors: the edge frames and edge planes take them as equal.
const double EQUAL_RADII_TOLERANCE = 1e-6;
bool haveEqualRadii(const Sphere& a, const Sphere& b, const Sphere& c, double tolerance = EQUAL_RADII_TOLERANCE);

// Strict weak order for sorting, larger first: radius, then x, y, z compared exactly; NaN keys last.
struct SphereExactDescendingOrder {
    bool operator()(const Sphere& a, const Sphere& b) const;
};

// The points common to three spheres, mirror images in the plane of the centres. Returns 2 (a
// touching configuration gives two equal points), or 0 when the centres are collinear or the
// spheres have no common point.
int computeIntersectionPointsOf3Spheres(const Sphere& s0, const Sphere& s1, const Sphere& s2, zq_Point3D out[2]);

// Volume of the part common to two balls (0 when disjoint, the smaller ball when one holds the other).
double computeLensVolume(const Sphere& s1, const Sphere& s2);
