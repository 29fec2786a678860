// The Voronoi diagram of a set of balls built by edge tracing: from one known vertex every edge is
// followed to its other end vertex. A short-lived builder: addBall for every ball, compute, transfer.
#pragma once

#include "foundation/BallReachesIntoSphere.h"
#include "foundation/Sphere.h"
#include "foundation/zq_Point3D.h"
#include "foundation/zq_dList.h"
#include "voronoi/edgetracing/BallGenerator.h"
#include "voronoi/edgetracing/BallGroups.h"
#include "voronoi/edgetracing/BallOnLine.h"
#include "voronoi/edgetracing/Bucket.h"
#include "voronoi/edgetracing/Gate.h"
#include "voronoi/edgetracing/HullPlanes.h"
#include "voronoi/edgetracing/VDCell.h"
#include "voronoi/edgetracing/VDEdge.h"
#include "voronoi/edgetracing/VDFace.h"
#include "voronoi/edgetracing/VDLoop.h"
#include "voronoi/edgetracing/VDPartialEdge.h"
#include "voronoi/edgetracing/VDVertex.h"
#include "voronoi/edgetracing/VIDIC.h"

#include <array>
#include <cfloat>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Q {
namespace GeometryTier {

// Result states of the tracer.
namespace TracerState {
const int ok = 1;
const int noInitialVertex = 2;
const int degenerate = 3;
} // namespace TracerState

// The searches for vertices take a ball when it reaches into a tangent sphere (reachesIntoTangentSphere,
// by more than this less the rounding of a large sphere), and two nearly coincident tangent spheres are
// told apart by their balls reaching into each other or clearing each other by more than this.
const double vertexQueryTolerance = ballReachTolerance;

class ET_VoronoiDiagram3D {
public:
    // The traced diagram (records point to each other; list nodes never move).
    zq_dList<VDCell> cells;
    zq_dList<VDFace> faces;
    zq_dList<VDLoop> loops;
    zq_dList<VDPartialEdge> partialEdges;
    zq_dList<VDEdge> edges;
    zq_dList<VDVertex> vertices;
    Bucket bucket;
    int state = TracerState::ok;
    // Generator balls in the order they were added (virtual balls at the head while they exist).
    zq_dList<BallGenerator> balls;
    // Balls lying inside another ball: they have no cell and take no part in the tracing.
    zq_dList<BallGenerator> hiddenBalls;
    zq_Point3D boundingBoxMin;
    zq_Point3D boundingBoxMax;
    zq_Point3D clipBoxMin;
    zq_Point3D clipBoxMax;
    double bucketCellSize;

    ET_VoronoiDiagram3D();
    ~ET_VoronoiDiagram3D();
    ET_VoronoiDiagram3D(const ET_VoronoiDiagram3D&) = delete;
    ET_VoronoiDiagram3D& operator=(const ET_VoronoiDiagram3D&) = delete;

    // Adds one generator ball; user is the caller's pointer, id its number. Always true.
    bool addBall(const Sphere& ball, void* user, int id);
    // Builds the diagram; returns the final state (TracerState).
    int compute();

    // Frees the traced diagram (faces, loops, partial edges, edges, vertices, the cells' face lists)
    // and the bucket grid; cells and balls stay. The transfer calls it once it has read the records.
    void releaseTracedDiagram();

    // Number of balls set aside because they lie inside another ball (duplicates included).
    int getHiddenBallCount() const { return hiddenBalls.size; }
    // Number of tracing attempts the last compute made.
    int getAttemptCount() const { return attemptCount; }

    // Test-only: every later compute draws its offsets from an engine seeded with seed (plus the
    // attempt number) and scales them to [0, size) instead of [0, 1e-6). Cleared by the reset.
    static void setPerturbationForTesting(std::uint32_t seed, double size);
    static void resetPerturbationForTesting();

