// The planar tangent-circle numerics of the edge tracer: circles externally tangent to three
// circles of a plane, found by inversion about the smallest circle, and the spheres tangent to three
// balls whose centres lie in the plane of the three centres.
#pragma once

#include "foundation/Sphere.h"
#include "foundation/zq_Point3D.h"

namespace Q {
namespace GeometryTier {

// The line a x + b y + c = 0 of the plane.
struct PlanarLine {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;

    double evaluate(double x, double y) const { return a * x + b * y + c; }
};

// Circles are (x, y, r) triples. Degenerate input (a circle through the inversion centre, circles
// without common tangents) gives 0 solutions; no result is ever non-finite.

// Up to two circles externally tangent to the three; returns their count.
int computeTangentCircles2D(const zq_Point3D& c0, const zq_Point3D& c1, const zq_Point3D& c2, zq_Point3D& out1,
                            zq_Point3D& out2);

// The inversion step: the smallest circle (the later of equal ones) becomes the base, shrunk to a
// point at the origin; the other two, in input order, are inverted in the unit circle about it.
// False when an inverted circle would have a zero divisor.
bool invertAboutSmallestCircle(const zq_Point3D& c0, const zq_Point3D& c1, const zq_Point3D& c2, zq_Point3D& base,
                               zq_Point3D& inverted1, zq_Point3D& inverted2);

// The two tangent lines touching both circles from their positive side. False when there are none
// (coincident centres, or one circle inside the other).
bool computeCommonTangentLines(const zq_Point3D& circleA, const zq_Point3D& circleB, PlanarLine& line1,
                               PlanarLine& line2);

// Up to two spheres tangent to the three balls whose centres lie in the plane of the three centres;
// for centres on a line, in a plane that contains the line. Returns their count.
int computeTangentSphereOf3Balls(const Sphere& s0, const Sphere& s1, const Sphere& s2, Sphere& out1, Sphere& out2);

} // namespace GeometryTier
} // namespace Q
