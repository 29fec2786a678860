/*
 * Tests the 4x4 transform through its effect on points, mostly against answers known by hand and,
 * for turns about an arbitrary axis, against an independent formula. Operations accumulate in one
 * matrix, so a test that needs a fresh start creates a new object. Inputs that define no rotation
 * are expected to leave the matrix exactly as it was.
 */
#include "foundation/TransformMatrix3D.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

namespace {
const double PI = 4.0 * std::atan(1.0);

void expectPointNear(const zq_Point3D& actual, const zq_Point3D& expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares exactly, because it is used where the matrix must not have been touched; a nearly unit
// matrix fails.
bool isIdentity(const TransformMatrix3D& m)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (m(i, j) != (i == j ? 1.0 : 0.0))
                return false;
    return true;
}

// Rodrigues' formula: p turned counter-clockwise by angle about the unit axis k.
zq_Point3D rodrigues(const zq_Point3D& p, const zq_Point3D& k, double angle)
{
    // With p = (1,0,0), k = (0,0,1) and a quarter turn, the first and last terms vanish and the
    // cross product gives (0,1,0).
    return std::cos(angle) * p + std::sin(angle) * crossProduct(k, p) +
           ((1.0 - std::cos(angle)) * dotProduct(k, p)) * k;
}

// Three independent normal variates have no preferred direction, so the unit vectors are spread
// evenly over the sphere.
zq_Point3D randomDirection(std::mt19937& engine)
{
    std::normal_distribution<double> normal;
    return zq_Point3D(normal(engine), normal(engine), normal(engine)).getUnitVector();
}
}

TEST(TransformMatrix3D, StartsAsIdentity) { EXPECT_TRUE(isIdentity(TransformMatrix3D())); }

TEST(TransformMatrix3D, RotatesOneVectorOntoAnother)
{
    TransformMatrix3D m;
    m.rotateVectorOntoVector(zq_Point3D(1, 0, 0), zq_Point3D(0, 1, 0));
    expectPointNear(m.transformPoint(zq_Point3D(1, 0, 0)), zq_Point3D(0, 1, 0), 1e-15);

    TransformMatrix3D opposite;
    // Opposite vectors fix no single rotation axis, and the call then does nothing rather than
    // make a half turn. A zero vector, below, has no direction and is treated alike.
    opposite.rotateVectorOntoVector(zq_Point3D(1, 0, 0), zq_Point3D(-1, 0, 0));
    EXPECT_TRUE(isIdentity(opposite));

    TransformMatrix3D fromZero;
    fromZero.rotateVectorOntoVector(zq_Point3D(0, 0, 0), zq_Point3D(0, 1, 0));
    EXPECT_TRUE(isIdentity(fromZero));
}

TEST(TransformMatrix3D, RotationOntoVectorIsRigidForRandomPairs)
{
    std::mt19937 engine(11);
    std::uniform_real_distribution<double> scale(0.1, 50.0);
    for (int trial = 0; trial < 500; ++trial) {
        const zq_Point3D a = randomDirection(engine);
        const zq_Point3D b = randomDirection(engine);
        // Skips pairs within about 2.6 degrees of opposite, where the rotation axis is poorly
        // determined.
        if (dotProduct(a, b) < -0.999)
            continue;
        TransformMatrix3D m;
        // Different lengths on the two sides show that only the directions matter.
        m.rotateVectorOntoVector(scale(engine) * a, scale(engine) * b);
        expectPointNear(m.transformPoint(a), b, 1e-6);
        const zq_Point3D p = randomDirection(engine);
        const zq_Point3D q = randomDirection(engine);
        // Preserved dot products mean preserved lengths and angles, hence no scaling or shear.
        EXPECT_NEAR(dotProduct(m.transformPoint(p), m.transformPoint(q)), dotProduct(p, q), 1e-12);
    }
}

