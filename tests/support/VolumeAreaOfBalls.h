// Test helper: a set of balls with its beta-complex, measured by the volume-and-area computation at any
// probe radius, with the per-atom areas indexed by ball.
#pragma once

#include <vector>

#include "foundation/Sphere.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

struct MeasuredUnion {
    // False when the computation handed out no result (a negative measure); the measures are then NaN.
    bool handedOut = true;
    double volume = 0.0;
    double area = 0.0;
    // Indexed by ball; 0 for a ball without an entry.
    std::vector<double> atomAreas;
    // Number of entries in the per-vertex map.
    int atomCount = 0;
    // Sum of the per-vertex map.
    double atomAreaSum = 0.0;
};

class BallComplex {
public:
    explicit BallComplex(const std::vector<Sphere>& balls);
    bool isBuilt() const { return m_state == Q::CoreTier::BallSetVoronoiDiagramCore::CONSTRUCTION_OK; }
    int getState() const { return m_state; }
    MeasuredUnion measure(double beta);
    Q::CoreTier::QuasiTriangulationCore& getQuasiTriangulation() { return m_qt; }
    Q::CoreTier::BallSetVoronoiDiagramCore& getVoronoiDiagram() { return m_vd; }
    // The balls as the structures hold them (the tracer moved each centre by less than 1e-6).
    const std::vector<Sphere>& getBalls() const { return m_balls; }

private:
    std::vector<Sphere> m_balls;
    Q::CoreTier::BallSetVoronoiDiagramCore m_vd;
    Q::CoreTier::QuasiTriangulationCore m_qt;
    int m_state;
};

// The balls with every radius grown by beta.
std::vector<Sphere> grownBalls(const std::vector<Sphere>& balls, double beta);