    // Steps of one attempt (public for the transfer and for tests of the single steps).
    int constructBigWorld();
    bool findInitialVertex(VIDIC& vidic, zq_dList<Gate>& queue);
    bool traceEdges(VDLoop* loop, VIDIC& vidic, zq_dList<Gate>& queue);
    void traceUnreachedBalls();
    void buildLoops();
    void computeClipBox();
    void clipInfiniteEdges();
    void buildFallbackBox();

private:
    int attemptCount = 0;
    // The real balls grouped in boxes for the searches over all of them, and whether planes touching the
    // balls bound them all, asked by the flat tangent spheres; declared after the balls they read.
    BallGroups ballGroups{balls};
    HullPlanes hullPlanes{ballGroups};
    // Unperturbed centres of the balls that compute found, in ball-list order.
    std::vector<zq_Point3D> unperturbedCentres;
    // Balls marked by the running search, cleared when it ends.
    std::vector<BallGenerator*> markedBalls;
    // The batch of balls a search step works on, kept between searches.
    Bucket::Batch searchBatch;
    // Upper bound on the vertices one attempt may create before it is taken as broken.
    long long vertexLimit = 0;

    // Removes what releaseTracedDiagram frees but the bucket grid.
    void removeTracedTopology();
    void setAsideHiddenBalls();
    // The real balls, those reaching farthest in +x first.
    std::vector<BallGenerator*> ballsByReach();
    // The balls numbered from 0 (the input's, not the virtual ones), in list order.
    std::vector<BallGenerator*> realBalls() const;
    // For each ball index, the ball's position in `real` (-1 for an index not there).
    static std::vector<int> positionsByIndex(const std::vector<BallGenerator*>& real);
    // Whether there are no more real balls than limit; walks no farther than that many.
    bool hasAtMostRealBalls(std::size_t limit) const;
    void perturbBalls();

    // Initial vertex and edge tracing.
    VDVertex* createVertex(bool atInfinity, const Sphere& sphere);
    bool createFirstVertex(BallGenerator* const fourBalls[4], const Sphere& sphere, VIDIC& vidic,
                           zq_dList<Gate>& queue);
    // Creates the vertex of the sphere tangent to b0, b1, b2 and k that the edge of (b0, b1, b2) reaches,
    // queues the gates of all four of its edges (that edge traced back included) and enters the vertex in
    // vidic. False when a gate could not be queued.
    bool startTracingAtVertex(BallGenerator* b0, BallGenerator* b1, BallGenerator* b2, BallGenerator* k,
                              const Sphere& sphere, VIDIC& vidic, zq_dList<Gate>& queue);
    bool isEmptySphere(const Sphere& sphere, BallGenerator* const fourBalls[4]);
    void searchEndVertex(Gate& gate, VIDIC& vidic);
    // Whether the gate's flat best sphere is a finite vertex (see searchEndVertex).
    bool isFiniteFlatVertex(const Gate& gate, VIDIC& vidic) const;
    // The one edge traced out to infinity at the gate's flat best sphere, with its end there (farEnd).
    VDEdge* findEdgeToFlatVertex(const Gate& gate, VDVertex** farEnd = nullptr) const;
    // Makes a flat vertex taken to lie at infinity finite when an edge comes in to it (see
    // searchEndVertex); null when it cannot.
    VDVertex* reopenFlatVertex(const Gate& gate, VIDIC& vidic, zq_dList<Gate>& queue);
    void findEndVertexPara(Gate& gate);
    void findEndVertexLine(Gate& gate);
    void findEndVertexElli(Gate& gate);
    // The unmarked balls of the grid that overlap the sphere, marked until clearMarks (the search batch).
    const Bucket::Batch& collectOverlappingBalls(const Sphere& sphere);
    // Offers the balls the query sphere overlaps to the gate, then refines with the best sphere.
    void searchFromQuery(Gate& gate, const Sphere& query);
    void refineWithBestSphere(Gate& gate, const Sphere* alreadyQueried);
    void walkForCandidates(Gate& gate, const zq_Point3D& normal, double offset, const zq_Point3D& startPoint);
    // Offer the spheres tangent to the gate's balls and each ball of the batch to the gate. When
    // beyondBest is set, every ball of the batch overlaps a sphere of the edge at or beyond the
    // gate's best one, and balls that cannot come before the best are passed over unsolved.
    void selectCandidatesAlongDirection(Gate& gate, const Bucket::Batch& batch, bool beyondBest);
    void selectCandidatesByAngle(Gate& gate, const Bucket::Batch& batch, bool beyondBest);
    // By angle about the axis of an elliptic edge, along the direction of any other.
    void selectCandidates(Gate& gate, const Bucket::Batch& batch, bool beyondBest);
    void markBall(BallGenerator* ball);
    void rememberMarks(const Bucket::Batch& batch);
    void clearMarks();
    void closeGate(VDLoop* loop, VIDIC& vidic, zq_dList<Gate>& queue, Gate& gate);
    void endEdgeAtInfinity(VDLoop* loop, Gate& gate);
    void endEdgeAtVertex(VDLoop* loop, VIDIC& vidic, zq_dList<Gate>& queue, Gate& gate);
    bool reachSplitVertex(VDLoop* loop, VIDIC& vidic, zq_dList<Gate>& queue, Gate& gate);
    void handleDegenerateVertex(VDLoop* loop, VIDIC& vidic, zq_dList<Gate>& queue, Gate& gate);
    VDEdge* createEdge(VDLoop* loop, const Gate& gate, VDVertex* endVertex);
    VDEdge* createZeroLengthEdge(VDLoop* loop, VDVertex* vertex1, VDVertex* vertex2, BallGenerator* const faceBalls[3]);
    VDEdge* appendEdge(VDVertex* start, VDVertex* end, short type);
    // The edge's three partial edges, linked around it in creation order; the edge points to the first.
    void createPartialEdgeRing(VDEdge* edge, VDPartialEdge* partial[3]);
    void placePartialEdges(VDEdge* edge, BallGenerator* const edgeBalls[3], VDLoop* loop);
    VDFace* createFace(VDCell* firstCell, VDCell* secondCell);
    void enqueueOrFail(zq_dList<Gate>& queue, const Gate& gate, bool atFront);

