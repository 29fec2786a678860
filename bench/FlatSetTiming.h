// Benchmark part: edge tracing of flat and crystalline sets, whose ends at infinity lie at nearly every
// three neighbouring balls: graphene-like sheets and simple cubic lattices of carbon atoms at sizes from
// about 1,000 atoms up to a limit, each timed, per atom, against a protein's time per atom, with the
// growth exponent of the time between the sizes.
#pragma once

#include <cstddef>
#include <string>

// A molecule timed in the same run, whose edge tracing time per atom the flat sets are compared with.
struct ProteinTracing {
    std::string name;
    std::size_t balls = 0;
    double traceSeconds = 0.0;
};

// Times the sheets and lattices of at most maxAtoms atoms and prints one row for each, then the goal
// line of each kind (time per atom within 3 times the protein's, growth at most n^1.2); the protein is
// left out of the comparison when it has no balls.
void printFlatSetRows(std::size_t maxAtoms, const ProteinTracing& protein);
