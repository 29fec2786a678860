// Construction of planar rational Bezier curves.
#include "foundation/zq_RBzCurve2D.h"

zq_RBzCurve2D::zq_RBzCurve2D(short degree) : zq_BzCurve2D(degree), weights(controlPoints.size(), 1.0) {}