    // Balls without faces.
    void collectBallsWithoutFaces(std::vector<BallGenerator*>& out);
    // The faces of the nearest ball with faces that may hold the ball's cell, the likeliest first.
    std::vector<VDFace*> facesNextToBall(BallGenerator* ball);
    bool findVertexOfUnreachedBall(BallGenerator* ball, BallGenerator* const pair[2], VDVertex*& vertexOut,
                                   VIDIC& vidic, zq_dList<Gate>& queue);
    // Creates the vertex of the empty sphere tangent to d, u, e and k, queues the gates of its four edges
    // (leaving it along their edges) and enters it in vidic.
    VDVertex* startTracingAtVertexOfFour(BallGenerator* d, BallGenerator* u, BallGenerator* e, BallGenerator* k,
                                         const Sphere& sphere, VIDIC& vidic, zq_dList<Gate>& queue);
    // A ball without faces and without a vertex of its own, with the face and the pair of balls
    // around which its closed edges are to be cut.
    struct ClosedEdgeSite {
        BallGenerator* ball;
        BallGenerator* pair[2];
        VDFace* face;
    };
    // Cuts in the closed edges of the balls still without faces and empties the list; false (state
    // degenerate) when a ball gets none.
    bool insertWaitingClosedEdges(std::vector<ClosedEdgeSite>& waiting);
    // Makes the hole loop the outer loop of a new face between the same two cells.
    void moveToFaceOfItsOwn(VDLoop* hole);
    bool insertClosedEdges(BallGenerator* ball, BallGenerator* const pair[2], VDFace* face);
    bool findClosedEdgeOnFace(BallGenerator* const pair[2], VDFace* face, VDFace* newFaces[2]);
    bool isEmptyTangentCircle(BallGenerator* p, BallGenerator* q, BallGenerator* w);
    void cutClosedEdgesOfBall(BallGenerator* ball);
    // A closed edge where the cell meets the face between p (the face's second cell) and q (its first).
    VDEdge* createClosedEdge(VDCell* cell, VDCell* p, VDCell* q, VDFace* face, VDFace* newFaces[2]);
    // The one ball whose face with the ball bounds the ball's whole cell: the ball stands out of it and
    // no other ball reaches into the region beyond their face. Null when there is no such ball.
    BallGenerator* findSoleNeighbour(BallGenerator* ball);
    BallGenerator* findBallAcrossFirstFace(BallGenerator* ball);
    // Balls whose cell is the region beyond their face with a sole neighbour (ball, neighbour), found by
    // this attempt; their closed edges lie at infinity and are made with the cell at infinity.
    std::vector<std::array<BallGenerator*, 2>> soleNeighbourCells;
    bool hasSoleNeighbour(const BallGenerator* ball) const;
    // Whether one of the two balls is the sole neighbour of the other.
    bool areSoleNeighbours(const BallGenerator* a, const BallGenerator* b) const;
    void closeSoleNeighbourCells(VDCell* infinity);
    // Gives the ball, which lies next to no face so far, and the balls without faces that share an edge
    // with it their cells of closed edges (their empty tangent circles and their whole circles at
    // infinity); false, with nothing changed, when one of them has a vertex, an end at infinity or a pair
    // at infinity that cannot be decided, or none has any edge, or the set is too large to search.
    bool buildVertexFreeCells(BallGenerator* ball);
    // Whether some plane touches the ball and two others of the real balls with no ball beyond it.
    bool hasEndAtInfinity(const std::vector<BallGenerator*>& real, BallGenerator* ball) const;
    // Traces the part of the diagram around an empty tangent sphere of the ball and three others, when the
    // ball lies next to no face so far; false, with nothing changed, when there is none.
    bool traceFromVertexOfBall(BallGenerator* ball);
    // An empty tangent sphere of the ball and three others, no plane over their span: among all balls of a
    // small set, else among the ball's nearest balls with emptiness judged through the grid. False when
    // there is none.
    bool findVertexOfBallInSet(BallGenerator* ball, BallGenerator* four[4], Sphere& sphere);
    // The balls for which that search found no vertex in this attempt: it depends on the balls alone, and
    // a ball put back to wait for its neighbours' faces is not searched again.
    std::set<const BallGenerator*> ballsWithoutVertex;
    // In a small set, makes the closed edges of balls that all have faces: every empty circle of tangent
    // spheres of three balls that is no edge of the diagram and holds no vertex.
    void insertMissingClosedEdges();

