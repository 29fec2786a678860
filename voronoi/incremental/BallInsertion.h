// The insertion of one ball into the incremental builder's diagram: the vertices whose empty tangent
// spheres the ball intrudes into form the red region, which is grown from a seed under topological
// tests; its boundary with the kept (blue) vertices becomes the boundary of the ball's new cell.
// One object per insertion; it keeps the working lists that the growth hands to the topology update.
#pragma once

#include <list>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Sphere.h"
#include "voronoi/incremental/TOI_VoronoiDiagram3D.h"

namespace Q {
namespace CoreTier {
class BallGeneratorCore;
class PVertex;
class VCellCore;
class VLoopCore;
class VPartialEdgeCore;
}  // namespace CoreTier

namespace GeometryTier {

class BallInsertion {
public:
    typedef TOI_VoronoiDiagram3D::Cell Cell;
    typedef TOI_VoronoiDiagram3D::Face Face;
    typedef TOI_VoronoiDiagram3D::Edge Edge;
    typedef TOI_VoronoiDiagram3D::Vertex Vertex;

    BallInsertion(TOI_VoronoiDiagram3D& diagram, CoreTier::BallGeneratorCore* generator);
    BallInsertion(const BallInsertion&) = delete;
    BallInsertion& operator=(const BallInsertion&) = delete;

    InsertionOutcome run();
    // Why the insertion failed (empty when it did not).
    const std::string& getFailure() const { return m_failure; }

private:
    // Seed search and the lens cell.
    Vertex* findSeedVertex(const Cell* cell) const;
    Vertex* splitEdgeForSeed(const Cell* cell);
    InsertionOutcome insertBallIntoFace(const Cell* cell);
    // Makes the lens the boundary of `lens` (a cell without faces): two faces that meet along a closed
    // edge lying in `face`, between its two cells.
    void makeLensCell(Face* face, Cell* lens);
    // Whether the ball also meets a cell beyond the two of the lens face (a neighbour of either),
    // which a lens cell would leave out.
    bool reachesBeyondLens(const Face* lensFace) const;
    // Whether the ball reaches into the sphere of a vertex of a cell next to its own (which a lens
    // inside its own cell would leave in the diagram).
    bool reachesVertexOfNeighbour(const Cell* cell) const;
    // Whether the spheres tangent to the balls of a and b and to the new ball form a closed curve whose
    // spheres are empty (no other ball as near to a centre of it as its three balls, to within
    // TRISECTOR_TOLERANCE times the sphere's radius: a nearly degenerate contact counts as none). With no
    // edge cut, the new cell meets both cells exactly when they do.
    bool touchesTrisector(const CoreTier::BallGeneratorCore* a, const CoreTier::BallGeneratorCore* b) const;
    static constexpr double TRISECTOR_TOLERANCE = 1e-6;
    // Of the faces between the cells of a and b (two cells may share several), the one that holds the
    // closed curve of spheres tangent to a, b and the new ball; null when the faces cannot tell.
    Face* faceHoldingClosedEdge(const std::vector<Face*>& faces, const CoreTier::BallGeneratorCore* a,
                                const CoreTier::BallGeneratorCore* b) const;

    // A cell whose every vertex the ball reaches keeps none: all its faces are removed with the red
    // region, and what is left of it is a lens between the new cell and the one neighbour along whose
    // closed curve of spheres tangent to both balls and the new one the spheres stay empty.
    // Whether the faces closed at once by an edge are the last faces of one cell.
    bool closesWholeCell(const std::vector<Face*>& closedFaces) const;
    void findCellsLeftWithoutVertices();
    bool makeLensesOfCellsLeftWithoutVertices();
    // Whether the spheres tangent to the balls of a and b and to the new ball form a closed curve whose
    // spheres no ball of the given cells reaches into (to within TRISECTOR_TOLERANCE).
    bool closedTrisectorIsEmpty(const CoreTier::BallGeneratorCore* a, const CoreTier::BallGeneratorCore* b,
                                const std::vector<const Cell*>& near) const;
    // Whether the ball of one of the given cells, other than a and b, holds the sphere grown by slack.
    static bool nearBallHolds(const Sphere& sphere, double slack, const std::vector<const Cell*>& near,
                              const CoreTier::BallGeneratorCore* a, const CoreTier::BallGeneratorCore* b);
    // A ball that reaches one closed edge all round and nothing else: one face of the edge goes, the
    // other two are bounded by closed edges of the new cell (see SwallowedClosedEdge.cpp).
    InsertionOutcome insertAroundSwallowedClosedEdge();
    // Whether the red region is the two halves of one closed edge split for it, and nothing else.
    bool reachesOnlyOneClosedEdge() const;
    // Whether the spheres tangent to a, b and the new ball form a closed curve that is empty of the
    // balls of the cells given (to within TRISECTOR_TOLERANCE) all round; none when they form an open
    // curve or one that those balls reach into all round; mixed when they reach into a part of it.
    static constexpr int TRISECTOR_EMPTY = 0;
    static constexpr int TRISECTOR_NONE = 1;
    static constexpr int TRISECTOR_MIXED = 2;
    int closedTrisectorReach(const CoreTier::BallGeneratorCore* a, const CoreTier::BallGeneratorCore* b,
                             const std::vector<const Cell*>& near) const;
    // Set when the red region removes a loop of a face that it neither removes nor cuts.
    bool m_keptFaceHoldsRemovedLoop = false;

