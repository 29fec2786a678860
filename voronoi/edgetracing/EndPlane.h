// The planes of the ends of the diagram at infinity: a plane touching three balls with no ball beyond
// it, on the side of the three balls' orientation normal.
#pragma once

#include "foundation/zq_Point3D.h"
#include "voronoi/edgetracing/BallGenerator.h"
#include "voronoi/edgetracing/FlatTangentSphere.h"

#include <cstddef>
#include <vector>

namespace Q {
namespace GeometryTier {

// A ball reaching beyond a plane by more than this makes it no end. When a ball has no such end, balls
// within the second tolerance count as touching the plane, as they touch a flat tangent sphere: ends of
// balls whose centres lie on one plane, made distinct only by the perturbation of the centres.
const double endSupportTolerances[2] = {1e-10, flatSagitta};
// The balls nearest to a ball that are tried as its partners in an end.
const std::size_t endPartnerCount = 24;

// (c1 - c0) x (c2 - c0) for the centres of the three balls in order.
zq_Point3D orientationNormal(BallGenerator* const three[3]);

// The plane touching the three balls on the positive side of their orientation normal (unit normal,
// offset: normal . x + offset = 0); false when it does not exist.
bool endPlane(BallGenerator* const three[3], zq_Point3D& normal, double& offset);

// Some three of the balls with an end: a plane touching them with no ball beyond it by more than the
// exact tolerance (all triples, on both sides), written to three in the order of its orientation; false
// when there is none.
bool findEmptyTangentPlaneOfThree(const std::vector<BallGenerator*>& balls, BallGenerator* three[3]);
bool hasEmptyTangentPlaneOfThree(const std::vector<BallGenerator*>& balls);

} // namespace GeometryTier
} // namespace Q
