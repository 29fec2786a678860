/*
 * Checks the search for one sphere that encloses a set of balls, each with its own radius. A test
 * hands over pointers with setSpheres, runs compute, and reads centre and radius from the same
 * object; the returned bool tells whether there is a result. Known answers, concentric balls,
 * random sets and extreme numbers are covered, and the protrusion helper measures whether a ball
 * sticks out. The centre and enclosing sphere of a molecule are checked on two atoms placed like
 * the known pair.
 */
#include "molecule/EnclosingSphereOfSpheres.h"
#include "molecule/Molecule.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

using namespace Q::GeometryTier;

namespace {
// The pointers lead into the caller's vector, which must outlive them and must not grow while they
// are used. A temporary passed here would leave them dangling.
std::vector<const Sphere*> pointersTo(const std::vector<Sphere>& spheres)
{
    std::vector<const Sphere*> pointers;
    for (const Sphere& s : spheres)
        pointers.push_back(&s);
    return pointers;
}

// Largest amount by which a ball sticks out of the enclosing sphere (<= 0 when all are inside).
double worstProtrusion(const Sphere& enclosing, const std::vector<Sphere>& spheres)
{
    // An empty set returns this start value. For balls of radius 1 at x = 0 and 10 and a sphere of
    // radius 6 at x = 5, both terms are 5 + 1 - 6 = 0, which just fits.
    double worst = -1e300;
    for (const Sphere& s : spheres)
        worst = std::max(worst, enclosing.centre.distance(s.centre) + s.radius - enclosing.radius);
    return worst;
}
} // namespace

TEST(EnclosingSphere, KnownAnswers)
{
    EnclosingSphereOfSpheres none;
    // The odd start value shows that compute on an empty set leaves the radius as it was.
    none.radius = 7.0;
    none.setSpheres({});
    EXPECT_FALSE(none.compute());
    EXPECT_EQ(none.radius, 7.0);

    const std::vector<Sphere> one = {Sphere(zq_Point3D(1, 2, 3), 1.7)};
    EnclosingSphereOfSpheres single;
    single.setSpheres(pointersTo(one));
    ASSERT_TRUE(single.compute());
    EXPECT_EQ(single.radius, 1.7);
    EXPECT_EQ(single.centre.x, 1.0);

    const std::vector<Sphere> two = {Sphere(zq_Point3D(0, 0, 0), 1.0), Sphere(zq_Point3D(10, 0, 0), 1.0)};
    EnclosingSphereOfSpheres pair;
    pair.setSpheres(pointersTo(two));
    ASSERT_TRUE(pair.compute());
    // The pair reaches from x = -1 to x = 11, a width of 12, so the radius is 6 around x = 5.
    EXPECT_NEAR(pair.radius, 6.0, 0.001);
    EXPECT_NEAR(pair.centre.distance(zq_Point3D(5, 0, 0)), 0.0, 0.001);
    EXPECT_LE(worstProtrusion(pair, two), 0.0);

    double value = 0.0;
    // The value written back is the distance to the far side of the ball, 5 + 1 = 6, and not the
    // distance to its centre.
    EXPECT_EQ(pair.findFarthestSphere(zq_Point3D(5, 0, 0), value), 0); // ties keep the first index
    EXPECT_DOUBLE_EQ(value, 6.0);
}

TEST(EnclosingSphere, FarthestCentreOnTheCurrentCentreGivesNoNaN)
{
    // The search starts on the first centre, where a bigger concentric ball is the farthest one.
    const std::vector<Sphere> cases[] = {
        {Sphere(zq_Point3D(0, 0, 0), 1.0), Sphere(zq_Point3D(0, 0, 0), 5.0)},
        {Sphere(zq_Point3D(1, 1, 1), 0.5), Sphere(zq_Point3D(1, 1, 1), 3.0), Sphere(zq_Point3D(2, 1, 1), 0.5)},
        {Sphere(zq_Point3D(0, 0, 0), 2.0), Sphere(zq_Point3D(0, 0, 0), 2.0)},
    };
    for (const auto& spheres : cases) {
        EnclosingSphereOfSpheres enclosing;
        enclosing.setSpheres(pointersTo(spheres));
        ASSERT_TRUE(enclosing.compute());
        EXPECT_TRUE(std::isfinite(enclosing.radius));
        EXPECT_TRUE(std::isfinite(enclosing.centre.x) && std::isfinite(enclosing.centre.y) && std::isfinite(enclosing.centre.z));
        // The slack covers rounding only.
        EXPECT_LE(worstProtrusion(enclosing, spheres), 1e-12);
    }
}

