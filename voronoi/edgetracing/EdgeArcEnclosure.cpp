// The enclosure of a part of a one-sided Voronoi edge: the arc lies in the triangle of its chord and
// its end tangents, the triangle in a ball about the chord's midpoint, and every tangent sphere of the
// arc, whose radius changes no faster than its centre moves, in that ball widened by its own radius.
#include "voronoi/edgetracing/EdgeArcEnclosure.h"

#include "voronoi/edgetracing/UnitVector.h"

#include <algorithm>
#include <cmath>

namespace Q {
namespace GeometryTier {

namespace {

// The centres' plane must have a normal this close to the forward direction (1 - |cosine|).
const double normalAlignmentTolerance = 1e-9;
// Centres whose plane normal is shorter than this fraction of the product of the two sides count as
// lying on a line.
const double lineOfCentresTolerance = 1e-6;
// End tangents must make at most 60 degrees with the chord, and more than this cosine with forward.
const double minimumChordCosine = 0.5;
const double minimumForwardCosine = 0.05;
// Gradients of the distance differences whose cross product is shorter than this are too close to
// parallel to give the tangent's direction.
const double minimumTangentLength = 1e-6;
// Widening of the enclosure against rounding: absolute, and relative to its size.
const double absoluteMargin = 1e-7;
const double relativeMargin = 1e-9;

// The unit tangent of the edge at x, oriented along forward.
bool unitTangentAt(const Sphere* const balls[3], const zq_Point3D& x, const zq_Point3D& forward, zq_Point3D& out)
{
    zq_Point3D towards[3];
    for (int i = 0; i < 3; ++i) {
        towards[i] = x - balls[i]->centre;
        if (!makeUnit(towards[i]))
            return false;
    }
    // The edge runs along both bisector surfaces: across the gradients of the distance differences.
    zq_Point3D tangent = crossProduct(towards[0] - towards[1], towards[0] - towards[2]);
    if (!(tangent.magnitude() > minimumTangentLength) || !makeUnit(tangent))
        return false;
    const double along = dotProduct(tangent, forward);
    if (!(std::fabs(along) > minimumForwardCosine))
        return false;
    out = along > 0.0 ? tangent : -1.0 * tangent;
    return true;
}

} // namespace

EdgeArcEnclosure::EdgeArcEnclosure(const Sphere* const ballsIn[3], const zq_Point3D& forwardIn, const Sphere& startIn)
    : balls{ballsIn[0], ballsIn[1], ballsIn[2]}, forward(forwardIn), start(startIn)
{
    const zq_Point3D side1 = balls[1]->centre - balls[0]->centre;
    const zq_Point3D side2 = balls[2]->centre - balls[0]->centre;
    zq_Point3D normal = crossProduct(side1, side2);
    if (!(normal.magnitude() > lineOfCentresTolerance * side1.magnitude() * side2.magnitude()) || !makeUnit(normal))
        return;
    if (!(std::fabs(dotProduct(normal, forward)) >= 1.0 - normalAlignmentTolerance))
        return;
    usable = unitTangentAt(balls, start.centre, forward, startTangent);
}

bool EdgeArcEnclosure::enclose(const Sphere& end, Sphere& enclosure) const
{
    if (!usable)
        return false;
    zq_Point3D chord = end.centre - start.centre;
    const double length = chord.magnitude();
    if (!makeUnit(chord) || !(dotProduct(chord, forward) > 0.0))
        return false;
    zq_Point3D endTangent;
    if (!unitTangentAt(balls, end.centre, forward, endTangent))
        return false;
    const double startCosine = dotProduct(startTangent, chord);
    const double endCosine = dotProduct(endTangent, chord);
    if (!(startCosine >= minimumChordCosine) || !(endCosine >= minimumChordCosine))
        return false;

    // Height of the triangle over the chord, from the tangents of its two base angles.
    const double startSlope = crossProduct(startTangent, chord).magnitude() / startCosine;
    const double endSlope = crossProduct(endTangent, chord).magnitude() / endCosine;
    const double height = startSlope + endSlope > 0.0 ? length * startSlope * endSlope / (startSlope + endSlope) : 0.0;
    const double reach = std::sqrt(length * length / 4.0 + height * height);

    const zq_Point3D middle = (start.centre + end.centre) / 2.0;
    double radiusAtMiddle = middle.distance(balls[0]->centre) - balls[0]->radius;
    for (int i = 1; i < 3; ++i)
        radiusAtMiddle = std::min(radiusAtMiddle, middle.distance(balls[i]->centre) - balls[i]->radius);
    const double radius = radiusAtMiddle + 2.0 * reach;
    const double margin = absoluteMargin + relativeMargin * (std::fabs(radiusAtMiddle) + reach);
    if (!std::isfinite(radius + margin))
        return false;
    enclosure = Sphere(middle, radius + margin);
    return true;
}

} // namespace GeometryTier
} // namespace Q
