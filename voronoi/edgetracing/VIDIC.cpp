// The vertex dictionary of the edge tracer: sorted four-ball keys, an address-sum hash, and
// doubling growth that keeps the load below 0.9 entries per bucket.
#include "voronoi/edgetracing/VIDIC.h"

#include "voronoi/edgetracing/VDVertex.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace Q {
namespace GeometryTier {

namespace {

void sortKey(BallGenerator* out[4], BallGenerator* b0, BallGenerator* b1, BallGenerator* b2, BallGenerator* b3)
{
    out[0] = b0;
    out[1] = b1;
    out[2] = b2;
    out[3] = b3;
    std::sort(out, out + 4, std::less<BallGenerator*>());
}

} // namespace

VIDIC::VIDIC(int count) : initialBucketCount(std::max(count, 1))
{
    allocate(initialBucketCount);
}

void VIDIC::allocate(int count)
{
    bucketCount = count;
    threshold = int(maxLoad * count);
    buckets.reset(new zq_dList<VIDICItem>[count]);
}

int VIDIC::bucketOf(BallGenerator* const sortedBalls[4], int count) const
{
    // Ball records are allocated on 16-byte boundaries: drop those always-zero low bits, or a bucket
    // count with a factor of 16 would leave 15 of every 16 buckets empty.
    const unsigned alignmentBits = 4;
    std::uint32_t sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(sortedBalls[i]) >> alignmentBits);
    return int(sum % std::uint32_t(count));
}

void VIDIC::grow()
{
    std::unique_ptr<zq_dList<VIDICItem>[]> old(std::move(buckets));
    int oldCount = bucketCount;
    allocate(2 * oldCount);
    for (int b = 0; b < oldCount; ++b) {
        const zq_dListNode<VIDICItem>* node = old[b].first;
        for (int i = 0; i < old[b].size; ++i, node = node->next)
            buckets[bucketOf(node->entity.balls, bucketCount)].add(node->entity);
    }
}

VIDICItem* VIDIC::insert(BallGenerator* b0, BallGenerator* b1, BallGenerator* b2, BallGenerator* b3, VDVertex* vertex)
{
    return insertWithCount(b0, b1, b2, b3, vertex, 0);
}

VIDICItem* VIDIC::insertWithCount(BallGenerator* b0, BallGenerator* b1, BallGenerator* b2, BallGenerator* b3,
                                  VDVertex* vertex, short solutionCount)
{
    if (bucketCount == 0)
        allocate(initialBucketCount);
    // Growing before the append keeps the returned item where it was filed.
    if (entryCount + 1 > threshold)
        grow();
    VIDICItem item;
    sortKey(item.balls, b0, b1, b2, b3);
    item.vertex = vertex;
    item.solutionCount = solutionCount;
    ++entryCount;
    return buckets[bucketOf(item.balls, bucketCount)].add(item);
}

VIDICItem* VIDIC::find(BallGenerator* b0, BallGenerator* b1, BallGenerator* b2, BallGenerator* b3,
                       const zq_Point3D& centre) const
{
    if (bucketCount == 0)
        return nullptr;
    BallGenerator* key[4];
    sortKey(key, b0, b1, b2, b3);
    const zq_dList<VIDICItem>& bucket = buckets[bucketOf(key, bucketCount)];
    zq_dListNode<VIDICItem>* node = bucket.first;
    for (int i = 0; i < bucket.size; ++i, node = node->next) {
        VIDICItem& item = node->entity;
        if (!std::equal(key, key + 4, item.balls))
            continue;
        if (item.solutionCount == 1 || (item.vertex != nullptr && item.vertex->sphere.centre == centre))
            return &item;
    }
    return nullptr;
}

void VIDIC::clear()
{
    buckets.reset();
    entryCount = 0;
    bucketCount = 0;
    threshold = 0;
}

} // namespace GeometryTier
} // namespace Q