TEST(TransformMatrix3D, ParallelVectorsGiveFiniteMatrices)
{
    // Unit vectors of parallel inputs can have a dot product just above 1.
    std::mt19937 engine(5);
    std::uniform_real_distribution<double> scale(0.01, 100.0);
    for (int trial = 0; trial < 2000; ++trial) {
        const zq_Point3D a = randomDirection(engine);
        TransformMatrix3D m;
        // An arc cosine of a value just above 1 would be NaN and would spread through the matrix.
        m.rotateVectorOntoVector(scale(engine) * a, scale(engine) * a);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                ASSERT_TRUE(std::isfinite(m(i, j)));
        expectPointNear(m.transformPoint(a), a, 1e-6);
    }
}

TEST(TransformMatrix3D, RotationAboutAxisMatchesRodrigues)
{
    // Covers negative, slanted and non-unit axes, the last one almost in the plane z = 0.
    const zq_Point3D axes[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {1, 1, 1}, {-1, 2, -3}, {0.3, -0.2, 1e-9}};
    const double angles[] = {0.3, -1.2, PI / 2, PI, 2.5};
    std::mt19937 engine(3);
    for (const zq_Point3D& axis : axes)
        for (double angle : angles) {
            TransformMatrix3D m;
            m.rotateAboutAxis(axis, angle);
            // The formula needs a unit axis, while rotateAboutAxis receives the raw one.
            const zq_Point3D k = axis.getUnitVector();
            for (int sample = 0; sample < 5; ++sample) {
                const zq_Point3D p = randomDirection(engine);
                expectPointNear(m.transformPoint(p), rodrigues(p, k, angle), 1e-12);
            }
        }
}

TEST(TransformMatrix3D, OperationsApplyInCallOrder)
{
    // Translation first takes (1,0,0) to (2,0,0), and the quarter turn takes that to (0,2,0). The
    // reverse order would give (1,1,0).
    TransformMatrix3D m;
    m.translate(zq_Point3D(1, 0, 0));
    m.rotateZ(PI / 2);
    expectPointNear(m.transformPoint(zq_Point3D(1, 0, 0)), zq_Point3D(0, 2, 0), 1e-15);

    TransformMatrix3D y;
    y.rotateY(PI / 2);
    expectPointNear(y.transformPoint(zq_Point3D(1, 0, 0)), zq_Point3D(0, 0, -1), 1e-15);
}

TEST(TransformMatrix3D, CosSinRotationsIgnoreInvalidPairs)
{
    TransformMatrix3D m;
    // The squares add up to 2 here and to 0.5 in the next call, not 1, so neither pair is a cosine
    // and sine and both are ignored.
    m.rotateXByCosSin(1.0, 1.0);
    m.rotateYByCosSin(0.5, 0.5);
    EXPECT_TRUE(isIdentity(m));
    m.rotateXByCosSin(0.0, 1.0);
    expectPointNear(m.transformPoint(zq_Point3D(0, 1, 0)), zq_Point3D(0, 0, 1), 1e-15);
}

TEST(TransformMatrix3D, TransformPointDividesByTheHomogeneousCoordinate)
{
    TransformMatrix3D m;
    // Here (2,4,6) is divided by 2. With a zero in this element the division is skipped and the
    // coordinates come back undivided.
    m(3, 3) = 2.0;
    expectPointNear(m.transformPoint(zq_Point3D(2, 4, 6)), zq_Point3D(1, 2, 3), 0.0);
    m(3, 3) = 0.0;
    expectPointNear(m.transformPoint(zq_Point3D(2, 4, 6)), zq_Point3D(2, 4, 6), 0.0);
}

TEST(TransformMatrix3D, SmallRotationsTurnAboutTheirOwnAxis)
{
    // The unit vectors differ by about 1.3e-6 radians: their cross product is shorter than 1e-6 in every
    // coordinate, yet it is not the z axis.
    const zq_Point3D a(0, 0, 10), b(9e-6, 9e-6, 10);
    TransformMatrix3D m;
    m.rotateVectorOntoVector(a, b);
    expectPointNear(m.transformPoint(a.getUnitVector()), b.getUnitVector(), 1e-12);
}
