// Classification and cutting of the void finder's copy: vertices whose dual cell is interior are blocked;
// edges are cut where the empty tangent sphere along them has the probe radius, and the covered parts
// blocked; faces whose dual edge is on the boundary of the beta-complex are split into one face per run of
// open edges. Both passes walk the entities that existed before the pass: the parts that a split makes
// share the dual of the split entity and must not be cut again.
#include <ctime>
#include <vector>

#include "quasitriangulation/triangulation/CoreCast.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/voids/EdgeCutSpheres.h"
#include "quasitriangulation/voids/VoidFinderCutDiagram.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VFaceCore.h"
#include "voronoi/topology/VLoopCore.h"
#include "voronoi/topology/VPartialEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace GeometryTier {

using CoreTier::coreCast;
using CoreTier::PEdge;
using CoreTier::PFace;
using CoreTier::PPartialEdge;
using CoreTier::PVertex;
using CoreTier::VEdgeCore;
using CoreTier::VFaceCore;
using CoreTier::VLoopCore;
using CoreTier::VVertexCore;

namespace {

// The state at beta of a span that exists and is not empty; 0 otherwise (such entities are left alone).
int stateOfSpan(const CoreTier::BetaSpan* span, double beta)
{
    return span != nullptr && !span->isEmpty() ? span->stateAt(beta) : 0;
}

int stateOfDual(const VVertexCore& vertex, double beta)
{
    const auto* cell = coreCast<const CoreTier::QTCellCore>(vertex.getDual());
    return stateOfSpan(cell != nullptr ? &cell->getBetaSpan() : nullptr, beta);
}

int stateOfDual(const VEdgeCore& edge, double beta)
{
    const auto* face = coreCast<const CoreTier::QTFaceCore>(edge.getDual());
    return stateOfSpan(face != nullptr ? &face->getBetaSpan() : nullptr, beta);
}

int stateOfDual(const VFaceCore& face, double beta)
{
    const auto* edge = coreCast<const CoreTier::QTEdgeCore>(face.getDual());
    return stateOfSpan(edge != nullptr ? &edge->getBetaSpan() : nullptr, beta);
}

// A new vertex of the core with no edges and no dual, at the centre of the cut sphere, its tangent sphere
// of radius beta.
VVertexCore* makeCutVertex(CoreTier::VoronoiDiagramCore& core, const Sphere& cutSphere, double beta)
{
    VVertexCore* vertex = core.addVertexCopy(VVertexCore(-1));
    vertex->setTangentSphere(Sphere(cutSphere.centre, beta));
    return vertex;
}

bool shareAVertex(const PEdge* a, const PEdge* b)
{
    const PVertex* ends[2] = {a->getStartVertex(), a->getEndVertex()};
    for (const PVertex* end : ends) {
        if (end != nullptr && (end == b->getStartVertex() || end == b->getEndVertex()))
            return true;
    }
    return false;
}

// The maximal runs of consecutive unblocked edges of the loop, in loop order. A run that closes the loop
// back onto the first run (its last edge shares a vertex with the first run's first edge) is joined in
// front of the first run.
std::vector<std::vector<VEdgeCore*>> splitFaceBoundaryIntoRuns(const VLoopCore& loop, const BlockedEdges& blocked)
{
    std::list<VEdgeCore*> edges;
    loop.getEdges(edges);
    std::vector<std::vector<VEdgeCore*>> runs;
    bool inRun = false;
    for (VEdgeCore* edge : edges) {
        if (blocked.count(edge) != 0) {
            inRun = false;
            continue;
        }
        if (!inRun)
            runs.emplace_back();
        runs.back().push_back(edge);
        inRun = true;
    }
    if (runs.size() >= 2 && shareAVertex(runs.front().front(), runs.back().back())) {
        runs.front().insert(runs.front().begin(), runs.back().begin(), runs.back().end());
        runs.pop_back();
    }
    return runs;
}

// Moves the partial edges of the run that lie on the face into a new loop of a new face with the face's
// cells and dual. Their loop links stay as they are; the new face is not entered in its cells' face lists.
void moveRunToNewFace(CoreTier::VoronoiDiagramCore& core, VFaceCore* face, const std::vector<VEdgeCore*>& run)
{
    VFaceCore* newFace = core.addFaceCopy(VFaceCore(-1));
    newFace->setFirstCell(face->getFirstCell());
    newFace->setSecondCell(face->getSecondCell());
    newFace->setDual(face->getDual());
    VLoopCore* newLoop = core.addLoopCopy(VLoopCore(-1));
    newLoop->setFace(newFace);
    newFace->setOuterLoop(newLoop);
    for (VEdgeCore* edge : run) {
        PPartialEdge* onFace = face->findPartialEdgeOf(edge);
        if (onFace == nullptr)
            continue;
        onFace->setLoop(newLoop);
        if (newLoop->getFirstPartialEdge() == nullptr)
            newLoop->setFirstPartialEdge(onFace);
    }
}

}  // namespace

void VoidFinder::classifyAndCut(CutDiagram& cut)
{
    std::clock_t start = std::clock();
    markBlockedVertices(cut);
    m_stepTimes[STEP_BLOCKED_VERTICES] = secondsSince(start);

    start = std::clock();
    cutEdges(cut);
    m_stepTimes[STEP_EDGE_PASS] = secondsSince(start);

    start = std::clock();
    splitFaces(cut);
    m_stepTimes[STEP_FACE_PASS] = secondsSince(start);
}

void VoidFinder::markBlockedVertices(CutDiagram& cut)
{
    std::list<VVertexCore*> vertices;
    cut.copy->getVertices(vertices);
    for (VVertexCore* vertex : vertices) {
        if (stateOfDual(*vertex, m_beta) == CoreTier::BETA_INTERIOR)
            cut.blockedVertices.insert(vertex);
    }
}

