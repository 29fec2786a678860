// Volume and area of exact crystal lattices of balls. Every site of an exact lattice is degenerate (eight
// balls on one sphere in a simple cubic cell, four balls on one circle in each square, the minimum
// sphere of a square's diagonal touching the other two balls), so the perturbation of the centres alone
// decides how the diagram splits it, and each split must measure the same union. Minimum spheres of
// diagonals that touch the other balls of their square within the perturbation were taken as free, their
// edges left unattached whichever way the square was split: simple cubic, fcc and diamond lattices got
// no measure ("a negative measure") or one off by up to 25% in area at probe radii from 0.6 to 2.0 under
// every perturbation tried. Each exact lattice measures as its copy jittered by 1e-9 (split otherwise)
// under several perturbations, and as the chords and freesasa.
#include <cmath>
#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/RealSimplex.h"

#include "support/FreesasaAreas.h"
#include "support/LatticeBalls.h"
#include "support/ProteinBallComplexes.h"
#include "support/ReferenceTools.h"
#include "support/TracerPerturbationForTesting.h"
#include "support/TurnedBalls.h"
#include "support/UnionOfBallsByChords.h"
#include "support/VolumeAreaOfBalls.h"

namespace {

const double PI = 3.14159265358979323846;
// Measures of two splits of the same sites, and of a copy moved by 1e-9, agree to the size of the
// perturbation over the union (about 2e-7 relative); an atom's area to its circles' length times the
// perturbation, up to 2e-5 on a small ball of rock salt, here a fraction of its grown sphere.
const double SPLIT_RELATIVE_TOLERANCE = 1e-6;
const double ATOM_SPLIT_RELATIVE_TOLERANCE = 1e-5;
// The chords of the turned lattices on this grid agree with the exact volume within about 1e-5.
const double CHORD_SPACING = 0.03;
const double VOLUME_RELATIVE_TOLERANCE = 3e-5;
const int SLICES = 2000;
const double AREA_RELATIVE_TOLERANCE = 2e-4;
const double ATOM_AREA_TOLERANCE = 0.05;

std::string caseName(const LatticeCase& c, int cells, double a)
{
    return std::string(c.name) + " " + std::to_string(cells) + "^3 a=" + std::to_string(a);
}

void expectSameMeasure(const MeasuredUnion& m, const MeasuredUnion& reference, const std::vector<Sphere>& balls,
                       double beta, const std::string& label)
{
    ASSERT_TRUE(m.handedOut) << label;
    ASSERT_TRUE(reference.handedOut) << label << " (jittered copy)";
    EXPECT_NEAR(m.volume, reference.volume, SPLIT_RELATIVE_TOLERANCE * reference.volume) << label;
    EXPECT_NEAR(m.area, reference.area, SPLIT_RELATIVE_TOLERANCE * reference.area) << label;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const double grown = balls[i].radius + beta;
        EXPECT_NEAR(m.atomAreas[i], reference.atomAreas[i], ATOM_SPLIT_RELATIVE_TOLERANCE * 4.0 * PI * grown * grown)
            << label << " atom " << i;
    }
}

// The balls turned about a skew axis: the chords' lines and freesasa's slices then run along no row or
// plane of the lattice, whose equal spacing would bias their sums (by up to 4e-4 in area).
std::vector<Sphere> turned(const std::vector<Sphere>& balls)
{
    return turnedBalls(balls, zq_Point3D(1, 2, 2), 0.7);
}

// The real edges inside the hull around which every real face enters the complex as interior, with no
// stretch on its boundary: all cells around the edge share one tangent sphere.
std::vector<const Q::CoreTier::QTEdgeCore*> edgesWithoutBoundaryFaces(BallComplex& complex)
{
    using namespace Q::CoreTier;
    std::vector<const QTEdgeCore*> found;
    std::list<DEdge*> edges;
    complex.getQuasiTriangulation().getEdges(edges);
    for (DEdge* d : edges) {
        const auto* edge = dynamic_cast<const QTEdgeCore*>(d);
        if (!isRealEdge(edge) || edge->isOnHull())
            continue;
        std::list<QTFaceCore*> faces;
        edge->getIncidentFaces(faces);
        bool anyBoundary = false;
        bool anyInterior = false;
        for (const QTFaceCore* face : faces) {
            const BetaSpan& span = face->getBetaSpan();
            for (std::size_t j = 0; j < span.states.size(); ++j) {
                if (!(span.bounds[j] < span.bounds[j + 1]))
                    continue;
                anyBoundary = anyBoundary || span.states[j] == BETA_SINGULAR || span.states[j] == BETA_REGULAR;
                anyInterior = anyInterior || span.states[j] == BETA_INTERIOR;
            }
        }
        if (anyInterior && !anyBoundary)
            found.push_back(edge);
    }
    return found;
}