    // Ends at infinity: planes touching three balls with no ball beyond. The key of an end is the three
    // ball numbers in increasing order and 1 when the end lies on the positive side of their
    // orientation normal (c1 - c0) x (c2 - c0), else 0.
    typedef std::array<int, 4> EndKey;
    // The edges made with a vertex at infinity, in the order they were made.
    std::vector<VDEdge*> unboundedEdges;
    std::set<EndKey> knownEnds;
    std::vector<BallGenerator*> ballsByIndex;
    bool endsCollected = false;
    // Balls whose ends have been searched in this attempt.
    std::set<int> endsSearchedBalls;
    // The count balls nearest to the ball by the gap between their surfaces.
    std::vector<BallGenerator*> nearestBalls(BallGenerator* ball, std::size_t count) const;
    // The sorted ball numbers of the traced edges and finite vertices, once the ends are collected.
    std::set<std::array<int, 3>> tracedTriples;
    std::set<std::array<int, 4>> tracedQuadruples;
    void rememberTracedSince(std::size_t firstEdge, std::size_t firstVertex);
    // Checks that the traced ends at infinity close up around every pair of balls; when they do not,
    // wraps around the ends at the pairs left open to find and trace the parts tracing missed.
    void completeEndsAtInfinity();
    // Ends on both sides of a flat sheet of balls can close a face through infinity around a part that
    // tracing missed inside the sheet: across the pairs of balls where the turn of an end reaches an
    // end not traced, the ends of the pair with a third ball near it are traced from.
    void searchEndsTurningAway();
    std::vector<std::array<BallGenerator*, 2>> pairsTurningAway();
    // Traces inwards from the ends (y, x, d) with d among the balls nearest to x and y; false when
    // nothing was made.
    bool traceFromEndsAcross(BallGenerator* x, BallGenerator* y, std::vector<EndKey>& newEnds);
    static EndKey endKeyOf(BallGenerator* const three[3]);
    // The three balls of a known end in the order of its orientation, and its plane; false when a ball
    // is unknown or the plane does not exist.
    bool ballsAndPlaneOfEnd(const EndKey& key, BallGenerator* three[3], zq_Point3D& normal, double& offset) const;
    // The ends of the traced edges, and the ball of every number.
    void collectKnownEnds();
    // The known ends, with the traced edges and vertices by their balls.
    void collectTracedEnds();
    bool ringBallsOf(const VDEdge* edge, BallGenerator* three[3]) const;
    void rememberEndsOf(const VDEdge* edge);
    // True when no ball reaches beyond the plane normal . x + offset = 0 by more than tolerance.
    bool isEmptyHalfSpace(const zq_Point3D& normal, double offset, double tolerance) const;
    BallGenerator* ballOfIndex(int index) const;
    // Traces from every end of the ball's cell among the planes touching it and two of its nearest balls
    // (and of the balls of the edges this makes from infinity to infinity), then wraps around the new
    // ends; false when no such end leads anywhere.
    bool traceFromEndsAtInfinity(BallGenerator* ball);
    // Follows the edge of the three balls inwards from the end on the positive side of their orientation
    // normal: to the first ball it meets (a new vertex, traced from) or through to infinity (a new edge).
    // The ends of the edges it makes are appended to newEnds. False when nothing was made.
    // When flatVertex is given, the edge is followed from that vertex at infinity instead: only balls met
    // on this side of it count, and the end need not be a plane with no ball beyond.
    bool traceInwardFromEnd(BallGenerator* const three[3], std::vector<EndKey>& newEnds,
                            const Sphere* flatVertex = nullptr);
    // A flat tangent sphere that closed a traced edge: a vertex at infinity, where the edges of the
    // edge's balls with each closing ball run out to infinity as well.
    struct FlatVertexMet {
        std::array<BallGenerator*, 3> edgeBalls;
        std::vector<BallGenerator*> closingBalls;
        Sphere sphere;
        // The vertex the edge was traced from.
        VDVertex* start = nullptr;
    };
    std::vector<FlatVertexMet> flatVerticesMet;
    // The sorted ball numbers of the flat vertices taken to lie at infinity.
    std::set<std::array<int, 4>> flatQuadruples;
    // The positions in flatVerticesMet of the flat vertices with one closing ball, by their sorted ball
    // numbers.
    std::map<std::array<int, 4>, std::vector<std::size_t>> singleFlatVerticesByQuadruple;
    void rememberFlatVertex(const Gate& gate);
    // Enters a flat vertex taken to lie at infinity; passed over when one of its balls is virtual.
    void rememberFlatVertex(FlatVertexMet met);
    // Traces, inwards from the flat vertices met, their edges that tracing did not reach: a vertex
    // taken to lie at infinity may lie nearer the balls than finite vertices beyond it, and then
    // nothing else leads to the edges it closes.
    void traceEdgesOfFlatVertices();
    void wrapAroundEnds(std::vector<EndKey>& queue);
    // The end reached by turning the plane of the end (x, y, z) about x and y away from z, as three
    // oriented balls; false when no ball stops the turn.
    bool turnPlaneAbout(BallGenerator* x, BallGenerator* y, BallGenerator* z, const zq_Point3D& normal,
                        BallGenerator* neighbour[3]);
    // The turns over all balls made in this attempt, by the numbers of (x, y, z): a turn depends on the
    // balls alone, and the rounds of the search across pairs turn the planes of the same ends again.
    struct TurnOverAllBalls {
        zq_Point3D normal;
        bool found = false;
        std::array<BallGenerator*, 3> neighbour{};
    };
    std::map<std::array<int, 3>, TurnOverAllBalls> turnsOverAllBalls;
    // The angle at which the balls near x and y stop that turn (DBL_MAX when none does): a bound on the
    // angle of the turn over all balls.
    double turningAngleAmongNearby(BallGenerator* x, BallGenerator* y, BallGenerator* z, const zq_Point3D& normal);
    // The same turn stopped only by the candidate balls. A ball that cannot stop the turn before
    // angleBound (an angle at which some candidate is known to stop it) is passed over; angleFound
    // receives the angle of the turn found.
    bool turnPlaneAboutAmong(BallGenerator* x, BallGenerator* y, BallGenerator* z, const zq_Point3D& normal,
                             const std::vector<BallGenerator*>& candidates, BallGenerator* neighbour[3],
                             double angleBound = DBL_MAX, double* angleFound = nullptr) const;
    // The known ends whose plane, turned about two of its balls over the balls whose cells meet theirs
    // and the balls without faces, reaches an end not traced: the edges of that end run from infinity
    // to infinity, or lead to a part that tracing missed, while every pair of balls keeps matching
    // numbers of ends.
    std::vector<EndKey> endsBesideUntracedEnds();