    // A face whose loops are all removed but for closed edges that the ball leaves alone: its cell is
    // left without vertices, and the closed edges go with the face of the lens that the cell becomes
    // with the face's other cell.
    bool keepsOnlyClosedEdgesLeftAlone(const Face* face) const;
    void detachClosedEdgesLeftAlone();
    // Moves the detached closed edges of the removed faces between the face's two cells into it.
    void moveClosedEdgesLeftAloneTo(Face* face);
    std::vector<Face*> m_facesHoldingClosedEdgesLeftAlone;
    struct DetachedLoop {
        CoreTier::VLoopCore* loop;
        CoreTier::PCell* firstCell;
        CoreTier::PCell* secondCell;
    };
    std::vector<DetachedLoop> m_detachedLoops;

    struct CellWithoutVertices {
        Cell* cell;
        std::vector<Cell*> formerNeighbours;
    };
    std::vector<CellWithoutVertices> m_cellsWithoutVertices;

    // Growth of the red region.
    bool growRedRegion(Vertex* seed);
    // The cells around the red vertices, each once.
    std::vector<const CoreTier::VCellCore*> cellsAroundRedRegion() const;
    // Whether a vertex of a cell around the red region is in conflict but was never reached: the ball's
    // cell passes through a cell's inside to it (a tube), which no insertion step builds. Asked after a
    // growth from a vertex split off an edge, where a ball that meets no vertex of its cell starts.
    bool leavesVertexInConflict(const std::vector<const CoreTier::VCellCore*>& cellsAround) const;
    // Whether an edge of a cell around the red region is cut twice by the ball but was never examined:
    // the two crossings on it are vertices of the new cell that the red region does not reach (as when
    // two faces of the same two cells hold the edges of one conic between the same vertices). Asked
    // after a growth from a vertex split off an edge.
    bool leavesEdgeCutTwice(const std::vector<const CoreTier::VCellCore*>& cellsAround) const;
    // Whether a vertex in conflict was kept blue because taking it would close several faces at once:
    // its sphere would stay in the diagram with part of the ball inside.
    bool keepsVertexInConflict() const;
    // The queue holds the red vertices still to expand from `head` on.
    void examineNeighbours(Vertex* v, std::vector<Vertex*>& queue, bool& progress, bool& deferred);
    int testRedTopology(Vertex* w, Edge* towardsRed);
    int countFacesClosedByEdge(Edge* e);
    void classifyEdgesAtVertex(Vertex* w);
    void markQueuedNeighboursBlue(const std::vector<Vertex*>& queue, std::size_t head);
    // A kept vertex w next to the red region with a neighbour x in conflict that the growth did not
    // reach: the conflict region continues through the face at the corner red - w - x, and a bridge
    // across it from the red vertex to x joins that part (bridged is the red vertex). Null when there
    // is no such neighbour.
    bool bridgeToUnreachedConflict(Vertex*& bridged);
    // Joins two vertices of a face by a bridge edge across it (removed with the red region's bridges);
    // false, with the failure given, when the face refuses the edge.
    bool addBridge(Face* face, Vertex* from, Vertex* to, const char* failure);
    // A vertex in conflict that no edge joins to the red region but that shares a face with a red
    // vertex: the conflict region reaches it across the inside of that face, and a bridge joins them.
    bool bridgeAcrossFaceToConflict(Vertex*& bridged);
    void classifyFacesOfEdges();
    bool bridgeInnerLoops(Vertex* v);
    std::list<CoreTier::VLoopCore*> getOtherLoopsOfFace(Vertex* v, Face* f) const;
    // facesKnown: the builder's list of faces around v holds them already.
    bool splitCutEdgesAroundVertex(Vertex* v, bool facesKnown);
    bool isEdgeCutTwice(const Edge* e) const;
    // Whether the ball reaches into the spheres of a closed edge (one tested: it does not cross the edge)
    // by more than TRISECTOR_TOLERANCE times the sphere's radius.
    bool isClosedEdgeInConflict(const Edge* e) const;
    bool crossesBallTwice(const Edge* e) const;
    bool endsShareConflictStatus(const Edge* e, int& count) const;
    double conflictValue(const Vertex* v) const;
    // The gap between the new ball and a sphere: negative when the ball reaches into it.
    double gapToBall(const Sphere& sphere) const
    {
        return m_ball.centre.distance(sphere.centre) - m_ball.radius - sphere.radius;
    }
    double conflictValueOfMarkedVertex(const Vertex* v) const;
    // A conflict value below minus CONFLICT_TOLERANCE: the ball reaches into the vertex's sphere.
    static bool isConflictValue(double value) { return value < -CONFLICT_TOLERANCE; }
    bool isInConflict(const Vertex* v) const { return isConflictValue(conflictValueOfMarkedVertex(v)); }
    static constexpr double CONFLICT_TOLERANCE = 1e-12;
    void forgetClassification(Edge* e);

