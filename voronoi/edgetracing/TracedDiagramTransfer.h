// Moves the diagram traced by ET_VoronoiDiagram3D into a BallSetVoronoiDiagramCore: one entity per
// record with the record's id and links, the vertex spheres, and one generator per ball.
#pragma once

namespace Q {
namespace CoreTier {
class BallSetVoronoiDiagramCore;
}
namespace GeometryTier {

class ET_VoronoiDiagram3D;

// Expects an empty core; the core then owns every entity and generator, and nothing in it points
// back into the tracer. The tracer's traced diagram is freed on the way (its balls and cells stay,
// the cells without faces): the tracer is spent afterwards.
void transferToCore(ET_VoronoiDiagram3D& tracer, Q::CoreTier::BallSetVoronoiDiagramCore& core);

} // namespace GeometryTier
} // namespace Q
