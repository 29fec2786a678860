/*
 * Checks that refineTangentSphere pulls a slightly wrong sphere back to tangency by changing
 * centre and radius in place. The sphere is judged by its largest gap or overlap with the balls,
 * measured before and after the call. The TangencyUnknowns value decides which quantities may
 * move, and so how many balls are needed. A start without a usable direction must come back
 * unchanged.
 */
#include "foundation/TangencyRefinement.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {
// Zero means external tangency to the first n balls: centre distance equals the sum of the radii.
double largestResidual(const zq_Point3D& centre, double radius, const zq_Point3D centres[], const double radii[], int n)
{
    double largest = 0.0;
    for (int i = 0; i < n; ++i)
        largest = std::max(largest, std::fabs(centre.distance(centres[i]) - (radius + radii[i])));
    return largest;
}
}

TEST(TangencyRefinement, PerturbedSolutionsReturnToTangency)
{
    // Unit balls at the corners of a regular tetrahedron: the tangent sphere sits at the origin.
    const zq_Point3D centres[4] = {{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}};
    const double radii[4] = {1, 1, 1, 1};
    // Each corner is sqrt(3) from the origin, so the exact radius is sqrt(3) - 1, about 0.732.
    // Four unknowns need four balls; with the radius fixed, three suffice.
    struct Case {
        TangencyUnknowns unknowns;
        int ballCount;
        zq_Point3D start;
        double startRadius;
    } cases[] = {
        {TangencyUnknowns::CentreAndRadius, 4, {1e-6, -2e-6, 3e-7}, std::sqrt(3.0) - 1 + 1e-6},
        {TangencyUnknowns::Centre, 3, {2e-6, 1e-6, -1e-6}, std::sqrt(3.0) - 1},
    };
    for (const Case& c : cases) {
        zq_Point3D centre = c.start;
        double radius = c.startRadius;
        const double before = largestResidual(centre, radius, centres, radii, c.ballCount);
        refineTangentSphere(centre, radius, centres, radii, c.unknowns);
        const double after = largestResidual(centre, radius, centres, radii, c.ballCount);
        // Proves the start was really off, so a call that does nothing cannot pass.
        EXPECT_GT(before, 1e-7);
        EXPECT_LT(after, 1e-14);
    }

    // Circles in the plane z = 0: unit circles at (0,0), (4,0), (0,4) and their circle (2, 2, 2 sqrt 2 - 1).
    const zq_Point3D planar[3] = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}};
    zq_Point3D centre(2 + 1e-5, 2 - 1e-5, 0);
    double radius = 2 * std::sqrt(2.0) - 1 + 1e-5;
    refineTangentSphere(centre, radius, planar, radii, TangencyUnknowns::CentreInPlaneAndRadius);
    // Exact comparison: the in-plane mode must not move z at all.
    EXPECT_EQ(centre.z, 0.0);
    EXPECT_LT(largestResidual(centre, radius, planar, radii, 3), 1e-14);
}

TEST(TangencyRefinement, LeavesASphereOnABallCentreAlone)
{
    const zq_Point3D centres[3] = {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}};
    const double radii[3] = {1, 1, 1};
    zq_Point3D centre(0, 0, 0);
    double radius = 2.0;
    // The centre coincides with the first ball's, so the direction between them, needed for a
    // correction, is undefined.
    refineTangentSphere(centre, radius, centres, radii, TangencyUnknowns::Centre);
    EXPECT_EQ(centre.x, 0.0);
    EXPECT_EQ(centre.y, 0.0);
    EXPECT_EQ(centre.z, 0.0);
}
