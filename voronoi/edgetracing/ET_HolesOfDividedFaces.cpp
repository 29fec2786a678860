// Holes of faces that ordering divided. While tracing, all partial edges between two cells go into one
// face, and a hole (a closed edge, or a part traced from a ball without faces) goes into it too; when the
// loops are ordered, a further cycle of that face becomes a face of its own between the same two cells,
// and the holes stay where they were, whichever region holds them. Each hole is moved to the face whose
// region holds it: seen along the line of the two balls' centres, the surface between them is a graph
// over the plane across that line, and the face holding a point of the hole is the one whose outer
// boundary winds around it most tightly (no other boundary of the two cells lies between); a point
// inside no bounded face lies in a face that reaches infinity: the only one or, when there are several,
// the one that a clean straight path over the surface leads to from a closed edge (their sides at
// infinity are not drawn here); failing that, the one it was put in.
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"

#include "foundation/AxisView.h"
#include "voronoi/edgegeometry/EdgeFrame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace Q {
namespace GeometryTier {

namespace {

// The balls of the three cells around an edge (null entries when a cell has none).
bool ballsOfEdge(const VDEdge* edge, BallGenerator* three[3])
{
    int count = 0;
    const VDPartialEdge* p = edge->partialEdge;
    for (int k = 0; k < 3 && p != nullptr; ++k, p = p->radialNext) {
        if (p->loop == nullptr || p->loop->face == nullptr)
            return false;
        for (const VDCell* cell : {p->loop->face->firstCell, p->loop->face->secondCell}) {
            if (cell->ball == nullptr)
                return false;
            if (std::find(three, three + count, cell->ball) == three + count) {
                if (count == 3)
                    return false;
                three[count++] = cell->ball;
            }
        }
    }
    return count == 3;
}

// A ball of the vertex's edges other than the three.
const BallGenerator* fourthBallAt(const VDVertex* vertex, BallGenerator* const three[3])
{
    for (const VDEdge* edge : vertex->edges) {
        BallGenerator* balls[3];
        if (edge == nullptr || !ballsOfEdge(edge, balls))
            continue;
        for (const BallGenerator* b : balls)
            if (std::find(three, three + 3, b) == three + 3)
                return b;
    }
    return nullptr;
}

bool isFinite(const VDVertex* vertex)
{
    return vertex != nullptr && vertex->atInfinity != 1 && std::isfinite(vertex->sphere.centre.x) &&
           std::abs(vertex->sphere.centre.x) < 1e300;
}

// The points along the edge, from its start to its end (a closed edge once round); false when it has a
// vertex that is not finite or no three balls.
bool sampleEdge(const VDEdge* edge, std::vector<zq_Point3D>& out)
{
    BallGenerator* three[3];
    if (!ballsOfEdge(edge, three))
        return false;
    EdgeFrame frame(three[0]->ball, three[1]->ball, three[2]->ball);
    std::vector<Sphere> samples;
    if (edge->isClosed()) {
        frame.sampleClosedEdge(samples);
        if (samples.empty())
            return false;
    } else {
        if (!isFinite(edge->start) || !isFinite(edge->end))
            return false;
        const zq_Point3D& start = edge->start->sphere.centre;
        const zq_Point3D& end = edge->end->sphere.centre;
        const BallGenerator* fourth = fourthBallAt(edge->start, three);
        if (fourth != nullptr && frame.orientAtVertex(start, fourth->ball, true))
            frame.sampleEdge(start, end, samples);
        if (samples.empty()) {
            out.push_back(start);
            out.push_back(end);
            return true;
        }
    }
    for (const Sphere& s : samples)
        out.push_back(s.centre);
    return true;
}

// The loop's boundary in ring order, seen along the axis; false when some edge cannot be drawn (an end
// at infinity) or the ring is broken.
bool outlineOf(const VDLoop* loop, const AxisView& view, AxisOutline& outline)
{
    const VDPartialEdge* p = loop->firstPartialEdge;
    std::vector<zq_Point3D> points;
    for (int k = 0; k < loop->count; ++k, p = p->loopNext) {
        if (p == nullptr)
            return false;
        points.clear();
        if (!sampleEdge(p->edge, points))
            return false;
        if (p->orientation != 1)
            std::reverse(points.begin(), points.end());
        for (const zq_Point3D& point : points)
            outline.push_back(view.project(point));
    }
    return p == loop->firstPartialEdge && !outline.empty();
}

double enclosedArea(const AxisOutline& outline)
{
    double twice = 0.0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const std::array<double, 2>& a = outline[i];
        const std::array<double, 2>& b = outline[(i + 1) % outline.size()];
        twice += a[0] * b[1] - a[1] * b[0];
    }
    return std::fabs(0.5 * twice);
}

// A point of the hole: a point of its closed edge, or a vertex of its ring.
bool pointOfHole(const VDLoop* hole, zq_Point3D& point)
{
    const VDPartialEdge* p = hole->firstPartialEdge;
    if (p == nullptr)
        return false;
    if (p->edge->isClosed()) {
        BallGenerator* three[3];
        if (!ballsOfEdge(p->edge, three))
            return false;
        const EdgeFrame frame(three[0]->ball, three[1]->ball, three[2]->ball);
        if (frame.tangentSpheres.empty())
            return false;
        point = frame.tangentSpheres.front().centre;
        return true;
    }
    if (!isFinite(p->edge->start))
        return false;
    point = p->edge->start->sphere.centre;
    return true;
}

// The point of the surface equidistant from a and b on the line through q along the unit axis from a
// to b (the difference of the two distances grows along it).
zq_Point3D onSurface(const Sphere& a, const Sphere& b, const zq_Point3D& axis, const zq_Point3D& q)
{
    const double reach = 10.0 * (a.centre.distance(b.centre) + a.radius + b.radius + q.distance(a.centre));
    double low = -reach;
    double high = reach;
    for (int i = 0; i < 200; ++i) {
        const double middle = 0.5 * (low + high);
        const zq_Point3D p = q + middle * axis;
        if ((p.distance(a.centre) - a.radius) - (p.distance(b.centre) - b.radius) > 0.0)
            high = middle;
        else
            low = middle;
    }
    return q + (0.5 * (low + high)) * axis;
}

void removeLoop(VDFace* face, const VDLoop* loop)
{
    zq_dListNode<VDLoop*>* node = face->loops.first;
    for (int i = 0; i < face->loops.size; ++i, node = node->next) {
        if (node->entity == loop) {
            face->loops.kill(node);
            return;
        }
    }
}

} // namespace

