// Incremental insertion against independent references: with equal radii the vertices are qhull's
// Delaunay tetrahedra; a permutation, translation or uniform scaling of the input gives the same
// vertices moved alike; and inputs off the protein road (planar molecules, coplanar and collinear
// centres, lattices exact and jittered) build a valid diagram whose vertex centres are voronota's.
#include "support/EmptyTangentSpheres.h"
#include "support/IncrementalDiagrams.h"
#include "support/MoleculeBalls.h"
#include "support/QhullRun.h"
#include "support/ReferenceTools.h"
#include "support/TracedVoronoiVertices.h"
#include "support/VoronotaVertices.h"
#include "voronoi/topology/VVertexCore.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <iostream>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <string>

using namespace Q::CoreTier;

namespace {

// Coordinates on a grid of 1/64 and radii of 1/16: exact in single precision, so that the balls reach
// the diagram unrounded, and exact under the translations and scalings below.
std::vector<Sphere> dyadicBalls(unsigned seed, int count, bool equalRadii)
{
    std::mt19937 engine(seed);
    std::uniform_int_distribution<int> coordinate(0, 64 * 14);
    std::uniform_int_distribution<int> radius(12, 32);
    std::vector<Sphere> balls;
    for (int i = 0; i < count; ++i) {
        const double x = coordinate(engine) / 64.0, y = coordinate(engine) / 64.0, z = coordinate(engine) / 64.0;
        balls.push_back(Sphere(x, y, z, equalRadii ? 1.5 : radius(engine) / 16.0));
    }
    return balls;
}

// The circumscribed sphere of four points (Cramer's rule on the three bisector planes).
zq_Point3D circumcentre(const zq_Point3D& a, const zq_Point3D& b, const zq_Point3D& c, const zq_Point3D& d)
{
    const zq_Point3D u = b - a, v = c - a, w = d - a;
    const double uu = dotProduct(u, u), vv = dotProduct(v, v), ww = dotProduct(w, w);
    const double det = 2.0 * dotProduct(u, crossProduct(v, w));
    const zq_Point3D offset = (uu * crossProduct(v, w) + vv * crossProduct(w, u) + ww * crossProduct(u, v)) / det;
    return a + offset;
}

// The ball quadruples of qdelaunay's tetrahedra.
bool delaunayTetrahedra(const std::vector<Sphere>& balls, std::vector<BallQuadruple>& tetrahedra)
{
    std::vector<std::vector<int>> simplices;
    if (!runQhullSimplices("qdelaunay", balls, simplices))
        return false;
    for (const std::vector<int>& t : simplices)
        if (t.size() == 4)
            tetrahedra.push_back(sortedQuadruple(t[0], t[1], t[2], t[3]));
    return true;
}

// Tangency and emptiness of every finite vertex against all balls of the diagram (big world included);
// returns the number of faulty vertices and reports the first few.
int countFaultyVertices(const BallSetVoronoiDiagramCore& core, const std::vector<TracedVertex>& vertices,
                        const std::string& tag)
{
    std::vector<Sphere> balls = generatorBalls(core);
    const std::vector<Sphere> bigWorld = bigWorldBalls(core);
    balls.insert(balls.end(), bigWorld.begin(), bigWorld.end());
    int faults = 0;
    for (const TracedVertex& v : vertices) {
        const double scale = std::max(1.0, v.sphere.radius);
        const double residual = tangencyResidual(balls, v.balls, v.sphere);
        const double overlap = largestOverlap(balls, v.balls, v.sphere);
        if ((residual > 1e-7 * scale || overlap > 1e-7 * scale) && ++faults <= 5)
            ADD_FAILURE() << tag << ": vertex " << v.balls[0] << " " << v.balls[1] << " " << v.balls[2] << " "
                          << v.balls[3] << " residual " << residual << ", overlap " << overlap;
    }
    return faults;
}


// Built and brute-force centres agree to within this (Angstrom).
const double centreTolerance = 1e-6;
// voronota perturbs degenerate input (exactly planar molecules, lattices), which moves its centres by
// up to this times the sphere's radius (at least 1).
const double voronotaTolerance = 1e-3;

// The spheres of one side with no centre of the other within the tolerance, relative to the sphere's
// radius (at least 1) when relative is set.
std::vector<Sphere> unmatchedSpheres(const std::vector<Sphere>& side, const std::vector<Sphere>& other,
                                     double tolerance, bool relative)
{
    std::vector<Sphere> unmatched;
    for (const Sphere& s : side) {
        const double reach = relative ? tolerance * std::max(1.0, std::fabs(s.radius)) : tolerance;
        bool found = false;
        for (const Sphere& o : other)
            found = found || s.centre.distance(o.centre) <= reach;
        if (!found)
            unmatched.push_back(s);
    }
    return unmatched;
}

// The spheres of every vertex but the far ones of the start topology.
std::vector<Sphere> vertexSpheres(const BallSetVoronoiDiagramCore& core)
{
    std::vector<Sphere> spheres;
    for (const PVertex* p : core.getEntityStore().getVertices()) {
        const Sphere& sphere = dynamic_cast<const VVertexCore*>(p)->getTangentSphere();
        if (!p->isDeleted() && sphere.radius < DBL_MAX)
            spheres.push_back(sphere);
    }
    return spheres;
}

std::string firstCentre(const std::vector<Sphere>& spheres)
{
    std::ostringstream text;
    if (!spheres.empty())
        text << ", the first at " << spheres[0].centre.x << " " << spheres[0].centre.y << " " << spheres[0].centre.z
             << " (radius " << spheres[0].radius << ")";
    return text.str();
}

// Lattice points (i, j, k) * a plus the basis, every coordinate moved by up to jitter.
std::vector<Sphere> latticeBalls(const std::vector<zq_Point3D>& basis, int cells, double a, double radius,
                                 double jitter)
{
    std::mt19937 engine(7);
    std::uniform_real_distribution<double> offset(-jitter, jitter);
    std::vector<Sphere> balls;
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j)
            for (int k = 0; k < cells; ++k)
                for (const zq_Point3D& b : basis) {
                    zq_Point3D c = a * (zq_Point3D(i, j, k) + b);
                    if (jitter > 0.0)
                        c = c + zq_Point3D(offset(engine), offset(engine), offset(engine));
                    balls.push_back(Sphere(c, radius));
                }
    return balls;
}

