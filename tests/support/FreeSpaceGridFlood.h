// Test helper: the volume of one connected pocket of free space (outside every ball grown by beta), by a
// flood fill over the centres of a cubic grid. Independent of any diagram: only the balls are used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/Sphere.h"

// Flood fills, from the grid point nearest the seed (which must be free), the free grid points inside the
// box [low, high] joined along the grid's axes, and returns their number times spacing^3. Returns -1 when
// the flood reaches the box's boundary (the pocket is not enclosed within the box) or the seed is covered.
double floodFilledFreeVolume(const std::vector<Sphere>& balls, double beta, const zq_Point3D& seed,
                             const zq_Point3D& low, const zq_Point3D& high, double spacing);

// The points of a pocket of free space on a cubic grid, from the same flood fill.
class FreeSpacePocket {
public:
    // Empty (no point, not enclosed) when the flood reaches the box's boundary or the seed is covered.
    FreeSpacePocket(const std::vector<Sphere>& balls, double beta, const zq_Point3D& seed, const zq_Point3D& low,
                    const zq_Point3D& high, double spacing);
    bool isEnclosed() const { return m_enclosed; }
    double volume() const;
    // True when a point of the pocket lies within the given distance of p.
    bool reachesNear(const zq_Point3D& p, double distance) const;

private:
    zq_Point3D m_low;
    double m_spacing;
    long m_n[3];
    std::vector<std::uint8_t> m_reached;
    std::size_t m_count = 0;
    bool m_enclosed = false;
};
