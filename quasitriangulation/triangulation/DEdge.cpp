// Rings of faces and cells around a quasi-triangulation edge, walked with a bound.
#include "quasitriangulation/triangulation/DEdge.h"

#include "quasitriangulation/triangulation/DCell.h"
#include "quasitriangulation/triangulation/DFace.h"
#include "quasitriangulation/triangulation/QTBrokenRing.h"
#include "voronoi/topology/BoundedWalk.h"

namespace Q {
namespace CoreTier {

namespace {

// Walks the ring around e from a start face with cells, visiting each face and the cell the walk enters
// from it. Reports a ring that does not come back to the start.
template <class Visit>
void walkRing(const DEdge* e, DFace* start, Visit visit)
{
    DEdge* edge = const_cast<DEdge*>(e);
    const WalkEnd end = walkLinks(
        start,
        [edge](DFace* face) {
            DCell* entered = face->getCellEnteredAroundEdge(edge);
            return face->getNextFaceAroundEdge(edge, entered);
        },
        [edge, &visit](DFace* face) { visit(face, face->getCellEnteredAroundEdge(edge)); });
    if (end != WalkEnd::Closed) {
        reportBrokenQuasiTriangulationRing(e->getId());
    }
}

}  // namespace

DVertex* DEdge::getOtherEnd(const DVertex* v) const
{
    if (v == nullptr) {
        return nullptr;
    }
    if (v == m_startVertex) {
        return m_endVertex;
    }
    return v == m_endVertex ? m_startVertex : nullptr;
}

int DEdge::getFacesOfRing(DFace* start, std::list<DFace*>& out) const
{
    if (start == nullptr) {
        return static_cast<int>(out.size());
    }
    if (!start->hasCells()) {
        out.push_back(start);
        return static_cast<int>(out.size());
    }
    walkRing(this, start, [&out](DFace* face, DCell*) { out.push_back(face); });
    return static_cast<int>(out.size());
}

int DEdge::getCellsOfRing(DFace* start, std::list<DCell*>& out) const
{
    if (start == nullptr || !start->hasCells()) {
        return static_cast<int>(out.size());
    }
    walkRing(this, start, [&out](DFace*, DCell* cell) { out.push_back(cell); });
    return static_cast<int>(out.size());
}

int DEdge::getIncidentFaces(std::list<DFace*>& out) const
{
    getFacesOfRing(m_startFace, out);
    for (DFace* face : m_furtherRingStartFaces) {
        getFacesOfRing(face, out);
    }
    return static_cast<int>(out.size());
}

int DEdge::getIncidentCells(std::list<DCell*>& out) const
{
    getCellsOfRing(m_startFace, out);
    for (DFace* face : m_furtherRingStartFaces) {
        getCellsOfRing(face, out);
    }
    return static_cast<int>(out.size());
}

int DEdge::getExtraFaces(std::list<DFace*>& out) const
{
    out.insert(out.end(), m_furtherRingStartFaces.begin(), m_furtherRingStartFaces.end());
    return static_cast<int>(out.size());
}

}  // namespace CoreTier
}  // namespace Q
