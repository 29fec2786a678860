// Test helper: balls and points turned rigidly about an axis through the origin.
#pragma once

#include "foundation/Sphere.h"
#include "foundation/zq_Point3D.h"

#include <vector>

// The point turned counter-clockwise by angle (radians) about the axis through the origin; the point
// itself, to the bit, for angle 0.
zq_Point3D turnedPoint(const zq_Point3D& point, const zq_Point3D& axis, double angle);

// Every ball's centre turned as turnedPoint turns it; radii and order kept.
std::vector<Sphere> turnedBalls(const std::vector<Sphere>& balls, const zq_Point3D& axis, double angle);
