// Centre, diagonal and growth of axis-aligned boxes.
#include "foundation/BoundingBox3D.h"

namespace {
// Corner coordinate of an empty box, beyond any molecular coordinate.
const double EMPTY_BOX_EXTENT = 1e38;
// A box counts as inverted (empty) when max is below min by more than this in some coordinate; smaller
// inversions are round-off of a flat box.
const double INVERTED_BOX_TOLERANCE = 1e-6;
}

BoundingBox3D::BoundingBox3D()
    : minCorner(EMPTY_BOX_EXTENT, EMPTY_BOX_EXTENT, EMPTY_BOX_EXTENT),
      maxCorner(-EMPTY_BOX_EXTENT, -EMPTY_BOX_EXTENT, -EMPTY_BOX_EXTENT)
{
}

zq_Point3D BoundingBox3D::getCenter() const { return (minCorner + maxCorner) / 2.0; }

double BoundingBox3D::getDiagonalLength() const
{
    const zq_Point3D diagonal = maxCorner - minCorner;
    if (diagonal.x < -INVERTED_BOX_TOLERANCE || diagonal.y < -INVERTED_BOX_TOLERANCE ||
        diagonal.z < -INVERTED_BOX_TOLERANCE) {
        return 0.0;
    }
    return diagonal.magnitude();
}

void BoundingBox3D::extendBySphere(const Sphere& s)
{
    const zq_Point3D& c = s.centre;
    const double r = s.radius;
    if (minCorner.x > c.x - r) minCorner.x = c.x - r;
    if (minCorner.y > c.y - r) minCorner.y = c.y - r;
    if (minCorner.z > c.z - r) minCorner.z = c.z - r;
    if (maxCorner.x < c.x + r) maxCorner.x = c.x + r;
    if (maxCorner.y < c.y + r) maxCorner.y = c.y + r;
    if (maxCorner.z < c.z + r) maxCorner.z = c.z + r;
}
