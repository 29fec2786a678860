// Finding generators, faces, edges and vertices of a diagram by their balls and cells.
#include "channels/collectors/BallLookups.h"

#include <algorithm>
#include <cmath>

#include "quasitriangulation/triangulation/CoreCast.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VFaceCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;

namespace {

// Balls closer than this in every coordinate and in radius are the same ball.
const double SAME_BALL_TOLERANCE = 1e-6;

// Each coordinate is compared on its own, so centres 0.9e-6 apart on all three axes still match,
// although their distance is about 1.56e-6. A NaN difference fails the <=, so a ball with a NaN
// value matches nothing, not even itself.
bool isSameBall(const Sphere& a, const Sphere& b)
{
    return std::fabs(a.centre.x - b.centre.x) <= SAME_BALL_TOLERANCE &&
           std::fabs(a.centre.y - b.centre.y) <= SAME_BALL_TOLERANCE &&
           std::fabs(a.centre.z - b.centre.z) <= SAME_BALL_TOLERANCE &&
           std::fabs(a.radius - b.radius) <= SAME_BALL_TOLERANCE;
}

// Entities are compared by address in a linear search, which keeps them in the order they were
// first met. Null is dropped, so callers need not test before appending.
template <class T>
void appendIfNew(std::list<T*>& found, T* entity)
{
    if (entity != nullptr && std::find(found.begin(), found.end(), entity) == found.end())
        found.push_back(entity);
}

// Stops at the first ball that has no generator or no cell. The entries from that index on are
// then unset, so callers may read cells only after a true result.
bool findCellsOfBalls(const BallSetVoronoiDiagramCore& diagram, const Sphere* balls, int count, VCellCore* cells[])
{
    for (int i = 0; i < count; ++i) {
        BallGeneratorCore* generator = nullptr;
        if (!findGeneratorOfBall(diagram, balls[i], generator))
            return false;
        cells[i] = generator->getCell();
        if (cells[i] == nullptr)
            return false;
    }
    return true;
}

}  // namespace

bool findGeneratorOfBall(const BallSetVoronoiDiagramCore& diagram, const Sphere& s, BallGeneratorCore*& out)
{
    const std::vector<BallGeneratorCore*>& sorted = diagram.getSortedGenerators();
    std::size_t low = 0;
    std::size_t high = sorted.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const Sphere& ball = sorted[middle]->getBall();
        if (isSameBall(ball, s)) {
            out = sorted[middle];
            return true;
        }
        // The bisection takes the greater balls to come first: when the middle ball is greater
        // than s, a match is sought to its right.
        if (ball > s)
            low = middle + 1;
        else
            high = middle;
    }
    // The bisection follows the exact order while a match allows 1e-6, so a matching ball can lie
    // in a half that was discarded. Only this pass makes a miss final, and out then keeps its old
    // value.
    for (BallGeneratorCore* generator : sorted) {
        if (isSameBall(generator->getBall(), s)) {
            out = generator;
            return true;
        }
    }
    return false;
}

Sphere getGeneratorBallOfCell(const VCellCore* c)
{
    // The cast also gives null for a generator that is not a ball generator, so that case ends in
    // the default sphere as well.
    const auto* generator = c == nullptr ? nullptr : dynamic_cast<const BallGeneratorCore*>(c->getGenerator());
    return generator == nullptr ? Sphere() : generator->getBall();
}

bool isVertexIncidentToCell(const VVertexCore* v, const VCellCore* c)
{
    if (v == nullptr || c == nullptr)
        return false;
    std::list<VCellCore*> cells;
    v->getIncidentCells(cells);
    return std::find(cells.begin(), cells.end(), c) != cells.end();
}

// The returned size includes whatever out held before, so a caller that reads 0 as "no common
// face" must pass an empty list, as findEdgesOfCells does.
int findFacesBetweenCells(VCellCore* a, VCellCore* b, std::list<VFaceCore*>& out)
{
    std::list<VFaceCore*> faces;
    if (a != nullptr)
        a->getFaces(faces);
    for (VFaceCore* face : faces) {
        const PCell* other = face->getFirstCell() == a ? face->getSecondCell() : face->getFirstCell();
        if (other != nullptr && other == b)
            out.push_back(face);
    }
    return static_cast<int>(out.size());
}

bool findEdgesOfCells(VCellCore* a, VCellCore* b, VCellCore* c, std::list<VEdgeCore*>& out)
{
    std::list<VFaceCore*> faces;
    // The boundary edges of a face between a and b border both cells already, so a third cell
    // equal to either would let them all through the test below.
    if (findFacesBetweenCells(a, b, faces) == 0 || c == a || c == b)
        return false;
    std::list<VEdgeCore*> found;
    for (VFaceCore* face : faces) {
        std::list<VEdgeCore*> edges;
        face->getBoundaryEdges(edges);
        for (VEdgeCore* edge : edges)
            if (edge->isIncidentToCell(c))
                appendIfNew(found, edge);
    }
    // Results are gathered in found first, so the return value depends on this call alone and not
    // on entries the caller already had in out.
    out.insert(out.end(), found.begin(), found.end());
    return !found.empty();
}

bool findVerticesOfCells(VCellCore* a, VCellCore* b, VCellCore* c, VCellCore* d, std::list<VVertexCore*>& out)
{
    std::list<VEdgeCore*> edges;
    if (!findEdgesOfCells(a, b, c, edges) || d == a || d == b || d == c)
        return false;
    std::list<VVertexCore*> found;
    for (VEdgeCore* edge : edges) {
        for (PVertex* end : {edge->getStartVertex(), edge->getEndVertex()}) {
            auto* vertex = coreCast<VVertexCore>(end);
            // Several edges of the same three cells can share an end, which appendIfNew then keeps
            // once. A failed cast gives null, which isVertexIncidentToCell rejects.
            if (isVertexIncidentToCell(vertex, d))
                appendIfNew(found, vertex);
        }
    }
    out.insert(out.end(), found.begin(), found.end());
    return !found.empty();
}

bool findEdgesOfBalls(const BallSetVoronoiDiagramCore& diagram, const Sphere balls[3], std::list<VEdgeCore*>& out)
{
    VCellCore* cells[3];
    // The first two balls choose the faces whose edges are searched, so their order matters in a
    // diagram that lacks the face between them.
    return findCellsOfBalls(diagram, balls, 3, cells) && findEdgesOfCells(cells[0], cells[1], cells[2], out);
}

bool findVerticesOfBalls(const BallSetVoronoiDiagramCore& diagram, const Sphere balls[4],
                         std::list<VVertexCore*>& out)
{
    VCellCore* cells[4];
    return findCellsOfBalls(diagram, balls, 4, cells) &&
           findVerticesOfCells(cells[0], cells[1], cells[2], cells[3], out);
}

}  // namespace GeometryTier
}  // namespace Q
