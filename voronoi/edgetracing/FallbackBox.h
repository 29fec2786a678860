// The fallback of the edge tracer when no vertex of four real balls exists: two large virtual balls
// above and below the balls, sharing one face from which the balls' own cells are then built.
#pragma once

#include "foundation/zq_Point3D.h"
#include "foundation/zq_dList.h"
#include "voronoi/edgetracing/BallGenerator.h"
#include "voronoi/edgetracing/VDCell.h"
#include "voronoi/edgetracing/VDFace.h"
#include "voronoi/edgetracing/VDLoop.h"

namespace Q {
namespace GeometryTier {

// Ball indices and cell ids of the two virtual balls of the fallback box.
const int fallbackLowerBallIndex = -2;
const int fallbackUpperBallIndex = -3;

// With g the largest extent of the bounding box (1 for a box of no extent) and (cx, cy, cz) its
// middle: the box becomes [c - (10g, 10g, 20g), c + (10g, 10g, 20g)], and two virtual balls of
// radius 10g centred at c -/+ (0, 0, 20g) (indices -2 and -3, cells at the head of the lists) get
// one face with one empty outer loop. Returns that face; null (nothing changed) when the bounding
// box is not a finite, ordered box (no balls).
VDFace* buildFallbackBox(zq_dList<BallGenerator>& balls, zq_dList<VDCell>& cells, zq_dList<VDFace>& faces,
                         zq_dList<VDLoop>& loops, zq_Point3D& boundingMin, zq_Point3D& boundingMax);

} // namespace GeometryTier
} // namespace Q
