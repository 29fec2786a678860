// Graphene-like sheets of carbon atoms: every centre on one plane, six on each hexagon's circle, so that
// the perturbation of the centres decides each site and nearly every three neighbouring balls have an
// end at infinity on both sides of the sheet. Their parts are reached from those ends (the searches
// across pairs, the turns of the ends' planes about two balls, the flat vertices), which must give the
// diagram of the perturbed balls whatever the perturbation.
#include "support/DiagramAgainstReferences.h"
#include "support/TurnedBalls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const double carbonRadius = 1.7;
const double grapheneBond = 1.42;

// columns x rows rectangular cells of a graphene sheet in the plane z = 0, four atoms to a cell.
std::vector<Sphere> grapheneSheet(int columns, int rows)
{
    const double width = std::sqrt(3.0) * grapheneBond;
    const double height = 3.0 * grapheneBond;
    const double cellPoints[4][2] = {
        {0.0, 0.0}, {width / 2, grapheneBond / 2}, {width / 2, 1.5 * grapheneBond}, {0.0, 2.0 * grapheneBond}};
    std::vector<Sphere> balls;
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            for (const auto& point : cellPoints)
                balls.push_back(Sphere(i * width + point[0], j * height + point[1], 0.0, carbonRadius));
    return balls;
}

} // namespace

// A sheet of 36 atoms as given and turned off the coordinate planes, each under four perturbations:
// every traced vertex is an empty tangent sphere and every empty tangent sphere of the perturbed balls is
// traced (brute force both ways), with the validator and the union-of-balls counts.
TEST(EdgeTracerGrapheneSheets, AgreeWithBruteForceUnderEveryPerturbation)
{
    const std::vector<Sphere> flat = grapheneSheet(3, 3);
    const std::vector<Sphere> turned = turnedBalls(flat, zq_Point3D(1.0, 2.0, 3.0), 0.7);
    for (const std::uint32_t seed : {11u, 12u, 13u, 14u})
        for (const bool isTurned : {false, true}) {
            ReferenceChecks checks = completeByBruteForce();
            checks.perturbationSeed = seed;
            const std::string name =
                std::string("graphene sheet of 36 atoms") + (isTurned ? " turned" : "") + ", seed " + std::to_string(seed);
            expectDiagramAgreesWithReferences(isTurned ? turned : flat, name, checks);
        }
}
