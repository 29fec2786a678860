// Beta order of simplexes and the filling of the core's beta-sorted arrays.
#include "quasitriangulation/betacomplex/BetaOrder.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <utility>

#include "quasitriangulation/betacomplex/BetaSpan.h"
#include "quasitriangulation/triangulation/CoreCast.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "quasitriangulation/triangulation/RealSimplex.h"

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

// Appends the real entities of a store list, cast to their core class, in list order; then sorts them by
// their sort keys, each computed once.
template <class Core, class Base, class IsReal>
void fillSorted(const EntityPointerList<Base>& entities, std::vector<Core*>& array, IsReal isReal)
{
    std::vector<std::pair<double, Core*>> keyed;
    keyed.reserve(entities.size());
    for (Base* entity : entities) {
        Core* core = coreCast<Core>(entity);
        if (core != nullptr && isReal(core)) {
            keyed.emplace_back(core->getBetaSpan().sortKey(), core);
        }
    }
    std::sort(keyed.begin(), keyed.end(), [](const std::pair<double, Core*>& a, const std::pair<double, Core*>& b) {
        return isSortKeyBefore(a.first, b.first);
    });
    array.clear();
    array.reserve(keyed.size());
    for (const std::pair<double, Core*>& entry : keyed) {
        array.push_back(entry.second);
    }
}

}  // namespace

// The arrays are refilled from scratch, so a core sorted twice never holds an entry twice.
void QuasiTriangulationCore::sortSimplexesByBeta()
{
    const TriangulationEntityStore& store = getEntityStore();
    fillSorted(store.getCells(), getBetaSortedCells(), isRealCell);
    fillSorted(store.getFaces(), getBetaSortedFaces(), isRealFace);
    fillSorted(store.getEdges(), getBetaSortedEdges(), isRealEdge);
    fillSorted(store.getVertices(), getBetaSortedVertices(), isRealVertex);
}

}  // namespace CoreTier
}  // namespace Q
