// Crystal lattices of equal balls (and rock salt with two radii), exact and jittered by the precision
// of molecule files: their many balls on one sphere and on one plane must build in the first attempt
// and agree with the validator, the brute-force vertex tests, voronota and the CGAL union of balls.
#include "support/DiagramAgainstReferences.h"
#include "support/TracerPerturbationForTesting.h"
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using Q::GeometryTier::ET_VoronoiDiagram3D;
namespace TracerState = Q::GeometryTier::TracerState;

namespace {

const double latticeRadius = 1.7;
const double rockSaltRadii[2] = {1.8, 1.0};

enum class Lattice { simpleCubic, bodyCentred, faceCentred, hexagonal, diamond, rockSalt };

struct LatticeCase {
    Lattice lattice;
    const char* name;
    // Lattice constants with the nearest neighbours overlapping and apart.
    double overlapping;
    double apart;
};

const LatticeCase lattices[] = {
    {Lattice::simpleCubic, "simple cubic", 3.0, 4.0},  {Lattice::bodyCentred, "bcc", 3.5, 4.5},
    {Lattice::faceCentred, "fcc", 4.0, 5.2},           {Lattice::hexagonal, "hcp", 3.0, 3.6},
    {Lattice::diamond, "diamond", 6.0, 8.4},           {Lattice::rockSalt, "rock salt", 5.0, 6.0},
};

// Cell points in units of the lattice constant; in rock salt the first four are the large balls.
std::vector<std::array<double, 3>> basisOf(Lattice lattice)
{
    switch (lattice) {
    case Lattice::simpleCubic:
        return {{0, 0, 0}};
    case Lattice::bodyCentred:
        return {{0, 0, 0}, {.5, .5, .5}};
    case Lattice::faceCentred:
        return {{0, 0, 0}, {.5, .5, 0}, {.5, 0, .5}, {0, .5, .5}};
    case Lattice::diamond:
        return {{0, 0, 0},       {.5, .5, 0},     {.5, 0, .5},     {0, .5, .5},
                {.25, .25, .25}, {.75, .75, .25}, {.75, .25, .75}, {.25, .75, .75}};
    case Lattice::rockSalt:
        return {{0, 0, 0}, {.5, .5, 0}, {.5, 0, .5}, {0, .5, .5}, {.5, 0, 0}, {0, .5, 0}, {0, 0, .5}, {.5, .5, .5}};
    case Lattice::hexagonal:
        break;
    }
    return {};
}

// cells^3 cells of the lattice with constant a, every coordinate moved by a uniform amount in
// [-jitter, jitter].
std::vector<Sphere> latticeBalls(Lattice lattice, int cells, double a, double jitter, unsigned seed = 1)
{
    std::vector<Sphere> balls;
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j)
            for (int k = 0; k < cells; ++k) {
                if (lattice == Lattice::hexagonal) {
                    // Two layers per cell, ABAB stacking, nearest neighbours a apart.
                    const double layer = a * std::sqrt(8.0 / 3.0);
                    const zq_Point3D p((i + 0.5 * j) * a, j * a * std::sqrt(3.0) / 2, k * layer);
                    balls.push_back(Sphere(p, latticeRadius));
                    balls.push_back(Sphere(p + zq_Point3D(0.5 * a, a / (2 * std::sqrt(3.0)), layer / 2), latticeRadius));
                    continue;
                }
                const std::vector<std::array<double, 3>> basis = basisOf(lattice);
                for (std::size_t b = 0; b < basis.size(); ++b) {
                    const double r = lattice == Lattice::rockSalt ? rockSaltRadii[b < 4 ? 0 : 1] : latticeRadius;
                    balls.push_back(Sphere((i + basis[b][0]) * a, (j + basis[b][1]) * a, (k + basis[b][2]) * a, r));
                }
            }
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> offset(-jitter, jitter);
    if (jitter > 0.0)
        for (Sphere& ball : balls)
            ball.centre = ball.centre + zq_Point3D(offset(engine), offset(engine), offset(engine));
    return balls;
}

std::string caseName(const LatticeCase& c, int cells, double a, double jitter)
{
    std::ostringstream name;
    name << c.name << " " << cells << "^3 a=" << a << " jitter " << jitter;
    return name.str();
}

// Attempts the tracer needs under a fixed perturbation (the test stays repeatable); -1 when it fails.
int attemptsToBuild(const std::vector<Sphere>& balls)
{
    PerturbationGuard guard(20261217u, 1e-6);
    ET_VoronoiDiagram3D tracer;
    for (std::size_t i = 0; i < balls.size(); ++i)
        tracer.addBall(balls[i], nullptr, static_cast<int>(i));
    return tracer.compute() == TracerState::ok ? tracer.getAttemptCount() : -1;
}

const double jitters[] = {0.0, 1e-3, 1e-4};

// Exact lattices: every vertex of voronota is traced, but not the other way: four balls on one circle
// have a whole line of tangent spheres, and the perturbation of the centres places a vertex anywhere
// on it (the brute-force test shows it empty and tangent). Jittered by 1e-3: the same centres both
// ways. Jittered by 1e-4: not compared, as four balls within that of one circle may be traced with
// other quadruples than voronota's, whose centres lie apart by more than the comparison's precision.
void setVoronotaChecks(double jitter, ReferenceChecks& checks)
{
    checks.voronota = jitter == 0.0 || jitter >= 1e-3;
    checks.voronotaBothWays = jitter > 0.0;
}

} // namespace

// Every lattice at both spacings, exact and jittered, three cells a side: all references.
TEST(LatticeBallSets, ThreeCellsASideAgreeWithEveryReference)
{
    for (const LatticeCase& c : lattices)
        for (double a : {c.overlapping, c.apart})
            for (double jitter : jitters) {
                const std::vector<Sphere> balls = latticeBalls(c.lattice, 3, a, jitter);
                const std::string name = caseName(c, 3, a, jitter);
                EXPECT_EQ(1, attemptsToBuild(balls)) << name;
                ReferenceChecks checks;
                setVoronotaChecks(jitter, checks);
                expectDiagramAgreesWithReferences(balls, name, checks);
            }
}

// Larger lattices: simple cubic up to eight cells a side, the others four; the first attempt builds
// them, and those of up to a few hundred balls agree with the references.
TEST(LatticeBallSets, LargerLatticesBuildInTheFirstAttempt)
{
#ifdef __SANITIZE_ADDRESS__
    const int largest = 5;
#else
    const int largest = 8;
#endif
    for (const LatticeCase& c : lattices)
        for (int cells = 4; cells <= (c.lattice == Lattice::simpleCubic ? largest : 4); ++cells) {
            const double a = cells % 2 == 0 ? c.overlapping : c.apart;
            const double jitter = jitters[cells % 3];
            const std::vector<Sphere> balls = latticeBalls(c.lattice, cells, a, jitter);
            const std::string name = caseName(c, cells, a, jitter);
            EXPECT_EQ(1, attemptsToBuild(balls)) << name;
            if (balls.size() <= 300) {
                ReferenceChecks checks;
                setVoronotaChecks(jitter, checks);
                expectDiagramAgreesWithReferences(balls, name, checks);
            }
        }
}
