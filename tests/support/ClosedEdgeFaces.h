// Test helper: whether each closed edge of a Voronoi diagram of balls lies in the right one of the faces
// that the two cells around its hole share (two cells may share several faces), told apart by paths on
// the surface between the two balls, not by the outlines of the faces.
#pragma once

#include <string>

#include "voronoi/cores/VoronoiDiagramCore.h"

// For every closed edge that is a further loop of a face of two cells with balls: from a point of the
// edge, straight paths (seen along the line of the two centres) over the surface equidistant from the
// two balls to the vertices of every face of those two cells; a path that no ball but the edge's three
// comes nearer to reaches the face that holds the point. When paths reach faces of those cells but not
// the one that holds the edge, that face is still right when it borders the part of the surface around
// the edge (filled on a grid; a vertex of the face reaches a filled cell next to its own by a clean
// path): a face that reaches infinity along several chains is one face per chain.
// Fault: it does not. Returns the first fault, empty when none.
std::string checkClosedEdgesLieInTheirFaces(const Q::CoreTier::VoronoiDiagramCore& core);
