// Tests of the vertex dictionary: keys independent of ball order, vertices with two tangent
// spheres told apart by their centres, growth, and clearing.
#include "voronoi/edgetracing/BallGenerator.h"
#include "voronoi/edgetracing/VDVertex.h"
#include "voronoi/edgetracing/VIDIC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace Q::GeometryTier;

TEST(VertexDictionary, FindsAnItemWhateverTheOrderOfItsBalls)
{
    BallGenerator b[4];
    VDVertex vertex(0, false, Sphere(zq_Point3D(1, 2, 3), 1));
    VIDIC dictionary(31);
    VIDICItem* stored = dictionary.insert(&b[2], &b[0], &b[3], &b[1], &vertex);
    EXPECT_EQ(stored->solutionCount, 0);
    // next_permutation visits all 24 orders only when it starts from the ascending one. The
    // do-while form tests that first order too, before any permuting.
    int order[4] = {0, 1, 2, 3};
    do {
        VIDICItem* found = dictionary.find(&b[order[0]], &b[order[1]], &b[order[2]], &b[order[3]], vertex.sphere.centre);
        ASSERT_EQ(found, stored);
    } while (std::next_permutation(order, order + 4));
    BallGenerator other;
    // Three of the four balls match, which must not be enough for a hit.
    EXPECT_EQ(dictionary.find(&b[0], &b[1], &b[2], &other, vertex.sphere.centre), nullptr);
}

TEST(VertexDictionary, TwoSolutionVerticesAreToldApartByCentre)
{
    BallGenerator b[4];
    VDVertex low(0, false, Sphere(zq_Point3D(0, 0, -1), 1));
    VDVertex high(1, false, Sphere(zq_Point3D(0, 0, 1), 1));
    VIDIC dictionary(11);
    // Both entries have the same four balls, the second in another order, so only the centre can
    // tell them apart. The count of 2 makes the lookup compare centres.
    dictionary.insertWithCount(&b[0], &b[1], &b[2], &b[3], &low, 2);
    dictionary.insertWithCount(&b[3], &b[1], &b[2], &b[0], &high, 2);
    // The centre is 5e-7 away from the stored one and still has to match. The origin, at distance
    // 1 from both stored centres, must match neither.
    EXPECT_EQ(dictionary.find(&b[0], &b[1], &b[2], &b[3], zq_Point3D(0, 0, 1 + 5e-7))->vertex, &high);
    EXPECT_EQ(dictionary.find(&b[0], &b[1], &b[2], &b[3], zq_Point3D(0, 0, -1))->vertex, &low);
    EXPECT_EQ(dictionary.find(&b[0], &b[1], &b[2], &b[3], zq_Point3D(0, 0, 0)), nullptr);
}

TEST(VertexDictionary, SingleSolutionVerticesAreFoundWhateverTheCentre)
{
    BallGenerator b[4];
    VDVertex vertex(0, false, Sphere(zq_Point3D(0, 0, 0), 1));
    VIDIC dictionary(101);
    dictionary.insertWithCount(&b[0], &b[1], &b[2], &b[3], &vertex, 1);
    // With a solution count of 1 the four balls alone decide, so even a centre this far from the
    // stored origin finds the vertex.
    EXPECT_EQ(dictionary.find(&b[3], &b[2], &b[1], &b[0], zq_Point3D(50, 50, 50))->vertex, &vertex);
}

TEST(VertexDictionary, GrowsAtTheNinetyFirstEntryAndKeepsEveryItem)
{
    // Item i uses balls i to i + 3, so the last one, 396, ends at ball 399. Both vectors get their
    // full size up front because the dictionary is given pointers to their elements, which a
    // reallocation would invalidate.
    std::vector<BallGenerator> balls(400);
    std::vector<VDVertex> vertices(397);
    VIDIC dictionary(101);
    std::vector<VIDICItem*> stored;
    for (int i = 0; i < 397; ++i) {
        vertices[i] = VDVertex(i, false, Sphere(zq_Point3D(i, 0, 0), 1));
        stored.push_back(dictionary.insertWithCount(&balls[i], &balls[i + 1], &balls[i + 2], &balls[i + 3], &vertices[i], 2));
        EXPECT_EQ(stored.back()->vertex, &vertices[i]);
        // Index 89 is the 90th insertion, a load of 90/101 or about 0.89, and the table keeps its
        // size. The 91st brings it to about 0.90 and doubles the buckets to 202.
        if (i == 89) {
            EXPECT_EQ(dictionary.getBucketCount(), 101);
        }
        if (i == 90) {
            EXPECT_EQ(dictionary.getBucketCount(), 202);
        }
    }
    EXPECT_EQ(dictionary.getEntryCount(), 397);
    for (int i = 0; i < 397; ++i) {
        VIDICItem* found = dictionary.find(&balls[i + 3], &balls[i], &balls[i + 2], &balls[i + 1], vertices[i].sphere.centre);
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(found->vertex, &vertices[i]);
    }
    // The pointer returned by the last insertion must be the very item that a later lookup finds.
    EXPECT_EQ(stored.back(), dictionary.find(&balls[396], &balls[397], &balls[398], &balls[399], vertices[396].sphere.centre));
}

TEST(VertexDictionary, ClearEmptiesTheTableAndItStaysUsable)
{
    BallGenerator b[4];
    VDVertex vertex(0, false, Sphere());
    VIDIC dictionary(11);
    dictionary.insert(&b[0], &b[1], &b[2], &b[3], &vertex);
    dictionary.clear();
    EXPECT_EQ(dictionary.getEntryCount(), 0);
    // Clearing leaves no buckets at all, so the lookup below must cope with an empty table and the
    // next insertion must set up buckets again.
    EXPECT_EQ(dictionary.getBucketCount(), 0);
    EXPECT_EQ(dictionary.find(&b[0], &b[1], &b[2], &b[3], zq_Point3D()), nullptr);
    dictionary.insert(&b[0], &b[1], &b[2], &b[3], &vertex);
    EXPECT_NE(dictionary.find(&b[0], &b[1], &b[2], &b[3], zq_Point3D()), nullptr);
}
