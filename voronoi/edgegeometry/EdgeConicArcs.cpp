// The conic arc of a Voronoi edge between two of its points as a rational quadratic curve, built in
// the edge plane from the end tangents and one point of the arc between them.
#include "voronoi/edgegeometry/EdgeFrame.h"

#include <algorithm>
#include <cmath>

#include "foundation/SpheresOfRadiusTangentTo3Spheres.h"
#include "foundation/TransformMatrix3D.h"
#include "foundation/zq_RQBzCurve2D.h"

namespace Q {
namespace GeometryTier {

namespace {

// A chord this close (as the sine of the angle) to the tangent at its start is a straight edge.
const double CHORD_ALONG_TANGENT_TOLERANCE = 1e-6;
// Gauss-Newton steps that pull a constructed point onto the edge; each roughly doubles its digits.
const int PULL_STEPS = 4;
// Three points of an arc span a plane when the sine of their angle at the first exceeds this.
const double COLLINEAR_ARC_TOLERANCE = 1e-6;

// The rational quadratic drawing the straight segment from p0 to p2.
void setStraightSegment(const zq_Point3D& p0, const zq_Point3D& p2, zq_RBzCurve3D& curve)
{
    curve.setDegreeWithUnitWeights(2);
    curve.controlPoints = {p0, (p0 + p2) / 2, p2};
}

// Orthonormal coordinates in the plane of the arc, with p0 at the origin and the x axis along the
// chord: points and directions map to (x, y) and back.
class ArcPlaneCoordinates {
public:
    ArcPlaneCoordinates(const zq_Point3D& origin, const zq_Point3D& normal, const zq_Point3D& towards)
        : origin(origin)
    {
        const zq_Point3D n = normal.getUnitVector();
        const zq_Point3D inPlane = towards - dotProduct(towards, n) * n;
        xAxis = inPlane.getUnitVector();
        yAxis = crossProduct(n, xAxis);
    }

