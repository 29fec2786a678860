// Queries of the beta-complex at one beta: bisection on the beta-sorted arrays, then span lookups.
#include "quasitriangulation/betacomplex/BetaComplexView.h"

#include <cmath>
#include <vector>

#include "quasitriangulation/betacomplex/BetaSpan.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "quasitriangulation/triangulation/RealSimplex.h"

namespace Q {
namespace CoreTier {

namespace {

// Answers which simplexes belong to the beta-complex at the view's beta. Whole-complex queries
// scan the core's beta-sorted arrays, for cells, faces and edges only up to an index found by
// bisection; neighbourhood queries take candidates from the topology and test each one's state.
// The arrays must already be filled and sorted by sortSimplexesByBeta, or the bisection has no
// order to rely on. Queries append to the caller's list and return its total size, not the number
// added. The getReal variants also drop simplexes that are not real.
bool isBoundaryState(int state)
{
    return state == BETA_SINGULAR || state == BETA_REGULAR;
}

// Index of the last element whose sort key is <= beta in an array sorted by key; -1 when there is none.
template <class T>
int findLastAtBeta(const std::vector<T*>& array, double beta)
{
    const int n = static_cast<int>(array.size());
    // Covers an empty array and a beta below the smallest key, so element 0 can be read only when
    // it exists.
    if (n == 0 || array[0]->getBetaSpan().sortKey() > beta) {
        return -1;
    }
    int lo = 0;
    int hi = n - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        // Equal keys send the search to the right, so the last of them is found. With keys 1, 2,
        // 2, 5 and beta 2, mid 1 is passed over because element 2 also has key 2, and mid 2 is
        // returned because 2 < 5. Element mid + 1 is read only after mid == n - 1 has been ruled
        // out.
        if (beta < array[mid]->getBetaSpan().sortKey()) {
            hi = mid - 1;
        } else if (mid == n - 1 || beta < array[mid + 1]->getBetaSpan().sortKey()) {
            return mid;
        } else {
            lo = mid + 1;
        }
    }
    return -1;
}

// Appends the elements 0..last of the array whose state at beta passes the test.
template <class T, class Keep>
int collectPrefix(const std::vector<T*>& array, int last, double beta, Keep keep, std::list<T*>& out)
{
    // The bound is inclusive, and a last of -1 skips the loop. A place in the prefix is not
    // enough: a face there may already be interior at this beta, so the state is still tested.
    for (int i = 0; i <= last; ++i) {
        if (keep(array[i]->getBetaSpan().stateAt(beta))) {
            out.push_back(array[i]);
        }
    }
    return static_cast<int>(out.size());
}

// Appends the candidates that are not exterior at beta.
template <class T>
int appendNotExterior(const std::list<T*>& candidates, double beta, std::list<T*>& out)
{
    for (T* candidate : candidates) {
        // Null neighbours are skipped here, which lets later filters dereference what they
        // receive.
        if (candidate != nullptr && candidate->getBetaSpan().stateAt(beta) != BETA_EXTERIOR) {
            out.push_back(candidate);
        }
    }
    return static_cast<int>(out.size());
}

// Has no null test of its own; the lists passed to it in this file come from appendNotExterior,
// which leaves nulls out.
template <class T, class IsReal>
int appendReal(const std::list<T*>& candidates, IsReal isReal, std::list<T*>& out)
{
    for (T* candidate : candidates) {
        if (isReal(candidate)) {
            out.push_back(candidate);
        }
    }
    return static_cast<int>(out.size());
}

// Matches one exact state, so BETA_EXTERIOR can be asked for as well, which the queries built on
// appendNotExterior cannot deliver.
int appendRealCellsInState(const std::list<QTCellCore*>& cells, double beta, int state, std::list<QTCellCore*>& out)
{
    for (QTCellCore* cell : cells) {
        if (cell != nullptr && cell->getBetaSpan().stateAt(beta) == state && isRealCell(cell)) {
            out.push_back(cell);
        }
    }
    return static_cast<int>(out.size());
}

// The result of a query that ends early. If out already holds 3 elements, the query returns 3 and
// not 0.
template <class T>
int listSize(const std::list<T*>& out)
{
    return static_cast<int>(out.size());
}

}  // namespace

// Must hold before core is dereferenced. A NaN beta makes every comparison in the bisection false,
// which would drive it to the last index and select the whole array; infinite values are refused
// too.
bool BetaComplexView::hasValidBeta() const
{
    return core != nullptr && std::isfinite(beta);
}

// Reports an inclusive range. An invalid view and a beta below all keys both give 0 and -1, which
// callers treat as empty.
void BetaComplexView::findLastCellAtBeta(int& first, int& last) const
{
    first = 0;
    last = hasValidBeta() ? findLastAtBeta(core->getBetaSortedCells(), beta) : -1;
}

void BetaComplexView::findLastFaceAtBeta(int& first, int& last) const
{
    first = 0;
    last = hasValidBeta() ? findLastAtBeta(core->getBetaSortedFaces(), beta) : -1;
}

void BetaComplexView::findLastEdgeAtBeta(int& first, int& last) const
{
    first = 0;
    last = hasValidBeta() ? findLastAtBeta(core->getBetaSortedEdges(), beta) : -1;
}

int BetaComplexView::collectCells(std::list<QTCellCore*>& out) const
{
    int first = 0;
    int last = -1;
    findLastCellAtBeta(first, last);
    // A negative index also stands for a null core or non-finite beta, so this one test protects
    // the use of core below.
    if (last < 0) {
        return listSize(out);
    }
    // For cells only the interior state counts, whereas the face and edge queries below keep
    // singular and regular ones.
    return collectPrefix(core->getBetaSortedCells(), last, beta, [](int s) { return s == BETA_INTERIOR; }, out);
}

int BetaComplexView::collectBoundaryFaces(std::list<QTFaceCore*>& out) const
{
    int first = 0;
    int last = -1;
    findLastFaceAtBeta(first, last);
    if (last < 0) {
        return listSize(out);
    }
    return collectPrefix(core->getBetaSortedFaces(), last, beta, isBoundaryState, out);
}

int BetaComplexView::collectBoundaryEdges(std::list<QTEdgeCore*>& out) const
{
    int first = 0;
    int last = -1;
    findLastEdgeAtBeta(first, last);
    if (last < 0) {
        return listSize(out);
    }
    return collectPrefix(core->getBetaSortedEdges(), last, beta, isBoundaryState, out);
}

// No bisection here: the whole vertex array is passed and the state alone decides, so the cost
// grows with all vertices. An empty array gives a last index of -1.
int BetaComplexView::collectBoundaryVertices(std::list<QTVertexCore*>& out) const
{
    if (!hasValidBeta()) {
        return listSize(out);
    }
    const std::vector<QTVertexCore*>& vertices = core->getBetaSortedVertices();
    return collectPrefix(vertices, static_cast<int>(vertices.size()) - 1, beta, isBoundaryState, out);
}

int BetaComplexView::collectInteriorVertices(std::list<QTVertexCore*>& out) const
{
    if (!hasValidBeta()) {
        return listSize(out);
    }
    const std::vector<QTVertexCore*>& vertices = core->getBetaSortedVertices();
    return collectPrefix(vertices, static_cast<int>(vertices.size()) - 1, beta,
                         [](int s) { return s == BETA_INTERIOR; }, out);
}

// Candidates come from the cell's own topology, not from the sorted arrays, and isRealFace is not
// applied, so getRealFacesOfCell exists for callers that need real faces only.
int BetaComplexView::collectFacesOfCell(const QTCellCore* cell, std::list<QTFaceCore*>& out) const
{
    if (!hasValidBeta() || cell == nullptr) {
        return listSize(out);
    }
    std::list<QTFaceCore*> candidates;
    cell->getFaces(candidates);
    return appendNotExterior(candidates, beta, out);
}

int BetaComplexView::collectEdgesOfCell(const QTCellCore* cell, std::list<QTEdgeCore*>& out) const
{
    if (!hasValidBeta() || cell == nullptr) {
        return listSize(out);
    }
    std::list<QTEdgeCore*> candidates;
    cell->getEdges(candidates);
    return appendNotExterior(candidates, beta, out);
}

int BetaComplexView::collectVerticesOfCell(const QTCellCore* cell, std::list<QTVertexCore*>& out) const
{
    if (!hasValidBeta() || cell == nullptr) {
        return listSize(out);
    }
    std::list<QTVertexCore*> candidates;
    cell->getVertices(candidates);
    return appendNotExterior(candidates, beta, out);
}

int BetaComplexView::collectVerticesOfFace(const QTFaceCore* face, std::list<QTVertexCore*>& out) const
{
    if (!hasValidBeta() || face == nullptr) {
        return listSize(out);
    }
    std::list<QTVertexCore*> candidates;
    face->getVertices(candidates);
    return appendNotExterior(candidates, beta, out);
}

// Keeps incident cells in any state but exterior; to pick one particular state use
// getRealCellsOfEdgeInState.
int BetaComplexView::collectCellsOfEdge(const QTEdgeCore* edge, std::list<QTCellCore*>& out) const
{
    if (!hasValidBeta() || edge == nullptr) {
        return listSize(out);
    }
    std::list<QTCellCore*> candidates;
    edge->getIncidentCells(candidates);
    return appendNotExterior(candidates, beta, out);
}

int BetaComplexView::collectFacesOfEdge(const QTEdgeCore* edge, std::list<QTFaceCore*>& out) const
{
    if (!hasValidBeta() || edge == nullptr) {
        return listSize(out);
    }
    std::list<QTFaceCore*> candidates;
    edge->getIncidentFaces(candidates);
    return appendNotExterior(candidates, beta, out);
}

int BetaComplexView::collectCellsOfVertex(QTVertexCore* vertex, std::list<QTCellCore*>& out) const
{
    if (!hasValidBeta() || vertex == nullptr) {
        return listSize(out);
    }
    std::list<QTCellCore*> candidates;
    vertex->getIncidentCells(candidates);
    return appendNotExterior(candidates, beta, out);
}

int BetaComplexView::collectFacesOfVertex(QTVertexCore* vertex, std::list<QTFaceCore*>& out) const
{
    if (!hasValidBeta() || vertex == nullptr) {
        return listSize(out);
    }
    std::list<QTFaceCore*> candidates;
    vertex->getIncidentFaces(candidates);
    return appendNotExterior(candidates, beta, out);
}

// Needs no isRealVertex filter, because sortSimplexesByBeta puts only real vertices into the array
// that is read.
int BetaComplexView::getBoundaryVertices(std::list<QTVertexCore*>& out) const
{
    std::list<QTVertexCore*> found;
    collectBoundaryVertices(found);
    out.insert(out.end(), found.begin(), found.end());
    return static_cast<int>(out.size());
}

int BetaComplexView::getRealFacesOfCell(const QTCellCore* cell, std::list<QTFaceCore*>& out) const
{
    // Collecting into a local list confines the filter to this query's finds; elements the caller
    // already had in out are neither tested nor removed.
    std::list<QTFaceCore*> found;
    collectFacesOfCell(cell, found);
    return appendReal(found, isRealFace, out);
}

int BetaComplexView::getRealEdgesOfCell(const QTCellCore* cell, std::list<QTEdgeCore*>& out) const
{
    std::list<QTEdgeCore*> found;
    collectEdgesOfCell(cell, found);
    return appendReal(found, isRealEdge, out);
}

int BetaComplexView::getRealVerticesOfCell(const QTCellCore* cell, std::list<QTVertexCore*>& out) const
{
    std::list<QTVertexCore*> found;
    collectVerticesOfCell(cell, found);
    return appendReal(found, isRealVertex, out);
}

int BetaComplexView::getRealVerticesOfFace(const QTFaceCore* face, std::list<QTVertexCore*>& out) const
{
    std::list<QTVertexCore*> found;
    collectVerticesOfFace(face, found);
    return appendReal(found, isRealVertex, out);
}

int BetaComplexView::getRealCellsOfEdge(const QTEdgeCore* edge, std::list<QTCellCore*>& out) const
{
    // With an invalid beta or a null edge this list stays empty, so out is unchanged and its
    // present size is returned.
    std::list<QTCellCore*> found;
    collectCellsOfEdge(edge, found);
    return appendReal(found, isRealCell, out);
}

int BetaComplexView::getRealFacesOfEdge(const QTEdgeCore* edge, std::list<QTFaceCore*>& out) const
{
    std::list<QTFaceCore*> found;
    collectFacesOfEdge(edge, found);
    return appendReal(found, isRealFace, out);
}

int BetaComplexView::getRealCellsOfVertex(QTVertexCore* vertex, std::list<QTCellCore*>& out) const
{
    std::list<QTCellCore*> found;
    collectCellsOfVertex(vertex, found);
    return appendReal(found, isRealCell, out);
}

int BetaComplexView::getRealFacesOfVertex(QTVertexCore* vertex, std::list<QTFaceCore*>& out) const
{
    std::list<QTFaceCore*> found;
    collectFacesOfVertex(vertex, found);
    return appendReal(found, isRealFace, out);
}

// Tests cells directly instead of going through the collect step, which would have dropped
// exterior ones. If one neighbouring real cell is interior and the other exterior, each of those
// two states yields one cell.
int BetaComplexView::getRealCellsOfFaceInState(const QTFaceCore* face, int state, std::list<QTCellCore*>& out) const
{
    if (!hasValidBeta() || face == nullptr) {
        return listSize(out);
    }
    std::list<QTCellCore*> cells;
    face->getCells(cells);
    return appendRealCellsInState(cells, beta, state, out);
}

int BetaComplexView::getRealCellsOfEdgeInState(const QTEdgeCore* edge, int state, std::list<QTCellCore*>& out) const
{
    if (!hasValidBeta() || edge == nullptr) {
        return listSize(out);
    }
    std::list<QTCellCore*> cells;
    edge->getIncidentCells(cells);
    return appendRealCellsInState(cells, beta, state, out);
}

int BetaComplexView::getRealCellsOfVertexInState(QTVertexCore* vertex, int state, std::list<QTCellCore*>& out) const
{
    if (!hasValidBeta() || vertex == nullptr) {
        return listSize(out);
    }
    std::list<QTCellCore*> cells;
    vertex->getIncidentCells(cells);
    return appendRealCellsInState(cells, beta, state, out);
}

int BetaComplexView::countRealCellsOfVertexInState(QTVertexCore* vertex, int state) const
{
    // The list starts empty, so here the returned size is the true count, and 0 for a null vertex
    // or an invalid beta.
    std::list<QTCellCore*> cells;
    return getRealCellsOfVertexInState(vertex, state, cells);
}

}  // namespace CoreTier
}  // namespace Q
