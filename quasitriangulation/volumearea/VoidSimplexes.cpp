// Classification of the simplexes of one void.
#include "quasitriangulation/volumearea/VoidSimplexes.h"

#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/RealSimplex.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;

namespace {

// Keeps the candidates that are singular or regular at beta; interior and exterior ones drop out.
// Neighbouring cells of the void offer the same face, edge or vertex again, and the set takes it
// once, so a sum over the set counts it once.
template <class T>
void insertBoundary(const std::list<T*>& candidates, double beta, std::set<T*>& out)
{
    for (T* candidate : candidates) {
        const int state = candidate->getBetaSpan().stateAt(beta);
        if (state == BETA_SINGULAR || state == BETA_REGULAR)
            out.insert(candidate);
    }
}

}  // namespace

void classifyVoidSimplexes(const BetaComplexView& view, const std::list<QTCellCore*>& cells, VoidSimplexes& out)
{
    for (QTCellCore* cell : cells) {
        if (isRealCell(cell))
            out.cells.insert(cell);
    }
    // Walks the set rather than the input list, so virtual cells are gone and a cell listed twice
    // is queried once.
    for (const QTCellCore* cell : out.cells) {
        std::list<QTFaceCore*> faces;
        view.getRealFacesOfCell(cell, faces);
        insertBoundary(faces, view.beta, out.faces);
        std::list<QTEdgeCore*> edges;
        view.getRealEdgesOfCell(cell, edges);
        insertBoundary(edges, view.beta, out.edges);
        std::list<QTVertexCore*> vertices;
        view.getRealVerticesOfCell(cell, vertices);
        insertBoundary(vertices, view.beta, out.vertices);
    }
}

int voidFaceMultiplicity(const BetaComplexView& view, const VoidSimplexes& simplexes, const QTFaceCore* face)
{
    // The shortcut is meant for regular faces; an interior or exterior face would get 1 too, so
    // pass faces taken from simplexes.faces.
    if (face->getBetaSpan().stateAt(view.beta) != BETA_SINGULAR)
        return 1;
    std::list<QTCellCore*> exterior;
    view.getRealCellsOfFaceInState(face, BETA_EXTERIOR, exterior);
    int count = 0;
    // A singular face with both exterior cells in this void counts 2; with one of them in another
    // void it counts 1 here.
    for (QTCellCore* cell : exterior) {
        if (simplexes.hasCell(cell))
            ++count;
    }
    return count;
}

}  // namespace GeometryTier
}  // namespace Q