// Whether every real face around the edge is interior at beta.
bool allFacesInterior(const Q::CoreTier::QTEdgeCore& edge, double beta)
{
    using namespace Q::CoreTier;
    std::list<QTFaceCore*> faces;
    edge.getIncidentFaces(faces);
    for (const QTFaceCore* face : faces)
        if (isRealFace(face) && face->getBetaSpan().stateAt(beta) != BETA_INTERIOR)
            return false;
    return true;
}

}  // namespace

// 3^3 cells of each lattice at both spacings, three perturbations, five probes (1.5 s); with
// NORVAN_HEAVY_TESTS 3^3 and 4^3 cells, twenty perturbations, probes 0 to 2 by 0.2.
TEST(VolumeAreaOfLattices, ExactLatticesMeasureAsTheirJitteredCopiesUnderEveryPerturbation)
{
    const bool heavy = heavyTestsEnabled();
    const std::vector<int> cellCounts = heavy ? std::vector<int>{3, 4} : std::vector<int>{3};
    const unsigned seeds = heavy ? 20 : 3;
    std::vector<double> probes = {0.0, 0.6, 1.0, 1.4, 2.0};
    if (heavy) {
        probes.clear();
        for (int k = 0; k <= 10; ++k)
            probes.push_back(0.2 * k);
    }
    for (const int cells : cellCounts)
        for (const LatticeCase& c : lattices)
            for (const double a : {c.overlapping, c.apart}) {
                const std::string name = caseName(c, cells, a);
                BallComplex jittered(latticeBalls(c.lattice, cells, a, 1e-9));
                ASSERT_TRUE(jittered.isBuilt()) << name << " jittered";
                for (unsigned seed = 1; seed <= seeds; ++seed) {
                    const PerturbationGuard guard(seed, 1e-6);
                    BallComplex exact(latticeBalls(c.lattice, cells, a, 0.0));
                    ASSERT_TRUE(exact.isBuilt()) << name << " seed " << seed;
                    for (const double beta : probes)
                        expectSameMeasure(exact.measure(beta), jittered.measure(beta), exact.getBalls(), beta,
                                          name + " seed " + std::to_string(seed) + " beta " + std::to_string(beta));
                }
            }
}

TEST(VolumeAreaOfLattices, ExactLatticesAgreeWithChordsAndFreesasa)
{
    const double probes[] = {1.0, 2.0};
    for (const LatticeCase& c : lattices)
        for (const double a : {c.overlapping, c.apart}) {
            const std::string name = caseName(c, 3, a);
            const PerturbationGuard guard(1, 1e-6);
            BallComplex exact(latticeBalls(c.lattice, 3, a, 0.0));
            ASSERT_TRUE(exact.isBuilt()) << name;
            for (const double beta : probes) {
                const MeasuredUnion m = exact.measure(beta);
                ASSERT_TRUE(m.handedOut) << name << " beta " << beta;
                const double chords = unionVolumeByChords(turned(grownBalls(exact.getBalls(), beta)), CHORD_SPACING);
                EXPECT_NEAR(m.volume, chords, VOLUME_RELATIVE_TOLERANCE * chords) << name << " beta " << beta;
            }
        }
    REQUIRE_REFERENCE_TOOL(ReferenceTool::Freesasa);
    for (const LatticeCase& c : lattices)
        for (const double a : {c.overlapping, c.apart}) {
            const std::string name = caseName(c, 3, a);
            const PerturbationGuard guard(1, 1e-6);
            BallComplex exact(latticeBalls(c.lattice, 3, a, 0.0));
            ASSERT_TRUE(exact.isBuilt()) << name;
            for (const double beta : {1.4}) {
                const MeasuredUnion m = exact.measure(beta);
                ASSERT_TRUE(m.handedOut) << name << " beta " << beta;
                const std::vector<double> reference = freesasaLeeRichardsAreas(turned(exact.getBalls()), beta, SLICES);
                ASSERT_EQ(reference.size(), exact.getBalls().size()) << name;
                double total = 0.0;
                for (std::size_t i = 0; i < reference.size(); ++i) {
                    total += reference[i];
                    EXPECT_NEAR(m.atomAreas[i], reference[i], ATOM_AREA_TOLERANCE) << name << " beta " << beta << " atom " << i;
                }
                EXPECT_NEAR(m.area, total, AREA_RELATIVE_TOLERANCE * total) << name << " beta " << beta;
            }
        }
}

