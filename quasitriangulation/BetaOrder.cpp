// Beta order of simplexes and the filling of the core's beta-sorted arrays.
#include "quasitriangulation/BetaOrder.h"

#include <algorithm>
#include <cmath>
#include <list>

#include "quasitriangulation/BetaSpan.h"
#include "quasitriangulation/QTCellCore.h"
#include "quasitriangulation/QTEdgeCore.h"
#include "quasitriangulation/QTFaceCore.h"
#include "quasitriangulation/QTVertexCore.h"
#include "quasitriangulation/QuasiTriangulationCore.h"
#include "quasitriangulation/RealSimplex.h"

namespace Q {
namespace CoreTier {

bool isSortKeyBefore(double a, double b)
{
    if (std::isnan(a)) {
        return false;
    }
    if (std::isnan(b)) {
        return true;
    }
    return a < b;
}

bool compareSpansByBeta(const BetaSpan& a, const BetaSpan& b)
{
    return isSortKeyBefore(a.sortKey(), b.sortKey());
}

bool compareCellsByBeta(const QTCellCore* a, const QTCellCore* b)
{
    return compareSpansByBeta(a->getBetaSpan(), b->getBetaSpan());
}

bool compareFacesByBeta(const QTFaceCore* a, const QTFaceCore* b)
{
    return compareSpansByBeta(a->getBetaSpan(), b->getBetaSpan());
}

bool compareEdgesByBeta(const QTEdgeCore* a, const QTEdgeCore* b)
{
    return compareSpansByBeta(a->getBetaSpan(), b->getBetaSpan());
}

bool compareVerticesByBeta(const QTVertexCore* a, const QTVertexCore* b)
{
    return compareSpansByBeta(a->getBetaSpan(), b->getBetaSpan());
}

namespace {

// Appends the real entities of a store list, cast to their core class, in list order; then sorts.
template <class Core, class Base, class IsReal, class Less>
void fillSorted(const EntityPointerList<Base>& entities, std::vector<Core*>& array, IsReal isReal, Less less)
{
    array.clear();
    for (Base* entity : entities) {
        Core* core = dynamic_cast<Core*>(entity);
        if (core != nullptr && isReal(core)) {
            array.push_back(core);
        }
    }
    std::sort(array.begin(), array.end(), less);
}

}  // namespace

// The arrays are refilled from scratch, so a core sorted twice never holds an entry twice.
void QuasiTriangulationCore::sortSimplexesByBeta()
{
    const TriangulationEntityStore& store = getEntityStore();
    fillSorted(store.getCells(), getBetaSortedCells(), isRealCell, compareCellsByBeta);
    fillSorted(store.getFaces(), getBetaSortedFaces(), isRealFace, compareFacesByBeta);
    fillSorted(store.getEdges(), getBetaSortedEdges(), isRealEdge, compareEdgesByBeta);
    fillSorted(store.getVertices(), getBetaSortedVertices(), isRealVertex, compareVerticesByBeta);
}

}  // namespace CoreTier
}  // namespace Q
