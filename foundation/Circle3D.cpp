// Distances from a circle in space to points and segment crossings with it.
#include "foundation/Circle3D.h"

#include "foundation/Plane3D.h"
#include "foundation/zq_dList.h"

#include <cfloat>
#include <cmath>
#include <utility>

namespace {
// A discriminant above -DOUBLE_ROOT_TOLERANCE is a touching segment (one double root).
// Parameters within PARAMETER_TOLERANCE outside [0, 1] still count as on the segment.
const double DOUBLE_ROOT_TOLERANCE = 1e-6;
const double PARAMETER_TOLERANCE = 1e-6;
// Segment parameters this close are the same point of the segment.
const double SAME_PARAMETER_TOLERANCE = 1e-6;

// Parameters up to the tolerance beyond an end count as that end, so -5e-7 gives AT_START;
// whatever is near neither end gives INSIDE.
int endCodeOf(double t)
{
    if (std::fabs(t) <= SAME_PARAMETER_TOLERANCE)
        return LineSegment3D::AT_START;
    if (std::fabs(t - 1.0) <= SAME_PARAMETER_TOLERANCE)
        return LineSegment3D::AT_END;
    return LineSegment3D::INSIDE;
}

bool isSameParameter(double t, double u) { return std::fabs(t - u) <= SAME_PARAMETER_TOLERANCE; }
}

double Circle3D::distanceToPoint(const zq_Point3D& q, zq_Point3D& closest) const
{
    const zq_Point3D n = normal.getUnitVector();
    const zq_Point3D projected = q - (dotProduct(n, q) - dotProduct(n, centre)) * n;
    // Tolerant point equality: a projection within 1e-6 of the centre counts as on the axis.
    if (projected == centre) {
        closest = centre;
        const zq_Point3D height = projected - q;
        // All circle points are equally far from a point on the axis: radius 3 and height 4 give
        // 5.
        return std::sqrt(dotProduct(height, height) + radius * radius);
    }
    // Off the axis the projection has a direction from the centre, and the nearest circle point
    // lies that way at distance radius.
    closest = centre + radius * (projected - centre).getUnitVector();
    return closest.distance(q);
}

// Puts start + t * direction into the circle's equation and solves a t^2 + b t + c = 0. For the
// unit circle at the origin, start (-2, 0, 0) and direction (4, 0, 0) give a = 16, b = -16, c = 3
// and the roots 0.25 and 0.75.
int Circle3D::intersectProjectedSegment(const LineSegment3D& s, zq_Point3D pts[2], double params[2]) const
{
    const double a = dotProduct(s.direction, s.direction);
    // A segment without length would make the divisions by 2a fail.
    if (a == 0.0)
        return 0;
    const double b = 2.0 * (dotProduct(s.direction, s.start) - dotProduct(s.direction, centre));
    const double c = dotProduct(centre, centre) + dotProduct(s.start, s.start) - 2.0 * dotProduct(centre, s.start) -
                     radius * radius;
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant < -DOUBLE_ROOT_TOLERANCE)
        return 0;
    // A slightly negative discriminant is taken as 0; both roots are then equal, and a touching
    // point in range is stored twice.
    const double root = discriminant > 0.0 ? std::sqrt(discriminant) : 0.0;
    const double roots[2] = {(-b - root) / (2.0 * a), (root - b) / (2.0 * a)};
    int count = 0;
    for (double t : roots) {
        if (t < -PARAMETER_TOLERANCE || t > 1.0 + PARAMETER_TOLERANCE)
            continue;
        pts[count] = s.start + t * s.direction;
        params[count] = t;
        ++count;
    }
    return count;
}

double Circle3D::minDistanceToSegment(const LineSegment3D& s, zq_Point3D& onCircle, zq_Point3D& onSegment,
                                      int& endCode) const
{
    const zq_Point3D n = normal.getUnitVector();
    Plane3D plane;
    plane.a = n.x;
    plane.b = n.y;
    plane.c = n.z;
    plane.d = dotProduct(n, centre);

    LineSegment3D projected;
    plane.projectSegment(s, projected);
    zq_Point3D crossing;
    double crossingT = 0.0;
    int crossingEnd = LineSegment3D::AT_START;
    const bool crosses = plane.intersectSegment(s, crossing, crossingT, crossingEnd) != 0;

    // A segment perpendicular to the plane (or a point) projects to a point.
    if (projected.start == projected.end) {
        // Every point of such a segment lies over the same plane point, so the one nearest the
        // plane is nearest the circle: the crossing, or else the segment point closest to the
        // centre.
        if (crosses) {
            onSegment = crossing;
            endCode = endCodeOf(crossingT);
        } else {
            double t;
            s.closestPointTo(centre, onSegment, t, endCode);
        }
        return distanceToPoint(onSegment, onCircle);
    }

    zq_dList<std::pair<zq_Point3D, double>> candidates;
    candidates.add(std::make_pair(s.start, 0.0));
    candidates.add(std::make_pair(s.end, 1.0));

    zq_Point3D nearestToCentre;
    double nearestT;
    int nearestEnd;
    s.closestPointTo(centre, nearestToCentre, nearestT, nearestEnd);
    // The ends are candidates already, so only an inner point is new, and one that coincides with
    // the crossing is left to the test below.
    if (nearestEnd == LineSegment3D::INSIDE && !(crosses && isSameParameter(nearestT, crossingT)))
        candidates.add(std::make_pair(nearestToCentre, nearestT));
    if (crosses && crossingEnd == LineSegment3D::INSIDE)
        candidates.add(std::make_pair(crossing, crossingT));

    zq_Point3D circleCrossings[2];
    double circleParams[2];
    const int circleCrossingCount = intersectProjectedSegment(projected, circleCrossings, circleParams);
    for (int i = 0; i < circleCrossingCount; ++i) {
        // Projection keeps the parameter, so a crossing found on the projected segment marks the
        // same t on s; the candidate itself is taken on s, straight above or below the circle.
        const double t = circleParams[i];
        if (isSameParameter(t, 0.0) || isSameParameter(t, 1.0) || isSameParameter(t, nearestT) ||
            (crosses && isSameParameter(t, crossingT)))
            continue;
        candidates.add(std::make_pair(s.start + t * s.direction, t));
    }

    double best = DBL_MAX;
    candidates.resetCursor();
    while (candidates.advanceCursor()) {
        const std::pair<zq_Point3D, double>& candidate = *candidates.getEntity();
        zq_Point3D closest;
        const double distance = distanceToPoint(candidate.first, closest);
        // The two ends are always candidates, so the first pass sets the outputs; on a tie the
        // candidate visited first stays.
        if (distance < best) {
            best = distance;
            onCircle = closest;
            onSegment = candidate.first;
            endCode = endCodeOf(candidate.second);
        }
    }
    return best;
}
