// Topology of a Voronoi cell: the faces that bound it and its dual quasi-triangulation vertex.
#pragma once

#include <cstddef>
#include <list>

#include "voronoi/topology/QuasiTriangulationDuals.h"
#include "voronoi/topology/TopologicalEntity.h"

namespace Q {
namespace CoreTier {

class PFace;
class PEdge;
class PVertex;

class PCell : public TopologicalEntity {
public:
    explicit PCell(int id = 0) : TopologicalEntity(id), m_dual(nullptr) {}
    PCell(const PCell&) = default;
    ~PCell() override = default;

    const std::list<PFace*>& getFaceList() const { return m_faces; }
    void addFace(PFace* face) { m_faces.push_back(face); }
    // Removes the face's first occurrence; false when it is not listed.
    bool removeFace(PFace* face);
    // Removes the last `count` faces for which remove(face) holds, the others keeping their order: one
    // walk from the back of the list (where the faces added lately are), which ends at the last face
    // removed.
    template <class Remove>
    void removeLastFacesIf(std::size_t count, Remove remove)
    {
        std::list<PFace*>::iterator it = m_faces.end();
        while (it != m_faces.begin() && count > 0) {
            --it;
            if (remove(*it)) {
                it = m_faces.erase(it);
                --count;
            }
        }
    }

    DVertex* getDual() const { return m_dual; }
    void setDual(DVertex* dual) { m_dual = dual; }

    // Distinct: for each face the cell on its other side (null when this cell is neither of its cells).
    int getNeighbourCells(std::list<PCell*>& out) const;
    // Distinct: the boundary edges of all faces of the cell.
    int getBoundaryEdges(std::list<PEdge*>& out) const;
    // Distinct: the boundary vertices of all faces of the cell.
    int getBoundaryVertices(std::list<PVertex*>& out) const;

private:
    std::list<PFace*> m_faces;
    DVertex* m_dual;
};

}  // namespace CoreTier
}  // namespace Q