// Whether a straight path, seen along the axis, over the surface between the face's two balls leads
// from the point to a finite vertex of the face with no ball but the three nearer than those two.
bool ET_VoronoiDiagram3D::reachesFaceByCleanPath(const VDFace* face, BallGenerator* const three[3],
                                                 const zq_Point3D& axis, const zq_Point3D& point)
{
    const Sphere& a = face->firstCell->ball->ball;
    const Sphere& b = face->secondCell->ball->ball;
    const int steps = 100;
    for (BallGenerator* ball : {three[0], three[1], three[2]})
        markBall(ball);
    bool reached = false;
    const zq_dListNode<VDLoop*>* loopNode = face->loops.first;
    for (int j = 0; j < face->loops.size && !reached; ++j, loopNode = loopNode->next) {
        const VDPartialEdge* p = loopNode->entity->firstPartialEdge;
        for (int k = 0; k < loopNode->entity->count && p != nullptr && !reached; ++k, p = p->loopNext) {
            for (const VDVertex* vertex : {p->edge->start, p->edge->end}) {
                if (reached || !isFinite(vertex))
                    continue;
                const zq_Point3D from = point - dotProduct(point - a.centre, axis) * axis;
                const zq_Point3D to = vertex->sphere.centre - dotProduct(vertex->sphere.centre - a.centre, axis) * axis;
                bool clean = true;
                for (int step = 1; step < steps && clean; ++step) {
                    const double t = static_cast<double>(step) / steps;
                    const zq_Point3D onIt = onSurface(a, b, axis, (1.0 - t) * from + t * to);
                    Bucket::Batch nearer;
                    bucket.collectOverlappingUnmarked(Sphere(onIt, onIt.distance(a.centre) - a.radius), nearer, 1e-9);
                    clean = nearer.empty();
                }
                reached = clean;
            }
        }
    }
    clearMarks();
    return reached;
}

