// The crossing point of two lines of the plane, each given by two of its points: where the tangents
// at the ends of a planar conic arc meet.
#pragma once

#include "foundation/zq_Point2D.h"

// The crossing of the line through p and q with the line through p2 and q2. A line whose points differ
// by at most 1e-10 in x is taken as vertical, one whose points differ by at most 1e-10 in y as
// horizontal. Parallel lines give (0, 0).
zq_Point2D intersectLines2D(const zq_Point2D& p, const zq_Point2D& q, const zq_Point2D& p2, const zq_Point2D& q2);
