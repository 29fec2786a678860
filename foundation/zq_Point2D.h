// A point or vector of the plane: the control points of the planar curves that build conic arcs.
#pragma once

class zq_Point2D {
public:
    double x;
    double y;

    zq_Point2D() : x(0.0), y(0.0) {}
    zq_Point2D(double px, double py) : x(px), y(py) {}
};
