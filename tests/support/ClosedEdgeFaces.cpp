// Test helper: closed edges checked against the faces that hold them, by clean paths over the surface
// between two balls, and failing those by the part of that surface around the edge, filled on a grid.
#include "support/ClosedEdgeFaces.h"

#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/edgegeometry/EdgeFrame.h"
#include "voronoi/topology/PFace.h"
#include "voronoi/topology/PLoop.h"
#include "voronoi/topology/PPartialEdge.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <list>
#include <queue>
#include <vector>

using namespace Q::CoreTier;

namespace {

const BallGeneratorCore* ballOf(const PCell* cell)
{
    const VCellCore* core = dynamic_cast<const VCellCore*>(cell);
    return core != nullptr ? dynamic_cast<const BallGeneratorCore*>(core->getGenerator()) : nullptr;
}

// The point of the surface equidistant from a and b (|p - a| - ra = |p - b| - rb) that lies on the
// line through q along the axis from a to b (q is moved along it, by bisection: the difference of the
// two distances grows along the axis).
zq_Point3D onSurface(const Sphere& a, const Sphere& b, const zq_Point3D& q)
{
    zq_Point3D axis = b.centre - a.centre;
    axis.normalize();
    const double reach = 10.0 * (a.centre.distance(b.centre) + a.radius + b.radius + q.distance(a.centre));
    double low = -reach;
    double high = reach;
    for (int i = 0; i < 200; ++i) {
        const double middle = 0.5 * (low + high);
        const zq_Point3D p = q + middle * axis;
        const double difference = (p.distance(a.centre) - a.radius) - (p.distance(b.centre) - b.radius);
        if (difference > 0.0)
            high = middle;
        else
            low = middle;
    }
    return q + (0.5 * (low + high)) * axis;
}

// Whether no ball of `others` is nearer than a and b at the point of their surface over q.
bool isNearest(const Sphere& a, const Sphere& b, const zq_Point3D& q, const std::vector<Sphere>& others)
{
    const zq_Point3D p = onSurface(a, b, q);
    const double distance = p.distance(a.centre) - a.radius;
    for (const Sphere& other : others)
        if (p.distance(other.centre) - other.radius < distance - 1e-9)
            return false;
    return true;
}

// Whether the straight path (seen along the axis) from `from` to `to` over the surface of a and b stays
// where no ball of `others` is nearer than a and b.
bool pathIsClean(const Sphere& a, const Sphere& b, const zq_Point3D& from, const zq_Point3D& to,
                 const std::vector<Sphere>& others)
{
    zq_Point3D axis = b.centre - a.centre;
    axis.normalize();
    const zq_Point3D q0 = from - dotProduct(from - a.centre, axis) * axis;
    const zq_Point3D q1 = to - dotProduct(to - a.centre, axis) * axis;
    const int steps = 100;
    for (int k = 1; k < steps; ++k) {
        const double t = static_cast<double>(k) / steps;
        if (!isNearest(a, b, (1.0 - t) * q0 + t * q1, others))
            return false;
    }
    return true;
}

// The part of the surface between a and b where no ball of `others` is nearer, on a grid over the
// plane across the axis: the disk of radius 1 stands for the whole plane (a point at distance d from
// the middle for one at distance scale * d / (1 - d) from a's centre), so that parts reaching infinity
// are filled up to its rim without meeting there.
class SurfaceGrid {
public:
    SurfaceGrid(const Sphere& first, const Sphere& second, const std::vector<Sphere>& others, double size)
        : a(first), b(second), nearer(others), scale(size), label(cells * cells, outside)
    {
        zq_Point3D axis = second.centre - first.centre;
        axis.normalize();
        across = std::fabs(axis.x) < 0.9 ? zq_Point3D(1, 0, 0) : zq_Point3D(0, 1, 0);
        across = across - dotProduct(across, axis) * axis;
        across.normalize();
        acrossToo = crossProduct(axis, across);
        for (int i = 0; i < cells; ++i)
            for (int j = 0; j < cells; ++j) {
                const double x = (i + 0.5) / cells * 2.0 - 1.0;
                const double y = (j + 0.5) / cells * 2.0 - 1.0;
                const double d = std::sqrt(x * x + y * y);
                if (d < rim && isNearest(first, second, pointOfCell(i, j), others))
                    label[i * cells + j] = unlabelled;
            }
    }

