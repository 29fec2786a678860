// A Voronoi cell of a diagram core: the cell topology plus its generator (null for the cell at infinity,
// the region outside all balls), with the queries typed to the Voronoi classes.
#pragma once

#include <list>

#include "voronoi/topology/PCell.h"

namespace Q {
namespace CoreTier {

class Generator;
class VFaceCore;
class VEdgeCore;
class VVertexCore;

class VCellCore : public PCell {
public:
    explicit VCellCore(int id = 0) : PCell(id), m_generator(nullptr) {}
    // Copies id, mark, links, face list, dual and generator unchanged.
    VCellCore(const VCellCore&) = default;
    ~VCellCore() override = default;

    Generator* getGenerator() const { return m_generator; }
    void setGenerator(Generator* generator) { m_generator = generator; }

    // The face list in its order.
    int getFaces(std::list<VFaceCore*>& out) const;
    int getNeighbourCells(std::list<VCellCore*>& out) const;
    int getBoundaryEdges(std::list<VEdgeCore*>& out) const;
    int getBoundaryVertices(std::list<VVertexCore*>& out) const;
    // Empties the list; 0 when this cell is neither of the face's cells; else, for each boundary edge of the
    // face, each other face around that edge that has this cell as one of its two cells.
    int getFacesAdjacentToFace(VFaceCore* face, std::list<VFaceCore*>& out) const;

private:
    Generator* m_generator;
};

}  // namespace CoreTier
}  // namespace Q
