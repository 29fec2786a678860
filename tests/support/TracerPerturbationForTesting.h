// Test helper: fixes the edge tracer's perturbation (seed and size) for the lifetime of the guard, so
// that a test can reach the degenerate path or repeat a run exactly.
#pragma once

#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"

#include <cstdint>

struct PerturbationGuard {
    PerturbationGuard(std::uint32_t seed, double size)
    {
        Q::GeometryTier::ET_VoronoiDiagram3D::setPerturbationForTesting(seed, size);
    }
    ~PerturbationGuard() { Q::GeometryTier::ET_VoronoiDiagram3D::resetPerturbationForTesting(); }
    PerturbationGuard(const PerturbationGuard&) = delete;
    PerturbationGuard& operator=(const PerturbationGuard&) = delete;
};
