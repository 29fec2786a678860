// The flatness test of tangent spheres (see the header).
#include "voronoi/edgetracing/FlatTangentSphere.h"

#include "foundation/TangentPlaneOf3Spheres.h"
#include "voronoi/edgetracing/HullPlanes.h"

#include <algorithm>
#include <cmath>

namespace Q {
namespace GeometryTier {

namespace {

// A tangent sphere whose radius exceeds its balls' span this many times is too large to be a vertex of
// balls that all touch one plane: such a sphere stands for that plane.
const double planeRadiusFactor = 1e3;
// Balls stand apart from one line when the widest triangle of their centres is at least this part of
// their span high. Balls near a line touch many planes nearly (any plane along the line), so only their
// own tangent spheres, however large, tell where their cells meet.
const double widthOffLineFraction = 1e-2;
// The centre of a sphere that stands for a plane lies beyond the plane by nearly its radius; a sphere
// centred nearer the plane than this part of its radius (one in the plane of its balls' centres) does not.
const double planeSideFraction = 0.5;
// Balls that a plane stands for touch it far more closely than their sphere bends over their span (rows of
// a grid moved off their plane only by the perturbation, spheres of radius 4e6 and more). Balls that touch
// a plane no closer than this part of that bend are left to the bend of their spheres: on a carbon sheet
// moved off its plane by 1e-5 the spheres bend by 1e-5 to 3e-5 over their quadruples, which touch a plane
// within the flat width or not by turns, and the plane would take some as flat and others, sharing three
// balls with them, as finite vertices, whatever the perturbation.
const double planeTouchFractionOfBend = 0.1;

double largestDistance(const std::vector<const BallGenerator*>& balls)
{
    double span = 0.0;
    for (std::size_t i = 0; i < balls.size(); ++i)
        for (std::size_t j = i + 1; j < balls.size(); ++j)
            span = std::max(span, balls[i]->ball.centre.distance(balls[j]->ball.centre));
    return span;
}

// The three balls whose centres span the largest triangle, which places the others within twice its size
// and so keeps the plane touching the three near the plane touching all; false when that triangle is
// lower than widthOffLineFraction of the span.
bool findWidestTriple(const std::vector<const BallGenerator*>& balls, double span, const BallGenerator* three[3])
{
    double widest = 0.0;
    for (std::size_t i = 0; i < balls.size(); ++i)
        for (std::size_t j = i + 1; j < balls.size(); ++j)
            for (std::size_t k = j + 1; k < balls.size(); ++k) {
                const zq_Point3D& c = balls[i]->ball.centre;
                const double area =
                    crossProduct(balls[j]->ball.centre - c, balls[k]->ball.centre - c).magnitude();
                if (area > widest) {
                    widest = area;
                    three[0] = balls[i];
                    three[1] = balls[j];
                    three[2] = balls[k];
                }
            }
    if (widest == 0.0)
        return false;
    const zq_Point3D& a = three[0]->ball.centre;
    const zq_Point3D& b = three[1]->ball.centre;
    const zq_Point3D& c = three[2]->ball.centre;
    const double longestSide = std::max(a.distance(b), std::max(b.distance(c), c.distance(a)));
    return widest / longestSide >= widthOffLineFraction * span;
}

// The balls' tracer, from the first of them that belongs to one (virtual balls belong to none).
const HullPlanes* hullPlanesOf(const std::vector<const BallGenerator*>& balls)
{
    for (const BallGenerator* ball : balls)
        if (ball->hullPlanes != nullptr)
            return ball->hullPlanes;
    return nullptr;
}

// True when every ball touches, within flatSagitta and a tenth of the sphere's bend over the balls, one
// plane that the sphere lies beyond, its centre far out on the plane's other side, and no ball of the
// tracer reaches beyond that plane: the sphere is a hull plane of the balls bent by the perturbation of
// the centres. A plane that other balls cross (a few balls of a jittered side of a lattice that happen to
// lie on one plane, their neighbours off it by the jitter on either side) is left to the bend of its
// spheres, as the vertices around them are. The answer depends on the balls alone, wherever it is asked.
bool touchPlaneFacingSphere(const Sphere& sphere, const std::vector<const BallGenerator*>& balls, double span)
{
    const HullPlanes* hull = hullPlanesOf(balls);
    const BallGenerator* three[3];
    if (hull == nullptr || !findWidestTriple(balls, span, three))
        return false;
    double plane[4];
    Sphere ordered[3] = {three[0]->ball, three[1]->ball, three[2]->ball};
    if (!computeTangentPlaneOf3Spheres(ordered, plane))
        return false;
    zq_Point3D normal(plane[0], plane[1], plane[2]);
    if (dotProduct(normal, sphere.centre) + plane[3] < 0.0) {
        Sphere reversed[3] = {three[0]->ball, three[2]->ball, three[1]->ball};
        if (!computeTangentPlaneOf3Spheres(reversed, plane))
            return false;
        normal = zq_Point3D(plane[0], plane[1], plane[2]);
    }
    if (!(dotProduct(normal, sphere.centre) + plane[3] > planeSideFraction * sphere.radius))
        return false;
    const double width = std::min(flatSagitta, planeTouchFractionOfBend * span * span / (2.0 * sphere.radius));
    for (const BallGenerator* ball : balls)
        if (!(std::fabs(dotProduct(normal, ball->ball.centre) + plane[3] + ball->ball.radius) <= width))
            return false;
    return hull->bounds(three, plane);
}

} // namespace

FlatnessBySize flatnessBySize(double smallestRadius, double largestRadius, double span)
{
    if (span * span < 2.0 * smallestRadius * flatSagitta)
        return FlatnessBySize::flat;
    if (!(span * span < 2.0 * largestRadius * flatSagitta) && !(largestRadius > planeRadiusFactor * span))
        return FlatnessBySize::notFlat;
    return FlatnessBySize::unknown;
}

bool isFlatTangentSphere(const Sphere& sphere, const std::vector<const BallGenerator*>& balls)
{
    const double span = largestDistance(balls);
    if (span * span < 2.0 * sphere.radius * flatSagitta)
        return true;
    return sphere.radius > planeRadiusFactor * span && touchPlaneFacingSphere(sphere, balls, span);
}

} // namespace GeometryTier
} // namespace Q
