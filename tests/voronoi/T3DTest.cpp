/*
 * Runs the T3D tetrahedralizer on point sets on the unit sphere, in many input orders, and checks
 * each answer against independent references. The generators return plain point vectors.
 * expectValidInManyOrders computes the hull volume once by brute force, since it does not depend
 * on the order, and passes each permutation to expectValidInOrder, which runs T3D and hands the
 * result to expectValidTetrahedralization. That check combines links between neighbours, exact
 * integer orientation, surface topology and total volume. The later tests call T3D directly for
 * its start modes, failures, reuse and single queries.
 */
#include "voronoi/exact/T3D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace Q::GeometryTier;

namespace {

typedef __int128 Wide;

const double PI = 4 * std::atan(1.0);

#ifdef __SANITIZE_ADDRESS__
// Each order costs a full run plus all checks, which AddressSanitizer slows down considerably.
const int RANDOM_ORDERS = 30;
#else
const int RANDOM_ORDERS = 200;
#endif

zq_Point3D unit(double x, double y, double z) { return zq_Point3D(x, y, z).getUnitVector(); }

// Points evenly spaced on the sphere's circle at z = height, starting at the angle phase. The
// height must lie strictly between -1 and 1: at the ends all points fall on a pole, and beyond
// them the square root is not a number. A height of 0.6 gives radius 0.8.
std::vector<zq_Point3D> ring(int count, double height, double phase)
{
    std::vector<zq_Point3D> points;
    const double radius = std::sqrt(1 - height * height);
    for (int k = 0; k < count; ++k) {
        const double angle = phase + 2 * PI * k / count;
        points.push_back(zq_Point3D(radius * std::cos(angle), radius * std::sin(angle), height));
    }
    return points;
}

std::vector<zq_Point3D> join(std::vector<zq_Point3D> a, const std::vector<zq_Point3D>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<zq_Point3D> prism(int sides, double height) { return join(ring(sides, height, 0), ring(sides, -height, 0)); }

std::vector<zq_Point3D> antiprism(int sides, double height)
{
    // The lower ring is turned by half a step, 45 degrees for four sides, so each lower point sits
    // between two upper ones.
    return join(ring(sides, height, 0), ring(sides, -height, PI / sides));
}

// The three low bits of i choose the signs of x, y and z, so i = 5 gives (+, -, +) before scaling.
// Points 4 to 7 therefore form the face at positive z, and the hull face query test relies on that
// order.
std::vector<zq_Point3D> cube()
{
    std::vector<zq_Point3D> points;
    for (int i = 0; i < 8; ++i)
        points.push_back(unit(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1));
    return points;
}

std::vector<zq_Point3D> octahedron()
{
    return {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
}

std::vector<zq_Point3D> icosahedron()
{
    // The golden ratio. The cyclic permutations of (0, ±1, ±g) are the twelve corners.
    const double g = (1 + std::sqrt(5.0)) / 2;
    std::vector<zq_Point3D> points;
    for (int i = 0; i < 4; ++i) {
        const double a = i & 1 ? 1 : -1, b = i & 2 ? g : -g;
        points.push_back(unit(0, a, b));
        points.push_back(unit(a, b, 0));
        points.push_back(unit(b, 0, a));
    }
    return points;
}

// Eight cube corners plus the cyclic permutations of (0, ±1/g, ±g). Since 1/g^2 + g^2 = 3, all
// twenty points have length sqrt(3) before scaling, so taking unit vectors shrinks the solid
// evenly and keeps its faces flat up to rounding.
std::vector<zq_Point3D> dodecahedron()
{
    const double g = (1 + std::sqrt(5.0)) / 2;
    std::vector<zq_Point3D> points;
    for (int i = 0; i < 8; ++i)
        points.push_back(unit(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1));
    for (int i = 0; i < 4; ++i) {
        const double a = i & 1 ? 1 / g : -1 / g, b = i & 2 ? g : -g;
        points.push_back(unit(0, a, b));
        points.push_back(unit(a, b, 0));
        points.push_back(unit(b, 0, a));
    }
    return points;
}

// Normal deviates in three axes have no preferred direction, so the scaled vectors are spread
// uniformly over the sphere.
std::vector<zq_Point3D> randomOnSphere(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> gaussian;
    std::vector<zq_Point3D> points;
    while (int(points.size()) < count) {
        zq_Point3D p(gaussian(random), gaussian(random), gaussian(random));
        // A vector near zero is drawn again, because its direction would be ill-defined.
        if (p.magnitude() > 1e-3)
            points.push_back(p.getUnitVector());
    }
    return points;
}

struct PointSet {
    std::string name;
    std::vector<zq_Point3D> points;
};

// Many of these sets have more than three points in one plane, such as four on a cube face or five
// on a dodecahedron face. Such a facet can be split into triangles in several ways, so the checks
// accept any consistent split instead of one fixed list of tetrahedra.
std::vector<PointSet> symmetricSets()
{
    return {
        {"regular tetrahedron", {unit(1, 1, 1), unit(1, -1, -1), unit(-1, 1, -1), unit(-1, -1, 1)}},
        {"triangular bipyramid", join(ring(3, 0, 0), {{0, 0, 1}, {0, 0, -1}})},
        {"octahedron", octahedron()},
        {"square pyramid over the equator", join(ring(4, 0, 0.3), {{0, 0, 1}})},
        {"circle of five plus a pole", join(ring(5, 0.2, 0), {{0, 0, -1}})},
        {"circle of seven plus a pole", join(ring(7, 0, 0), {{0, 0, 1}})},
        {"cube", cube()},
        {"square prism", prism(4, 0.5)},
        {"hexagonal prism", prism(6, 0.6)},
        {"square antiprism", antiprism(4, 0.45)},
        {"hexagonal antiprism", antiprism(6, 0.3)},
        {"pentagonal antiprism with poles", join(antiprism(5, 0.45), {{0, 0, 1}, {0, 0, -1}})},
        {"icosahedron", icosahedron()},
        {"dodecahedron", dodecahedron()},
        {"three rings", join(join(ring(6, 0.7, 0), ring(6, 0, 0.1)), ring(6, -0.7, 0.2))},
    };
}

// Determinant of b - a, c - a and d - a, positive when d lies on the side from which a, b, c run
// counter-clockwise. For the origin and the unit points on x, y and z it is 1. Integer arithmetic
// makes the sign exact: with coordinates below 2^28 the differences stay below 2^29 and the sum of
// six products below 2^90.
Wide orientationDeterminant(const ScaledDirection& a, const ScaledDirection& b, const ScaledDirection& c,
                            const ScaledDirection& d)
{
    const Wide ax = Wide(b.x) - a.x, ay = Wide(b.y) - a.y, az = Wide(b.z) - a.z;
    const Wide bx = Wide(c.x) - a.x, by = Wide(c.y) - a.y, bz = Wide(c.z) - a.z;
    const Wide dx = Wide(d.x) - a.x, dy = Wide(d.y) - a.y, dz = Wide(d.z) - a.z;
    return ax * (by * dz - bz * dy) - ay * (bx * dz - bz * dx) + az * (bx * dy - by * dx);
}

// Same sign rule as orientationDeterminant, in floating point; the same four points give 1/6.
double signedVolume(const zq_Point3D& a, const zq_Point3D& b, const zq_Point3D& c, const zq_Point3D& d)
{
    return dotProduct(crossProduct(b - a, c - a), d - a) / 6;
}

// Volume of the convex hull by brute force: every supporting plane of a point triple, each facet
// polygon's area times its distance from an inner point.
double bruteForceHullVolume(const std::vector<zq_Point3D>& points)
{
    const double tolerance = 1e-9;
    const int n = int(points.size());
    zq_Point3D inner;
    for (const zq_Point3D& p : points)
        inner = inner + p;
    // The mean of the points lies strictly inside the hull unless they are all coplanar. The set
    // must not be empty.
    inner = inner / n;
    std::vector<std::pair<zq_Point3D, double>> planes;
    double volume = 0;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k) {
                zq_Point3D normal = crossProduct(points[j] - points[i], points[k] - points[i]);
                // Three nearly collinear or coincident points define no usable plane.
                if (normal.magnitude() < tolerance)
                    continue;
                normal.normalize();
                double offset = dotProduct(normal, points[i]);
                // Turns the normal outward, away from the inner point. The offset changes sign
                // with it so that the plane itself stays the same.
                if (dotProduct(normal, inner) > offset) {
                    normal = -1.0 * normal;
                    offset = -offset;
                }
                bool supporting = true;
                for (const zq_Point3D& p : points)
                    supporting = supporting && dotProduct(normal, p) <= offset + tolerance;
                if (!supporting)
                    continue;
                bool known = false;
                // A facet with several points is met once for each usable triple, four times for a
                // cube face, and must add its volume only once. The limits are wider than the
                // tolerance because normals from different triples differ by rounding.
                for (const auto& plane : planes)
                    known = known || ((plane.first - normal).magnitude() < 1e-7 && std::fabs(plane.second - offset) < 1e-7);
                if (known)
                    continue;
                planes.push_back({normal, offset});
                std::vector<zq_Point3D> facet;
                zq_Point3D centre;
                for (const zq_Point3D& p : points)
                    if (std::fabs(dotProduct(normal, p) - offset) <= tolerance) {
                        facet.push_back(p);
                        centre = centre + p;
                    }
                centre = centre / double(facet.size());
                // e1, e2 and the outward normal form a right-handed frame, so sorting by angle
                // puts the corners in counter-clockwise order seen from outside. Unsorted corners
                // could make the triangle areas below cancel.
                const zq_Point3D e1 = (facet[0] - centre).getUnitVector();
                const zq_Point3D e2 = crossProduct(normal, e1);
                std::sort(facet.begin(), facet.end(), [&](const zq_Point3D& a, const zq_Point3D& b) {
                    return std::atan2(dotProduct(a - centre, e2), dotProduct(a - centre, e1)) <
                           std::atan2(dotProduct(b - centre, e2), dotProduct(b - centre, e1));
                });
                double area = 0;
                // Fan of triangles around the centre; the modulo closes the polygon from the last
                // corner back to the first.
                for (size_t m = 0; m < facet.size(); ++m)
                    area += dotProduct(crossProduct(facet[m] - centre, facet[(m + 1) % facet.size()] - centre), normal) / 2;
                // Pyramid from the facet to the inner point. For the cube in the unit sphere each
                // facet has area 4/3 and height 1/sqrt(3), about 0.2566, and six of them give
                // 1.5396, the cube of the side 2/sqrt(3).
                volume += area * (offset - dotProduct(normal, inner)) / 3;
            }
    return volume;
}

// The pointers refer to entries in the list of t3d, so they must not be used once t3d is run again
// or destroyed.
std::vector<const T3DTetrahedron*> tetrahedraOf(const T3D& t3d)
{
    std::vector<const T3DTetrahedron*> result;
    const zq_dList<T3DTetrahedron>::Node* node = t3d.tetrahedra.first;
    for (int i = 0; i < t3d.tetrahedra.size; ++i, node = node->next)
        result.push_back(&node->entity);
    return result;
}

// Outward boundary faces of a tetrahedron (apex, s, u, w) standing on the hull face (w, u, s):
// the face opposite vertex k, oriented so that the tetrahedron lies behind it.
const int FACE_OPPOSITE[4][3] = {{1, 3, 2}, {0, 2, 3}, {0, 3, 1}, {0, 1, 2}};

// Checks everything a correct local tetrahedralization of `points` satisfies; the answer must
// not depend on the input order.
void expectValidTetrahedralization(const std::vector<zq_Point3D>& points, const T3D& t3d, double hullVolume)
{
    const int n = int(points.size());
    std::vector<ScaledDirection> scaledPoints(n);
    // ASSERT leaves only this function; the caller goes on and learns of the failure through
    // HasFailure.
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE(scaleDirection(points[i], scaledPoints[i]));
    const std::vector<const T3DTetrahedron*> tets = tetrahedraOf(t3d);
    ASSERT_FALSE(tets.empty());
    // All tetrahedra share this vertex, each joining it to one hull face that does not contain it.
    const T3DVertex* apex = tets[0]->vertices[0];
    EXPECT_EQ(apex->firstTetrahedron, tets[0]);

    std::set<std::pair<int, int>> directedEdges;
    std::set<int> usedPoints;
    int faces = 0;
    int facesAtApex = 0;
    double volume = 0;
    for (size_t i = 0; i < tets.size(); ++i) {
        const T3DTetrahedron* t = tets[i];
        EXPECT_EQ(t->id, int(i));
        EXPECT_EQ(t->vertices[0], apex);
        EXPECT_EQ(t->visitMark, 0);
        // The face opposite the apex lies on the hull, so nothing can adjoin it.
        EXPECT_EQ(t->neighbours[0], nullptr);
        // Seen from outside, slots 1, 2, 3 run clockwise, which makes the plain signed volume
        // negative; the minus sign turns it positive.
        const double tetVolume = -signedVolume(t->vertices[0]->point, t->vertices[1]->point, t->vertices[2]->point,
                                               t->vertices[3]->point);
        // Leaves room for rounding when the four vertices are nearly coplanar.
        EXPECT_GT(tetVolume, -1e-12);
        volume += tetVolume;
        for (int k = 0; k < 4; ++k) {
            const T3DTetrahedron* other = t->neighbours[k];
            if (other != nullptr) {
                // The neighbour shares the face opposite k and points back.
                int shared = 0;
                for (int m = 0; m < 4; ++m)
                    shared += (m != k && other->slotOf(t->vertices[m]) >= 0);
                EXPECT_EQ(shared, 3);
                EXPECT_LT(other->slotOf(t->vertices[k]), 0);
                int backLinks = 0;
                for (const T3DTetrahedron* back : other->neighbours)
                    backLinks += back == t;
                EXPECT_EQ(backLinks, 1);
                // An inner face is done here; the rest of the loop body concerns hull faces only.
                continue;
            }
            const int a = t->vertices[FACE_OPPOSITE[k][0]]->id;
            const int b = t->vertices[FACE_OPPOSITE[k][1]]->id;
            const int c = t->vertices[FACE_OPPOSITE[k][2]]->id;
            ++faces;
            // The face opposite vertex k contains the apex in slot 0 unless k is 0.
            facesAtApex += k != 0;
            usedPoints.insert({a, b, c});
            for (const auto& edge : {std::make_pair(a, b), std::make_pair(b, c), std::make_pair(c, a)})
                EXPECT_TRUE(directedEdges.insert(edge).second) << "edge used twice in one direction";
            // Hull face, exactly: no point strictly on its outer side.
            for (int v = 0; v < n; ++v)
                EXPECT_LE(orientationDeterminant(scaledPoints[a], scaledPoints[b], scaledPoints[c], scaledPoints[v]), 0);
        }
    }
    // On a closed, consistently oriented surface, the two faces at an edge run along it in
    // opposite directions.
    for (const auto& edge : directedEdges)
        EXPECT_TRUE(directedEdges.count({edge.second, edge.first})) << "surface not closed";
    // Each undirected edge is stored in both directions, hence the half. Euler's formula then has
    // to give 2; an octahedron has 6 - 12 + 8.
    const int edges = int(directedEdges.size()) / 2;
    EXPECT_EQ(int(usedPoints.size()), n);
    EXPECT_EQ(n - edges + faces, 2);
    // One tetrahedron for each hull face away from the apex. An octahedron has eight faces, four
    // of them at the apex, which leaves four tetrahedra.
    EXPECT_EQ(int(tets.size()), faces - facesAtApex);
    // With no negative volumes above, a matching sum rules out overlaps and gaps beyond the
    // tolerance.
    EXPECT_NEAR(volume, hullVolume, 1e-6);
    // Every point was reached and has left the front.
    const zq_dList<T3DVertex>::Node* node = t3d.vertices.first;
    for (int i = 0; i < t3d.vertices.size; ++i, node = node->next)
        EXPECT_EQ(node->entity.state, 1);
}

void expectValidInOrder(const std::vector<zq_Point3D>& points, const std::vector<int>& order, double hullVolume)
{
    std::vector<zq_Point3D> ordered;
    for (int i : order)
        ordered.push_back(points[i]);
    T3D t3d;
    ASSERT_TRUE(t3d.tetrahedralize(0, int(ordered.size()), ordered.data()));
    // Vertex ids index the permuted array, so that array and not the original has to be passed on.
    expectValidTetrahedralization(ordered, t3d, hullVolume);
}

void expectValidInManyOrders(const std::vector<zq_Point3D>& points)
{
    const double hullVolume = bruteForceHullVolume(points);
    std::vector<int> order(points.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Up to six points every order is tried, at most 720. next_permutation visits them all only
    // because the order starts sorted.
    if (points.size() <= 6) {
        do {
            expectValidInOrder(points, order, hullVolume);
        } while (std::next_permutation(order.begin(), order.end()) && !::testing::Test::HasFailure());
        return;
    }
    std::mt19937 random(11);
    // The first trial uses the given order, as the shuffle comes after the check. HasFailure
    // covers the whole running test, so after one set fails, later sets of more than six points
    // are not tried.
    for (int trial = 0; trial < RANDOM_ORDERS && !::testing::Test::HasFailure(); ++trial) {
        expectValidInOrder(points, order, hullVolume);
        std::shuffle(order.begin(), order.end(), random);
    }
}

} // namespace

TEST(T3D, SymmetricSetsInManyInputOrders)
{
    for (const PointSet& set : symmetricSets()) {
        SCOPED_TRACE(set.name);
        expectValidInManyOrders(set.points);
    }
}

TEST(T3D, RandomSetsInManyInputOrders)
{
    // The first three sizes go through all permutations, the others through random orders.
    for (int count : {4, 5, 6, 9, 16, 30}) {
        SCOPED_TRACE(count);
        expectValidInManyOrders(randomOnSphere(count, 100 + count));
    }
}

TEST(T3D, BipyramidFromAPoleGivesThreeTetrahedraThroughBothPoles)
{
    const zq_Point3D north(0, 0, 1), south(0, 0, -1);
    const std::vector<zq_Point3D> equator = ring(3, 0, 0);
    // (north, e0, e1) is counter-clockwise seen from outside.
    const std::vector<zq_Point3D> fromPole = {north, equator[0], equator[1], equator[2], south};
    T3D t3d;
    // Mode 1 takes the first three points as the starting hull face, so the apex is the north
    // pole. Three of the six hull faces touch it, which leaves three tetrahedra.
    ASSERT_TRUE(t3d.tetrahedralize(1, 5, fromPole.data()));
    ASSERT_EQ(t3d.tetrahedra.size, 3);
    for (const T3DTetrahedron* t : tetrahedraOf(t3d)) {
        EXPECT_EQ(t->vertices[0]->id, 0);
        EXPECT_GE(t->slotOf(&t3d.vertices.last->entity), 0);
    }
    expectValidTetrahedralization(fromPole, t3d, bruteForceHullVolume(fromPole));

    const std::vector<zq_Point3D> fromEquator = {equator[0], equator[1], north, equator[2], south};
    ASSERT_TRUE(t3d.tetrahedralize(1, 5, fromEquator.data()));
    // The apex is now an equator point, which touches four of the six faces and leaves two
    // tetrahedra.
    EXPECT_EQ(t3d.tetrahedra.size, 2);
    expectValidTetrahedralization(fromEquator, t3d, bruteForceHullVolume(fromEquator));
}

TEST(T3D, ModeOneStartsFromTheGivenHullFace)
{
    const std::vector<zq_Point3D> points = randomOnSphere(12, 5);
    // Kept apart from the T3D used in the loop, because the loop walks pointers into this one's
    // list.
    T3D search;
    ASSERT_TRUE(search.tetrahedralize(0, 12, points.data()));
    // Every hull face, put first, starts a valid walk whose apex is its first point.
    for (const T3DTetrahedron* t : tetrahedraOf(search)) {
        // A tetrahedron (apex, s, u, w) stands on the hull face (w, u, s), so slots 3, 2, 1 give
        // that face counter-clockwise from outside.
        const int face[3] = {t->vertices[3]->id, t->vertices[2]->id, t->vertices[1]->id};
        // Each rotation keeps the orientation but puts another corner first, and so makes another
        // point the apex.
        for (int rotation = 0; rotation < 3; ++rotation) {
            std::vector<zq_Point3D> ordered;
            for (int k = 0; k < 3; ++k)
                ordered.push_back(points[face[(rotation + k) % 3]]);
            for (int i = 0; i < 12; ++i)
                if (i != face[0] && i != face[1] && i != face[2])
                    ordered.push_back(points[i]);
            T3D t3d;
            ASSERT_TRUE(t3d.tetrahedralize(1, 12, ordered.data()));
            EXPECT_EQ(t3d.tetrahedra.first->entity.vertices[0]->id, 0);
            expectValidTetrahedralization(ordered, t3d, bruteForceHullVolume(ordered));
            // The reversed triangle is no hull face: the walk refuses it.
            std::swap(ordered[1], ordered[2]);
            EXPECT_FALSE(t3d.tetrahedralize(1, 12, ordered.data()));
            // The object still held the valid result from just before, so a refused run has to
            // clear it.
            EXPECT_EQ(t3d.tetrahedra.size, 0);
        }
    }
}

TEST(T3D, ReportsFailureWhenItCannotFinish)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<zq_Point3D> good = octahedron();
    // Each case must return false and leave no tetrahedra behind. The bad points are mixed with
    // good octahedron corners, so a run has to notice them among otherwise usable input.
    struct Case {
        const char* name;
        short mode;
        std::vector<zq_Point3D> points;
    } cases[] = {
        {"mode 2", 2, good},
        {"mode -1", -1, good},
        {"three points", 0, {good[0], good[2], good[4]}},
        {"no points", 0, {}},
        {"not finite", 0, {good[0], good[1], good[2], {nan, 0, 0}, good[4]}},
        {"out of range", 0, {good[0], good[1], good[2], {0, 3, 0}, good[4]}},
        {"duplicate direction", 0, {good[0], good[1], good[2], good[3], good[2]}},
        {"point inside the hull", 0, {good[0], good[1], good[2], good[3], good[4], good[5], {0.1, 0.1, 0.1}}},
        {"all points equal but one", 0, {good[0], good[0], good[0], good[1]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        T3D t3d;
        EXPECT_FALSE(t3d.tetrahedralize(c.mode, int(c.points.size()), c.points.data()));
        EXPECT_EQ(t3d.tetrahedra.size, 0);
    }
    T3D t3d;
    EXPECT_FALSE(t3d.tetrahedralize(0, 4, nullptr));
    // One point above the limit; the points themselves lie on the sphere, so the count is what has
    // to be refused.
    const std::vector<zq_Point3D> tooMany = randomOnSphere(T3D::MAX_POINTS + 1, 9);
    EXPECT_FALSE(t3d.tetrahedralize(0, int(tooMany.size()), tooMany.data()));
}

TEST(T3D, ReusedObjectStartsAfresh)
{
    T3D t3d;
    const std::vector<zq_Point3D> first = cube();
    // Smaller than the first set, so vertices left over from the cube would show in the count.
    const std::vector<zq_Point3D> second = octahedron();
    ASSERT_TRUE(t3d.tetrahedralize(0, 8, first.data()));
    ASSERT_TRUE(t3d.tetrahedralize(0, 6, second.data()));
    EXPECT_EQ(t3d.vertices.size, 6);
    expectValidTetrahedralization(second, t3d, bruteForceHullVolume(second));
}

TEST(T3D, PredicateAndHullFaceQueries)
{
    T3D t3d;
    const std::vector<zq_Point3D> points = cube();
    ASSERT_TRUE(t3d.tetrahedralize(0, 8, points.data()));
    // Indexing v by point number relies on the vertex list keeping the input order.
    std::vector<const T3DVertex*> v;
    const zq_dList<T3DVertex>::Node* node = t3d.vertices.first;
    for (int i = 0; i < 8; ++i, node = node->next)
        v.push_back(&node->entity);
    // Cube face z = +1 holds points 4 to 7; exactly one diagonal's two triangles are hull faces.
    const int diagonalA = t3d.isHullFace(v[4], v[5], v[7]) + t3d.isHullFace(v[4], v[7], v[6]);
    // The two triangles on the other diagonal. Adding the booleans counts hull faces, so a mix of
    // triangles from both diagonals fails the test.
    const int diagonalB = t3d.isHullFace(v[4], v[5], v[6]) + t3d.isHullFace(v[5], v[7], v[6]);
    EXPECT_TRUE((diagonalA == 2 && diagonalB == 0) || (diagonalA == 0 && diagonalB == 2));
    // Rotating a triangle keeps the answer; swapping two points flips it.
    const T3DVertex* const abc[3] = {v[4], v[5], v[6]};
    const T3DVertex* const bca[3] = {v[5], v[6], v[4]};
    const T3DVertex* const bac[3] = {v[5], v[4], v[6]};
    // Queries points 0, 1 and 2 on the opposite cube face, then point 7, which lies in the plane
    // of the triangle.
    for (int q = 0; q < 4; ++q) {
        EXPECT_EQ(t3d.orientation(abc, *v[q == 3 ? 7 : q]), t3d.orientation(bca, *v[q == 3 ? 7 : q]));
        // This has to hold for the coplanar point 7 as well, so the predicate must break the tie
        // and may not give one neutral answer for both orders.
        EXPECT_NE(t3d.orientation(abc, *v[q == 3 ? 7 : q]), t3d.orientation(bac, *v[q == 3 ? 7 : q]));
    }
}
