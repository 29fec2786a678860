// Test helper: pairs of cells meeting at infinity. The directions in which balls a and b reach equally
// far form a circle d(t) = along u + across (cos t e1 + sin t e2) on the unit sphere; a third ball k
// reaches at least as far as a (less the tolerance) where (c_k - c_a) . d(t) + r_k - r_a > -tolerance, an
// arc of the circle found in closed form. The pair meets at infinity where no such arc covers the circle.
#include "support/PairsAtInfinity.h"

#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <utility>

using namespace Q::CoreTier;

namespace {

const double twoPi = 6.283185307179586;

// The length of the part of the circle [0, 2 pi) that none of the arcs (start, length) covers.
double uncoveredLength(std::vector<std::pair<double, double>> arcs)
{
    std::vector<std::pair<double, double>> pieces;
    for (const std::pair<double, double>& arc : arcs) {
        if (arc.second >= twoPi)
            return 0.0;
        const double start = std::fmod(std::fmod(arc.first, twoPi) + twoPi, twoPi);
        const double end = start + arc.second;
        pieces.push_back({start, std::min(end, twoPi)});
        if (end > twoPi)
            pieces.push_back({0.0, end - twoPi});
    }
    std::sort(pieces.begin(), pieces.end());
    double uncovered = 0.0;
    double reached = 0.0;
    for (const std::pair<double, double>& piece : pieces) {
        uncovered += std::max(0.0, piece.first - reached);
        reached = std::max(reached, piece.second);
    }
    return uncovered + std::max(0.0, twoPi - reached);
}

// The length of the circle of equal reach of a and b on which every other ball reaches less far than they
// do by more than margin (a negative margin lets the others reach farther by as much); -1 when there is
// no circle (one ball holds the other).
double freeLengthOfCircle(const std::vector<Sphere>& balls, int a, int b, double margin)
{
    const zq_Point3D apart = balls[a].centre - balls[b].centre;
    const double distance = apart.magnitude();
    if (!(distance > 0.0))
        return -1.0;
    const zq_Point3D u = apart / distance;
    const double along = (balls[b].radius - balls[a].radius) / distance;
    if (!(std::fabs(along) < 1.0))
        return -1.0;
    const double across = std::sqrt(1.0 - along * along);
    zq_Point3D axis(1.0, 0.0, 0.0);
    if (std::fabs(u.y) <= std::fabs(u.x) && std::fabs(u.y) <= std::fabs(u.z))
        axis = zq_Point3D(0.0, 1.0, 0.0);
    else if (std::fabs(u.z) <= std::fabs(u.x))
        axis = zq_Point3D(0.0, 0.0, 1.0);
    zq_Point3D e1 = axis - dotProduct(axis, u) * u;
    e1 = e1 / e1.magnitude();
    const zq_Point3D e2 = crossProduct(u, e1);

    std::vector<std::pair<double, double>> covered;
    for (int k = 0; k < static_cast<int>(balls.size()); ++k) {
        if (k == a || k == b)
            continue;
        const zq_Point3D offset = balls[k].centre - balls[a].centre;
        // k reaches within margin of a where constant + amplitude cos(t - phase) > -margin.
        const double constant = along * dotProduct(offset, u) + balls[k].radius - balls[a].radius + margin;
        const double cosine = across * dotProduct(offset, e1);
        const double sine = across * dotProduct(offset, e2);
        const double amplitude = std::hypot(cosine, sine);
        if (constant > amplitude)
            return 0.0;
        if (constant <= -amplitude)
            continue;
        const double half = std::acos(-constant / amplitude);
        covered.push_back({std::atan2(sine, cosine) - half, 2.0 * half});
    }
    return uncoveredLength(covered);
}

// How far the tracer's perturbation of two centres (up to 1e-6 in each coordinate) may move them apart.
const double perturbationReach = 4e-6;

// Whether the ball lies inside another one, up to the given slack.
bool isInsideAnother(const std::vector<Sphere>& balls, int i, double slack)
{
    for (int j = 0; j < static_cast<int>(balls.size()); ++j)
        if (j != i && balls[j].radius + slack >= balls[i].radius + balls[i].centre.distance(balls[j].centre))
            return true;
    return false;
}

} // namespace

void findPairsMeetingAtInfinity(const std::vector<Sphere>& balls, double tolerance, std::set<BallPair>& meeting,
                                std::set<BallPair>& undecided)
{
    const int n = static_cast<int>(balls.size());
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b) {
            if (isInsideAnother(balls, a, 0.0) || isInsideAnother(balls, b, 0.0))
                continue;
            // A ball inside another before the tracer moved the centres has no cell, though the moved
            // centres may let it stand out by a little.
            const bool mayBeHidden =
                isInsideAnother(balls, a, perturbationReach) || isInsideAnother(balls, b, perturbationReach);
            if (!mayBeHidden && freeLengthOfCircle(balls, a, b, tolerance) > 0.0)
                meeting.insert({a, b});
            else if (freeLengthOfCircle(balls, a, b, -tolerance) > 0.0)
                undecided.insert({a, b});
        }
}

std::set<BallPair> pairsAtInfinity(const BallSetVoronoiDiagramCore& core)
{
    std::set<BallPair> pairs;
    for (const PEdge* p : core.getEntityStore().getEdges()) {
        std::list<VCellCore*> cells;
        dynamic_cast<const VEdgeCore*>(p)->getIncidentCells(cells);
        std::vector<int> ids;
        for (const VCellCore* cell : cells) {
            const BallGeneratorCore* generator = dynamic_cast<const BallGeneratorCore*>(cell->getGenerator());
            ids.push_back(generator == nullptr ? -1 : generator->getBallId());
        }
        std::sort(ids.begin(), ids.end());
        if (ids.size() == 3 && ids[0] == -1 && ids[1] >= 0)
            pairs.insert({ids[1], ids[2]});
    }
    return pairs;
}
