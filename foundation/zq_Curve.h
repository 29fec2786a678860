// Root of the curve classes: a polymorphic base with two bookkeeping ints that reset() clears.
// The Bezier curves of the traced Voronoi edges and of the edge sampling derive from it.
#pragma once

class zq_Curve {
public:
    zq_Curve() : kind(0), flags(0) {}
    virtual ~zq_Curve() = default;

    // Sets both bookkeeping ints to 0.
    virtual void reset();

    int kind;
    int flags;
};
