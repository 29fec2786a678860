/*
 * Checks a diagram's closed edges against a brute force over the triples of balls, with at most
 * one message per triple. Triples whose edge has ends are collected first, from the empty tangent
 * spheres of four balls and the diagram's vertices at infinity, and balls nearly inside another
 * are marked. Each triple's tangent spheres are then tested against the remaining balls. Lookups
 * use ascending indices, so both sets must hold ascending triples.
 */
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

namespace {

// How far the tracer's perturbation of two centres (up to 1e-6 in each coordinate) may move them apart.
const double perturbationReach = 4e-6;

} // namespace

std::vector<std::string> closedEdgeFaults(const std::vector<Sphere>& balls,
                                          const Q::CoreTier::BallSetVoronoiDiagramCore& core, double tolerance,
                                          double maxRadius)
{
    const std::set<std::array<int, 3>> traced = closedEdgeTriples(core);
    // The triples of the empty tangent spheres and of the vertices at infinity: their edges have ends.
    std::set<std::array<int, 3>> split = triplesAtInfinity(core);
    for (const auto& vertex : findEmptyTangentSpheres(balls)) {
        const BallQuadruple& four = vertex.first;
        // Dropping one ball at a time keeps the order: 1 4 6 9 gives 4 6 9, 1 6 9, 1 4 9 and 1 4
        // 6.
        for (int skip = 0; skip < 4; ++skip) {
            std::array<int, 3> triple;
            for (int m = 0, t = 0; m < 4; ++m)
                if (m != skip)
                    triple[t++] = four[m];
            split.insert(triple);
        }
    }
    const int n = static_cast<int>(balls.size());
    // A ball inside another before the tracer moved the centres has no cell, though the moved centres may
    // let it stand out by a little.
    std::vector<bool> mayBeHidden(n, false);
    // Radii 2 and 1 with centres 1.000003 apart give -3e-6, above -4e-6, so the smaller ball is
    // marked. Two equal balls at one place mark each other.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            mayBeHidden[i] = mayBeHidden[i] || (j != i && balls[j].radius - balls[i].radius -
                                                              balls[i].centre.distance(balls[j].centre) >
                                                          -perturbationReach);
    std::vector<std::string> faults;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k) {
                Sphere circle[2];
                const bool isTraced = traced.count({i, j, k}) != 0;
                std::ostringstream fault;
                fault << "circle of " << i << " " << j << " " << k;
                const int crossings = computeTangentSphereOf3Balls(balls[i], balls[j], balls[k], circle[0], circle[1]);
                if (crossings == 0) {
                    if (isTraced)
                        faults.push_back(fault.str() + ": a closed edge without a circle");
                    continue;
                }
                // Stays at minus infinity when there are only three balls, so their circle counts
                // as empty.
                double overlap = -HUGE_VAL;
                for (int l = 0; l < n; ++l)
                    if (l != i && l != j && l != k)
                        for (int c = 0; c < crossings; ++c)
                            overlap = std::max(overlap, circle[c].radius + balls[l].radius -
                                                            circle[c].centre.distance(balls[l].centre));
                // Overlaps within the tolerance of 0 are reported neither way. The exemptions
                // excuse only a missing edge; a traced one is judged by its overlap alone.
                const bool required = overlap < -tolerance && circle[0].radius <= maxRadius &&
                                      split.count({i, j, k}) == 0 && !mayBeHidden[i] && !mayBeHidden[j] &&
                                      !mayBeHidden[k];
                if ((isTraced && overlap > tolerance) || (required && !isTraced)) {
                    fault << " (radius " << circle[0].radius << ", overlap " << overlap << ") "
                          << (isTraced ? "is a closed edge but not empty" : "is empty but no closed edge");
                    faults.push_back(fault.str());
                }
            }
    return faults;
}
