// The insertion of one ball: locating its cell, the seed of the red region (a vertex in conflict, or a
// new vertex on an edge that the ball cuts twice), and the lens cell of a ball that meets only one face.
#include "voronoi/incremental/BallInsertion.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <unordered_set>

#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/edgegeometry/EdgeFrame.h"
#include "voronoi/incremental/IncrementalTopology.h"
#include "voronoi/incremental/PointsInsideFace.h"
#include "voronoi/topology/VLoopCore.h"
#include "voronoi/topology/VPartialEdgeCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;
using namespace IncrementalTopology;

// Adds one ball to the Voronoi diagram and reports how that went. Each call makes one insertion
// object, which starts from the cell holding the ball's centre and looks for a seed: first a
// vertex of that cell in conflict, then an edge split for the purpose. From a seed the red region
// is grown, checked for conflicts it did not reach, and replaced by the new cell; without one the
// ball becomes a lens inside a face, or is deferred with the diagram unchanged. The steps
// communicate through marks and insertion stamps on the diagram's entities and through the
// builder's working lists, so insertions must run one after another.
InsertionOutcome TOI_VoronoiDiagram3D::insertBallByTOI(BallGeneratorCore* generator)
{
    BallInsertion insertion(*this, generator);
    const InsertionOutcome outcome = insertion.run();
    // A deferred ball matches no branch: it changes neither the counters nor the remembered cells.
    // The cells remembered here are the starting points of later searches, so a set-aside ball's
    // cell, which has no faces to walk across, is kept out of them.
    if (outcome == InsertionOutcome::Inserted) {
        m_lastInsertedCell = generator->getCell();
        m_insertedCells.remember(generator->getBall().centre, m_lastInsertedCell);
    } else if (outcome == InsertionOutcome::SetAside) {
        ++m_setAsideBalls;
    } else if (outcome == InsertionOutcome::Failed) {
        ++m_failedInsertions;
        m_failure = insertion.getFailure();
    }
    return outcome;
}

// The list members are references into the diagram's single set of lists, so a second insertion
// object on the same diagram would clear the lists of the first. m_lists has to stay declared
// before them in the class, because members are initialized in declaration order.
BallInsertion::BallInsertion(TOI_VoronoiDiagram3D& diagram, BallGeneratorCore* generator)
    : m_diagram(diagram),
      m_generator(generator),
      m_ball(generator->getBall()),
      m_newCell(nullptr),
      m_lists(diagram.getInsertionLists()),
      m_splitVertices(m_lists.splitVertices),
      m_bridgeEdges(m_lists.bridgeEdges),
      m_markedVertices(m_lists.markedVertices),
      m_classifiedEdges(m_lists.classifiedEdges),
      m_classifiedFaces(m_lists.classifiedFaces),
      m_newVertices(m_lists.newVertices),
      m_newEdges(m_lists.newEdges),
      m_newFaces(m_lists.newFaces),
      m_insertionNumber(diagram.beginInsertion())
{
    m_lists.clear();
}

bool BallInsertion::fail(const std::string& reason)
{
    // The first reason is kept, since later failures are usually consequences of it. The constant
    // false lets a step report and return in one statement.
    if (m_failure.empty()) {
        m_failure = reason;
    }
    return false;
}

VCellCore* TOI_VoronoiDiagram3D::locateCellNearInsertedBalls(const zq_Point3D& p) const
{
    // The search prefers a start near p, then the cell inserted last, and falls back to an
    // unguided search when neither exists, as for the first ball inserted.
    VCellCore* start = m_insertedCells.cellNear(p);
    if (start == nullptr) {
        start = m_lastInsertedCell;
    }
    return start != nullptr ? locateCellFrom(p, start) : locateCell(p);
}