TEST(EnclosingSphere, RandomBallSetsAreEnclosedAndNotMuchLargerThanNeeded)
{
    // The fixed seed repeats the sets for one build. The distribution's formula and the order in
    // which the arguments below are evaluated are left to the implementation, so another compiler
    // may draw other balls.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-20.0, 20.0), radius(0.5, 2.5);
    for (int trial = 0; trial < 50; ++trial) {
        std::vector<Sphere> spheres;
        for (int i = 0; i < 2 + trial; ++i)
            spheres.push_back(Sphere(zq_Point3D(coordinate(random), coordinate(random), coordinate(random)), radius(random)));
        EnclosingSphereOfSpheres enclosing;
        enclosing.setSpheres(pointersTo(spheres));
        ASSERT_TRUE(enclosing.compute());
        EXPECT_LE(worstProtrusion(enclosing, spheres), 1e-9);
        // Never smaller than half the widest pair span (a lower bound of the optimum).
        double span = 0.0;
        // A ball is also paired with itself, which adds its own diameter as a candidate for the
        // span.
        for (const Sphere& a : spheres)
            for (const Sphere& b : spheres)
                span = std::max(span, a.centre.distance(b.centre) + a.radius + b.radius);
        EXPECT_GE(enclosing.radius, span / 2.0 - 1e-9);
        EXPECT_LE(enclosing.radius, span); // the first centre plus the diameter always encloses
    }
}

TEST(MoleculeCentre, EmptyMoleculeCentreIsTheOriginAndAtomsAverage)
{
    Molecule m;
    // A centre away from the origin proves that the zeros below are written by computeCenter.
    m.centre = zq_Point3D(4, 4, 4);
    m.computeCenter();
    EXPECT_EQ(m.centre.x, 0.0);
    EXPECT_EQ(m.centre.z, 0.0);
    m.atoms.add(Atom(0))->ball = Sphere(zq_Point3D(0, 0, 0), 1.0);
    m.atoms.add(Atom(1))->ball = Sphere(zq_Point3D(10, 0, 0), 1.0);
    m.computeCenter();
    EXPECT_EQ(m.centre.x, 5.0);
    m.computeEnclosingSphere();
    EXPECT_NEAR(m.enclosingSphere.radius, 6.0, 0.001);
}

TEST(EnclosingSphere, EveryInputEndsTheSearch)
{
    // The two centres lie 2e308 apart, which is more than a double can hold, so their distance
    // becomes infinite.
    const double huge = 1e308;
    struct Case {
        const char* what;
        std::vector<Sphere> spheres;
        double tolerance;
        bool result;
    } cases[] = {
        {"distance overflows", {Sphere(zq_Point3D(huge, 0, 0), 1.0), Sphere(zq_Point3D(-huge, 0, 0), 1.0)}, 0.001, false},
        {"radius is infinite", {Sphere(zq_Point3D(0, 0, 0), 1.0), Sphere(zq_Point3D(1, 0, 0), HUGE_VAL)}, 0.001, false},
        {"tolerance 0", {Sphere(zq_Point3D(0, 0, 0), 1.0), Sphere(zq_Point3D(3, 0, 0), 1.0)}, 0.0, true},
        {"negative tolerance", {Sphere(zq_Point3D(0, 0, 0), 1.0), Sphere(zq_Point3D(3, 0, 0), 1.0)}, -1.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnclosingSphereOfSpheres enclosing;
        enclosing.tolerance = c.tolerance;
        enclosing.setSpheres(pointersTo(c.spheres));
        EXPECT_EQ(enclosing.compute(), c.result);
        // After a refused input nothing is expected of centre and radius.
        if (c.result) {
            EXPECT_TRUE(std::isfinite(enclosing.radius));
            EXPECT_LE(worstProtrusion(enclosing, c.spheres), 1e-12);
        }
    }
}