void VoidFinder::cutEdges(CutDiagram& cut)
{
    m_stepTimes[STEP_REGULAR_CUT_VERTICES] = 0.0;
    m_stepTimes[STEP_REGULAR_SPLITS] = 0.0;
    std::list<VEdgeCore*> edges;
    cut.copy->getEdges(edges);
    for (VEdgeCore* edge : edges) {
        const std::clock_t start = std::clock();
        switch (stateOfDual(*edge, m_beta)) {
        case CoreTier::BETA_SINGULAR:
            cutSingularEdge(cut, edge);
            m_stepTimes[STEP_SINGULAR_CUTS] += secondsSince(start);
            break;
        case CoreTier::BETA_REGULAR:
            cutRegularEdge(cut, edge);
            m_stepTimes[STEP_REGULAR_CUTS] += secondsSince(start);
            break;
        case CoreTier::BETA_INTERIOR:
            cut.blockedEdges.insert(edge);
            break;
        default:
            break;
        }
    }
}

// One end of the edge is inside the grown balls, the other outside. A closed edge (its dual an isolated
// triangle, never regular) is left whole; an edge where no sphere of radius beta touches its balls cannot
// be cut and is blocked whole.
void VoidFinder::cutRegularEdge(CutDiagram& cut, VEdgeCore* edge)
{
    if (edge->isClosed())
        return;
    const std::vector<Sphere> spheres = computeEdgeCutSpheres(*edge, m_beta);
    if (spheres.empty()) {
        cut.blockedEdges.insert(edge);
        return;
    }
    const bool startBlocked = cut.blockedVertices.count(static_cast<VVertexCore*>(edge->getStartVertex())) != 0;
    std::clock_t start = std::clock();
    VVertexCore* v = makeCutVertex(*cut.copy, spheres.front(), m_beta);
    m_stepTimes[STEP_REGULAR_CUT_VERTICES] += secondsSince(start);
    start = std::clock();
    VEdgeCore* first = nullptr;
    VEdgeCore* second = nullptr;
    cut.copy->splitEdge(edge, v, first, second);
    m_stepTimes[STEP_REGULAR_SPLITS] += secondsSince(start);
    cut.blockedVertices.insert(v);
    cut.blockedEdges.insert(startBlocked ? first : second);
}

// The grown balls cover either the middle of the edge or both its ends. Two cut spheres split it into
// three parts; with one (the edge only touches radius beta) a single blocked cut vertex parts the ends;
// with none the edge stays whole and is blocked when an end is. A closed edge has no vertex from which
// a flood could reach it, so it never belongs to the outside or a void and is left whole.
void VoidFinder::cutSingularEdge(CutDiagram& cut, VEdgeCore* edge)
{
    if (edge->isClosed())
        return;
    const bool startBlocked = cut.blockedVertices.count(static_cast<VVertexCore*>(edge->getStartVertex())) != 0;
    const bool endBlocked = cut.blockedVertices.count(static_cast<VVertexCore*>(edge->getEndVertex())) != 0;
    const std::vector<Sphere> spheres = computeEdgeCutSpheres(*edge, m_beta);
    if (spheres.empty()) {
        if (startBlocked || endBlocked)
            cut.blockedEdges.insert(edge);
        return;
    }
    VVertexCore* x = makeCutVertex(*cut.copy, spheres.front(), m_beta);
    VEdgeCore* a = nullptr;
    VEdgeCore* b = nullptr;
    cut.copy->splitEdge(edge, x, a, b);
    cut.blockedVertices.insert(x);
    if (spheres.size() == 1) {
        if (startBlocked && endBlocked) {
            cut.blockedEdges.insert(a);
            cut.blockedEdges.insert(b);
        }
        return;
    }
    VVertexCore* y = makeCutVertex(*cut.copy, spheres.back(), m_beta);
    VEdgeCore* middle = nullptr;
    VEdgeCore* c = nullptr;
    cut.copy->splitEdge(b, y, middle, c);
    cut.blockedVertices.insert(y);
    if (startBlocked && endBlocked) {
        cut.blockedEdges.insert(a);
        cut.blockedEdges.insert(c);
    } else if (!startBlocked && !endBlocked) {
        cut.blockedEdges.insert(middle);
    }
}

void VoidFinder::splitFaces(CutDiagram& cut)
{
    const auto& faces = cut.copy->getEntityStore().getFaces();
    const std::vector<PFace*> before(faces.begin(), faces.end());
    for (PFace* entity : before) {
        auto* face = static_cast<VFaceCore*>(entity);
        const int state = stateOfDual(*face, m_beta);
        if (state != CoreTier::BETA_SINGULAR && state != CoreTier::BETA_REGULAR)
            continue;
        auto* outer = static_cast<VLoopCore*>(face->getOuterLoop());
        if (outer == nullptr)
            continue;
        const std::vector<std::vector<VEdgeCore*>> runs = splitFaceBoundaryIntoRuns(*outer, cut.blockedEdges);
        if (runs.size() < 2)
            continue;
        for (std::size_t r = 1; r < runs.size(); ++r)
            moveRunToNewFace(*cut.copy, face, runs[r]);
        // The outer loop stays with the first run: it must not start at a partial edge that moved away.
        if (outer->getFirstPartialEdge() == nullptr || outer->getFirstPartialEdge()->getLoop() != outer)
            outer->setFirstPartialEdge(face->findPartialEdgeOf(runs.front().front()));
    }
}

}  // namespace GeometryTier
}  // namespace Q
