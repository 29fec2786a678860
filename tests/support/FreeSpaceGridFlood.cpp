// Test helper: grid flood fill of free space. Each grown ball marks the grid points it covers column by
// column (one square root per column), then a breadth-first flood counts the free points it reaches.
#include "support/FreeSpaceGridFlood.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

double floodFilledFreeVolume(const std::vector<Sphere>& balls, double beta, const zq_Point3D& seed,
                             const zq_Point3D& low, const zq_Point3D& high, double spacing)
{
    const long nx = static_cast<long>(std::ceil((high.x - low.x) / spacing)) + 1;
    const long ny = static_cast<long>(std::ceil((high.y - low.y) / spacing)) + 1;
    const long nz = static_cast<long>(std::ceil((high.z - low.z) / spacing)) + 1;
    std::vector<std::uint8_t> covered(static_cast<std::size_t>(nx * ny * nz), 0);
    auto index = [ny, nz](long i, long j, long k) { return static_cast<std::size_t>((i * ny + j) * nz + k); };

    for (const Sphere& ball : balls) {
        const double R = ball.radius + beta;
        const zq_Point3D& c = ball.centre;
        const long i0 = std::max(0L, static_cast<long>(std::ceil((c.x - R - low.x) / spacing)));
        const long i1 = std::min(nx - 1, static_cast<long>(std::floor((c.x + R - low.x) / spacing)));
        for (long i = i0; i <= i1; ++i) {
            const double dx = low.x + i * spacing - c.x;
            const double rx = R * R - dx * dx;
            if (rx < 0)
                continue;
            const double ry = std::sqrt(rx);
            const long j0 = std::max(0L, static_cast<long>(std::ceil((c.y - ry - low.y) / spacing)));
            const long j1 = std::min(ny - 1, static_cast<long>(std::floor((c.y + ry - low.y) / spacing)));
            for (long j = j0; j <= j1; ++j) {
                const double dy = low.y + j * spacing - c.y;
                const double rz2 = rx - dy * dy;
                if (rz2 < 0)
                    continue;
                const double rz = std::sqrt(rz2);
                const long k0 = std::max(0L, static_cast<long>(std::ceil((c.z - rz - low.z) / spacing)));
                const long k1 = std::min(nz - 1, static_cast<long>(std::floor((c.z + rz - low.z) / spacing)));
                for (long k = k0; k <= k1; ++k)
                    covered[index(i, j, k)] = 1;
            }
        }
    }

    const long si = std::lround((seed.x - low.x) / spacing);
    const long sj = std::lround((seed.y - low.y) / spacing);
    const long sk = std::lround((seed.z - low.z) / spacing);
    if (si <= 0 || sj <= 0 || sk <= 0 || si >= nx - 1 || sj >= ny - 1 || sk >= nz - 1 || covered[index(si, sj, sk)])
        return -1.0;
    // Reached points are marked 2; the queue holds their flat indices.
    std::vector<std::size_t> queue(1, index(si, sj, sk));
    covered[queue.front()] = 2;
    const std::size_t strides[3] = {static_cast<std::size_t>(ny * nz), static_cast<std::size_t>(nz), 1};
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::size_t at = queue[head];
        const long i = static_cast<long>(at / strides[0]);
        const long j = static_cast<long>(at / strides[1] % ny);
        const long k = static_cast<long>(at % nz);
        if (i == 0 || j == 0 || k == 0 || i == nx - 1 || j == ny - 1 || k == nz - 1)
            return -1.0;
        for (std::size_t stride : strides) {
            for (std::size_t next : {at + stride, at - stride}) {
                if (covered[next] == 0) {
                    covered[next] = 2;
                    queue.push_back(next);
                }
            }
        }
    }
    const std::size_t reached = queue.size();
    return static_cast<double>(reached) * spacing * spacing * spacing;
}