    zq_Point2D point(const zq_Point3D& p) const { return direction(p - origin); }
    zq_Point2D direction(const zq_Point3D& v) const { return zq_Point2D(dotProduct(v, xAxis), dotProduct(v, yAxis)); }
    zq_Point3D back(const zq_Point2D& p) const { return origin + p.x * xAxis + p.y * yAxis; }

private:
    zq_Point3D origin;
    zq_Point3D xAxis;
    zq_Point3D yAxis;
};

// The normal of the plane through the arc's ends and middle point, which holds the conic exactly;
// the edge plane's normal, which rounding in the frame may tilt a little, when they are collinear.
zq_Point3D planeNormalOfArc(const Plane3D& edgePlane, const zq_Point3D& p0, const zq_Point3D& p2, const zq_Point3D& m)
{
    const zq_Point3D chord = p2 - p0;
    const zq_Point3D normal = crossProduct(chord, m - p0);
    if (normal.magnitude() > COLLINEAR_ARC_TOLERANCE * chord.magnitude() * (m - p0).magnitude())
        return normal;
    return edgePlane.getNormal();
}

// The differences of the distances from x to the balls' surfaces, 0 and 1 against 2.
void edgeResiduals(const Sphere balls[3], const zq_Point3D& x, double f[2])
{
    const double d2 = balls[2].distanceToPoint(x);
    f[0] = balls[0].distanceToPoint(x) - d2;
    f[1] = balls[1].distanceToPoint(x) - d2;
}

// A point of the edge (equally far from the three balls' surfaces) next to x, which lies on it up to
// the errors of its construction: Gauss-Newton steps of least length, each kept only when it lowers
// the residuals. Points constructed on a circle whose centres are collinear only within the
// tolerance, or tangent spheres of nearly degenerate balls, come off the edge by up to about 1e-6;
// an arc through such a point would carry that error along all its samples.
zq_Point3D pullOntoEdge(const Sphere balls[3], zq_Point3D x)
{
    double f[2];
    edgeResiduals(balls, x, f);
    for (int step = 0; step < PULL_STEPS; ++step) {
        const zq_Point3D e2 = (x - balls[2].centre).getUnitVector();
        const zq_Point3D g0 = (x - balls[0].centre).getUnitVector() - e2;
        const zq_Point3D g1 = (x - balls[1].centre).getUnitVector() - e2;
        // Least-length solution of [g0; g1] dx = -f: dx = -(a0 g0 + a1 g1) with (G G^T) a = f.
        const double m00 = dotProduct(g0, g0), m01 = dotProduct(g0, g1), m11 = dotProduct(g1, g1);
        const double det = m00 * m11 - m01 * m01;
        const double a0 = (m11 * f[0] - m01 * f[1]) / det;
        const double a1 = (m00 * f[1] - m01 * f[0]) / det;
        const zq_Point3D next = x - (a0 * g0 + a1 * g1);
        double g[2];
        edgeResiduals(balls, next, g);
        if (!(std::max(std::fabs(g[0]), std::fabs(g[1])) < std::max(std::fabs(f[0]), std::fabs(f[1]))))
            break;
        x = next;
        f[0] = g[0];
        f[1] = g[1];
    }
    return x;
}

// Centre of the first sphere of radius R tangent to the balls that lies on the arc, else of the
// second; false when there is no such sphere.
bool pointOfRadiusOnArc(const EdgeFrame& frame, double R, const zq_Point3D& p0, const zq_Point3D& p2,
                        zq_Point3D& m)
{
    Sphere spheres[2];
    const int count = computeSpheresOfRadiusTangentTo3Spheres(R, frame.balls, spheres);
    if (count == 0)
        return false;
    m = (count == 1 || frame.isOnArc(p0, p2, spheres[0].centre)) ? spheres[0].centre : spheres[1].centre;
    return true;
}

// Whether q lies on the arc from p0 to p2 and is neither of its ends, to within the tolerance of
// isOnArc: then neither end lies on the part of the arc from q to the other end.
bool isInsideArc(const EdgeFrame& frame, const zq_Point3D& p0, const zq_Point3D& p2, const zq_Point3D& q)
{
    return frame.isOnArc(p0, p2, q) && !frame.isOnArc(p0, q, p2) && !frame.isOnArc(q, p2, p0);
}

} // namespace

bool EdgeFrame::arcMiddlePoint(const zq_Point3D& p0, const zq_Point3D& p2, zq_Point3D& m) const
{
    if (type != ONE_SIDED && type != CIRCLE && type != ELLIPSE)
        return false;
    // A tangent sphere on an end of the arc is no middle point: the weight through it is undefined.
    for (const Sphere& tangent : tangentSpheres) {
        if (isInsideArc(*this, p0, p2, tangent.centre)) {
            m = tangent.centre;
            return true;
        }
    }
    if (type == CIRCLE) {
        const double rho = tangentSpheres[0].centre.distance(centrePoint);
        TransformMatrix3D halfTurn;
        halfTurn.rotateAboutAxis(edgePlane.getNormal(), edgePlane.angleAroundNormal(p0, centrePoint, p2) / 2);
        m = centrePoint + rho * halfTurn.transformPoint((p0 - centrePoint).getUnitVector());
        return true;
    }
    const double meanRadius = (balls[0].distanceToPoint(p0) + balls[0].distanceToPoint(p2)) / 2;
    return pointOfRadiusOnArc(*this, meanRadius, p0, p2, m);
}

bool EdgeFrame::conicArc(const zq_Point3D& p0, const zq_Point3D& p2, zq_RBzCurve3D& curve) const
{
    zq_Point3D m;
    if (p0 == p2 || !arcMiddlePoint(p0, p2, m)) {
        setStraightSegment(p0, p2, curve);
        return true;
    }
    return conicArcThroughPoint(p0, p2, m, curve);
}

bool EdgeFrame::conicArcThroughPoint(const zq_Point3D& p0, const zq_Point3D& p2, const zq_Point3D& m,
                                     zq_RBzCurve3D& curve) const
{
    setStraightSegment(p0, p2, curve);
    if (p0 == p2 || type == STRAIGHT || type == NO_TANGENT_SPHERE)
        return true;
    const zq_Point3D t0 = tangentDirectionAt(p0);
    const zq_Point3D t2 = tangentDirectionAt(p2);
    if (!(crossProduct((p2 - p0).getUnitVector(), t0).magnitude() > CHORD_ALONG_TANGENT_TOLERANCE))
        return true;

    const zq_Point3D onEdge = pullOntoEdge(balls, m);
    const ArcPlaneCoordinates plane(p0, planeNormalOfArc(edgePlane, p0, p2, onEdge), p2 - p0);
    zq_RQBzCurve2D planar;
    const bool single = planar.setFromEndsTangentsAndPoint(plane.point(p0), plane.direction(t0), plane.point(p2),
                                                           plane.direction(t2), plane.point(onEdge));
    for (int i = 0; i < 3; ++i) {
        curve.controlPoints[i] = plane.back(planar.controlPoints[i]);
        curve.weights[i] = planar.weights[i];
    }
    curve.controlPoints[0] = p0;
    curve.controlPoints[2] = p2;
    return single;
}

bool EdgeFrame::closedEdgeArc(zq_RBzCurve3D& curve) const
{
    if (type != CIRCLE && type != ELLIPSE)
        return false;
    const zq_Point3D s = tangentSpheres[0].centre;
    zq_Point3D q;
    zq_Point3D m;
    if (type == CIRCLE) {
        const zq_Point3D u = (s - centrePoint).getUnitVector();
        const zq_Point3D v = crossProduct(edgePlane.getNormal(), u).getUnitVector();
        const double rho = centrePoint.distance(s);
        q = centrePoint + rho * v;
        m = centrePoint + rho * (u + v).getUnitVector();
    } else {
        const double meanRadius = (tangentSpheres[0].radius + tangentSpheres[1].radius) / 2;
        Sphere spheres[2];
        const int count = computeSpheresOfRadiusTangentTo3Spheres(meanRadius, balls, spheres);
        if (count == 0)
            return false;
        const bool firstComesFirst = count == 1 || angleFromTo(s, spheres[0].centre) < angleFromTo(s, spheres[1].centre);
        q = firstComesFirst ? spheres[0].centre : spheres[1].centre;
        if (!pointOfRadiusOnArc(*this, (meanRadius + tangentSpheres[0].radius) / 2, s, q, m))
            return false;
    }
    return conicArcThroughPoint(pullOntoEdge(balls, s), pullOntoEdge(balls, q), m, curve);
}

} // namespace GeometryTier
} // namespace Q