    // Labels the part of the surface that holds the cell nearest the point (among the cells within a
    // few of the point's own); false when there is none.
    bool fillAround(const zq_Point3D& p)
    {
        const int start = unlabelledNear(p);
        if (start < 0)
            return false;
        std::queue<int> queue;
        label[start] = filled;
        queue.push(start);
        while (!queue.empty()) {
            const int cell = queue.front();
            queue.pop();
            const int i = cell / cells;
            const int j = cell % cells;
            const std::array<std::array<int, 2>, 4> next = {{{i + 1, j}, {i - 1, j}, {i, j + 1}, {i, j - 1}}};
            for (const std::array<int, 2>& n : next) {
                const int k = n[0] * cells + n[1];
                if (n[0] >= 0 && n[1] >= 0 && n[0] < cells && n[1] < cells && label[k] == unlabelled) {
                    label[k] = filled;
                    queue.push(k);
                }
            }
        }
        return true;
    }

    // Whether a point of the surface's boundary borders the filled part: a filled cell next to the
    // point's own that a clean straight path over the surface reaches from it. Cells far out are
    // large, so nearness alone would let a thin part beside the filled one pass.
    bool bordersFilled(const zq_Point3D& p) const
    {
        int i0 = 0;
        int j0 = 0;
        cellOf(p, i0, j0);
        for (int i = i0 - 1; i <= i0 + 1; ++i)
            for (int j = j0 - 1; j <= j0 + 1; ++j)
                if (i >= 0 && j >= 0 && i < cells && j < cells && label[i * cells + j] == filled &&
                    pathIsClean(a, b, p, pointOfCell(i, j), nearer))
                    return true;
        return false;
    }

private:
    static const int cells = 400;
    static const int startReachInCells = 3;
    static constexpr double rim = 0.999;
    enum { outside, unlabelled, filled };

    zq_Point3D pointOfCell(int i, int j) const
    {
        const double x = (i + 0.5) / cells * 2.0 - 1.0;
        const double y = (j + 0.5) / cells * 2.0 - 1.0;
        const double d = std::sqrt(x * x + y * y);
        return a.centre + (scale / (1.0 - d)) * (x * across + y * acrossToo);
    }

    void cellOf(const zq_Point3D& p, int& i, int& j) const
    {
        const zq_Point3D v = p - a.centre;
        const double x = dotProduct(v, across);
        const double y = dotProduct(v, acrossToo);
        const double r = std::sqrt(x * x + y * y);
        const double d = r / (scale + r);
        i = static_cast<int>((r > 0.0 ? x / r * d + 1.0 : 1.0) / 2.0 * cells);
        j = static_cast<int>((r > 0.0 ? y / r * d + 1.0 : 1.0) / 2.0 * cells);
    }

    // The unlabelled cell nearest the point's own within a few cells of it; -1 when there is none.
    int unlabelledNear(const zq_Point3D& p) const
    {
        int i0 = 0;
        int j0 = 0;
        cellOf(p, i0, j0);
        int best = -1;
        int bestDistance = 0;
        for (int di = -startReachInCells; di <= startReachInCells; ++di)
            for (int dj = -startReachInCells; dj <= startReachInCells; ++dj) {
                const int i = i0 + di;
                const int j = j0 + dj;
                if (i < 0 || j < 0 || i >= cells || j >= cells || label[i * cells + j] != unlabelled)
                    continue;
                if (best < 0 || di * di + dj * dj < bestDistance) {
                    best = i * cells + j;
                    bestDistance = di * di + dj * dj;
                }
            }
        return best;
    }

