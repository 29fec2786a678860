// Test helper: the edge-traced diagram of a ball set checked against every reference at once: the
// topology validator, brute-force tangency and emptiness of every finite vertex, voronota's vertex
// centres, the CGAL union-of-balls counts of boundary and buried balls and a brute force for which balls are buried.
#pragma once

#include "foundation/Sphere.h"

#include <cstdint>
#include <string>
#include <vector>

struct ReferenceChecks {
    // The seed of the perturbation the diagram is built under (fixed, so that comparisons repeat).
    std::uint32_t perturbationSeed = 4242u;
    // Tangency and emptiness of every finite vertex by brute force (cost: vertices times balls).
    bool bruteForce = true;
    // Whether every empty tangent sphere of the balls as traced (perturbed) of radius up to
    // comparedVertexRadius that no fifth ball touches must be a traced vertex (brute force, cost:
    // balls^5 / 24).
    bool bruteForceComplete = false;
    bool voronota = true;
    // Whether every traced centre must be one of voronota's too. Without it only voronota's centres
    // must all be traced: on exact lattices four balls on one circle have a whole line of tangent
    // spheres, and the perturbation of the centres places a vertex anywhere on it.
    bool voronotaBothWays = true;
    // A centre (rounded to 1e-4) is matched by one of the other side within this distance: two roundings
    // of nearly the same centre to neighbouring grid points still meet.
    double centreTolerance = 3e-4;
    bool unionOfBalls = true;
    // Boundary and buried balls of the beta-complex at the same probes against a brute force over the
    // points where each sphere meets one or two others (cost: balls times their neighbours cubed).
    bool buriedByBruteForce = true;
    // The balls' centres lie on one line: the union-of-balls counts come from the closed form for such
    // balls, as CGAL's triangulation of collinear centres has no dimension 3 (and of the perturbed
    // centres, flat tetrahedra far out).
    bool ballsOnOneLine = false;
};

// Nearly planar molecules. On them voronota misses empty tangent spheres (benzene: those of two
// carbons and their hydrogens; porphin: that of atoms 5, 6, 27 and 28, of radius 1.13 and 1.36 clear
// of every other atom) and places others up to 5e-4 from the exact centre: voronota's centres
// are only required among the traced ones, within 1e-3, and completeness is checked by brute force.
ReferenceChecks nearlyPlanarChecks();

// Sets off voronota's road (exactly planar or collinear centres, where the perturbation of the centres
// decides each degenerate site and voronota misses spheres): every empty tangent sphere of the perturbed
// balls by brute force instead, both ways.
ReferenceChecks completeByBruteForce(bool ballsOnOneLine = false);

// Vertices of radius up to this are compared with voronota's; larger spheres (nearly flat quadruples)
// move with the perturbation of the centres by far more than the comparison's precision.
const double comparedVertexRadius = 10.0;

// Builds the diagram and reports every disagreement as a test failure; tag names the case in messages.
void expectDiagramAgreesWithReferences(const std::vector<Sphere>& balls, const std::string& tag,
                                       const ReferenceChecks& checks = ReferenceChecks());
