// The Voronoi diagram of a set of balls built by topology-oriented incremental insertion: a closed
// diagram of four large balls around the input (the big world) into which the input balls are
// inserted one at a time, largest first, each insertion carving the new ball's cell out of the diagram.
#pragma once

#include <list>
#include <string>
#include <utility>
#include <vector>

#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/cores/InputBall.h"
#include "voronoi/incremental/InsertedCellGrid.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VFaceCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace GeometryTier {

// What one insertion did.
enum class InsertionOutcome {
    Inserted,  // the ball has its cell
    SetAside,  // the ball lies inside the ball of the cell that locates it (a duplicate included): no cell
    Deferred,  // the ball meets no vertex and no edge but reaches beyond one face, which a lens cell
               // would not hold; nothing changed, it is inserted again after the others
    Failed     // the insertion could not be completed; the diagram is no longer consistent
};

class TOI_VoronoiDiagram3D : public CoreTier::BallSetVoronoiDiagramCore {
public:
    // Vertex marks while one ball is inserted.
    static constexpr int UNVISITED = 0;
    static constexpr int RED = 1;   // in conflict with the new ball: removed
    static constexpr int BLUE = 2;  // kept
    // Edge and face classes while one ball is inserted.
    static constexpr int UNCLASSIFIED = 0;
    static constexpr int INSIDE = 1;  // inside the conflict region: removed
    static constexpr int KEPT = 2;    // outside it
    static constexpr int CUT = 4;     // crossed by the boundary of the new cell

    // The entities of the builder carry working fields that are all back at 0 after every insertion.
    class Cell : public CoreTier::VCellCore {
    public:
        explicit Cell(int id) : VCellCore(id) {}
    };

    class Face : public CoreTier::VFaceCore {
    public:
        explicit Face(int id) : VFaceCore(id) {}
        int classification = UNCLASSIFIED;
        bool isNewFace = false;  // made for the new cell
        bool visited = false;    // used while the red faces of one cell are grouped
        // The number of the last insertion whose search for edges cut twice walked the face's loops, and
        // of the last search for a vertex in conflict across a face of the red region that walked them.
        int walkedInInsertion = 0;
        int walkedInSearch = 0;
    };

    class Edge : public CoreTier::VEdgeCore {
    public:
        explicit Edge(int id) : VEdgeCore(id) {}
        int classification = UNCLASSIFIED;
        bool isBridge = false;   // added inside a face to connect the conflict region; removed again
        bool isNewEdge = false;  // made on a cut face for the new cell
        // The number of the last insertion that examined the edge for a double crossing by its ball.
        int examinedInInsertion = 0;
        // The balls of the three cells around the edge, as last read from its ring of three partial
        // edges, with the edge's own partial edge and end vertices at the time (null until read). A
        // partial edge keeps the cell on its side while it exists, and only the edges made in an
        // insertion gain or lose partial edges: while the edge keeps its own partial edge and its ends,
        // its ring and the balls read from it in ring order are the same.
        struct RingBalls {
            CoreTier::PPartialEdge* own = nullptr;
            CoreTier::PVertex* start = nullptr;
            CoreTier::PVertex* end = nullptr;
            CoreTier::BallGeneratorCore* balls[3] = {nullptr, nullptr, nullptr};
        };
        mutable RingBalls ringBalls;
    };

    class Vertex : public CoreTier::VVertexCore {
    public:
        explicit Vertex(int id) : VVertexCore(id) {}
        int mark = UNVISITED;
        bool isNew = false;        // made in this insertion by splitting an edge; no tangent sphere yet
        bool isCut = false;        // made on a cut edge: a vertex of the new cell
        bool isTemporary = false;  // used while the cut vertices of one face are collected
        bool isRed = false;        // a new vertex that counts as in conflict
        // The number of the last insertion that expanded the red region from the vertex.
        int expandedInInsertion = 0;
        // The conflict value of the vertex with the ball of that insertion, once worked out (its sphere
        // stays the same while the vertex exists).
        mutable int conflictInInsertion = 0;
        mutable double conflictValue = 0.0;
    };

