// Balls whose centres lie on one line. Every cell is a solid of revolution about the line and the
// diagram has no finite vertex: tracing from vertices or from ends at infinity reaches none of it.
// Seen in a half-plane bounded by the line, the cells are those of circles centred on the line, each
// touching the line in an interval, in the order of the centres. Two cells meeting above the others
// meet up to infinity; where three cells meet there is a point of the half-plane, a circle of the
// diagram (a closed edge); where two cells meet at infinity, a circle at infinity.
//
// The cells that reach infinity are those of the balls on the upper hull of the points (t, r), t the
// position of the centre along the line and r the radius: far away in a direction making the angle
// phi with the line, the nearest ball is the one with the largest t cos(phi) + r. Between two such
// balls that are neighbours at infinity, coming down from infinity along the surface where their
// distances agree, the first ball that becomes as near closes their face with a circle; below that
// circle the same happens for the two faces of the ball that closed it, down to neighbours along the
// line, whose faces reach the line.
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"

#include "voronoi/edgetracing/BallOnLine.h"
#include "voronoi/edgetracing/FlatTangentSphere.h"
#include "voronoi/edgetracing/PairsMeetingAtInfinity.h"

#include <cfloat>
#include <cmath>

namespace Q {
namespace GeometryTier {

namespace {

// A circle of three balls no higher than the circle above it (up to this) still lies below it.
const double circleOrderTolerance = 1e-10;

// The ball strictly between first and last whose circle with them lies highest, with spheres of radius
// up to rhoLimit; -1 when none has one.
int highestCircleBetween(const std::vector<BallOnLine>& line, int first, int last, double rhoLimit, double& highest)
{
    int chosen = -1;
    for (int m = first + 1; m < last; ++m) {
        double rho;
        if (!radiusOfCircleOfThree(line[first], line[m], line[last], rho) || rho > rhoLimit + circleOrderTolerance)
            continue;
        if (chosen < 0 || rho > highest) {
            chosen = m;
            highest = rho;
        }
    }
    return chosen;
}

// The ball strictly between first and last lying highest above the segment joining their points (t, r).
int highestAboveChord(const std::vector<BallOnLine>& line, int first, int last)
{
    int chosen = first + 1;
    double best = -DBL_MAX;
    for (int m = first + 1; m < last; ++m) {
        const double w = (line[m].t - line[first].t) / (line[last].t - line[first].t);
        const double above = line[m].r - (line[first].r + w * (line[last].r - line[first].r));
        if (above > best) {
            best = above;
            chosen = m;
        }
    }
    return chosen;
}

// The upper hull of the points (t, r) in order of t, points on a hull segment included.
std::vector<int> upperHull(const std::vector<BallOnLine>& line)
{
    std::vector<int> hull;
    for (int i = 0; i < static_cast<int>(line.size()); ++i) {
        while (hull.size() >= 2) {
            const BallOnLine& a = line[hull[hull.size() - 2]];
            const BallOnLine& b = line[hull.back()];
            const double turn = (b.t - a.t) * (line[i].r - a.r) - (b.r - a.r) * (line[i].t - a.t);
            if (turn <= 0.0)
                break;
            hull.pop_back();
        }
        hull.push_back(i);
    }
    return hull;
}

// The real balls in order along the line through their centres; false when the centres do not lie on
// one line, or two lie too close along it.
bool collectBallsOnOneLine(const zq_dList<BallGenerator>& balls, std::vector<BallOnLine>& line)
{
    std::vector<BallGenerator*> real;
    const zq_dListNode<BallGenerator>* node = balls.first;
    for (int i = 0; i < balls.size; ++i, node = node->next)
        if (node->entity.index >= 0)
            real.push_back(const_cast<BallGenerator*>(&node->entity));
    if (real.empty())
        return false;
    const zq_Point3D origin = real.front()->ball.centre;
    zq_Point3D direction(1.0, 0.0, 0.0);
    double farthest = 0.0;
    for (const BallGenerator* ball : real) {
        const double distance = origin.distance(ball->ball.centre);
        if (distance > farthest) {
            farthest = distance;
            direction = (ball->ball.centre - origin) / distance;
        }
    }
    line.clear();
    for (BallGenerator* ball : real) {
        const zq_Point3D offset = ball->ball.centre - origin;
        const double t = dotProduct(offset, direction);
        if (!std::isfinite(t) || (offset - t * direction).magnitude() > collinearTolerance)
            return false;
        line.push_back({t, ball->ball.radius, ball});
    }
    return orderAlongLine(line);
}

// Whether a closed edge of the cells a, b and third bounds the face of a and b from outside: the face lies
// inside it when, far out along the surface where a and b are equally near (in a direction in which their
// balls reach equally far), the third cell is nearer (its ball reaches farther, or it is the cell at
// infinity). Otherwise the closed edge is a hole of the face. Faces at infinity keep their first loop.
bool boundsFaceFromOutside(const VDCell* a, const VDCell* b, const VDCell* third)
{
    if (a->ball == nullptr || b->ball == nullptr)
        return false;
    if (third->ball == nullptr)
        return true;
    zq_Point3D direction;
    if (!directionOfEqualReach(a->ball->ball, b->ball->ball, direction))
        return false;
    const Sphere& own = a->ball->ball;
    const Sphere& other = third->ball->ball;
    return dotProduct(direction, other.centre) + other.radius > dotProduct(direction, own.centre) + own.radius;
}

} // namespace

bool ET_VoronoiDiagram3D::buildDiagramOfCollinearBalls()
{
    std::vector<BallOnLine> line;
    if (!collectBallsOnOneLine(balls, line))
        return false;
    buildClosedEdgesAlongLine(line);
    return true;
}

void ET_VoronoiDiagram3D::buildClosedEdgesAlongLine(const std::vector<BallOnLine>& line)
{
    VDCell* infinity = cellAtInfinity();

    // Pairs of balls whose cells meet up to infinity (rhoLimit DBL_MAX), or below a circle of the
    // given radius, with the balls between them in the region under their face.
    struct Pair {
        int first;
        int last;
        double rhoLimit;
    };
    std::vector<Pair> work;
    const std::vector<int> hull = upperHull(line);
    for (std::size_t k = hull.size(); k-- > 1;)
        work.push_back({hull[k - 1], hull[k], DBL_MAX});
    // Every pair splits its range or closes a face: at most one step per ball and one per circle.
    const std::size_t stepLimit = 4 * line.size() + 4;
    for (std::size_t step = 0; !work.empty() && state == TracerState::ok; ++step) {
        if (step > stepLimit) {
            state = TracerState::degenerate;
            return;
        }
        const Pair pair = work.back();
        work.pop_back();
        const bool upToInfinity = pair.rhoLimit == DBL_MAX;
        double rho = 0.0;
        int m = pair.last - pair.first > 1 ? highestCircleBetween(line, pair.first, pair.last, pair.rhoLimit, rho) : -1;
        if (upToInfinity && pair.last - pair.first > 1 &&
            (m < 0 || isFlatCircle(rho, line[pair.last].t - line[pair.first].t))) {
            // The ball between reaches infinity itself: the two are no neighbours there.
            if (m < 0)
                m = highestAboveChord(line, pair.first, pair.last);
            work.push_back({m, pair.last, DBL_MAX});
            work.push_back({pair.first, m, DBL_MAX});
            continue;
        }
        VDCell* first = line[pair.first].ball->cell;
        VDCell* last = line[pair.last].ball->cell;
        if (upToInfinity) {
            VDCell* atInfinity[3] = {first, last, infinity};
            appendClosedEdge(atInfinity, true);
        }
        if (pair.last - pair.first == 1)
            continue;
        if (m < 0) {
            // Balls lie between two cells whose face comes down to the line: the circles contradict
            // each other.
            state = TracerState::degenerate;
            return;
        }
        VDCell* three[3] = {first, line[m].ball->cell, last};
        appendClosedEdge(three, false);
        work.push_back({m, pair.last, rho});
        work.push_back({pair.first, m, rho});
    }
}

VDEdge* ET_VoronoiDiagram3D::appendClosedEdge(VDCell* const three[3], bool atInfinity)
{
    VDEdge* edge = edges.add(VDEdge(edges.size, nullptr, nullptr, EdgeType::closed));
    ++closedEdgeCount;
    edge->atInfinity = atInfinity ? 1 : 0;
    VDPartialEdge* partial[3];
    createPartialEdgeRing(edge, partial);

    // Each partial edge of a closed edge is a loop of its own: the first one of a face is its outer
    // boundary, further ones bound it from inside, unless the face lies inside the new one.
    for (int i = 0; i < 3; ++i) {
        VDCell* a = three[i];
        VDCell* b = three[(i + 1) % 3];
        VDFace* face = a->findFaceWith(b);
        VDLoop* loop = nullptr;
        if (face == nullptr) {
            face = createFace(b, a);
            face->atInfinity = (a->ball == nullptr || b->ball == nullptr) ? 1 : 0;
            loop = face->loops.first->entity;
        } else {
            const bool outside = boundsFaceFromOutside(a, b, three[(i + 2) % 3]);
            if (VDLoop* outer = outside ? face->getOuterLoop() : nullptr)
                outer->outer = 0;
            loop = loops.add(VDLoop(loops.size, face, outside));
            face->loops.add(loop);
            if (face->atInfinity)
                ++circlesAddedToFacesAtInfinity;
        }
        partial[i]->orientation = (face->secondCell == a && face->firstCell == b) ? 1 : 0;
        joinLoopAfter(partial[i], loop, nullptr);
    }
    return edge;
}

} // namespace GeometryTier
} // namespace Q
