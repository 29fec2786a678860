// The vertex dictionary of the edge tracer: a hash table of the vertices found so far, keyed by
// their four balls, so that a vertex reached again by another edge is recognised.
#pragma once

#include "foundation/zq_Point3D.h"
#include "foundation/zq_dList.h"
#include "voronoi/edgetracing/VIDICItem.h"

#include <memory>

namespace Q {
namespace GeometryTier {

class VIDIC {
public:
    explicit VIDIC(int bucketCount);
    VIDIC(const VIDIC&) = delete;
    VIDIC& operator=(const VIDIC&) = delete;

    // Files the vertex under its four balls (any order); returns the stored item.
    VIDICItem* insert(BallGenerator* b0, BallGenerator* b1, BallGenerator* b2, BallGenerator* b3, VDVertex* vertex);
    VIDICItem* insertWithCount(BallGenerator* b0, BallGenerator* b1, BallGenerator* b2, BallGenerator* b3,
                               VDVertex* vertex, short solutionCount);

    // The first item with these four balls (any order) that either has solution count 1 or whose
    // vertex centre equals centre within the point tolerance; null if none.
    VIDICItem* find(BallGenerator* b0, BallGenerator* b1, BallGenerator* b2, BallGenerator* b3,
                    const zq_Point3D& centre) const;

    // Empties the table; a later insert starts again with the bucket count of construction.
    void clear();

    int getEntryCount() const { return entryCount; }
    int getBucketCount() const { return bucketCount; }

private:
    // The table grows (doubling) once it holds more than this share of entries per bucket.
    static constexpr double maxLoad = 0.9;

    int entryCount = 0;
    int threshold = 0;
    int bucketCount = 0;
    int initialBucketCount;
    std::unique_ptr<zq_dList<VIDICItem>[]> buckets;

    void allocate(int count);
    void grow();
    int bucketOf(BallGenerator* const sortedBalls[4], int count) const;
};

} // namespace GeometryTier
} // namespace Q
