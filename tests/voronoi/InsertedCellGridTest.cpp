// The grid of start cells for locating balls: a cell is found again from a point in its box and from no
// far point, and centres that are coincident, on a plane, or not finite give a grid that is never read
// out of bounds.
#include "voronoi/incremental/InsertedCellGrid.h"
#include "voronoi/topology/VCellCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using Q::CoreTier::VCellCore;
using Q::GeometryTier::InsertedCellGrid;

namespace {

std::vector<zq_Point3D> cubeOfCentres(int perSide, double spacing)
{
    std::vector<zq_Point3D> centres;
    for (int i = 0; i < perSide; ++i)
        for (int j = 0; j < perSide; ++j)
            for (int k = 0; k < perSide; ++k)
                centres.emplace_back(i * spacing, j * spacing, k * spacing);
    return centres;
}

} // namespace

TEST(InsertedCellGrid, FindsTheCellRememberedInThePointsBoxOnly)
{
    InsertedCellGrid grid;
    grid.cover(cubeOfCentres(10, 1.5));
    VCellCore cell(7);
    const zq_Point3D centre(1.0, 3.0, 5.0);
    grid.remember(centre, &cell);
    EXPECT_EQ(grid.cellNear(centre), &cell);
    EXPECT_EQ(grid.cellNear(zq_Point3D(1.2, 3.2, 5.2)), &cell);
    EXPECT_EQ(grid.cellNear(zq_Point3D(12.0, 12.0, 12.0)), nullptr);
    EXPECT_EQ(grid.cellNear(zq_Point3D(-50.0, 3.0, 5.0)), nullptr);
    EXPECT_EQ(grid.cellNear(zq_Point3D(1e300, 3.0, 5.0)), nullptr);
    // The last ball inserted in a box replaces the one before.
    VCellCore later(8);
    grid.remember(zq_Point3D(1.1, 3.1, 5.1), &later);
    EXPECT_EQ(grid.cellNear(centre), &later);
}

TEST(InsertedCellGrid, DegenerateCentresGiveAGridReadWithinBounds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<zq_Point3D> centres;
    };
    const std::vector<Case> cases = {
        {"no centres", {}},
        {"one centre", {zq_Point3D(1, 2, 3)}},
        {"coincident centres", std::vector<zq_Point3D>(500, zq_Point3D(1, 2, 3))},
        {"centres on a plane", {zq_Point3D(0, 0, 0), zq_Point3D(5, 0, 0), zq_Point3D(0, 5, 0), zq_Point3D(5, 5, 0)}},
        {"centres not finite", {zq_Point3D(nan, 0, 0), zq_Point3D(inf, -inf, 1), zq_Point3D(1, 1, 1)}},
    };
    const std::vector<zq_Point3D> probes = {zq_Point3D(1, 2, 3),   zq_Point3D(0, 0, 0),  zq_Point3D(5, 5, 0),
                                            zq_Point3D(nan, 2, 3), zq_Point3D(inf, 0, 0), zq_Point3D(-1e300, 0, 0)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InsertedCellGrid grid;
        grid.cover(c.centres);
        VCellCore cell(1);
        for (const zq_Point3D& centre : c.centres)
            grid.remember(centre, &cell);
        for (const zq_Point3D& probe : probes) {
            VCellCore* found = grid.cellNear(probe);
            EXPECT_TRUE(found == nullptr || found == &cell);
        }
    }
}
