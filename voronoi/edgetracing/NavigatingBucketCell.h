// A grid cell queued by the bucket grid's walk across a plane: its indices, whether the plane cuts
// it or it lies wholly on the plane's positive side, and the plane's value at its min corner.
#pragma once

namespace Q {
namespace GeometryTier {

struct NavigatingBucketCell {
    static const short cutByPlane = 1;
    static const short abovePlane = 2;

    int i = -1;
    int j = -1;
    int k = -1;
    short kind = -1;
    double value = 0.0;

    NavigatingBucketCell() = default;
    NavigatingBucketCell(int ci, int cj, int ck, short cellKind, double minCornerValue)
        : i(ci), j(cj), k(ck), kind(cellKind), value(minCornerValue)
    {
    }
};

} // namespace GeometryTier
} // namespace Q