InsertionOutcome BallInsertion::run()
{
    Cell* located = asCell(m_diagram.locateCellNearInsertedBalls(m_ball.centre));
    if (located == nullptr) {
        fail("no cell locates the ball");
        return InsertionOutcome::Failed;
    }
    const BallGeneratorCore* owner = dynamic_cast<const BallGeneratorCore*>(located->getGenerator());
    if (owner != nullptr) {
        const Sphere& ball = owner->getBall();
        // The ball lies wholly inside the owner's ball, inner tangency included. With radius 1 at
        // distance 2 from the centre of a ball of radius 3, 2 + 1 <= 3 holds and it is set aside;
        // so is an exact duplicate, at distance 0.
        if (m_ball.centre.distance(ball.centre) + m_ball.radius <= ball.radius) {
            // Like every ball, it keeps a cell (without faces).
            Cell* cell = asCell(m_diagram.createCell(m_generator->getBallId()));
            cell->setId(m_generator->getBallId());
            cell->setGenerator(m_generator);
            m_generator->setCell(cell);
            return InsertionOutcome::SetAside;
        }
    }
    Vertex* seed = findSeedVertex(located);
    // Edges are tried only after the vertices, because splitting changes the diagram, while the
    // vertex search merely reads it.
    if (seed == nullptr) {
        seed = splitEdgeForSeed(located);
    }
    if (seed == nullptr) {
        return insertBallIntoFace(located);
    }
    // splitEdgeForSeed sets isNew on the vertex it returns, so the flag tells which of the two
    // searches gave the seed. Such a seed needs the two extra checks below, as it shows no vertex
    // of the cell in conflict.
    const bool seedOnEdge = seed->isNew;
    seed->mark = TOI_VoronoiDiagram3D::RED;
    if (!growRedRegion(seed)) {
        return InsertionOutcome::Failed;
    }
    if (seedOnEdge) {
        // Collected once, after the growth, because both checks look at the same cells and rely on
        // the final marks.
        const std::vector<const VCellCore*> cellsAround = cellsAroundRedRegion();
        if (leavesVertexInConflict(cellsAround)) {
            fail("the ball reaches a vertex that no edge or face joins to the red region");
            return InsertionOutcome::Failed;
        }
        if (leavesEdgeCutTwice(cellsAround)) {
            fail("the ball cuts an edge twice that no face joins to the red region");
            return InsertionOutcome::Failed;
        }
    }
    // This check and those above come before the new cell is created, while the red region is
    // still in place.
    if (keepsVertexInConflict()) {
        fail("a vertex in conflict cannot join the red region");
        return InsertionOutcome::Failed;
    }
    if (m_keptFaceHoldsRemovedLoop) {
        return insertAroundSwallowedClosedEdge();
    }
    // Runs while the red faces still exist: a cell that loses all its faces with them has no
    // neighbours left to look up afterwards.
    findCellsLeftWithoutVertices();
    m_newCell = asCell(m_diagram.createCell(m_generator->getBallId()));
    m_newCell->setId(m_generator->getBallId());
    m_newCell->setGenerator(m_generator);
    m_generator->setCell(m_newCell);
    // The steps build on one another: the new vertices are the ends of the cuts across mixed
    // faces, and those cuts bound the new cell's faces. The chain therefore stops at the first
    // step that fails.
    const bool updated = newVerticesOnMixedEdges() && cutMixedFaces() && buildNewCellFaces();
    if (!updated) {
        return InsertionOutcome::Failed;
    }
    detachClosedEdgesLeftAlone();
    deleteRedEntities();
    if (!removeBridges() || !makeLensesOfCellsLeftWithoutVertices()) {
        return InsertionOutcome::Failed;
    }
    placeInnerLoopsOfDividedFaces();
    if (!newCellEdgesAreEmpty()) {
        return InsertionOutcome::Failed;
    }
    // Comes last, since the steps above still depend on the colours of the entities.
    resetMarks();
    return InsertionOutcome::Inserted;
}

