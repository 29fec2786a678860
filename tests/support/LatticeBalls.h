// Test helper: crystal lattices of balls (simple cubic, bcc, fcc, hcp, diamond and rock salt with two
// radii), cells^3 cells of them, exact or with every coordinate jittered, and flat square sheets.
#pragma once

#include <vector>

#include "foundation/Sphere.h"

inline const double latticeRadius = 1.7;
inline const double rockSaltRadii[2] = {1.8, 1.0};

enum class Lattice { simpleCubic, bodyCentred, faceCentred, hexagonal, diamond, rockSalt };

struct LatticeCase {
    Lattice lattice;
    const char* name;
    // Lattice constants with the nearest neighbours overlapping and apart.
    double overlapping;
    double apart;
};

inline const LatticeCase lattices[] = {
    {Lattice::simpleCubic, "simple cubic", 3.0, 4.0},  {Lattice::bodyCentred, "bcc", 3.5, 4.5},
    {Lattice::faceCentred, "fcc", 4.0, 5.2},           {Lattice::hexagonal, "hcp", 3.0, 3.6},
    {Lattice::diamond, "diamond", 6.0, 8.4},           {Lattice::rockSalt, "rock salt", 5.0, 6.0},
};

// cells^3 cells of the lattice with constant a, every coordinate moved by a uniform amount in
// [-jitter, jitter].
std::vector<Sphere> latticeBalls(Lattice lattice, int cells, double a, double jitter, unsigned seed = 1);

// rows x columns equal balls of radius 1, spacing apart on a square grid in the plane y = 0.
std::vector<Sphere> squareSheet(int rows, int columns, double spacing);

// Carbon sheets in the plane z = 0 (radius latticeRadius): a square sheet of spacing 3.0 with cells + 1
// atoms a side, and a graphene sheet (bonds 1.42) of cells x cells cells of two atoms.
std::vector<Sphere> squareCarbonSheet(int cells);
std::vector<Sphere> grapheneSheet(int cells);

// The balls with every coordinate moved by a uniform amount in [-jitter, jitter].
std::vector<Sphere> jitteredBalls(std::vector<Sphere> balls, double jitter, unsigned seed);
