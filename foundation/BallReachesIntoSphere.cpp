// The test whether a ball reaches into a tangent sphere (see the header).
#include "foundation/BallReachesIntoSphere.h"

#include "foundation/LargestCoordinate.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

// Takes a rounding allowance that grows with the sphere's size off the fixed tolerance and
// compares the ball's overlap with the rest.
double tangentSphereRounding(const Sphere& sphere)
{
    const zq_Point3D& c = sphere.centre;
    const double size = largestCoordinate(c) + std::fabs(sphere.radius);
    return tangentSphereRoundingUnits * DBL_EPSILON * size;
}

double reachToleranceOf(const Sphere& sphere)
{
    // At size 1e7 the rounding is about 1.8e-8, so a ball short of touching by less still counts.
    return ballReachTolerance - tangentSphereRounding(sphere);
}

bool reachesIntoTangentSphere(const Sphere& ball, const Sphere& sphere)
{
    return ball.radius + sphere.radius - reachToleranceOf(sphere) > ball.centre.distance(sphere.centre);
}