double BallInsertion::conflictValue(const Vertex* v) const
{
    // A null or far vertex gets the largest value, so it can never count as in conflict nor win
    // the seed search against a finite value.
    if (v == nullptr || isFarVertex(v)) {
        return DBL_MAX;
    }
    // The value is computed once per insertion and stored on the vertex with the insertion's
    // number. A vertex's tangent sphere must therefore not change between two queries of the same
    // insertion.
    if (v->conflictInInsertion == m_insertionNumber) {
        return v->conflictValue;
    }
    const Sphere& sphere = v->getTangentSphere();
    const double gap = gapToBall(sphere);
    const double scale = sphere.radius * sphere.radius;
    v->conflictInInsertion = m_insertionNumber;
    // The gap is divided by the squared radius, which makes the test less strict for small
    // spheres. A gap of -1e-7 gives -1e-7 at radius 1, a conflict, but -1e-13 at radius 1000,
    // which is within the tolerance of 1e-12. A sphere of radius zero keeps the plain gap to avoid
    // dividing by zero.
    v->conflictValue = scale > 0.0 ? gap / scale : gap;
    return v->conflictValue;
}

double BallInsertion::conflictValueOfMarkedVertex(const Vertex* v) const
{
    // A vertex made during this insertion is judged by its colour rather than by a sphere: red
    // gives the strongest possible conflict, otherwise none.
    if (v != nullptr && v->isNew) {
        return v->isRed ? -DBL_MAX : DBL_MAX;
    }
    return conflictValue(v);
}

BallInsertion::Vertex* BallInsertion::findSeedVertex(const Cell* cell) const
{
    // The boundary vertices in the order of getBoundaryVertices; a vertex met again has the same value
    // and replaces nothing, so the repeats need not be sorted out.
    Vertex* best = nullptr;
    // The smallest value wins, so the seed is the vertex the ball reaches into most deeply by the
    // scaled measure; on a tie the first one met stays. Starting from DBL_MAX also makes a cell
    // without vertices yield null at the end.
    double bestValue = DBL_MAX;
    for (PFace* face : cell->getFaceList()) {
        if (face == nullptr) {
            continue;
        }
        face->visitLoopsInQueryOrder([this, &best, &bestValue](PLoop* loop) {
            forEachLoopVertex(loop, [this, &best, &bestValue](Vertex* v) {
                const double value = conflictValue(v);
                if (best == nullptr || value < bestValue) {
                    best = v;
                    bestValue = value;
                }
            });
        });
    }
    return isConflictValue(bestValue) ? best : nullptr;
}

BallInsertion::Vertex* BallInsertion::splitEdgeForSeed(const Cell* cell)
{
    std::list<VEdgeCore*> edges;
    cell->getBoundaryEdges(edges);
    // The first edge that qualifies is split and ends the search; later ones are left to the
    // growth and to leavesEdgeCutTwice. When none qualifies, nothing has been changed.
    for (VEdgeCore* candidate : edges) {
        Edge* e = asEdge(candidate);
        // A closed edge that the ball reaches all round starts the red region as well as one it cuts twice.
        const bool wholeInConflict = e->isClosed() && !isEdgeCutTwice(e) && isClosedEdgeInConflict(e);
        if (!wholeInConflict && !isEdgeCutTwice(e)) {
            continue;
        }
        // Read before the split, after which e can no longer be relied on to be closed.
        const bool closed = e->isClosed();
        Vertex* s = asVertex(m_diagram.createVertex(0));
        VEdgeCore* first = nullptr;
        VEdgeCore* second = nullptr;
        m_diagram.splitEdge(e, s, first, second);
        s->isNew = true;
        if (closed) {
            Vertex* start = asVertex(first->getStartVertex());
            Vertex* end = asVertex(first->getEndVertex());
            start->isNew = true;
            end->isNew = true;
            // These two vertices have no conflict sphere to test, so their colour stands for the
            // answer: red when the ball reaches the closed edge all round, not red when it cuts
            // the edge and leaves them outside.
            start->isRed = wholeInConflict;
            end->isRed = wholeInConflict;
            m_splitVertices.push_back(start);
            m_splitVertices.push_back(end);
        }
        return s;
    }
    return nullptr;
}

