// The container of one quasi-triangulation: it creates, owns and deletes the entities and the generators
// of its vertices, and holds the real simplexes sorted by beta for the beta-complex queries.
#pragma once

#include <list>
#include <vector>

#include "quasitriangulation/triangulation/TriangulationEntityStore.h"

namespace Q {
namespace CoreTier {

class Generator;
class QTCellCore;
class QTFaceCore;
class QTEdgeCore;
class QTVertexCore;

class TriangulationCore {
public:
    TriangulationCore() = default;
    virtual ~TriangulationCore();
    TriangulationCore(const TriangulationCore&) = delete;
    TriangulationCore& operator=(const TriangulationCore&) = delete;

    // Deletes every entity and generator and empties the beta-sorted arrays (no entry may outlive its
    // entity). The file step times stay.
    virtual void clear();
    // A generator of the core's kind, owned by the core.
    virtual Generator* createGenerator() = 0;

    // Append the entries of a list in list order; return the list's size.
    int getCells(std::list<DCell*>& out) const;
    int getFaces(std::list<DFace*>& out) const;
    int getEdges(std::list<DEdge*>& out) const;
    int getVertices(std::list<DVertex*>& out) const;
    int getGenerators(std::list<Generator*>& out) const;

    // Store a copy of the prototype (id, links, dual, marks and data) and return it; ids are the caller's.
    QTCellCore* createCell(const QTCellCore& proto);
    QTFaceCore* createFace(const QTFaceCore& proto);
    QTEdgeCore* createEdge(const QTEdgeCore& proto);
    QTVertexCore* createVertex(const QTVertexCore& proto);

    TriangulationEntityStore& getEntityStore() { return m_store; }
    const TriangulationEntityStore& getEntityStore() const { return m_store; }
    const std::list<Generator*>& getGeneratorList() const { return m_generators; }

    // The real simplexes in ascending beta order (filled by the beta sort).
    std::vector<QTCellCore*>& getBetaSortedCells() { return m_betaSortedCells; }
    const std::vector<QTCellCore*>& getBetaSortedCells() const { return m_betaSortedCells; }
    std::vector<QTFaceCore*>& getBetaSortedFaces() { return m_betaSortedFaces; }
    const std::vector<QTFaceCore*>& getBetaSortedFaces() const { return m_betaSortedFaces; }
    std::vector<QTEdgeCore*>& getBetaSortedEdges() { return m_betaSortedEdges; }
    const std::vector<QTEdgeCore*>& getBetaSortedEdges() const { return m_betaSortedEdges; }
    std::vector<QTVertexCore*>& getBetaSortedVertices() { return m_betaSortedVertices; }
    const std::vector<QTVertexCore*>& getBetaSortedVertices() const { return m_betaSortedVertices; }

    // Step times (seconds) of the conversion from the compact file store, 13 entries when filled.
    std::vector<double>& getFileStepTimes() { return m_fileStepTimes; }
    const std::vector<double>& getFileStepTimes() const { return m_fileStepTimes; }

protected:
    // Takes ownership of a generator made by a subclass's createGenerator.
    void adoptGenerator(Generator* generator) { m_generators.push_back(generator); }

private:
    void deleteEntitiesAndGenerators();

    TriangulationEntityStore m_store;
    std::list<Generator*> m_generators;
    std::vector<QTCellCore*> m_betaSortedCells;
    std::vector<QTFaceCore*> m_betaSortedFaces;
    std::vector<QTEdgeCore*> m_betaSortedEdges;
    std::vector<QTVertexCore*> m_betaSortedVertices;
    std::vector<double> m_fileStepTimes;
};

}  // namespace CoreTier
}  // namespace Q
