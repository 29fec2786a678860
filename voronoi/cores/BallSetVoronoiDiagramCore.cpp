// Generators, generator sort, cell location and reference count of the Voronoi diagram of balls.
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

#include <algorithm>

#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/topology/PFace.h"
#include "voronoi/topology/VCellCore.h"

namespace Q {
namespace CoreTier {

namespace {

bool comesBeforeByBall(const BallGeneratorCore* a, const BallGeneratorCore* b)
{
    return SphereExactDescendingOrder()(a->getBall(), b->getBall());
}

// The cell across the face from cell; null when the face does not bound cell. Every cell of a diagram
// core is made by its create slot, so the link holds a Voronoi cell.
VCellCore* otherCellOfFace(const PFace* face, const VCellCore* cell)
{
    if (face->getFirstCell() == cell) {
        return static_cast<VCellCore*>(face->getSecondCell());
    }
    return face->getSecondCell() == cell ? static_cast<VCellCore*>(face->getFirstCell()) : nullptr;
}

}  // namespace

BallSetVoronoiDiagramCore::BallSetVoronoiDiagramCore() : m_referenceCount(1) {}

BallSetVoronoiDiagramCore::~BallSetVoronoiDiagramCore() { BallSetVoronoiDiagramCore::clear(); }

void BallSetVoronoiDiagramCore::clear()
{
    VoronoiDiagramCore::clear();
    m_sortedGenerators.clear();
    m_stepTimes.clear();
    m_setAsideBallCount = 0;
    m_failedInsertionCount = 0;
    m_holdsBigWorld = false;
}

void BallSetVoronoiDiagramCore::resetStepTimes() { m_stepTimes.assign(STEP_COUNT, 0.0); }

Generator* BallSetVoronoiDiagramCore::createGenerator()
{
    BallGeneratorCore* generator = new BallGeneratorCore();
    adoptGenerator(generator);
    return generator;
}

void BallSetVoronoiDiagramCore::sortGenerators()
{
    m_sortedGenerators.clear();
    for (Generator* generator : getGenerators()) {
        if (BallGeneratorCore* ball = dynamic_cast<BallGeneratorCore*>(generator)) {
            m_sortedGenerators.push_back(ball);
        }
    }
    std::stable_sort(m_sortedGenerators.begin(), m_sortedGenerators.end(), comesBeforeByBall);
}

VCellCore* BallSetVoronoiDiagramCore::locateCell(const zq_Point3D& p) const
{
    VCellCore* current = nullptr;
    for (PCell* cell : getEntityStore().getCells()) {
        VCellCore* candidate = dynamic_cast<VCellCore*>(cell);
        if (candidate == nullptr || candidate->isDeleted() || candidate->getGenerator() == nullptr) {
            continue;
        }
        if (current == nullptr) {
            current = candidate;  // a diagram without faces still has its first generator's cell
        }
        if (!candidate->getFaceList().empty()) {
            current = candidate;
            break;
        }
    }
    return current != nullptr ? locateCellFrom(p, current) : nullptr;
}

VCellCore* BallSetVoronoiDiagramCore::locateCellFrom(const zq_Point3D& p, VCellCore* start) const
{
    VCellCore* current = start;
    double distance = current->getGenerator()->distanceToPoint(p);
    // Each move strictly lowers the distance, so no cell is visited twice; the bound is a safeguard.
    const int maximumMoves = getEntityStore().countCells();
    for (int move = 0; move < maximumMoves; ++move) {
        // The neighbours in the order of the cell's faces: the first one closer to p is taken.
        VCellCore* closer = nullptr;
        for (PFace* face : current->getFaceList()) {
            VCellCore* neighbour = face != nullptr ? otherCellOfFace(face, current) : nullptr;
            if (neighbour == nullptr || neighbour->getGenerator() == nullptr) {
                continue;
            }
            const double neighbourDistance = neighbour->getGenerator()->distanceToPoint(p);
            if (neighbourDistance < distance) {
                closer = neighbour;
                distance = neighbourDistance;
                break;
            }
        }
        if (closer == nullptr) {
            break;
        }
        current = closer;
    }
    return current;
}

void BallSetVoronoiDiagramCore::release()
{
    if (--m_referenceCount <= 0) {
        delete this;
    }
}

}  // namespace CoreTier
}  // namespace Q