std::vector<Sphere> cubicLattice(double jitter)
{
    return latticeBalls({zq_Point3D()}, 3, 3.0, 1.7, jitter);
}

std::vector<Sphere> fccLattice(double jitter)
{
    return latticeBalls({zq_Point3D(), zq_Point3D(0.5, 0.5, 0), zq_Point3D(0.5, 0, 0.5), zq_Point3D(0, 0.5, 0.5)}, 2,
                        4.0, 1.7, jitter);
}

// Balls with centres on the plane z = 0: square grids of two radii and of one radius (every four
// neighbours on one circle), and random centres.
std::vector<Sphere> coplanarGrid(bool equalRadii)
{
    std::vector<Sphere> balls;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            balls.push_back(Sphere(2.5 * i, 2.5 * j, 0.0, (i + j) % 2 == 0 || equalRadii ? 1.6 : 1.2));
    return balls;
}

std::vector<Sphere> coplanarRandom()
{
    std::vector<Sphere> balls = dyadicBalls(21, 30, false);
    for (Sphere& b : balls)
        b.centre.z = 0.0;
    return balls;
}

// Balls with centres on one line: along an axis, and along a diagonal.
std::vector<Sphere> collinear(const zq_Point3D& direction)
{
    std::vector<Sphere> balls;
    for (int i = 0; i < 10; ++i)
        balls.push_back(Sphere((1.9 * i) * direction, i % 3 == 0 ? 1.7 : 1.4));
    return balls;
}

} // namespace

TEST(IncrementalEqualRadii, VerticesAreTheDelaunayTetrahedraInsideTheBigWorld)
{
    REQUIRE_REFERENCE_TOOL(ReferenceTool::Qhull);
    const std::vector<Sphere> balls = dyadicBalls(5, 150, true);
    BallSetVoronoiDiagramCore core;
    ASSERT_EQ(BallSetVoronoiDiagramCore::CONSTRUCTION_OK, constructIncrementally(balls, core));
    const TopologyCheck check = validate(core);
    EXPECT_TRUE(check.valid) << check.firstFault;

    std::vector<BallQuadruple> tetrahedra;
    ASSERT_TRUE(delaunayTetrahedra(balls, tetrahedra));
    const std::vector<Sphere> bigWorld = bigWorldBalls(core);
    std::set<BallQuadruple> expected;
    int cutOff = 0;
    for (const BallQuadruple& t : tetrahedra) {
        const zq_Point3D centre =
            circumcentre(balls[t[0]].centre, balls[t[1]].centre, balls[t[2]].centre, balls[t[3]].centre);
        const Sphere vertex(centre, centre.distance(balls[t[0]].centre) - balls[t[0]].radius);
        if (reachesIntoSphere(vertex, bigWorld))
            ++cutOff;
        else
            expected.insert(t);
    }
    const std::vector<TracedVertex> vertices = finiteVertices(core);
    EXPECT_EQ(expected, quadruplesOf(vertices));
    EXPECT_EQ(0, countFaultyVertices(core, vertices, "equal radii"));
    std::cout << "equal radii: " << tetrahedra.size() << " Delaunay tetrahedra, " << cutOff
              << " of them reach into the big world, " << vertices.size() << " vertices" << std::endl;
}

