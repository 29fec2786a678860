// Test helper: the faces between two balls of two diagrams, named by the loops they hold.
#include "support/FaceLoopsAgainstTracing.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/topology/PEdge.h"
#include "voronoi/topology/PFace.h"
#include "voronoi/topology/PLoop.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VVertexCore.h"

using namespace Q::CoreTier;

namespace {

// Negative, so that facesBetweenBalls drops faces with such a cell, and far from the -1 and -2
// that loop names use.
const int NO_BALL = -1000000;

// A null cell, a cell of another type and a generator that is no ball all end in NO_BALL, since
// dynamic_cast passes null on.
int ballIdOf(const PCell* cell)
{
    const VCellCore* core = dynamic_cast<const VCellCore*>(cell);
    const BallGeneratorCore* ball =
        core != nullptr ? dynamic_cast<const BallGeneratorCore*>(core->getGenerator()) : nullptr;
    return ball != nullptr ? ball->getBallId() : NO_BALL;
}

std::vector<int> ballIdsOf(const std::list<PCell*>& cells)
{
    std::vector<int> ids;
    for (const PCell* cell : cells) {
        ids.push_back(ballIdOf(cell));
    }
    // Sorting makes the key independent of the order in which a vertex lists its cells.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The reference's vertices by the ball ids of their cells, numbered in store order.
struct ReferenceVertices {
    // A multimap, because two tangent spheres can share the same four balls; match tells them
    // apart by position.
    std::multimap<std::vector<int>, std::pair<zq_Point3D, int>> byBalls;

    explicit ReferenceVertices(const VoronoiDiagramCore& reference)
    {
        int number = 0;
        for (const PVertex* v : reference.getEntityStore().getVertices()) {
            if (v->isDeleted()) {
                continue;
            }
            std::list<PCell*> cells;
            v->getIncidentCells(cells);
            const zq_Point3D& centre = dynamic_cast<const VVertexCore*>(v)->getTangentSphere().centre;
            byBalls.insert({ballIdsOf(cells), {centre, number++}});
        }
    }

    // The number of the reference vertex of the same balls nearest to v, -1 when none is within 1e-4 times
    // the larger of 1 and its radius (edge tracing perturbs its balls by 1e-6, which moves the centres
    // of large spheres further).
    int match(const PVertex* v) const
    {
        std::list<PCell*> cells;
        v->getIncidentCells(cells);
        const Sphere& sphere = dynamic_cast<const VVertexCore*>(v)->getTangentSphere();
        const zq_Point3D& centre = sphere.centre;
        int best = -1;
        // The limit grows with the sphere: radius 0.5 allows 1e-4, radius 50 allows 5e-3. It then
        // shrinks to the best distance so far, which leaves the nearest candidate.
        double bestDistance = 1e-4 * std::max(1.0, std::fabs(sphere.radius));
        const auto range = byBalls.equal_range(ballIdsOf(cells));
        for (auto it = range.first; it != range.second; ++it) {
            const double distance = centre.distance(it->second.first);
            if (distance <= bestDistance) {
                best = it->second.second;
                bestDistance = distance;
            }
        }
        return best;
    }
};

// A loop is named by the sorted numbers of its matched reference vertices, and a face by its two
// ball ids and the sorted names of its loops. Names from both diagrams can thus be compared
// directly.
typedef std::vector<int> LoopName;
typedef std::pair<std::vector<int>, std::vector<LoopName>> FaceName;

LoopName loopName(const PLoop* loop, const ReferenceVertices& reference)
{
    std::list<PVertex*> vertices;
    loop->getVertices(vertices);
    LoopName name;
    for (const PVertex* v : vertices) {
        name.push_back(reference.match(v));
    }
    // A closed edge has no vertices to name it, so the balls around the loop's first edge do. The
    // leading -2, which match never returns, keeps ball ids from being taken for vertex numbers:
    // balls 3, 5 and 8 give -2 3 5 8.
    if (vertices.empty()) {
        std::list<PEdge*> edges;
        loop->getEdges(edges);
        std::list<PCell*> cells;
        if (!edges.empty()) {
            edges.front()->getIncidentCells(cells);
        }
        name = ballIdsOf(cells);
        name.insert(name.begin(), -2);
    }
    // Drops the loop's starting point, direction and repeated visits: 7 2 -1 7 becomes -1 2 7.
    // Several unmatched vertices also collapse into one -1.
    std::sort(name.begin(), name.end());
    name.erase(std::unique(name.begin(), name.end()), name.end());
    return name;
}

// A multiset, since two balls may share several faces, and even faces of equal name must be
// counted.
std::multiset<FaceName> facesBetweenBalls(const VoronoiDiagramCore& diagram, const ReferenceVertices& reference)
{
    std::multiset<FaceName> faces;
    for (const PFace* f : diagram.getEntityStore().getFaces()) {
        const int a = ballIdOf(f->getFirstCell());
        const int b = ballIdOf(f->getSecondCell());
        if (f->isDeleted() || a < 0 || b < 0) {
            continue;
        }
        FaceName name;
        name.first = {std::min(a, b), std::max(a, b)};
        for (const PLoop* loop : f->getLoopsInQueryOrder()) {
            name.second.push_back(loopName(loop, reference));
        }
        // Loop order is not compared, so diagrams that list the same loops of a face differently
        // still agree.
        std::sort(name.second.begin(), name.second.end());
        faces.insert(name);
    }
    return faces;
}

std::string text(const FaceName& face)
{
    std::ostringstream out;
    out << "face of balls " << face.first[0] << " and " << face.first[1] << " with loops";
    for (const LoopName& loop : face.second) {
        out << " (";
        for (std::size_t i = 0; i < loop.size(); ++i) {
            out << (i > 0 ? " " : "") << loop[i];
        }
        out << ")";
    }
    return out.str();
}

}  // namespace

std::string faceLoopsDifference(const VoronoiDiagramCore& built, const VoronoiDiagramCore& reference)
{
    // Both diagrams are named by the reference's vertices. A live reference vertex finds itself at
    // distance 0, so a -1 comes from a built vertex without a partner and makes its face differ.
    const ReferenceVertices vertices(reference);
    const std::multiset<FaceName> builtFaces = facesBetweenBalls(built, vertices);
    const std::multiset<FaceName> referenceFaces = facesBetweenBalls(reference, vertices);
    for (const FaceName& face : builtFaces) {
        if (builtFaces.count(face) != referenceFaces.count(face)) {
            return "built " + text(face) + " is not the reference's";
        }
    }
    // Unequal counts of a face that was built at all have already returned above; this pass finds
    // the faces that the built diagram lacks entirely.
    for (const FaceName& face : referenceFaces) {
        if (builtFaces.count(face) != referenceFaces.count(face)) {
            return "reference " + text(face) + " is not built";
        }
    }
    return "";
}