void ET_VoronoiDiagram3D::placeHolesOfDividedFaces()
{
    std::vector<std::array<const VDCell*, 2>> pairsDone;
    for (const VDFace* further : furtherFaces) {
        const VDCell* first = further->firstCell;
        const VDCell* second = further->secondCell;
        const std::array<const VDCell*, 2> pair = {std::min(first, second, std::less<>()),
                                                   std::max(first, second, std::less<>())};
        if (first->ball == nullptr || second->ball == nullptr ||
            std::find(pairsDone.begin(), pairsDone.end(), pair) != pairsDone.end())
            continue;
        pairsDone.push_back(pair);
        std::vector<VDFace*> divided;
        const zq_dListNode<VDFace*>* faceNode = first->faces.first;
        for (int i = 0; i < first->faces.size; ++i, faceNode = faceNode->next)
            if (faceNode->entity->firstCell == second || faceNode->entity->secondCell == second)
                divided.push_back(faceNode->entity);
        if (divided.size() < 2)
            continue;
        std::vector<VDLoop*> holes;
        for (const VDFace* face : divided) {
            const zq_dListNode<VDLoop*>* loopNode = face->loops.first;
            for (int j = 0; j < face->loops.size; ++j, loopNode = loopNode->next)
                if (!loopNode->entity->outer && loopNode->entity->firstPartialEdge != nullptr &&
                    loopNode->entity->firstPartialEdge->edge->atInfinity == 0)
                    holes.push_back(loopNode->entity);
        }
        if (holes.empty())
            continue;
        const Sphere& a = divided.front()->firstCell->ball->ball;
        const Sphere& b = divided.front()->secondCell->ball->ball;
        zq_Point3D axis = b.centre - a.centre;
        if (!(axis.magnitude() > std::fabs(a.radius - b.radius))) {
            state = TracerState::degenerate;
            return;
        }
        const AxisView view(axis.getUnitVector());
        // The outer boundaries that can be drawn, with their faces; the faces that reach infinity.
        std::vector<std::pair<AxisOutline, VDFace*>> bounded;
        std::vector<VDFace*> unbounded;
        for (VDFace* face : divided) {
            const zq_dListNode<VDLoop*>* loopNode = face->loops.first;
            for (int j = 0; j < face->loops.size; ++j, loopNode = loopNode->next) {
                if (!loopNode->entity->outer)
                    continue;
                AxisOutline outline;
                if (outlineOf(loopNode->entity, view, outline))
                    bounded.emplace_back(outline, face);
                else if (std::find(unbounded.begin(), unbounded.end(), face) == unbounded.end())
                    unbounded.push_back(face);
            }
        }
        for (VDLoop* hole : holes) {
            zq_Point3D point;
            if (!pointOfHole(hole, point)) {
                state = TracerState::degenerate;
                return;
            }
            const std::array<double, 2> seen = view.project(point);
            VDFace* holder = nullptr;
            double holderArea = 0.0;
            for (const std::pair<AxisOutline, VDFace*>& outline : bounded) {
                const double area = enclosedArea(outline.first);
                if (windsAround(outline.first, seen) && (holder == nullptr || area < holderArea)) {
                    holder = outline.second;
                    holderArea = area;
                }
            }
            if (holder == nullptr && unbounded.size() == 1)
                holder = unbounded.front();
            BallGenerator* three[3];
            if (holder == nullptr && hole->firstPartialEdge->edge->isClosed() &&
                ballsOfEdge(hole->firstPartialEdge->edge, three)) {
                std::vector<VDFace*> reached;
                for (VDFace* face : unbounded)
                    if (reachesFaceByCleanPath(face, three, axis.getUnitVector(), point))
                        reached.push_back(face);
                if (reached.size() == 1)
                    holder = reached.front();
            }
            // Outside every bounded face, with several faces reaching infinity and no clean path to
            // exactly one of them: it stays where tracing put it.
            if (holder == nullptr)
                continue;
            if (holder != hole->face) {
                if (holder->firstCell != hole->face->firstCell) {
                    VDPartialEdge* p = hole->firstPartialEdge;
                    for (int k = 0; k < hole->count; ++k, p = p->loopNext)
                        p->orientation = p->orientation == 1 ? 0 : 1;
                }
                removeLoop(hole->face, hole);
                holder->loops.add(hole);
                hole->face = holder;
            }
        }
    }
}

} // namespace GeometryTier
} // namespace Q
