// A surface that is a graph over the plane across an axis, seen along that axis: its points as
// coordinates of that plane, and whether a closed outline of such points winds around a point.
#pragma once

#include <array>
#include <vector>

#include "foundation/zq_Point3D.h"

// Coordinates in the plane across the axis (any two unit vectors orthogonal to it and to each other).
struct AxisView {
    zq_Point3D first;
    zq_Point3D second;

    explicit AxisView(const zq_Point3D& axis);
    std::array<double, 2> project(const zq_Point3D& p) const { return {dotProduct(p, first), dotProduct(p, second)}; }
};

// A closed polygon of the plane across an axis, its last point joined to its first.
typedef std::vector<std::array<double, 2>> AxisOutline;

// Whether the closed polygon winds around the point (a winding number other than 0).
bool windsAround(const AxisOutline& outline, const std::array<double, 2>& point);
