/*
 * Checks that the unit direction of three points is taken from p1 to p2, from p1 to p3 when the
 * first two coincide, and is the z axis when all three do.
 */
#include "foundation/LineDirectionOfPoints.h"

#include <gtest/gtest.h>

TEST(LineDirectionOfPoints, FirstDifferenceUnlessItsPointsCoincide)
{
    // In the fourth row p2 is only 1e-7 above p1 and counts as coincident: using it would give +z,
    // but p3 gives -z.
    struct Case {
        zq_Point3D p1, p2, p3, direction;
    } cases[] = {
        {{0, 0, 0}, {2, 0, 0}, {-5, 0, 0}, {1, 0, 0}},
        {{0, 0, 0}, {0, -3, 0}, {0, 1, 0}, {0, -1, 0}},
        {{1, 1, 1}, {1, 1, 1}, {1, 1, 4}, {0, 0, 1}},
        {{1, 1, 1}, {1, 1, 1 + 1e-7}, {1, 1, -2}, {0, 0, -1}},
        {{1, 1, 4}, {1, 1, 1}, {1, 1, 1}, {0, 0, -1}},
        {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        const zq_Point3D e = lineDirectionOfPoints(c.p1, c.p2, c.p3);
        EXPECT_NEAR(e.x, c.direction.x, 1e-15);
        EXPECT_NEAR(e.y, c.direction.y, 1e-15);
        EXPECT_NEAR(e.z, c.direction.z, 1e-15);
    }
}
