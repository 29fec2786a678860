// Test helper: grid flood fill of free space. Each grown ball marks the grid points it covers column by
// column (one square root per column), then a breadth-first flood counts the free points it reaches.
#include "support/FreeSpaceGridFlood.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Marks the grid points that the grown balls cover with 1 and floods the free ones from the seed, marking
// them 2; false when the flood reaches the box's boundary or the seed is covered.
bool floodGrid(const std::vector<Sphere>& balls, double beta, const zq_Point3D& seed, const zq_Point3D& low,
               double spacing, const long (&n)[3], std::vector<std::uint8_t>& covered, std::size_t& reached)
{
    const long nx = n[0];
    const long ny = n[1];
    const long nz = n[2];
    // Every point starts as 0, meaning free and not reached; covering writes 1 and the flood
    // writes 2, so the array ends with three kinds of point.
    covered.assign(static_cast<std::size_t>(nx * ny * nz), 0);
    reached = 0;
    // k runs fastest, then j, then i. With n = (4, 5, 6) the point (1, 2, 3) gets index (1 * 5 +
    // 2) * 6 + 3 = 45. The strides below and FreeSpacePocket::reachesNear rely on this same order.
    auto index = [ny, nz](long i, long j, long k) { return static_cast<std::size_t>((i * ny + j) * nz + k); };
    for (const Sphere& ball : balls) {
        const double R = ball.radius + beta;
        const zq_Point3D& c = ball.centre;
        // ceil and floor keep only the planes inside the ball, and the clamps keep them inside the
        // grid. With low.x = 0, spacing 0.5, c.x = 1 and R = 0.8 the planes are 1 to 3, at x =
        // 0.5, 1.0 and 1.5. A negative R gives an empty range, so such a ball covers nothing.
        const long i0 = std::max(0L, static_cast<long>(std::ceil((c.x - R - low.x) / spacing)));
        const long i1 = std::min(nx - 1, static_cast<long>(std::floor((c.x + R - low.x) / spacing)));
        for (long i = i0; i <= i1; ++i) {
            const double dx = low.x + i * spacing - c.x;
            const double rx = R * R - dx * dx;
            // Rounding in the division can let in a plane just outside the ball; its square root
            // would be NaN, and the index made from it meaningless.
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
                // The half-length of the ball's chord along this column; the whole run k0 to k1
                // lies inside it, so its points need no distance test of their own.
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
    // The position is tested before covered is read, because a seed outside the box would give an
    // index outside the array. A seed on the outermost layer counts as having reached the
    // boundary.
    if (si <= 0 || sj <= 0 || sk <= 0 || si >= nx - 1 || sj >= ny - 1 || sk >= nz - 1 || covered[index(si, sj, sk)])
        return false;
    // Reached points are marked 2; the queue holds their flat indices.
    std::vector<std::size_t> queue(1, index(si, sj, sk));
    // Points are marked when they are queued, not when they are taken out, so none enters the
    // queue twice.
    covered[queue.front()] = 2;
    // The index distance to the neighbour along i, j and k. For n = (4, 5, 6) these are 30, 6 and
    // 1, and index 45 splits back into i = 45 / 30 = 1, j = 45 / 6 % 5 = 2, k = 45 % 6 = 3.
    const std::size_t strides[3] = {static_cast<std::size_t>(ny * nz), static_cast<std::size_t>(nz), 1};
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const std::size_t at = queue[head];
        const long i = static_cast<long>(at / strides[0]);
        const long j = static_cast<long>(at / strides[1] % ny);
        const long k = static_cast<long>(at % nz);
        // This must come before the neighbours are visited: only for an interior point do all six
        // indices at + stride and at - stride stay in the array and name true neighbours.
        if (i == 0 || j == 0 || k == 0 || i == nx - 1 || j == ny - 1 || k == nz - 1)
            return false;
        for (std::size_t stride : strides) {
            for (std::size_t next : {at + stride, at - stride}) {
                if (covered[next] == 0) {
                    covered[next] = 2;
                    queue.push_back(next);
                }
            }
        }
    }
    // The queue is never shortened, so its length is the number of points reached, the seed
    // included.
    reached = queue.size();
    return true;
}

}  // namespace

double floodFilledFreeVolume(const std::vector<Sphere>& balls, double beta, const zq_Point3D& seed,
                             const zq_Point3D& low, const zq_Point3D& high, double spacing)
{
    const FreeSpacePocket pocket(balls, beta, seed, low, high, spacing);
    // An enclosed pocket holds at least the seed's point, so its volume is positive and cannot be
    // mistaken for -1.
    return pocket.isEnclosed() ? pocket.volume() : -1.0;
}

FreeSpacePocket::FreeSpacePocket(const std::vector<Sphere>& balls, double beta, const zq_Point3D& seed,
                                 const zq_Point3D& low, const zq_Point3D& high, double spacing)
    : m_low(low), m_spacing(spacing)
{
    // One more point than steps, so that both ends have one. The last plane lies at or beyond
    // high: a length of 1.0 with spacing 0.3 gives 4 steps and 5 points, the last at 1.2.
    m_n[0] = static_cast<long>(std::ceil((high.x - low.x) / spacing)) + 1;
    m_n[1] = static_cast<long>(std::ceil((high.y - low.y) / spacing)) + 1;
    m_n[2] = static_cast<long>(std::ceil((high.z - low.z) / spacing)) + 1;
    m_enclosed = floodGrid(balls, beta, seed, low, spacing, m_n, m_reached, m_count);
    // A flood that gave up has already marked part of the grid, so the marks are dropped;
    // reachesNear then answers false for any point.
    if (!m_enclosed) {
        m_reached.clear();
        m_count = 0;
    }
}

double FreeSpacePocket::volume() const
{
    return static_cast<double>(m_count) * m_spacing * m_spacing * m_spacing;
}

bool FreeSpacePocket::reachesNear(const zq_Point3D& p, double distance) const
{
    if (m_reached.empty())
        return false;
    // Rounding p to its grid point moves it by at most half a step, so this window misses nothing.
    // With p at 4.4 steps and a distance of 2 steps, the farthest index in range is 6, which is 4
    // + 2.
    const long reach = static_cast<long>(std::ceil(distance / m_spacing));
    const long ci = std::lround((p.x - m_low.x) / m_spacing);
    const long cj = std::lround((p.y - m_low.y) / m_spacing);
    const long ck = std::lround((p.z - m_low.z) / m_spacing);
    for (long i = std::max(0L, ci - reach); i <= std::min(m_n[0] - 1, ci + reach); ++i)
        for (long j = std::max(0L, cj - reach); j <= std::min(m_n[1] - 1, cj + reach); ++j)
            for (long k = std::max(0L, ck - reach); k <= std::min(m_n[2] - 1, ck + reach); ++k) {
                const zq_Point3D q(m_low.x + i * m_spacing, m_low.y + j * m_spacing, m_low.z + k * m_spacing);
                const std::size_t at = static_cast<std::size_t>((i * m_n[1] + j) * m_n[2] + k);
                // The window is a cube, so its corners can lie farther away than the distance;
                // points covered by a ball (1) or free but outside the pocket (0) do not count.
                if (m_reached[at] == 2 && q.distance(p) <= distance)
                    return true;
            }
    return false;
}
