// The plane touching three balls on the side given by the orientation of their centres: the plane
// towards which the Voronoi edge of three balls opens as a parabola.
#pragma once

#include "foundation/Sphere.h"

// Turns the array cyclically so that a smallest ball comes first (the caller's array changes), then
// finds the unit normal n and offset d with n.c_i + d = -r_i for the three balls and n on the positive
// side of (c1 - c0) x (c2 - c1) where there is a choice. Writes (n.x, n.y, n.z, d), the plane
// n.x + d = 0 that each ball touches at c_i + r_i n, and returns true; returns false (plane untouched)
// when the centres are collinear or no such plane exists.
bool computeTangentPlaneOf3Spheres(Sphere balls[3], double plane[4]);