// The same balls permuted, translated and scaled: the vertices have the same quadruples (by the balls'
// original positions) and their centres move with the balls.
TEST(IncrementalMetamorphic, PermutationTranslationAndScalingMoveTheVerticesAlong)
{
    struct Transform {
        const char* name;
        bool permute;
        zq_Point3D shift;
        double scale;
    };
    const Transform transforms[] = {
        {"permuted", true, zq_Point3D(), 1.0},
        {"translated", false, zq_Point3D(37.5, -12.25, 5.125), 1.0},
        {"scaled up", false, zq_Point3D(), 4.0},
        {"scaled down", false, zq_Point3D(), 0.125},
        {"all three", true, zq_Point3D(-100.0, 3.5, 250.0), 2.0},
    };
    for (bool equalRadii : {false, true}) {
        const std::vector<Sphere> balls = dyadicBalls(equalRadii ? 11 : 12, 60, equalRadii);
        BallSetVoronoiDiagramCore original;
        ASSERT_EQ(BallSetVoronoiDiagramCore::CONSTRUCTION_OK, constructIncrementally(balls, original));
        std::map<BallQuadruple, std::vector<zq_Point3D>> originalCentres;
        for (const TracedVertex& v : finiteVertices(original))
            originalCentres[v.balls].push_back(v.sphere.centre);
        ASSERT_GT(originalCentres.size(), 100u);

        for (const Transform& t : transforms) {
            SCOPED_TRACE(std::string(t.name) + (equalRadii ? ", equal radii" : ", mixed radii"));
            std::vector<int> position(balls.size());
            std::iota(position.begin(), position.end(), 0);
            if (t.permute)
                std::shuffle(position.begin(), position.end(), std::mt19937(3));
            // position[k]: the original index of the ball given at k.
            std::vector<Sphere> moved;
            for (int k : position)
                moved.push_back(Sphere(t.scale * (balls[k].centre + t.shift), t.scale * balls[k].radius));
            BallSetVoronoiDiagramCore core;
            ASSERT_EQ(BallSetVoronoiDiagramCore::CONSTRUCTION_OK, constructIncrementally(moved, core));
            std::map<BallQuadruple, std::vector<zq_Point3D>> centres;
            for (const TracedVertex& v : finiteVertices(core)) {
                const BallQuadruple q =
                    sortedQuadruple(position[v.balls[0]], position[v.balls[1]], position[v.balls[2]], position[v.balls[3]]);
                centres[q].push_back(v.sphere.centre / t.scale - t.shift);
            }
            ASSERT_EQ(originalCentres.size(), centres.size());
            int misplaced = 0;
            for (const auto& entry : centres) {
                const auto match = originalCentres.find(entry.first);
                ASSERT_NE(match, originalCentres.end());
                ASSERT_EQ(match->second.size(), entry.second.size());
                for (const zq_Point3D& c : entry.second) {
                    double nearest = HUGE_VAL;
                    for (const zq_Point3D& o : match->second)
                        nearest = std::min(nearest, o.distance(c));
                    misplaced += nearest <= 1e-9 * (1.0 + t.shift.magnitude()) ? 0 : 1;
                }
            }
            EXPECT_EQ(0, misplaced);
        }
    }
}