InsertionOutcome BallInsertion::insertBallIntoFace(const Cell* cell)
{
    // The lens goes into a face with the neighbour whose closed curve of spheres tangent to its ball, the
    // cell's and the new one is empty (of the faces with that neighbour, the one that holds the curve);
    // when no curve is found empty, into the face with the nearest neighbouring ball.
    const BallGeneratorCore* own = dynamic_cast<const BallGeneratorCore*>(cell->getGenerator());
    Face* nearest = nullptr;
    const BallGeneratorCore* touched = nullptr;
    std::vector<Face*> touchedFaces;
    bool touchesSeveral = false;
    double nearestGap = DBL_MAX;
    for (PFace* face : cell->getFaceList()) {
        const BallGeneratorCore* neighbour = ballOfCell(otherCellOfFace(face, cell));
        if (neighbour == nullptr) {
            continue;
        }
        const double gap = m_ball.distanceToSphere(neighbour->getBall());
        // The null test accepts the first usable face whatever its gap, so nearest stays null only
        // when no face has a neighbour with a ball.
        if (nearest == nullptr || gap < nearestGap) {
            nearest = asFace(face);
            nearestGap = gap;
        }
        // A further face with the neighbour already found touched is added to the list without
        // repeating the curve test. With neighbours N, N, M in turn, where N and M are both
        // touched, N collects two faces, then M sets touchesSeveral and the ball is deferred.
        if (neighbour == touched) {
            touchedFaces.push_back(asFace(face));
        } else if (own != nullptr && touchesTrisector(own, neighbour)) {
            touchesSeveral = touchesSeveral || touched != nullptr;
            touched = neighbour;
            touchedFaces.assign(1, asFace(face));
        }
    }
    if (nearest == nullptr) {
        fail("no face of the located cell can hold a lens cell");
        return InsertionOutcome::Failed;
    }
    // When the ball reaches further, nothing is changed: it is inserted again once the others are in.
    if (touchesSeveral || reachesVertexOfNeighbour(cell)) {
        return InsertionOutcome::Deferred;
    }
    Face* lensFace = touched != nullptr ? faceHoldingClosedEdge(touchedFaces, own, touched) : nearest;
    if (lensFace == nullptr) {
        fail("the closed edge of a lens cell lies in none of the faces of its two cells");
        return InsertionOutcome::Failed;
    }
    // Has to precede the creation of the cell, so that a deferred ball leaves no trace in the
    // diagram.
    if (reachesBeyondLens(lensFace)) {
        return InsertionOutcome::Deferred;
    }
    Cell* lens = asCell(m_diagram.createCell(m_generator->getBallId()));
    lens->setId(m_generator->getBallId());
    lens->setGenerator(m_generator);
    m_generator->setCell(lens);
    makeLensCell(lensFace, lens);
    return InsertionOutcome::Inserted;
}

BallInsertion::Face* BallInsertion::faceHoldingClosedEdge(const std::vector<Face*>& faces, const BallGeneratorCore* a,
                                                          const BallGeneratorCore* b) const
{
    // A single candidate is taken without sampling the curve; the caller has already found the
    // curve empty.
    if (faces.size() == 1) {
        return faces.front();
    }
    std::vector<Sphere> samples;
    EdgeFrame(a->getBall(), b->getBall(), m_ball).sampleClosedEdge(samples);
    std::vector<zq_Point3D> points;
    for (const Sphere& sample : samples) {
        points.push_back(sample.centre);
    }
    // The face that holds the most points of the curve, when no other holds as many.
    Face* best = nullptr;
    // Starting from zero, a face holding no point counts as a tie, so null results when no face
    // holds any. Counts of 0, 5, 3 set the tie, clear it at 5 and return the second face; counts
    // of 0, 5, 5 end tied and return null.
    int bestCount = 0;
    bool tied = false;
    for (Face* face : faces) {
        const int count = countPointsInsideFace(*face, points);
        if (count > bestCount) {
            best = face;
            bestCount = count;
            tied = false;
        } else if (count == bestCount) {
            tied = true;
        }
    }
    return tied ? nullptr : best;
}