    // Topology update.
    bool newVerticesOnMixedEdges();
    bool chooseNewVertexSphere(Edge* first, Edge* second, Vertex* s, Vertex* t, Sphere& sphere);
    // Whether the ball reaches into the sphere of one end of an edge and stays off the other's, each by a
    // relative gap beyond CLEAR_GAP.
    bool endsClearlyOnBothSides(const Vertex* s, const Vertex* t) const;
    static constexpr double CLEAR_GAP = 1e-6;
    bool cutMixedFaces();
    bool cutFaceWithTwoCutVertices(Face* f, Vertex* a, Vertex* b, bool metTwice);
    bool cutFaceWithManyCutVertices(Face* f, const std::vector<Vertex*>& collected);
    // Whether f's cut vertices are not all joined to their neighbours along one loop by the arcs of the
    // new cell's conic: they lie on several loops, or the conic pairs them otherwise, or it cannot tell
    // and f is one of several parts of a face divided by bridges.
    bool needsCutAlongConic(Face* f);
    // Takes the bridges on f out, latest first: the parts of its face that they divide it into merge
    // into f, and the loops that they joined part again.
    bool mergePartsAcrossBridges(Face* f);
    // Cuts f along the arcs of the new cell's conic between its cut vertices: first those that join two
    // of its loops, then those that divide a part in two; each part is classified by its edges.
    bool cutFaceAlongConic(Face* f);
    // The cut vertices of f paired as the arcs of the conic of f's two balls and the new ball join them,
    // the vertex where the arc enters the face first; false when the geometry does not tell.
    bool pairCutVerticesAlongConic(const Face* f, const std::vector<Vertex*>& cutVertices,
                                   std::vector<std::pair<Vertex*, Vertex*>>& pairs) const;
    bool addLoopEdgeInFace(Face* f, Vertex* v, Edge*& newEdge, Face*& second);
    void classifyHalves(Edge* edge, Face* h1, Face* h2);
    bool buildNewCellFaces();
    // The new edges on one cell as cycles, in the first cycleCount vectors of the builder's cycles.
    bool splitIntoCycles(const std::vector<Edge*>& edges, std::size_t& cycleCount);
    std::vector<std::vector<Face*>> groupRedFacesOfCell(Cell* c) const;
    bool makeFaceFromCycles(Cell* c, const std::vector<const std::vector<Edge*>*>& cycles);
    bool insertPartialEdgeForNewFace(Edge* e, CoreTier::VLoopCore* loop, Cell* c);
    bool linkNewFaceLoops();
    void deleteRedEntities();
    bool removeBridges();
    bool mergeFacesAtBridge(Face* a, Face* b, Edge* e);
    // Moves each further loop of a kept face that the new cell divided into several faces of the same
    // two cells to the part whose outer loop lies around it.
    void placeInnerLoopsOfDividedFaces();
    // Whether the spheres sampled along each edge of the new cell that shares its conic with another
    // hold no ball of the cells around the new cell (to within TRISECTOR_TOLERANCE); false, with the
    // failure given, when such an edge runs where another ball is nearer.
    bool newCellEdgesAreEmpty();
    bool edgeSamplesAreEmpty(const Edge* edge) const;
    void resetMarks();

    bool fail(const std::string& reason);

    TOI_VoronoiDiagram3D& m_diagram;
    CoreTier::BallGeneratorCore* m_generator;
    Sphere m_ball;
    Cell* m_newCell;
    // The builder's working lists, emptied for this insertion.
    TOI_VoronoiDiagram3D::InsertionLists& m_lists;
    std::vector<Vertex*>& m_splitVertices;
    std::vector<Edge*>& m_bridgeEdges;
    std::vector<Vertex*>& m_markedVertices;
    std::vector<Edge*>& m_classifiedEdges;
    std::vector<Face*>& m_classifiedFaces;
    std::vector<Vertex*>& m_newVertices;
    std::vector<Edge*>& m_newEdges;
    std::vector<Face*>& m_newFaces;
    std::string m_failure;

    // Numbers this insertion among all insertions into the diagram (working stamps on its entities).
    const int m_insertionNumber;
};

}  // namespace GeometryTier
}  // namespace Q
