// Construction of the Voronoi diagram of balls from a list of balls: edge tracing, the transfer of the
// traced diagram into the core and the generator sort, each timed.
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

#include "foundation/ElapsedSeconds.h"
#include "foundation/Sphere.h"
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"
#include "voronoi/edgetracing/TracedDiagramTransfer.h"
#include "voronoi/incremental/TOI_VoronoiDiagram3D.h"

#include <ctime>

namespace Q {
namespace CoreTier {

int BallSetVoronoiDiagramCore::constructFromBalls(const std::list<InputBall>& balls, const int& option)
{
    clear();
    resetStepTimes();
    if (option == BY_INCREMENTAL_INSERTION) {
        return constructByIncrementalInsertion(balls);
    }
    if (option != BY_EDGE_TRACING) {
        return CONSTRUCTION_NOT_BUILT;
    }

    std::clock_t start = std::clock();
    int result = CONSTRUCTION_OK;
    {
        GeometryTier::ET_VoronoiDiagram3D tracer;
        for (const InputBall& ball : balls)
            tracer.addBall(Sphere(ball.x, ball.y, ball.z, ball.r), ball.userData, ball.id);
        result = tracer.compute();
        m_stepTimes[STEP_EDGE_TRACING] = secondsSince(start);

        start = std::clock();
        GeometryTier::transferToCore(tracer, *this);
        m_stepTimes[STEP_TRANSFER] = secondsSince(start);
    }
    start = std::clock();
    sortGenerators();
    m_stepTimes[STEP_SORT_GENERATORS] = secondsSince(start);
    m_stepTimes[STEP_TOTAL] =
        m_stepTimes[STEP_EDGE_TRACING] + m_stepTimes[STEP_TRANSFER] + m_stepTimes[STEP_SORT_GENERATORS];
    return result;
}

int BallSetVoronoiDiagramCore::constructByIncrementalInsertion(const std::list<InputBall>& balls)
{
    const std::clock_t start = std::clock();
    GeometryTier::TOI_VoronoiDiagram3D builder;
    const bool built = builder.constructByTOI(balls);
    m_setAsideBallCount = builder.countSetAsideBalls();
    m_failedInsertionCount = builder.countFailedInsertions();
    if (!built) {
        // The diagram of a failed insertion is not consistent: nothing of it is handed on.
        return CONSTRUCTION_INSERTION_FAILED;
    }
    // After its last purge the builder holds live entities only: they are taken over as a copy would
    // reproduce them.
    clear();
    takeOverEntitiesOf(builder);
    m_setAsideBallCount = builder.countSetAsideBalls();
    m_failedInsertionCount = 0;
    m_holdsBigWorld = true;
    sortGenerators();
    resetStepTimes();
    m_stepTimes[STEP_TOTAL] = secondsSince(start);
    return CONSTRUCTION_OK;
}

}  // namespace CoreTier
}  // namespace Q
