// Clipping of the unbounded edges of the traced diagram: per edge, the crossings of its conic
// with the clip box faces, solved in a frame where the smallest ball is a point at the origin.
#include "voronoi/edgetracing/EdgeClipping.h"

#include "foundation/Plane3D.h"
#include "foundation/SphereSortingDescending.h"
#include "foundation/SpheresOfRadiusTangentTo3Spheres.h"
#include "voronoi/edgetracing/BallGenerator.h"
#include "voronoi/edgetracing/VDCell.h"
#include "voronoi/edgetracing/VDFace.h"
#include "voronoi/edgetracing/VDLoop.h"
#include "voronoi/edgetracing/VDPartialEdge.h"

#include <algorithm>
#include <cmath>

namespace Q {
namespace GeometryTier {

namespace {

// A discriminant this far below 0 is round-off of a tangency; a root t this far below 0 is still
// the empty sphere of radius 0; crossings this far outside a face still lie on it; a crossing must
// lie this far on the positive side of the centres' plane.
const double clipTolerance = 1e-6;
// A 2x2 system whose determinant is this small against the size of its coefficients is singular.
const double singularRatio = 1e-12;

double coordinate(const zq_Point3D& p, int axis)
{
    return axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
}

void setCoordinate(zq_Point3D& p, int axis, double value)
{
    (axis == 0 ? p.x : (axis == 1 ? p.y : p.z)) = value;
}

double planeValue(const Plane3D& plane, const zq_Point3D& p)
{
    return plane.a * p.x + plane.b * p.y + plane.c * p.z - plane.d;
}

// Another finite point of the edge beyond its finite vertex: the centre of the edge's tangent sphere
// of a radius that the box margin makes large, on the positive side of the plane; else the finite
// vertex's own centre.
zq_Point3D finitePointOnEdge(const Sphere balls[3], const Plane3D& plane, const VDVertex& finite, double margin)
{
    Sphere found[2];
    int count = computeSpheresOfRadiusTangentTo3Spheres(finite.sphere.radius + margin, balls, found);
    for (int i = 0; i < count; ++i)
        if (isFinite(found[i].centre) && planeValue(plane, found[i].centre) > clipTolerance)
            return found[i].centre;
    return finite.sphere.centre;
}

} // namespace

bool ballsAroundEdge(const VDEdge& edge, Sphere balls[3])
{
    const VDPartialEdge* partialEdge = edge.partialEdge;
    for (int i = 0; i < 3; ++i) {
        if (partialEdge == nullptr || partialEdge->loop == nullptr || partialEdge->loop->face == nullptr)
            return false;
        const VDFace* face = partialEdge->loop->face;
        const VDCell* cell = partialEdge->orientation == 1 ? face->firstCell : face->secondCell;
        if (cell == nullptr || cell->ball == nullptr)
            return false;
        balls[i] = cell->ball->ball;
        partialEdge = partialEdge->radialNext;
    }
    return partialEdge == edge.partialEdge;
}

void computeClipBox(const zq_Point3D& ballsMin, const zq_Point3D& ballsMax, const zq_dList<VDVertex>& vertices,
                    zq_Point3D& clipMin, zq_Point3D& clipMax)
{
    zq_Point3D low = ballsMin, high = ballsMax;
    const zq_dListNode<VDVertex>* node = vertices.first;
    for (int n = 0; n < vertices.size; ++n, node = node->next) {
        const VDVertex& vertex = node->entity;
        if (vertex.atInfinity == 1 || !isFinite(vertex.sphere.centre))
            continue;
        for (int axis = 0; axis < 3; ++axis) {
            double c = coordinate(vertex.sphere.centre, axis);
            setCoordinate(low, axis, std::min(coordinate(low, axis), c));
            setCoordinate(high, axis, std::max(coordinate(high, axis), c));
        }
    }
    double h = low.distance(high) / 2;
    clipMin = low - zq_Point3D(h, h, h);
    clipMax = high + zq_Point3D(h, h, h);
}

int solveEdgeQuadratic(double roots[2], const double coefficients[3])
{
    double a = coefficients[0], b = coefficients[1], c = coefficients[2];
    if (a == 0.0)
        return 0;
    double discriminant = b * b - 4 * a * c;
    if (!(discriminant >= -clipTolerance))
        return 0;
    double root = std::sqrt(std::max(discriminant, 0.0));
    // q carries the sign of b so that neither root loses digits to cancellation.
    double q = -0.5 * (b + std::copysign(root, b));
    double viaA = q / a;
    double viaQ = q != 0.0 ? c / q : viaA;
    roots[0] = b >= 0 ? viaQ : viaA;
    roots[1] = b >= 0 ? viaA : viaQ;
    return std::isfinite(roots[0]) && std::isfinite(roots[1]) ? 2 : 0;
}

void intersectEdgeWithBox(const Sphere spheres[3], const zq_Point3D& boxMin, const zq_Point3D& boxMax,
                          zq_dList<zq_Point3D>& points)
{
    // The edge: ci . X + ri t = (|ci|^2 - ri^2) / 2 for the first two spheres, and |X|^2 = t^2 with t
    // the radius of the tangent sphere, relative to the third sphere (a point at the origin).
    double k[2];
    for (int i = 0; i < 2; ++i) {
        const zq_Point3D& c = spheres[i].centre;
        k[i] = (dotProduct(c, c) - spheres[i].radius * spheres[i].radius) / 2;
    }
    for (int face = 0; face < 6; ++face) {
        int fixed = face / 2;
        double value = coordinate(face % 2 == 0 ? boxMin : boxMax, fixed);
        int p = (fixed + 1) % 3 < (fixed + 2) % 3 ? (fixed + 1) % 3 : (fixed + 2) % 3;
        int q = 3 - fixed - p;
        // Unknowns (X_p, X_q, t): two linear equations a[i] . u = b[i].
        double a[2][3], b[2];
        for (int i = 0; i < 2; ++i) {
            const zq_Point3D& c = spheres[i].centre;
            a[i][0] = coordinate(c, p);
            a[i][1] = coordinate(c, q);
            a[i][2] = spheres[i].radius;
            b[i] = k[i] - coordinate(c, fixed) * value;
        }
        // Pivoting: the free unknown is the one whose removal leaves the best-conditioned 2x2 system
        // (t when that system is as good as any other).
        int free = 2;
        double best = 0.0;
        for (int m : {2, 1, 0}) {
            int j = m == 0 ? 1 : 0, l = m == 2 ? 1 : 2;
            double det = a[0][j] * a[1][l] - a[0][l] * a[1][j];
            if (std::fabs(det) > std::fabs(best)) {
                best = det;
                free = m;
            }
        }
        double scale = std::sqrt(a[0][0] * a[0][0] + a[0][1] * a[0][1] + a[0][2] * a[0][2]) *
                       std::sqrt(a[1][0] * a[1][0] + a[1][1] * a[1][1] + a[1][2] * a[1][2]);
        if (!(std::fabs(best) > singularRatio * scale))
            continue;
        int j = free == 0 ? 1 : 0, l = free == 2 ? 1 : 2;
        // Each unknown as alpha + beta s in the free unknown s.
        double alpha[3] = {0, 0, 0}, beta[3] = {0, 0, 0};
        beta[free] = 1.0;
        alpha[j] = (b[0] * a[1][l] - b[1] * a[0][l]) / best;
        beta[j] = (a[1][free] * a[0][l] - a[0][free] * a[1][l]) / best;
        alpha[l] = (a[0][j] * b[1] - a[1][j] * b[0]) / best;
        beta[l] = (a[1][j] * a[0][free] - a[0][j] * a[1][free]) / best;
        // X_p^2 + X_q^2 - t^2 + value^2 = 0.
        const double sign[3] = {1.0, 1.0, -1.0};
        double coefficients[3] = {0.0, 0.0, value * value};
        for (int u = 0; u < 3; ++u) {
            coefficients[0] += sign[u] * beta[u] * beta[u];
            coefficients[1] += 2 * sign[u] * alpha[u] * beta[u];
            coefficients[2] += sign[u] * alpha[u] * alpha[u];
        }
        double roots[2];
        int count = solveEdgeQuadratic(roots, coefficients);
        for (int r = 0; r < count; ++r) {
            double xp = alpha[0] + beta[0] * roots[r];
            double xq = alpha[1] + beta[1] * roots[r];
            double t = alpha[2] + beta[2] * roots[r];
            if (t < -clipTolerance)
                continue;
            if (xp < coordinate(boxMin, p) - clipTolerance || xp > coordinate(boxMax, p) + clipTolerance ||
                xq < coordinate(boxMin, q) - clipTolerance || xq > coordinate(boxMax, q) + clipTolerance)
                continue;
            zq_Point3D point;
            setCoordinate(point, fixed, value);
            setCoordinate(point, p, xp);
            setCoordinate(point, q, xq);
            if (isFinite(point))
                points.add(point);
        }
    }
}

namespace {

// Places the vertex at infinity at one end of the edge: where the edge leaves the box on the positive
// side of the plane of the balls (in the order that puts that end there). reference is a finite
// point of the edge with its sphere radius, for the fallback. Returns whether the vertex was flagged.
bool clipEnd(const Sphere ringBalls[3], bool reversed, VDVertex& infinite, const VDVertex& reference,
             const zq_Point3D& clipMin, const zq_Point3D& clipMax, double margin)
{
    Sphere balls[3] = {ringBalls[0], ringBalls[1], ringBalls[2]};
    if (reversed)
        std::swap(balls[0], balls[2]);
    Plane3D plane;
    plane.setFromThreePoints(balls[0].centre, balls[1].centre, balls[2].centre);

    Sphere sorted[3] = {balls[0], balls[1], balls[2]};
    sortThreeSpheresDescending(sorted);
    const zq_Point3D origin = sorted[2].centre;
    const double baseRadius = sorted[2].radius;
    Sphere translated[3];
    for (int i = 0; i < 3; ++i)
        translated[i] = Sphere(sorted[i].centre - origin, sorted[i].radius - baseRadius);
    zq_dList<zq_Point3D> points;
    intersectEdgeWithBox(translated, clipMin - origin, clipMax - origin, points);

    const zq_dListNode<zq_Point3D>* point = points.first;
    for (int i = 0; i < points.size; ++i, point = point->next) {
        zq_Point3D crossing = point->entity + origin;
        if (planeValue(plane, crossing) > clipTolerance) {
            infinite.sphere.centre = crossing;
            return false;
        }
    }
    infinite.sphere.centre = finitePointOnEdge(balls, plane, reference, margin);
    infinite.clippedWithoutCrossing = 1;
    return true;
}

} // namespace

int clipInfiniteEdges(zq_dList<VDEdge>& edges, const zq_Point3D& clipMin, const zq_Point3D& clipMax)
{
    int flagged = 0;
    double margin = clipMin.distance(clipMax) / 2;
    zq_dListNode<VDEdge>* node = edges.first;
    for (int n = 0; n < edges.size; ++n, node = node->next) {
        VDEdge& edge = node->entity;
        if (edge.atInfinity != 0 || edge.start == nullptr || edge.end == nullptr)
            continue;
        const bool startAtInfinity = edge.start->atInfinity == 1;
        const bool endAtInfinity = edge.end->atInfinity == 1;
        if (!startAtInfinity && !endAtInfinity)
            continue;

        Sphere balls[3];
        const bool ringFound = ballsAroundEdge(edge, balls);
        // An edge without a finite vertex falls back on a point about the middle of its balls.
        VDVertex middle;
        if (startAtInfinity && endAtInfinity && ringFound)
            middle.sphere = Sphere((balls[0].centre + balls[1].centre + balls[2].centre) / 3.0, 0.0);
        const VDVertex& reference = !startAtInfinity ? *edge.start : (!endAtInfinity ? *edge.end : middle);
        for (VDVertex* infinite : {startAtInfinity ? edge.start : nullptr, endAtInfinity ? edge.end : nullptr}) {
            if (infinite == nullptr)
                continue;
            if (!ringFound) {
                infinite->sphere.centre = reference.sphere.centre;
                infinite->clippedWithoutCrossing = 1;
                ++flagged;
                continue;
            }
            if (clipEnd(balls, infinite == edge.start, *infinite, reference, clipMin, clipMax, margin))
                ++flagged;
        }
    }
    return flagged;
}

} // namespace GeometryTier
} // namespace Q
