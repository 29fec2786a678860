// The frame in which a plane is z = 0: tangent problems of balls whose centres share a plane are
// solved there as problems of circles, and their answers moved back.
#pragma once

#include "foundation/TransformMatrix3D.h"
#include "foundation/zq_Point3D.h"

// Sets toPlane to move `origin` to the origin and turn `unitNormal` onto +z, and back to its inverse.
// A normal within DOWNWARD_NORMAL_TOLERANCE of -z is turned by a half turn about y, as the rotation onto
// a nearly opposite vector has no stable axis.
void makePlaneFrame(const zq_Point3D& origin, const zq_Point3D& unitNormal, TransformMatrix3D& toPlane,
                    TransformMatrix3D& back);
