// Holes of faces that ordering divided. While tracing, all partial edges between two cells go into one
// face, and a hole (a closed edge, or a part traced from a ball without faces) goes into it too; when the
// loops are ordered, a further cycle of that face becomes a face of its own between the same two cells,
// and the holes stay where they were, whichever region holds them. Each hole is moved to the face whose
// region holds it: seen along the line of the two balls' centres, the surface between them is a graph
// over the plane across that line, and the face holding a point of the hole is the one whose outer
// boundary winds around it most tightly (no other boundary of the two cells lies between); a point
// inside no bounded face lies in a face that reaches infinity: the only one or, when there are several,
// the one whose outline, closed far out the way its edge at infinity will close it, holds the point and
// no other such outline that does not hold it in turn; when an outline cannot be drawn, the one it was
// put in.
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"

#include "foundation/AxisView.h"
#include "voronoi/edgegeometry/EdgeFrame.h"
#include "voronoi/edgetracing/LoopWalk.h"
#include "voronoi/edgetracing/UnboundedEdgeSamples.h"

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

double distanceInView(const std::array<double, 2>& p, const std::array<double, 2>& origin)
{
    return std::hypot(p[0] - origin[0], p[1] - origin[1]);
}

// A face lies on the right of its loops, seen along the axis from its first cell's ball to its
// second's: its outer loop runs clockwise round it. Where the loop leaves for infinity the face goes on
// beyond its edge at infinity, and the outline closes far out round the origin in the same sense, from
// where the chain leaves to where it comes back (counter-clockwise when the view looks the other way).
void closeFarOut(AxisOutline& outline, const std::array<double, 2>& origin, bool clockwise)
{
    const double pi = std::acos(-1.0);
    const std::array<double, 2> leaving = outline.back();
    const std::array<double, 2> entering = outline.front();
    const double radius = std::max(distanceInView(leaving, origin), distanceInView(entering, origin));
    const double from = std::atan2(leaving[1] - origin[1], leaving[0] - origin[0]);
    const double to = std::atan2(entering[1] - origin[1], entering[0] - origin[0]);
    double turn = std::fmod(clockwise ? from - to : to - from, 2.0 * pi);
    if (turn < 0.0)
        turn += 2.0 * pi;
    const double stepLimit = pi / 36.0;
    const int steps = 1 + static_cast<int>(turn / stepLimit);
    for (int k = 0; k <= steps; ++k) {
        const double angle = clockwise ? from - turn * k / steps : from + turn * k / steps;
        outline.push_back({origin[0] + radius * std::cos(angle), origin[1] + radius * std::sin(angle)});
    }
}

// The outline of a loop that comes in from infinity and leaves for it again: its chain, drawn out
// until it lies beyond `reach` from the origin, closed far out. Its `nearest` is the point of the chain
// nearest the origin. False when some edge cannot be drawn or the ring is broken.
bool openOutlineOf(const VDLoop* loop, const AxisView& view, const std::array<double, 2>& origin, double reach,
                   bool clockwise, AxisOutline& outline, std::array<double, 2>& nearest)
{
    const VDPartialEdge* entry = entryFromInfinity(*loop);
    if (entry == nullptr)
        return false;
    const auto farEnough = [&view, &origin, reach](const zq_Point3D& p) {
        return distanceInView(view.project(p), origin) > reach;
    };
    const VDPartialEdge* p = entry;
    std::vector<zq_Point3D> points;
    for (int k = 0; k < loop->count; ++k, p = p->loopNext) {
        if (p == nullptr || (k > 0 && p == entry))
            return false;
        points.clear();
        const bool drawn = runsToInfinity(p->edge) ? sampleEdgeOutToInfinity(*p->edge, farEnough, points)
                                                   : sampleEdge(p->edge, points);
        if (!drawn)
            return false;
        if (p->orientation != 1)
            std::reverse(points.begin(), points.end());
        for (const zq_Point3D& point : points)
            outline.push_back(view.project(point));
    }
    if (p != entry || outline.size() < 2)
        return false;
    nearest = *std::min_element(outline.begin(), outline.end(),
                                [&origin](const std::array<double, 2>& x, const std::array<double, 2>& y) {
                                    return distanceInView(x, origin) < distanceInView(y, origin);
                                });
    closeFarOut(outline, origin, clockwise);
    return true;
}

// The region of a face's outer loop that reaches infinity, closed far out.
struct OpenRegion {
    AxisOutline outline;
    std::array<double, 2> chainPoint;
    VDFace* face;
};