    Sphere a;
    Sphere b;
    std::vector<Sphere> nearer;
    double scale;
    zq_Point3D across;
    zq_Point3D acrossToo;
    std::vector<int> label;
};

} // namespace

std::string checkClosedEdgesLieInTheirFaces(const VoronoiDiagramCore& core)
{
    const VDEntityStore& store = core.getEntityStore();
    std::vector<const BallGeneratorCore*> generators;
    for (const PCell* cell : store.getCells())
        if (!cell->isDeleted() && ballOf(cell) != nullptr)
            generators.push_back(ballOf(cell));
    for (const PEdge* p : store.getEdges()) {
        const VEdgeCore* edge = dynamic_cast<const VEdgeCore*>(p);
        if (edge->isDeleted() || !edge->isClosed())
            continue;
        const PFace* holder = nullptr;
        std::list<PPartialEdge*> ring;
        edge->PEdge::getPartialEdges(ring);
        std::vector<const BallGeneratorCore*> own;
        for (const PPartialEdge* x : ring) {
            const PFace* face = x->getLoop()->getFace();
            if (face->getOuterLoop() != x->getLoop())
                holder = face;
            own.push_back(ballOf(x->getCellOnSide()));
        }
        if (holder == nullptr || own.size() != 3 || std::count(own.begin(), own.end(), nullptr) > 0)
            continue;
        const PCell* first = holder->getFirstCell();
        const PCell* second = holder->getSecondCell();
        const Sphere& a = ballOf(first)->getBall();
        const Sphere& b = ballOf(second)->getBall();
        Q::GeometryTier::EdgeFrame frame(own[0]->getBall(), own[1]->getBall(), own[2]->getBall());
        if (frame.tangentSpheres.empty())
            continue;
        const zq_Point3D start = frame.tangentSpheres.front().centre;
        std::vector<Sphere> others;
        for (const BallGeneratorCore* g : generators)
            if (std::find(own.begin(), own.end(), g) == own.end())
                others.push_back(g->getBall());
        bool reachesHolder = false;
        bool reachesOther = false;
        for (const PFace* face : first->getFaceList()) {
            const PCell* other = face->getFirstCell() == first ? face->getSecondCell() : face->getFirstCell();
            if (other != second)
                continue;
            bool reached = false;
            for (const PLoop* loop : face->getLoopsInQueryOrder()) {
                std::list<PVertex*> vertices;
                loop->getVertices(vertices);
                for (const PVertex* v : vertices) {
                    const Sphere& sphere = dynamic_cast<const VVertexCore*>(v)->getTangentSphere();
                    reached = reached || (sphere.radius < DBL_MAX && pathIsClean(a, b, start, sphere.centre, others));
                }
            }
            bool& reaches = face == holder ? reachesHolder : reachesOther;
            reaches = reaches || reached;
        }
        if (reachesOther && !reachesHolder) {
            // No straight path: the holder is right when it borders the part of the surface around the
            // edge (a face reaching infinity along several chains is one face per chain).
            const double scale = start.distance(a.centre) + a.centre.distance(b.centre) + a.radius + b.radius;
            SurfaceGrid grid(a, b, others, scale);
            if (grid.fillAround(start))
                for (const PLoop* loop : holder->getLoopsInQueryOrder()) {
                    std::list<PVertex*> vertices;
                    loop->getVertices(vertices);
                    for (const PVertex* v : vertices) {
                        const Sphere& sphere = dynamic_cast<const VVertexCore*>(v)->getTangentSphere();
                        reachesHolder = reachesHolder || (sphere.radius < DBL_MAX && grid.bordersFilled(sphere.centre));
                    }
                }
        }
        if (reachesOther && !reachesHolder)
            return "closed edge " + std::to_string(edge->getId()) + " is a loop of face " +
                   std::to_string(holder->getId()) + " but lies in another face of the same two cells";
    }
    return "";
}
