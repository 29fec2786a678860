// Test helper: structures of ball sets for the voids tests.
#include "support/VoidsOfBalls.h"

#include <list>

#include "support/AtomBallsFromPdb.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/topology/VCellCore.h"

using namespace Q::CoreTier;

// Supplies ball sets for the voids tests: ball ids read back from the cells of a diagram part, and
// balls converted from the atoms of a PDB file. Ids go into a set, so they come out ascending and
// without repeats.
std::set<int> ballIdsOfPart(const Q::GeometryTier::SubVoronoiDiagram& part)
{
    std::set<int> ids;
    std::list<VCellCore*> cells;
    part.getDiagram()->getCells(cells);
    for (const VCellCore* cell : cells) {
        const auto* generator = dynamic_cast<const BallGeneratorCore*>(cell->getGenerator());
        // A cell whose generator is not a ball has no id to give and is left out.
        if (generator != nullptr)
            ids.insert(generator->getBallId());
    }
    return ids;
}

std::vector<Sphere> proteinBallsOf(const std::string& fileName)
{
    std::vector<Sphere> balls;
    for (const AtomBall& atom : readAtomBallsFromPdb(testDataPath(fileName)))
        balls.push_back(Sphere(atom.x, atom.y, atom.z, atom.r));
    return balls;
}
