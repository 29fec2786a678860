#include "support/EmptyTangentCircles.h"

#include "support/EmptyTangentSpheres.h"
#include "support/TracedVoronoiVertices.h"
#include "voronoi/edgetracing/TangentCircles2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <sstream>

using Q::GeometryTier::computeTangentSphereOf3Balls;

std::vector<std::string> closedEdgeFaults(const std::vector<Sphere>& balls,
                                          const Q::CoreTier::BallSetVoronoiDiagramCore& core, double tolerance,
                                          double maxRadius)
{
    const std::set<std::array<int, 3>> traced = closedEdgeTriples(core);
    // The triples of the empty tangent spheres and of the vertices at infinity: their edges have ends.
    std::set<std::array<int, 3>> split = triplesAtInfinity(core);
    for (const auto& vertex : findEmptyTangentSpheres(balls)) {
        const BallQuadruple& four = vertex.first;
        for (int skip = 0; skip < 4; ++skip) {
            std::array<int, 3> triple;
            for (int m = 0, t = 0; m < 4; ++m)
                if (m != skip)
                    triple[t++] = four[m];
            split.insert(triple);
        }
    }
    const int n = static_cast<int>(balls.size());
    std::vector<std::string> faults;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k) {
                Sphere circle[2];
                const bool isTraced = traced.count({i, j, k}) != 0;
                std::ostringstream fault;
                fault << "circle of " << i << " " << j << " " << k;
                if (computeTangentSphereOf3Balls(balls[i], balls[j], balls[k], circle[0], circle[1]) == 0) {
                    if (isTraced)
                        faults.push_back(fault.str() + ": a closed edge without a circle");
                    continue;
                }
                double overlap = -HUGE_VAL;
                for (int l = 0; l < n; ++l)
                    if (l != i && l != j && l != k)
                        for (const Sphere& sphere : circle)
                            overlap = std::max(overlap, sphere.radius + balls[l].radius -
                                                            sphere.centre.distance(balls[l].centre));
                const bool required = overlap < -tolerance && circle[0].radius <= maxRadius && split.count({i, j, k}) == 0;
                if ((isTraced && overlap > tolerance) || (required && !isTraced)) {
                    fault << " (radius " << circle[0].radius << ", overlap " << overlap << ") "
                          << (isTraced ? "is a closed edge but not empty" : "is empty but no closed edge");
                    faults.push_back(fault.str());
                }
            }
    return faults;
}