bool BallInsertion::reachesBeyondLens(const Face* lensFace) const
{
    const Cell* sides[2] = {asCell(lensFace->getFirstCell()), asCell(lensFace->getSecondCell())};
    // Both sides are searched, because the lens may touch a third cell that neighbours just one of
    // them. Faces between the two sides are skipped, as their curve is the lens's own boundary.
    for (const Cell* side : sides) {
        const BallGeneratorCore* own = dynamic_cast<const BallGeneratorCore*>(side->getGenerator());
        if (own == nullptr) {
            continue;
        }
        const Cell* otherSide = side == sides[0] ? sides[1] : sides[0];
        for (PFace* face : side->getFaceList()) {
            const PCell* other = otherCellOfFace(face, side);
            if (other == otherSide) {
                continue;  // the curve of the lens itself
            }
            const BallGeneratorCore* neighbour = ballOfCell(other);
            if (neighbour != nullptr && touchesTrisector(own, neighbour)) {
                return true;
            }
        }
    }
    return false;
}

bool BallInsertion::keepsVertexInConflict() const
{
    // Covers the vertices that the growth reached and coloured blue; those it never reached are
    // the business of leavesVertexInConflict.
    return std::any_of(m_markedVertices.begin(), m_markedVertices.end(), [this](const Vertex* v) {
        return v->mark == TOI_VoronoiDiagram3D::BLUE && isInConflict(v);
    });
}

std::vector<const VCellCore*> BallInsertion::cellsAroundRedRegion() const
{
    std::vector<const VCellCore*> cells;
    // The set only filters repeats. The result follows the order of the marked vertices, so it
    // does not depend on how pointers hash.
    std::unordered_set<const VCellCore*> listed;
    std::list<VCellCore*> around;
    for (const Vertex* v : m_markedVertices) {
        if (v->mark != TOI_VoronoiDiagram3D::RED) {
            continue;
        }
        around.clear();
        v->getIncidentCells(around);
        for (const VCellCore* cell : around) {
            if (listed.insert(cell).second) {
                cells.push_back(cell);
            }
        }
    }
    return cells;
}

bool BallInsertion::leavesVertexInConflict(const std::vector<const VCellCore*>& cellsAround) const
{
    std::list<VVertexCore*> vertices;
    for (const VCellCore* cell : cellsAround) {
        vertices.clear();
        cell->getBoundaryVertices(vertices);
        for (VVertexCore* x : vertices) {
            // An unvisited mark means that the growth never got to the vertex, so this has to be
            // asked before the marks are reset.
            if (asVertex(x)->mark == TOI_VoronoiDiagram3D::UNVISITED && isInConflict(asVertex(x))) {
                return true;
            }
        }
    }
    return false;
}

bool BallInsertion::leavesEdgeCutTwice(const std::vector<const VCellCore*>& cellsAround) const
{
    std::list<VEdgeCore*> edges;
    for (const VCellCore* cell : cellsAround) {
        edges.clear();
        cell->getBoundaryEdges(edges);
        for (const VEdgeCore* edge : edges) {
            const Edge* e = static_cast<const Edge*>(edge);
            // The stamp and the bridge flag are tested first, which spares the geometric test for
            // edges already handled. Bridges are auxiliary edges across a face, not curves the
            // ball could cut.
            if (e->examinedInInsertion != m_insertionNumber && !e->isBridge && isEdgeCutTwice(e)) {
                return true;
            }
        }
    }
    return false;
}

bool BallInsertion::reachesVertexOfNeighbour(const Cell* cell) const
{
    std::list<VCellCore*> neighbours;
    cell->getNeighbourCells(neighbours);
    std::list<VVertexCore*> vertices;
    for (const VCellCore* neighbour : neighbours) {
        vertices.clear();
        neighbour->getBoundaryVertices(vertices);
        for (const VVertexCore* v : vertices) {
            // The plain conflict value is enough here: this path is entered only when no edge was
            // split, so there are no new vertices to judge by colour.
            if (isConflictValue(conflictValue(static_cast<const Vertex*>(v)))) {
                return true;
            }
        }
    }
    return false;
}

