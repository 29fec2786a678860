// Newton refinement of a sphere tangent to a few balls: removes the digits that a closed-form solve
// loses to elimination when the balls are nearly degenerate (centres almost collinear or coplanar).
#pragma once

#include "foundation/zq_Point3D.h"

// Which parts of the sphere the refinement may change: its centre in 3D, its centre within the plane
// z = const, its centre with the radius fixed, or its centre and radius.
enum class TangencyUnknowns { CentreInPlaneAndRadius, Centre, CentreAndRadius };

// Improves the sphere (centre p, radius R) so that |p - c_i| = R + r_i holds more closely for the balls
// (centres[i], radii[i]), one ball per unknown (3 for the first two kinds, 4 for the last). A step is
// kept only when it lowers the largest residual, so the sphere never gets worse.
void refineTangentSphere(zq_Point3D& centre, double& radius, const zq_Point3D centres[], const double radii[],
                         TangencyUnknowns unknowns);
