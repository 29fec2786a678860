// Construction entry points of the Voronoi diagram of balls: from a list of balls and from a
// quasi-triangulation.
#include "voronoi/BallSetVoronoiDiagramCore.h"

namespace Q {
namespace CoreTier {

int BallSetVoronoiDiagramCore::constructFromBalls(const std::list<InputBall>& balls, const int& option)
{
    clear();
    resetStepTimes();
    (void)balls;
    (void)option;
    // Edge tracing and incremental insertion are not available in this build: nothing is built.
    return CONSTRUCTION_NOT_BUILT;
}

bool BallSetVoronoiDiagramCore::convertFromQuasiTriangulation(const QuasiTriangulationCore& qt)
{
    clear();
    resetStepTimes();
    (void)qt;
    // The dual of a quasi-triangulation is not available in this build: nothing is built.
    return false;
}

}  // namespace CoreTier
}  // namespace Q