bool BallInsertion::touchesTrisector(const BallGeneratorCore* a, const BallGeneratorCore* b) const
{
    // With no edge cut, the new cell meets the cells of a and b only along a whole closed curve of
    // spheres tangent to the three balls: any one of its spheres is empty exactly when it does.
    EdgeFrame frame(a->getBall(), b->getBall(), m_ball);
    // Circles and ellipses are the closed curves; with any other type there is no closed edge to
    // bound a lens.
    if (frame.type != EdgeFrame::CIRCLE && frame.type != EdgeFrame::ELLIPSE) {
        return false;
    }
    // Empty: the nearest ball to its centre is a's or b's, and no neighbour of that cell has a ball as
    // near (then a circle of spheres is tangent to four balls, which the new cell only touches).
    const Sphere& sphere = frame.tangentSpheres[0];
    const VCellCore* nearestCell = m_diagram.locateCell(sphere.centre);
    if (nearestCell == nullptr || (nearestCell->getGenerator() != a && nearestCell->getGenerator() != b)) {
        return false;
    }
    // The tolerance grows with the sphere but never falls below 1e-6: a radius of 50 gives 5e-5, a
    // radius of 0.01 still 1e-6.
    const double tolerance = TRISECTOR_TOLERANCE * std::max(1.0, std::fabs(sphere.radius));
    std::list<VCellCore*> neighbours;
    nearestCell->getNeighbourCells(neighbours);
    for (const VCellCore* neighbour : neighbours) {
        const BallGeneratorCore* ball = dynamic_cast<const BallGeneratorCore*>(neighbour->getGenerator());
        if (ball != nullptr && ball != a && ball != b &&
            ball->getBall().distanceToPoint(sphere.centre) <= sphere.radius + tolerance) {
            return false;
        }
    }
    return true;
}

// The face between a and b gets a hole, and two new faces, a to lens and lens to b, span that hole
// on either side of the lens. All three meet along one closed edge, which is given no vertices
// here.
void BallInsertion::makeLensCell(Face* face, Cell* lens)
{
    Cell* a = asCell(face->getFirstCell());
    Cell* b = asCell(face->getSecondCell());

    Edge* circle = asEdge(m_diagram.createEdge(0));
    VPartialEdgeCore* uses[3];
    // Use 0 bounds the hole, uses 1 and 2 the lens faces. All three faces keep the direction from
    // a's side to b's, so a hole's boundary runs opposite to the outer boundaries of the faces
    // that fill it.
    const bool flags[3] = {false, true, true};
    for (int i = 0; i < 3; ++i) {
        uses[i] = m_diagram.createPartialEdge(0);
        uses[i]->setEdge(circle);
        uses[i]->setOrientation(flags[i]);
        // A closed edge forms a loop by itself, so each use is its own predecessor and successor.
        uses[i]->setPreviousInLoop(uses[i]);
        uses[i]->setNextInLoop(uses[i]);
    }
    for (int i = 0; i < 3; ++i) {
        // Links the uses in a ring 0, 1, 2, 0. Faces next to each other in the ring share a cell:
        // a between 0 and 1, the lens between 1 and 2, b between 2 and 0.
        uses[i]->setNextAroundEdge(uses[(i + 1) % 3]);
    }
    circle->setPartialEdge(uses[0]);

    VLoopCore* hole = m_diagram.createLoop(0);
    hole->setFace(face);
    hole->setFirstPartialEdge(uses[0]);
    uses[0]->setLoop(hole);
    face->addInnerLoop(hole);

    // Paired by index, these give the faces (a, lens) and (lens, b). The lens thus receives both
    // faces, while a and b gain one each and keep the original face.
    Cell* firstCells[2] = {a, lens};
    Cell* secondCells[2] = {lens, b};
    for (int k = 0; k < 2; ++k) {
        Face* side = asFace(m_diagram.createFace(0));
        VLoopCore* loop = m_diagram.createLoop(0);
        side->setFirstCell(firstCells[k]);
        side->setSecondCell(secondCells[k]);
        side->setOuterLoop(loop);
        loop->setFace(side);
        // The offset of one skips the use that already belongs to the hole.
        loop->setFirstPartialEdge(uses[k + 1]);
        uses[k + 1]->setLoop(loop);
        firstCells[k]->addFace(side);
        secondCells[k]->addFace(side);
    }
}

}  // namespace GeometryTier
}  // namespace Q
