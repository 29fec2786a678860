// Whether a ball reaches into a tangent sphere: the one test, with one tolerance, by which edge tracing
// takes a sphere as empty (its searches for vertices and for the vertices of balls without faces) and by
// which the beta-spans tell whether a ball reaches into the smallest sphere of an edge or a face.
#pragma once

#include "foundation/Sphere.h"

// A ball reaches into a tangent sphere when it does by more than this (less the sphere's rounding). Far
// below the perturbation of the centres (1e-6), which sets the vertices of a site of five or more balls on
// one sphere apart by about 1e-7 and only rarely by less, and far above the rounding of tangent spheres of
// atoms and lattices (about 1e-15 per unit of the coordinates). A band any wider lets a ball that reaches
// into a vertex's sphere pass unseen there while it counts at the vertices traced next to it, and the site
// comes out as two splits that do not fit together.
const double ballReachTolerance = 1e-12;

// Units in the last place of a tangent sphere's size that its computation may be off by.
const double tangentSphereRoundingUnits = 8.0;

// The rounding a tangent sphere carries: a few units in the last place of its size (the largest
// coordinate of its centre and its radius). Spheres of atoms and lattices carry far less than the
// tolerance; a nearly flat one over the side of a jittered lattice, of radius 1e7, carries about 1e-8,
// more than a ball met just before it along its edge reaches into it (1e-9 there). A ball that comes
// within that of a sphere is taken too: its own tangent sphere then places it before or after.
double tangentSphereRounding(const Sphere& sphere);

// How far the ball must reach into the sphere to count: ballReachTolerance less the sphere's rounding
// (negative for spheres whose rounding exceeds the tolerance).
double reachToleranceOf(const Sphere& sphere);

// The ball reaches into the sphere by more than reachToleranceOf(sphere).
bool reachesIntoTangentSphere(const Sphere& ball, const Sphere& sphere);