// Under some perturbations six balls of a cubic cell (two opposite corners and the four around the
// diagonal joining them) share one tangent sphere, and the quasi-triangulation cuts them into four cells
// around that body diagonal, whose dual Voronoi face is a point. None of the four faces around the
// diagonal is ever on the boundary (each goes from exterior to interior at the common tangent radius), and
// the diagonal's minimum sphere is that tangent sphere. When no other ball reached into it the diagonal
// was singular from there on at every probe radius, and its whole lens was taken from the union: at
// spacing 3.0 the area came out 0.5% low at probe radius 1.0, 2.8% low at 1.4 and an atom's area negative
// at 2.0 (no measure); at spacing 4.0, 0.9% low at 2.0. About 1 perturbation in 8,000 does so at either
// spacing, each below among them; the diagonal must be interior wherever its faces are, and the measures
// agree with the chords, freesasa and the jittered copy cut otherwise.
TEST(VolumeAreaOfLattices, CubicCellCutAroundABodyDiagonalMeasuresAsTheReferences)
{
    struct Case {
        double a;
        unsigned seed;
    } cases[] = {{3.0, 8033}, {3.0, 33805}, {4.0, 4347}, {4.0, 9172}};
    const double probes[] = {1.0, 1.4, 2.0};
    for (const Case& c : cases) {
        const std::string name = "simple cubic a=" + std::to_string(c.a) + " seed " + std::to_string(c.seed);
        BallComplex jittered(latticeBalls(Lattice::simpleCubic, 3, c.a, 1e-9));
        ASSERT_TRUE(jittered.isBuilt()) << name << " jittered";
        const PerturbationGuard guard(c.seed, 1e-6);
        BallComplex cut(latticeBalls(Lattice::simpleCubic, 3, c.a, 1e-9));
        ASSERT_TRUE(cut.isBuilt()) << name;
        const auto diagonals = edgesWithoutBoundaryFaces(cut);
        ASSERT_FALSE(diagonals.empty()) << name << ": the perturbation no longer cuts a cell around a diagonal";
        for (const double beta : probes) {
            const std::string label = name + " beta " + std::to_string(beta);
            for (const auto* diagonal : diagonals) {
                if (allFacesInterior(*diagonal, beta)) {
                    EXPECT_EQ(diagonal->getBetaSpan().stateAt(beta), Q::CoreTier::BETA_INTERIOR) << label;
                }
            }
            const MeasuredUnion m = cut.measure(beta);
            expectSameMeasure(m, jittered.measure(beta), cut.getBalls(), beta, label);
            if (!m.handedOut)
                continue;
            const double chords = unionVolumeByChords(turned(grownBalls(cut.getBalls(), beta)), CHORD_SPACING);
            EXPECT_NEAR(m.volume, chords, VOLUME_RELATIVE_TOLERANCE * chords) << label;
        }
    }
    REQUIRE_REFERENCE_TOOL(ReferenceTool::Freesasa);
    const double beta = 2.0;
    for (const Case& c : cases) {
        const std::string label = "simple cubic a=" + std::to_string(c.a) + " seed " + std::to_string(c.seed) + " beta 2";
        const PerturbationGuard guard(c.seed, 1e-6);
        BallComplex cut(latticeBalls(Lattice::simpleCubic, 3, c.a, 1e-9));
        ASSERT_TRUE(cut.isBuilt()) << label;
        const MeasuredUnion m = cut.measure(beta);
        ASSERT_TRUE(m.handedOut) << label;
        const std::vector<double> reference = freesasaLeeRichardsAreas(turned(cut.getBalls()), beta, SLICES);
        ASSERT_EQ(reference.size(), cut.getBalls().size()) << label;
        double total = 0.0;
        for (std::size_t i = 0; i < reference.size(); ++i) {
            total += reference[i];
            EXPECT_NEAR(m.atomAreas[i], reference[i], ATOM_AREA_TOLERANCE) << label << " atom " << i;
        }
        EXPECT_NEAR(m.area, total, AREA_RELATIVE_TOLERANCE * total) << label;
    }
}