// Inputs off the protein road build a valid diagram of empty tangent spheres whose vertex centres
// (those clear of the big world) are the brute force's and voronota's; a failure would at least have
// to be clean: state 4, a count of failed insertions and an empty core.
TEST(IncrementalOffTheProteinRoad, BuildValidDiagramsWithTheCentresOfVoronota)
{
    REQUIRE_REFERENCE_TOOL(ReferenceTool::Voronota);
    struct Case {
        std::string name;
        std::vector<Sphere> balls;
    };
    std::vector<Case> cases;
    for (const char* molecule : {"obabel/benzene.mol2", "obabel/pyridine.mol2", "obabel/adenine.mol2",
                                 "obabel/guanine.mol2", "obabel/cytosine.mol2", "obabel/thymine.mol2",
                                 "obabel/uracil.mol2", "obabel/naphthalene.mol2", "obabel/pyrene.mol2",
                                 "obabel/porphin.mol2"})
        cases.push_back({molecule, moleculeBalls(molecule)});
    cases.push_back({"coplanar grid of two radii", coplanarGrid(false)});
    cases.push_back({"coplanar grid of one radius", coplanarGrid(true)});
    cases.push_back({"coplanar random", coplanarRandom()});
    cases.push_back({"collinear on an axis", collinear(zq_Point3D(1, 0, 0))});
    cases.push_back({"collinear on a diagonal", collinear(zq_Point3D(1, 1, 1) / std::sqrt(3.0))});
    for (double jitter : {0.0, 1e-3}) {
        cases.push_back({"cubic lattice jitter " + std::to_string(jitter), cubicLattice(jitter)});
        cases.push_back({"fcc lattice jitter " + std::to_string(jitter), fccLattice(jitter)});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.balls.empty());
        BallSetVoronoiDiagramCore core;
        const int state = constructIncrementally(c.balls, core);
        if (state != BallSetVoronoiDiagramCore::CONSTRUCTION_OK) {
            ADD_FAILURE() << "state " << state << ", " << core.getFailedInsertionCount() << " failed insertions";
            EXPECT_EQ(BallSetVoronoiDiagramCore::CONSTRUCTION_INSERTION_FAILED, state);
            EXPECT_GT(core.getFailedInsertionCount(), 0);
            EXPECT_TRUE(core.getGenerators().empty());
            EXPECT_EQ(0, core.getEntityStore().countCells());
            continue;
        }
        const TopologyCheck check = validate(core);
        EXPECT_TRUE(check.valid) << check.firstFault;
        const std::vector<TracedVertex> vertices = finiteVertices(core);
        EXPECT_EQ(0, countFaultyVertices(core, vertices, c.name));

        // The exact reference: every empty sphere tangent to four of the balls as the diagram holds them
        // (rounded to single precision), by brute force, those clear of the big world.
        const std::vector<Sphere> balls = generatorBalls(core);
        const std::vector<Sphere> bigWorld = bigWorldBalls(core);
        std::vector<Sphere> bruteForceSpheres;
        for (const auto& entry : findEmptyTangentSpheres(balls))
            if (!reachesIntoSphere(entry.second, bigWorld))
                bruteForceSpheres.push_back(entry.second);
        std::vector<Sphere> builtSpheres;
        for (const TracedVertex& v : vertices)
            builtSpheres.push_back(v.sphere);
        const std::vector<Sphere> notBuilt = unmatchedSpheres(bruteForceSpheres, builtSpheres, centreTolerance, false);
        const std::vector<Sphere> noSite = unmatchedSpheres(builtSpheres, bruteForceSpheres, centreTolerance, false);
        EXPECT_TRUE(notBuilt.empty()) << notBuilt.size() << " empty tangent spheres not built" << firstCentre(notBuilt);
        EXPECT_TRUE(noSite.empty()) << noSite.size() << " built centres that are no empty tangent sphere"
                                    << firstCentre(noSite);

        // voronota on the same balls: it perturbs degenerate input (exactly planar molecules, lattices),
        // which moves its centres by up to voronotaTolerance, and on nearly planar molecules it leaves out
        // a few vertices that the brute force finds (reported, not failed).
        std::vector<Sphere> reference;
        ASSERT_TRUE(computeVoronotaVertexSpheres(balls, reference)) << "voronota could not be run";
        std::vector<Sphere> referenceSpheres;
        for (const Sphere& sphere : reference)
            if (!reachesIntoSphere(sphere, bigWorld))
                referenceSpheres.push_back(sphere);
        const std::vector<Sphere> missing = unmatchedSpheres(referenceSpheres, builtSpheres, voronotaTolerance, true);
        EXPECT_TRUE(missing.empty()) << missing.size() << " of voronota's centres not built" << firstCentre(missing);
        const std::size_t notInVoronota =
            unmatchedSpheres(builtSpheres, referenceSpheres, voronotaTolerance, true).size();
        // The same with the big-world balls among the four: every vertex of the diagram but the far ones.
        std::vector<Sphere> withBigWorld = balls;
        withBigWorld.insert(withBigWorld.end(), bigWorld.begin(), bigWorld.end());
        std::vector<Sphere> allBruteForce;
        for (const auto& entry : findEmptyTangentSpheres(withBigWorld))
            allBruteForce.push_back(entry.second);
        const std::vector<Sphere> allBuilt = vertexSpheres(core);
        const std::vector<Sphere> allNotBuilt = unmatchedSpheres(allBruteForce, allBuilt, centreTolerance, true);
        const std::vector<Sphere> allNoSite = unmatchedSpheres(allBuilt, allBruteForce, centreTolerance, true);
        EXPECT_TRUE(allNotBuilt.empty()) << allNotBuilt.size() << " empty spheres tangent to big-world balls not built"
                                         << firstCentre(allNotBuilt);
        EXPECT_TRUE(allNoSite.empty()) << allNoSite.size() << " vertices with big-world balls that are no empty sphere"
                                       << firstCentre(allNoSite);
        std::cout << c.name << ": " << c.balls.size() << " balls, " << vertices.size() << " vertices, "
                  << bruteForceSpheres.size() << " empty tangent spheres by brute force, " << referenceSpheres.size()
                  << " of voronota's (" << notInVoronota << " built ones missing there)" << std::endl;
    }
}
