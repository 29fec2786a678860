// Test helper: measuring the union of a ball set at a probe radius.
#include "support/VolumeAreaOfBalls.h"

#include <cmath>

#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/volumearea/ModelVolumeArea.h"
#include "quasitriangulation/volumearea/VolumeAreaResult.h"
#include "support/BetaComplexOfBalls.h"
#include "voronoi/cores/BallGeneratorCore.h"

using namespace Q::CoreTier;
using namespace Q::GeometryTier;

// Builds the diagram and the quasi-triangulation of a ball set once, then measures their union at
// any beta. m_state must stay declared after m_balls, m_vd and m_qt, because its initializer fills
// the two structures, which have to be constructed by then. The constructor then replaces the
// stored balls by those the generators hold, so measured values and getBalls refer to the same
// geometry.
BallComplex::BallComplex(const std::vector<Sphere>& balls) : m_balls(balls), m_state(buildBetaComplexOfBalls(balls, m_vd, m_qt))
{
    // The tracer moves the centres by less than 1e-6; what is measured are the balls it kept.
    for (const QTVertexCore* vertex : m_qt.getBetaSortedVertices()) {
        const auto* generator = dynamic_cast<const BallGeneratorCore*>(vertex->getGenerator());
        // The id serves as an index into m_balls, so ids outside its range are skipped; a ball
        // that no vertex refers to keeps its input value.
        if (generator != nullptr && generator->getBallId() >= 0 && generator->getBallId() < static_cast<int>(m_balls.size()))
            m_balls[static_cast<std::size_t>(generator->getBallId())] = generator->getBall();
    }
}

MeasuredUnion BallComplex::measure(double beta)
{
    MeasuredUnion measured;
    measured.atomAreas.assign(m_balls.size(), 0.0);
    BetaComplexView view(&m_qt, beta);
    VolumeAreaResult work;
    VolumeAreaResult* result = nullptr;
    computeVolumeAndArea(work, result, &view);
    // The pointer is still null when no result was handed out. NaN then makes every comparison
    // with an expected value false, where a 0 could pass for a measure.
    if (result == nullptr) {
        measured.handedOut = false;
        measured.volume = std::nan("");
        measured.area = std::nan("");
        measured.atomAreaSum = std::nan("");
        return measured;
    }
    measured.volume = result->getVolume();
    measured.area = result->getArea();
    for (const auto& entry : result->getVertexAreas()) {
        const auto* generator = dynamic_cast<const BallGeneratorCore*>(entry.first->getGenerator());
        // Several entries may belong to one ball, so their areas are added up. Entries without a
        // usable ball id still go into atomAreaSum and atomCount, which therefore describe the
        // whole map.
        if (generator != nullptr && generator->getBallId() >= 0 &&
            generator->getBallId() < static_cast<int>(m_balls.size()))
            measured.atomAreas[static_cast<std::size_t>(generator->getBallId())] += entry.second;
        measured.atomAreaSum += entry.second;
        ++measured.atomCount;
    }
    // Released only after the last read of its map; measured holds plain copies of the numbers.
    result->release();
    return measured;
}

std::vector<Sphere> grownBalls(const std::vector<Sphere>& balls, double beta)
{
    std::vector<Sphere> grown;
    for (const Sphere& b : balls)
        grown.emplace_back(b.centre, b.radius + beta);
    return grown;
}