    // Balls on one line: builds their diagram of closed edges and returns true, or returns false
    // (nothing changed) when their centres do not lie on one line.
    bool buildDiagramOfCollinearBalls();
    // The diagram of closed edges of the balls in order along a line (positions and radii); the state
    // becomes degenerate when the circles of three balls contradict each other.
    void buildClosedEdgesAlongLine(const std::vector<BallOnLine>& line);
    // Balls near a line with no vertex, no end at infinity and nothing traced: builds the diagram of
    // their centres projected onto their line of best fit and returns true when it is the diagram of the
    // balls as they are (every closed edge and every pair at infinity checked on them); otherwise
    // removes it and returns false.
    bool buildDiagramOfBallsNearOneLine();
    // The checks of that diagram against the balls as they are, by brute force over their triples and
    // quadruples.
    bool isDiagramOfBallsNearOneLine(const std::vector<BallGenerator*>& real);
    // A closed edge (a circle without vertices) around which the three cells meet; each of its partial
    // edges is a loop of its own in the face of two of the cells.
    VDEdge* appendClosedEdge(VDCell* const three[3], bool atInfinity);

    // A small set that gives the tracing nothing to start from (see ET_SmallSetStart.cpp): traces inwards
    // from an end found among all triples, else from an empty tangent sphere found among all quadruples,
    // else from nothing (no vertex and no end: the balls without faces then build the diagram from the
    // circles at infinity). False when the set is too large to search or tracing from its end made nothing.
    bool traceSmallSetFromAnyStart();
    // An empty tangent sphere of four of the balls, no plane over their span: among all fours of a small
    // set, else among the fours of each ball with the nearest of the balls after it. False when there is
    // none.
    bool findVertexOfSet(const std::vector<BallGenerator*>& real, BallGenerator* four[4], Sphere& sphere);

