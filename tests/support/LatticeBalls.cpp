// Test helper: crystal lattices of balls and square sheets.
#include "support/LatticeBalls.h"

#include <array>
#include <cmath>
#include <random>
#include <utility>

namespace {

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
        // The second row is the first, the face-centred points, moved by (.25, .25, .25): (.5, .5,
        // 0) becomes (.75, .75, .25).
        return {{0, 0, 0},       {.5, .5, 0},     {.5, 0, .5},     {0, .5, .5},
                {.25, .25, .25}, {.75, .75, .25}, {.75, .25, .75}, {.25, .75, .75}};
    case Lattice::rockSalt:
        // The order matters, because latticeBalls picks the radius by index: the first four points
        // get rockSaltRadii[0], the last four rockSaltRadii[1].
        return {{0, 0, 0}, {.5, .5, 0}, {.5, 0, .5}, {0, .5, .5}, {.5, 0, 0}, {0, .5, 0}, {0, 0, .5}, {.5, .5, .5}};
    // latticeBalls places this lattice itself and does not ask for its basis.
    case Lattice::hexagonal:
        break;
    }
    return {};
}

} // namespace

// cells^3 cells of the lattice with constant a, every coordinate moved by a uniform amount in
// [-jitter, jitter].
std::vector<Sphere> latticeBalls(Lattice lattice, int cells, double a, double jitter, unsigned seed)
{
    std::vector<Sphere> balls;
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j)
            for (int k = 0; k < cells; ++k) {
                if (lattice == Lattice::hexagonal) {
                    // Two layers per cell, ABAB stacking, nearest neighbours a apart.
                    const double layer = a * std::sqrt(8.0 / 3.0);
                    // Each row is moved by half a step against the one before, so the block is a
                    // slanted rhombus in x and y, not a box.
                    const zq_Point3D p((i + 0.5 * j) * a, j * a * std::sqrt(3.0) / 2, k * layer);
                    balls.push_back(Sphere(p, latticeRadius));
                    // The second layer sits above the centre of a triangle of the first. The
                    // squared distance to its corners is a^2 * (1/4 + 1/12 + 2/3) = a^2, so
                    // neighbours in different layers are a apart too.
                    balls.push_back(Sphere(p + zq_Point3D(0.5 * a, a / (2 * std::sqrt(3.0)), layer / 2), latticeRadius));
                    continue;
                }
                const std::vector<std::array<double, 3>> basis = basisOf(lattice);
                // Each cell adds only its own basis points and the far faces are not closed: 2
                // cells of the simple cubic lattice give 8 balls, not 27.
                for (std::size_t b = 0; b < basis.size(); ++b) {
                    const double r = lattice == Lattice::rockSalt ? rockSaltRadii[b < 4 ? 0 : 1] : latticeRadius;
                    balls.push_back(Sphere((i + basis[b][0]) * a, (j + basis[b][1]) * a, (k + basis[b][2]) * a, r));
                }
            }
    return jitteredBalls(std::move(balls), jitter, seed);
}

std::vector<Sphere> squareSheet(int rows, int columns, double spacing)
{
    std::vector<Sphere> balls;
    // The sheet lies in the plane y = 0, with rows along z and columns along x; ball i * columns +
    // j is the one in row i and column j.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            balls.push_back(Sphere(spacing * j, 0.0, spacing * i, 1.0));
    return balls;
}

std::vector<Sphere> squareCarbonSheet(int cells)
{
    std::vector<Sphere> balls;
    // The loops include the upper end, so the sheet is closed on all sides: 4 cells give 5 * 5 =
    // 25 balls.
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j)
            balls.push_back(Sphere(3.0 * i, 3.0 * j, 0.0, latticeRadius));
    return balls;
}

std::vector<Sphere> grapheneSheet(int cells)
{
    const double bond = 1.42;
    // The lattice constant that goes with this bond length, 1.42 * 1.732 = 2.46.
    const double a = bond * std::sqrt(3.0);
    std::vector<Sphere> balls;
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            const zq_Point3D corner((i + 0.5 * j) * a, j * a * std::sqrt(3.0) / 2, 0.0);
            balls.push_back(Sphere(corner, latticeRadius));
            // Two balls per cell form the honeycomb. From this one to the corner of the next row
            // it is a / 2 = 0.866 bonds in x and 0.5 bonds in y, again one bond in length.
            balls.push_back(Sphere(corner + zq_Point3D(0.0, bond, 0.0), latticeRadius));
        }
    return balls;
}

std::vector<Sphere> jitteredBalls(std::vector<Sphere> balls, double jitter, unsigned seed)
{
    // The engine is made anew from the seed on each call, so the same balls, jitter and seed give
    // the same result in repeated calls.
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> offset(-jitter, jitter);
    // Without jitter the coordinates stay exactly as given, which keeps the lattice's exact
    // symmetry.
    if (jitter > 0.0)
        for (Sphere& ball : balls)
            ball.centre = ball.centre + zq_Point3D(offset(engine), offset(engine), offset(engine));
    return balls;
}
