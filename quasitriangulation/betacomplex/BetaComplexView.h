// The beta-complex of a quasi-triangulation at one probe radius beta, read off the beta-spans: the
// cells of the complex, its boundary faces, edges and vertices, its buried (interior) vertices, and the
// simplexes around a given one that are not exterior at beta.
#pragma once

#include <list>

namespace Q {
namespace CoreTier {

class QuasiTriangulationCore;
class QTCellCore;
class QTFaceCore;
class QTEdgeCore;
class QTVertexCore;

// A core and one beta; owns nothing. Every query appends to the caller's list and returns its size. A
// beta that is not finite (NaN or infinite) answers nothing: no entry is appended, counts are 0 and the
// searches report no element.
struct BetaComplexView {
    QuasiTriangulationCore* core;
    double beta;

    BetaComplexView(QuasiTriangulationCore* core, double beta) : core(core), beta(beta) {}

    // first = 0 and last = the index of the last element of the beta-sorted array whose key is <= beta;
    // last = -1 when there is none.
    void findLastCellAtBeta(int& first, int& last) const;
    void findLastFaceAtBeta(int& first, int& last) const;
    void findLastEdgeAtBeta(int& first, int& last) const;

    // The complex, in array order: interior cells; boundary (singular or regular) faces, edges and
    // vertices; interior vertices.
    int collectCells(std::list<QTCellCore*>& out) const;
    int collectBoundaryFaces(std::list<QTFaceCore*>& out) const;
    int collectBoundaryEdges(std::list<QTEdgeCore*>& out) const;
    int collectBoundaryVertices(std::list<QTVertexCore*>& out) const;
    int collectInteriorVertices(std::list<QTVertexCore*>& out) const;

    // Neighbours of a simplex that are not exterior at beta, in the order of the entity queries.
    int collectFacesOfCell(const QTCellCore* cell, std::list<QTFaceCore*>& out) const;
    int collectEdgesOfCell(const QTCellCore* cell, std::list<QTEdgeCore*>& out) const;
    int collectVerticesOfCell(const QTCellCore* cell, std::list<QTVertexCore*>& out) const;
    int collectVerticesOfFace(const QTFaceCore* face, std::list<QTVertexCore*>& out) const;
    int collectCellsOfEdge(const QTEdgeCore* edge, std::list<QTCellCore*>& out) const;
    int collectFacesOfEdge(const QTEdgeCore* edge, std::list<QTFaceCore*>& out) const;
    int collectCellsOfVertex(QTVertexCore* vertex, std::list<QTCellCore*>& out) const;
    int collectFacesOfVertex(QTVertexCore* vertex, std::list<QTFaceCore*>& out) const;

    // The same restricted to real simplexes (and the boundary vertices, which are all real).
    int getBoundaryVertices(std::list<QTVertexCore*>& out) const;
    int getRealFacesOfCell(const QTCellCore* cell, std::list<QTFaceCore*>& out) const;
    int getRealEdgesOfCell(const QTCellCore* cell, std::list<QTEdgeCore*>& out) const;
    int getRealVerticesOfCell(const QTCellCore* cell, std::list<QTVertexCore*>& out) const;
    int getRealVerticesOfFace(const QTFaceCore* face, std::list<QTVertexCore*>& out) const;
    int getRealCellsOfEdge(const QTEdgeCore* edge, std::list<QTCellCore*>& out) const;
    int getRealFacesOfEdge(const QTEdgeCore* edge, std::list<QTFaceCore*>& out) const;
    int getRealCellsOfVertex(QTVertexCore* vertex, std::list<QTCellCore*>& out) const;
    int getRealFacesOfVertex(QTVertexCore* vertex, std::list<QTFaceCore*>& out) const;

    // Real neighbouring cells whose state at beta is the given one (an empty span counts as exterior).
    int getRealCellsOfFaceInState(const QTFaceCore* face, int state, std::list<QTCellCore*>& out) const;
    int getRealCellsOfEdgeInState(const QTEdgeCore* edge, int state, std::list<QTCellCore*>& out) const;
    int getRealCellsOfVertexInState(QTVertexCore* vertex, int state, std::list<QTCellCore*>& out) const;
    int countRealCellsOfVertexInState(QTVertexCore* vertex, int state) const;

    // beta is a finite number, so the complex is defined.
    bool hasValidBeta() const;
};

}  // namespace CoreTier
}  // namespace Q