    // Loops and the cell at infinity.
    VDCell* cellAtInfinity();
    void orderLoops();
    void splitOffFace(VDLoop* loop, const std::vector<VDPartialEdge*>& rest);
    // Moves each hole of a face whose two cells share further faces to the face whose region holds it;
    // state degenerate when a hole or the two balls give no point or surface to judge by.
    void placeHolesOfDividedFaces();
    void closeLoopsAtInfinity();
    // Kept while the diagram is made, for its Euler characteristic (see decomposesSpace): the count of
    // closed edges; the faces made between two cells that have a face already (whose pairs of cells may
    // hold holes in the wrong face); the count of circles at infinity made further loops of a face at
    // infinity.
    int closedEdgeCount = 0;
    std::vector<VDFace*> furtherFaces;
    int circlesAddedToFacesAtInfinity = 0;
    // The edges at infinity of the faces that reach infinity along more than one chain, with the face.
    std::vector<std::pair<const VDFace*, const VDEdge*>> seamsOfFacesWithSeveralChains;
    // The direction in which the edge running to the vertex at infinity goes there; false when its
    // balls have no plane there.
    bool directionAtInfinity(const VDVertex* vertex, zq_Point3D& direction) const;
    // How much the count of the diagram exceeds that of its faces with several chains joined along their
    // circles at infinity (see the source); false when their ends cannot be told apart on a circle.
    bool correctionForJoinedChains(long long& correction) const;
    void closeCirclesAtInfinity();
    void closeCirclesBesideEnds(VDCell* infinity);
    static bool reachesInfinityThroughEdges(const VDFace& face);
    // Whether the two cells have a face that reaches infinity through its edges.
    static bool meetAtInfinity(const VDCell* first, const VDCell* second);
    // Gives the ball the closed edges at infinity of the whole circles along which its cell meets
    // infinity; false when it has none (or the set is too large to search).
    bool closeCirclesAtInfinityOf(BallGenerator* ball);
    void orderLoopsAtInfinity();
    // False when a loop of a face at infinity has no partial edges, or when the count of vertices, edges,
    // faces and cells is not that of cells filling space, within what the grouping of faces leaves open.
    bool decomposesSpace();
};

// Links the partial edge into the loop's ring right after the given member (or as the only member).
void joinLoopAfter(VDPartialEdge* partialEdge, VDLoop* loop, VDPartialEdge* after);

// Outcome of ordering a loop's ring.
enum class LoopOrdering {
    chained, // every partial edge joined the chain
    split,   // those that did not were moved out
    broken   // the ring's links do not form a ring of the loop's count
};

// Orders the loop's ring so that consecutive partial edges share a vertex. Partial edges that do
// not join the chain are moved to rest (and the loop's count lowered). Vertices at infinity end the
// chain unless throughInfinity is set. Every walk is bounded by the loop's count.
LoopOrdering orderPartialEdges(VDLoop& loop, std::vector<VDPartialEdge*>& rest, bool throughInfinity = false);

} // namespace GeometryTier
} // namespace Q