// Of the open regions around a point, the one whose face holds it. A region closed far out holds more
// than its face: the part of its face beyond its chain, and beyond that whatever lies past the face's
// other chains, other faces of the two cells included. The face of the point is one whose region holds
// no other region around the point that does not hold it in turn; several such regions are chains of
// one face (each holds the other's chain), and either is right: the face the hole is in stays, else
// the first. Null when no region lies around the point.
VDFace* faceOfOpenRegionAround(const std::vector<OpenRegion>& regions, const std::array<double, 2>& point,
                               VDFace* current)
{
    std::vector<const OpenRegion*> around;
    for (const OpenRegion& region : regions)
        if (windsAround(region.outline, point))
            around.push_back(&region);
    std::vector<VDFace*> innermost;
    for (const OpenRegion* outer : around) {
        bool holdsAnother = false;
        for (const OpenRegion* inner : around)
            holdsAnother = holdsAnother || (inner != outer && windsAround(outer->outline, inner->chainPoint) &&
                                            !windsAround(inner->outline, outer->chainPoint));
        if (!holdsAnother)
            innermost.push_back(outer->face);
    }
    if (innermost.empty())
        return nullptr;
    if (std::find(innermost.begin(), innermost.end(), current) != innermost.end())
        return current;
    return innermost.front();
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
        const std::array<double, 2> origin = view.project(a.centre);
        // The outer boundaries of the faces: closed ones, and open ones drawn out beyond every point
        // that matters here (the holes and the finite vertices of the two cells' faces).
        double reach = a.radius + b.radius + a.centre.distance(b.centre);
        std::vector<std::array<double, 2>> holePoints;
        for (const VDLoop* hole : holes) {
            zq_Point3D point;
            if (!pointOfHole(hole, point)) {
                state = TracerState::degenerate;
                return;
            }
            holePoints.push_back(view.project(point));
            reach = std::max(reach, distanceInView(holePoints.back(), origin));
        }
        for (const VDFace* face : divided) {
            const zq_dListNode<VDLoop*>* loopNode = face->loops.first;
            for (int j = 0; j < face->loops.size; ++j, loopNode = loopNode->next) {
                const VDPartialEdge* p = loopNode->entity->firstPartialEdge;
                for (int k = 0; k < loopNode->entity->count && p != nullptr; ++k, p = p->loopNext)
                    for (const VDVertex* vertex : {p->edge->start, p->edge->end})
                        if (isFinite(vertex))
                            reach = std::max(reach, distanceInView(view.project(vertex->sphere.centre), origin));
            }
        }
        const double farOut = 10.0;
        reach *= farOut;
        std::vector<std::pair<AxisOutline, VDFace*>> bounded;
        std::vector<OpenRegion> open;
        std::vector<VDFace*> unbounded;
        bool allDrawn = true;
        for (VDFace* face : divided) {
            const zq_dListNode<VDLoop*>* loopNode = face->loops.first;
            for (int j = 0; j < face->loops.size; ++j, loopNode = loopNode->next) {
                if (!loopNode->entity->outer)
                    continue;
                AxisOutline outline;
                if (!reachesInfinity(*loopNode->entity)) {
                    if (outlineOf(loopNode->entity, view, outline))
                        bounded.emplace_back(outline, face);
                    else
                        allDrawn = false;
                    continue;
                }
                if (std::find(unbounded.begin(), unbounded.end(), face) == unbounded.end())
                    unbounded.push_back(face);
                OpenRegion region;
                region.face = face;
                if (openOutlineOf(loopNode->entity, view, origin, reach, face->firstCell == divided.front()->firstCell,
                                  region.outline, region.chainPoint))
                    open.push_back(region);
                else
                    allDrawn = false;
            }
        }
        for (std::size_t h = 0; h < holes.size(); ++h) {
            VDLoop* hole = holes[h];
            const std::array<double, 2>& seen = holePoints[h];
            VDFace* holder = nullptr;
            double holderArea = 0.0;
            for (const std::pair<AxisOutline, VDFace*>& outline : bounded) {
                const double area = enclosedArea(outline.first);
                if (windsAround(outline.first, seen) && (holder == nullptr || area < holderArea)) {
                    holder = outline.second;
                    holderArea = area;
                }
            }
            if (holder == nullptr && allDrawn && unbounded.size() == 1)
                holder = unbounded.front();
            if (holder == nullptr && allDrawn)
                holder = faceOfOpenRegionAround(open, seen, hole->face);
            // A hole whose face cannot be told (some outline cannot be drawn) stays where tracing put it.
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
