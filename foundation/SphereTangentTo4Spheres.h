// The spheres externally tangent to four balls: the Voronoi vertices of the four balls. A returned
// radius may be negative; no returned value is ever non-finite.
#pragma once

#include "foundation/Sphere.h"

// Sorts copies of the balls (largest first), so every order of the same four balls gives the same
// answer; four equal radii go to computeSphereTangentTo4EqualSpheres. Otherwise the smallest ball is
// the base and up to two spheres are written to out in the fixed root order; returns their count.
int computeSphereTangentTo4Spheres(const Sphere& s0, const Sphere& s1, const Sphere& s2, const Sphere& s3, Sphere out[2]);
// The same answer for three balls already sorted by sortThreeSpherePointersDescending and a fourth
// ball, which is put in its place among them: for many fourth balls against one triple.
int computeSphereTangentTo4SpheresWithSortedThree(const Sphere* const sortedThree[3], const Sphere& fourth,
                                                  Sphere out[2]);
// The same solve on the balls in the order passed, with the fourth ball as base and no equal-radii case.
int computeSphereTangentTo4SpheresUnsorted(const Sphere& s0, const Sphere& s1, const Sphere& s2, const Sphere& s3,
                                           Sphere out[2]);
// The same solve for a caller that needs both spheres: 2 with the spheres exactly as above when there
// are two, else at most 1 (not the count above), found without refining a lone sphere.
int computeSpherePairTangentTo4SpheresUnsorted(const Sphere& s0, const Sphere& s1, const Sphere& s2, const Sphere& s3,
                                               Sphere out[2]);
// Four balls of one radius: the sphere about the circumcentre of the four centres (0 when the centres
// are coplanar to within rounding), written to out; returns 0 or 1.
int computeSphereTangentTo4EqualSpheres(const Sphere& s0, const zq_Point3D& c1, const zq_Point3D& c2, const Sphere& s3,
                                        Sphere& out);
