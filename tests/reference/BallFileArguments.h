// The command line shared by the union-of-balls reference programs: BALL_FILE BETA..., the file holding
// one "x y z r" per line (balls numbered from 0 in that order).
#pragma once

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <vector>

struct Ball {
    double x, y, z, r;
};

// Reads the balls and the probe radii; prints the reason on stderr and returns false when the arguments
// are missing, the file cannot be opened or a probe radius is not a number.
inline bool readBallFileArguments(int argc, char** argv, std::vector<Ball>& balls, std::vector<double>& betas)
{
    if (argc < 3) {
        std::cerr << "usage: " << argv[0] << " BALL_FILE BETA...\n";
        return false;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "cannot open " << argv[1] << "\n";
        return false;
    }
    Ball b;
    while (in >> b.x >> b.y >> b.z >> b.r)
        balls.push_back(b);
    for (int i = 2; i < argc; ++i) {
        char* end = nullptr;
        const double beta = std::strtod(argv[i], &end);
        if (end == argv[i] || *end != '\0') {
            std::cerr << "not a number: " << argv[i] << "\n";
            return false;
        }
        betas.push_back(beta);
    }
    return true;
}