    // The working lists of an insertion (one at a time), kept by the builder between insertions so
    // that their room is reused instead of allocated again for every ball. Each insertion starts by
    // emptying them.
    struct InsertionLists {
        std::vector<Vertex*> splitVertices;
        std::vector<Edge*> bridgeEdges;
        std::vector<Vertex*> markedVertices;
        std::vector<Edge*> classifiedEdges;
        std::vector<Face*> classifiedFaces;
        std::vector<Vertex*> newVertices;
        std::vector<Edge*> newEdges;
        std::vector<Face*> newFaces;
        std::vector<Vertex*> queue;
        // Room for the walks of single steps.
        std::vector<Edge*> tentativeEdges;
        std::vector<Edge*> remainingEdges;
        std::vector<Edge*> edgesToExamine;
        std::vector<Edge*> mixedEdges;
        std::vector<Edge*> secondHalves;
        std::vector<Face*> facesAroundVertex;
        std::vector<Face*> facesAroundEdge;
        std::vector<Face*> closedFaces;
        std::vector<Face*> cutFaces;
        std::vector<Vertex*> cutVertices;
        std::vector<CoreTier::PPartialEdge*> ring;
        std::vector<CoreTier::PEdge*> insideEdges;
        std::vector<std::pair<Cell*, Face*>> removedFaceSides;
        std::vector<Cell*> neighbourCells;
        std::vector<std::pair<Cell*, Edge*>> newEdgesOnCells;
        std::vector<Edge*> newEdgesOfCell;
        std::vector<std::vector<Edge*>> cycles;
        std::vector<char> takenEdges;
        std::vector<std::pair<const CoreTier::PVertex*, std::size_t>> endsOfNewEdges;
        std::vector<const std::vector<Edge*>*> chosenCycles;
        void clear();
    };

    TOI_VoronoiDiagram3D() = default;

    // Each slot makes its entity of the memory of one purged between insertions while there is one, else
    // in the store's blocks.
    CoreTier::VCellCore* createCell(const int& id) override;
    CoreTier::VFaceCore* createFace(const int& id) override;
    CoreTier::VLoopCore* createLoop(const int& id) override;
    CoreTier::VPartialEdgeCore* createPartialEdge(const int& id) override;
    CoreTier::VEdgeCore* createEdge(const int& id) override;
    CoreTier::VVertexCore* createVertex(const int& id) override;

    // Builds the diagram of the balls into this empty builder: generators with centres and radii
    // rounded to single precision, the big world, its start topology, then every ball inserted.
    // False when an insertion failed: the insertion stops there and the diagram is not to be used.
    bool constructByTOI(const std::list<CoreTier::InputBall>& balls);
    // Appends to bigWorld four generators on the corners of a regular tetrahedron around the balls'
    // bounding box, each with the largest input radius, ids counting down from the smallest input id.
    void createBigWorld(const std::list<CoreTier::InputBall>& balls, std::list<CoreTier::BallGeneratorCore*>& bigWorld);
    // The diagram of the four big-world balls closed up by the unbounded cell: 5 vertices, 10 edges,
    // 30 partial edges, 10 loops, 10 faces, 5 cells.
    void buildInitialTopology(const std::list<CoreTier::BallGeneratorCore*>& bigWorld);
    // Inserts the sorted generators in order, purging deleted entities after every 10,000 insertions,
    // then the deferred ones again, round after round while a round inserts one; false at the first
    // failed insertion or when a round inserts none (each then counts as failed).
    bool insertAllBalls();
    // Inserts the generator's ball; the generator must not have a cell yet.
    InsertionOutcome insertBallByTOI(CoreTier::BallGeneratorCore* generator);

    // The cell whose generator is nearest to p (locateCell), walking from the cell of a ball inserted
    // near p (the last one inserted in p's box of a coarse grid over the input, else the last one
    // inserted), so that the walk is short.
    CoreTier::VCellCore* locateCellNearInsertedBalls(const zq_Point3D& p) const;

    // Numbers a new insertion (from 1), for the working stamps that need no reset between insertions.
    int beginInsertion() { return ++m_insertionCount; }
    // Numbers a new search over faces (from 1), for the same kind of stamps.
    int beginFaceSearch() { return ++m_faceSearchCount; }
    InsertionLists& getInsertionLists() { return m_insertionLists; }

    // Balls inside the ball of the cell that located them, duplicates included.
    int countSetAsideBalls() const { return m_setAsideBalls; }
    int countFailedInsertions() const { return m_failedInsertions; }
    // Why the last failed insertion failed.
    const std::string& getFailure() const { return m_failure; }

private:
    CoreTier::VCellCore* m_lastInsertedCell = nullptr;
    InsertedCellGrid m_insertedCells;
    InsertionLists m_insertionLists;
    int m_insertionCount = 0;
    int m_faceSearchCount = 0;
    int m_setAsideBalls = 0;
    int m_failedInsertions = 0;
    std::string m_failure;
};

}  // namespace GeometryTier
}  // namespace Q
