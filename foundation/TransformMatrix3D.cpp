// Rotations, translations and point mapping of the homogeneous 4 x 4 transform.
// Rotations act on two rows at a time; rotation about an axis is built from X, Y and Z rotations.
#include "foundation/TransformMatrix3D.h"

#include <cmath>

namespace {
// A cosine/sine pair counts as a rotation when c^2 + s^2 is 1 within this.
const double ROTATION_PAIR_TOLERANCE = 1e-6;
// Coordinates of a direction within this of 0 count as 0; angles within this of 0 or pi are not turned.
const double DIRECTION_TOLERANCE = 1e-6;
}

TransformMatrix3D::TransformMatrix3D() : DenseMatrix(4, 4) { makeIdentity(); }

void TransformMatrix3D::combineRows(int i, int j, double cii, double cij, double cji, double cjj)
{
    DenseMatrix& m = *this;
    for (int k = 0; k < 4; ++k) {
        const double ri = m(i, k);
        const double rj = m(j, k);
        m(i, k) = cii * ri + cij * rj;
        m(j, k) = cji * ri + cjj * rj;
    }
}

void TransformMatrix3D::rotateY(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    combineRows(0, 2, c, s, -s, c);
}

void TransformMatrix3D::rotateZ(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    combineRows(0, 1, c, -s, s, c);
}

void TransformMatrix3D::rotateXByCosSin(double c, double s)
{
    if (std::fabs(c * c + s * s - 1.0) > ROTATION_PAIR_TOLERANCE)
        return;
    combineRows(1, 2, c, -s, s, c);
}

void TransformMatrix3D::rotateYByCosSin(double c, double s)
{
    if (std::fabs(c * c + s * s - 1.0) > ROTATION_PAIR_TOLERANCE)
        return;
    combineRows(0, 2, c, s, -s, c);
}

void TransformMatrix3D::rotateVectorOntoVector(const zq_Point3D& a, const zq_Point3D& b)
{
    const zq_Point3D zero;
    if (a == zero || b == zero || a == b)
        return;
    const zq_Point3D u = a.getUnitVector();
    const zq_Point3D v = b.getUnitVector();
    // The angle from sine and cosine: acos of a cosine near +-1 loses half the digits of small angles
    // (and rounding can push that cosine beyond [-1, 1]).
    const zq_Point3D axis = crossProduct(u, v);
    const double angle = std::atan2(axis.magnitude(), dotProduct(u, v));
    const double pi = 4.0 * std::atan(1.0);
    if (angle <= DIRECTION_TOLERANCE || std::fabs(angle - pi) <= DIRECTION_TOLERANCE)
        return;
    rotateAboutAxis(axis, angle);
}

void TransformMatrix3D::rotateAboutAxis(const zq_Point3D& axisIn, double angle)
{
    // The tolerances below judge directions, so they are applied to the unit axis.
    const double length = axisIn.magnitude();
    zq_Point3D axis = length > 0.0 ? axisIn / length : axisIn;
    if (axis.z < -DIRECTION_TOLERANCE) {
        axis = -1.0 * axis;
        angle = -angle;
    }
    if (std::fabs(axis.x) <= DIRECTION_TOLERANCE && std::fabs(axis.y) <= DIRECTION_TOLERANCE) {
        rotateZ(angle);
        return;
    }
    const double r = std::sqrt(axis.y * axis.y + axis.z * axis.z);
    const double o = axis.magnitude();
    double cx = 1.0;
    double sx = 0.0;
    if (r > DIRECTION_TOLERANCE) {
        cx = axis.z / r;
        sx = axis.y / r;
    }
    rotateXByCosSin(cx, sx);
    rotateYByCosSin(r / o, -axis.x / o);
    rotateZ(angle);
    rotateYByCosSin(r / o, axis.x / o);
    rotateXByCosSin(cx, -sx);
}

void TransformMatrix3D::translate(const zq_Point3D& v)
{
    DenseMatrix& m = *this;
    const double shift[3] = {v.x, v.y, v.z};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k)
            m(i, k) += shift[i] * m(3, k);
}

zq_Point3D TransformMatrix3D::transformPoint(const zq_Point3D& p) const
{
    const DenseMatrix& m = *this;
    double result[4];
    for (int i = 0; i < 4; ++i)
        result[i] = m(i, 0) * p.x + m(i, 1) * p.y + m(i, 2) * p.z + m(i, 3);
    if (result[3] != 0.0)
        return zq_Point3D(result[0] / result[3], result[1] / result[3], result[2] / result[3]);
    return zq_Point3D(result[0], result[1], result[2]);
}
