// The two probe radii of a channel link, read from the beta-span of its edge's dual triangle.
#pragma once

namespace Q {
namespace CoreTier {
class VEdgeCore;
}

namespace GeometryTier {

// 0 without a dual triangle; else the larger of beta and the smallest probe radius at which the triangle
// is no longer exterior.
double computeLinkBottleneck(const double& beta, const CoreTier::VEdgeCore* e);
// 0 without a dual triangle, or when it is never singular or regular; else the upper bound of its last
// singular or regular interval.
double computeLinkTop(const double& beta, const CoreTier::VEdgeCore* e);

}  // namespace GeometryTier
}  // namespace Q
