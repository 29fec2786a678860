// Foot of a pair of tangent spheres above the vertex radius of a one-sided conic edge, with the
// radius chosen strictly above the vertex radius whatever its sign.
#include "voronoi/edgegeometry/OneSidedConicCentre.h"

#include <algorithm>
#include <cmath>

#include "foundation/SpheresOfRadiusTangentTo3Spheres.h"

namespace Q {
namespace GeometryTier {

namespace {

const double POSITIVE_RADIUS_FACTOR = 8;
const double SPREAD_FACTOR = 7;
// Each retry doubles the step above the vertex radius, this often at most.
const int ATTEMPTS = 4;
// A foot closer to the vertex than this share of the spread gives no direction.
const double RELATIVE_LENGTH_TOLERANCE = 1e-12;


} // namespace

double spreadOfCentres(const Sphere balls[3])
{
    return std::max({balls[0].centre.distance(balls[1].centre), balls[0].centre.distance(balls[2].centre),
                     balls[1].centre.distance(balls[2].centre)});
}

bool findOneSidedConicCentre(const Sphere balls[3], const Sphere& vertexSphere, const Plane3D& centrePlane,
                             zq_Point3D& centre)
{
    const double rho = vertexSphere.radius;
    const double spread = spreadOfCentres(balls);
    double step = rho > 0 ? (POSITIVE_RADIUS_FACTOR - 1) * rho : SPREAD_FACTOR * spread;
    const double minimumLength = RELATIVE_LENGTH_TOLERANCE * std::max(1.0, spread);
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt, step *= 2) {
        const double radius = rho + step;
        if (!std::isfinite(radius) || !(radius > rho))
            return false;
        Sphere spheres[2];
        if (computeSpheresOfRadiusTangentTo3Spheres(radius, balls, spheres) < 1 || !isFinite(spheres[0].centre))
            continue;
        const zq_Point3D foot = centrePlane.projectPoint(spheres[0].centre);
        if (isFinite(foot) && foot.distance(vertexSphere.centre) > minimumLength) {
            centre = foot;
            return true;
        }
    }
    return false;
}

} // namespace GeometryTier
} // namespace Q
