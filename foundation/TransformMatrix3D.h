// A 4 x 4 homogeneous transform (rotations, translation) and its action on points. Every operation
// multiplies the current matrix from the left, so operations apply to points in the order of the calls.
#pragma once

#include "foundation/DenseMatrix.h"
#include "foundation/zq_Point3D.h"

class TransformMatrix3D : public DenseMatrix {
public:
    // The identity.
    TransformMatrix3D();

    void rotateY(double angle);
    void rotateZ(double angle);
    // Rotations given by cosine and sine; nothing happens unless c^2 + s^2 = 1 within 1e-6.
    void rotateXByCosSin(double c, double s);
    void rotateYByCosSin(double c, double s);
    // Rotates direction a onto direction b. Nothing happens for a zero vector, for equal vectors or
    // for opposite vectors (callers turn those about Y by pi themselves).
    void rotateVectorOntoVector(const zq_Point3D& a, const zq_Point3D& b);
    // Counter-clockwise rotation by angle about the axis through the origin.
    void rotateAboutAxis(const zq_Point3D& axis, double angle);
    void translate(const zq_Point3D& v);

    // M (p, 1), divided by the homogeneous coordinate when that is not 0.
    zq_Point3D transformPoint(const zq_Point3D& p) const;

private:
    // Replaces rows i and j by (cii*ri + cij*rj, cji*ri + cjj*rj).
    void combineRows(int i, int j, double cii, double cij, double cji, double cjj);
};
