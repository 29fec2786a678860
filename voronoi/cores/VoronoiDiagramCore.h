// The container of one Voronoi diagram: it creates, owns and deletes the topology entities and the cell
// generators, and offers the Euler edits and the sub-diagram spanned by a set of edges.
#pragma once

#include <list>
#include <vector>

#include "voronoi/cores/VDEntityStore.h"

namespace Q {
namespace CoreTier {

class Generator;
class VCellCore;
class VFaceCore;
class VLoopCore;
class VPartialEdgeCore;
class VEdgeCore;
class VVertexCore;

// Which case of adding an edge between two vertices in a face took place.
enum class FaceConnection {
    Refused,       // nothing changed
    DanglingEdge,  // one vertex was on the face: an edge hangs into the face
    LoopsJoined,   // the vertices were on two loops of the face, now one loop
    FaceSplit      // the vertices were on one loop: the face is split in two
};

class VoronoiDiagramCore {
public:
    VoronoiDiagramCore() = default;
    virtual ~VoronoiDiagramCore();
    VoronoiDiagramCore(const VoronoiDiagramCore&) = delete;
    VoronoiDiagramCore& operator=(const VoronoiDiagramCore&) = delete;

    // Deletes every entity and every generator.
    virtual void clear();
    // Each creates an entity with null links and the id rule of nextEntityId, appends it and returns it.
    virtual VCellCore* createCell(const int& id);
    virtual VFaceCore* createFace(const int& id);
    virtual VLoopCore* createLoop(const int& id);
    virtual VPartialEdgeCore* createPartialEdge(const int& id);
    virtual VEdgeCore* createEdge(const int& id);
    virtual VVertexCore* createVertex(const int& id);
    // Creates a generator of the core's kind, appended to the generator list.
    virtual Generator* createGenerator() = 0;

    // Appends a copy (id, mark, links, lists, dual and data as in the argument) and returns it.
    VCellCore* addCellCopy(const VCellCore& cell);
    VFaceCore* addFaceCopy(const VFaceCore& face);
    VLoopCore* addLoopCopy(const VLoopCore& loop);
    VPartialEdgeCore* addPartialEdgeCopy(const VPartialEdgeCore& partialEdge);
    VEdgeCore* addEdgeCopy(const VEdgeCore& edge);
    VVertexCore* addVertexCopy(const VVertexCore& vertex);

    // Append the entities of a list in list order; return the list's size.
    int getCells(std::list<VCellCore*>& out) const;
    int getEdges(std::list<VEdgeCore*>& out) const;
    int getVertices(std::list<VVertexCore*>& out) const;
    // The vertices, in list order, that have the cell at infinity among their cells.
    int getUnboundedVertices(std::list<VVertexCore*>& out) const;

    const VDEntityStore& getEntityStore() const { return m_store; }
    // Room for this many entities of each kind in all (a construction that knows its counts).
    void reserveEntities(int cells, int faces, int loops, int partialEdges, int edges, int vertices)
    {
        m_store.reserve(cells, faces, loops, partialEdges, edges, vertices);
    }
    // Frees the entities marked deleted; with keepRoom the entity lists keep their room for a
    // construction that goes on (see VDEntityStore::purgeDeleted).
    void purgeDeleted(bool keepRoom = false) { m_store.purgeDeleted(keepRoom); }
    const std::list<Generator*>& getGenerators() const { return m_generators; }
    // Eleven step times in seconds, written by the build of the dual of a quasi-triangulation.
    const std::vector<double>& getDualBuildStepTimes() const { return m_dualBuildStepTimes; }
    void setDualBuildStepTimes(const std::vector<double>& seconds) { m_dualBuildStepTimes = seconds; }

    // Euler edits. They create entities with the next free ids and mark what they remove as deleted.
    // Splits `edge` at the vertex v the caller made; first is the old edge (now ending at v), second the new.
    bool splitEdge(VEdgeCore* edge, VVertexCore* v, VEdgeCore*& first, VEdgeCore*& second);
    // Adds an edge between va and vb inside the face and tells which case took place.
    FaceConnection connectVerticesInFaceWithOutcome(VFaceCore* face, VVertexCore* va, VVertexCore* vb,
                                                    VEdgeCore*& newEdge, VFaceCore*& face1, VFaceCore*& face2);
    // The same, true exactly when two loops were joined or the face was split.
    bool connectVerticesInFace(VFaceCore* face, VVertexCore* va, VVertexCore* vb, VEdgeCore*& newEdge,
                               VFaceCore*& face1, VFaceCore*& face2);
    // The three cases. Each refuses (false, nothing changed) when its preconditions do not hold.
    bool connectVertexToFace(VFaceCore* face, VVertexCore* va, VVertexCore* vb, VEdgeCore*& newEdge,
                             VFaceCore*& face1, VFaceCore*& face2);
    bool joinLoopsInFace(VFaceCore* face, VVertexCore* va, VVertexCore* vb, VEdgeCore*& newEdge, VFaceCore*& face1,
                         VFaceCore*& face2);
    bool splitFace(VFaceCore* face, VVertexCore* va, VVertexCore* vb, VEdgeCore*& newEdge, VFaceCore*& face1,
                   VFaceCore*& face2);
    // Removes the vertex v of degree two between e1 and e2; merged is e1, which now spans both.
    static bool mergeEdges(VEdgeCore* e1, VEdgeCore* e2, VVertexCore* v, VEdgeCore*& merged);

    // Makes this core the part of the edges' diagram that the edges span (ids of the source kept). Deleted
    // edges and edges listed twice are skipped.
    void buildFromEdges(const std::list<VEdgeCore*>& edges);
    // Renumbers each entity list 0, 1, 2, ... in list order.
    void renumberEntities() { m_store.renumber(); }
    // Deletes this core's entities and generators and takes over other's as they are, leaving other
    // empty: what a copy of a core without deleted entities gives, without copying.
    void takeOverEntitiesOf(VoronoiDiagramCore& other);

protected:
    // Takes ownership of a generator made by a subclass's createGenerator.
    void adoptGenerator(Generator* generator) { m_generators.push_back(generator); }
    // Takes ownership of an entity made by a subclass's create slot and appends it to its list.
    template <class Entity>
    void adoptEntity(Entity* entity)
    {
        m_store.add(entity);
    }
    // The store itself, for a construction that makes its entities in the store's blocks and in the
    // memory of the entities it set aside.
    VDEntityStore& getMutableEntityStore() { return m_store; }

private:
    void deleteEntitiesAndGenerators();

    VDEntityStore m_store;
    std::list<Generator*> m_generators;
    std::vector<double> m_dualBuildStepTimes;
};

}  // namespace CoreTier
}  // namespace Q
