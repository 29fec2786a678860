// Test helper: closed edges checked against the faces that hold them, by clean paths over the surface
// between two balls.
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
#include <cfloat>
#include <list>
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
        const zq_Point3D p = onSurface(a, b, (1.0 - t) * q0 + t * q1);
        const double distance = p.distance(a.centre) - a.radius;
        for (const Sphere& other : others)
            if (p.distance(other.centre) - other.radius < distance - 1e-9)
                return false;
    }
    return true;
}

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
        if (reachesOther && !reachesHolder)
            return "closed edge " + std::to_string(edge->getId()) + " is a loop of face " +
                   std::to_string(holder->getId()) + " but lies in another face of the same two cells";
    }
    return "";
}
