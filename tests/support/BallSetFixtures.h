// Ball sets shared by the tests of the traced diagram and its dual: random balls in a box, the gate
// fixture, a shell around a cavity, chains of balls on one line, nearly straight molecules, and any ball
// set as the construction's input.
#pragma once

#include <array>
#include <list>
#include <string>
#include <vector>

#include "foundation/Sphere.h"
#include "voronoi/cores/InputBall.h"

// count balls with centres uniform in [0, boxSize)^3 and radii uniform in [minRadius, maxRadius).
std::vector<Sphere> randomBalls(unsigned seed, int count, double boxSize, double minRadius, double maxRadius);

// The balls as the construction's input, numbered 0, 1, 2, ... in their order.
std::list<Q::CoreTier::InputBall> inputBallsOf(const std::vector<Sphere>& balls);

// Two balls of radius 5 with a gap of 1 filled by a ball of radius 0.5 at the origin, and a few far
// balls: the face between the large balls is an annulus, so their edge is a gate edge.
std::vector<Sphere> gateBalls();

// 30 balls spread over a sphere of radius 6 (positions and radii jittered so that no five balls lie on one
// empty sphere): their grown balls close the shell from a probe radius of about 0.3 on, and the cavity
// inside stays open up to a probe radius of about 4.
std::vector<Sphere> shellBalls();

// Balls on one line: the centre spacing and the radii, repeated along the chain.
struct ChainCase {
    std::string name;
    double spacing;
    std::vector<double> radii;
};
// Equal and mixed radii, apart and overlapping, small balls between large ones.
const std::vector<ChainCase>& chainCases();

// The chain's count balls with centres at i * spacing along the unit direction from origin.
std::vector<Sphere> chainBalls(const ChainCase& chain, int count, const zq_Point3D& origin, const zq_Point3D& direction);

// A straight molecule along x: the position of each atom and its radius.
struct StraightMolecule {
    std::string name;
    std::vector<std::array<double, 2>> atoms;
};
// Acetylene, hydrogen cyanide and carbon dioxide, whose end atoms stay inside the outline of the middle
// ones; and a hydrogen held between two iodines, whose cell is closed by a curve without vertices.
const std::vector<StraightMolecule>& straightMolecules();

// The molecule with every atom moved off its line by up to the bend, each in a direction of its own.
std::vector<Sphere> bentMolecule(const StraightMolecule& molecule, double bend);

// Five atoms of a protein with every coordinate doubled, as the tracer moved them: the sphere of balls 1, 2,
// 3 and 4 lies 2.3e-6 above the plane of the centres of balls 1, 3 and 4, over the apex of their edge (its
// sphere in that plane), and about 4 from those centres. To be traced without further perturbation.
std::vector<Sphere> vertexNearApexAtoms();
// That sphere, as the tracer finds it.
Sphere vertexNearApexSphere();

// A bent row of six balls whose tip ball (5) and the small ball held between it and ball 3 (a lens in
// their face) lie next to no face of the part traced from the two vertices of balls 0 to 3: their cells
// have the closed edges of balls 0, 3, 5 and 3, 4, 5 and no vertex.
std::vector<Sphere> bentRowWithLensAtATip();
