// Pairing file balls with atom records through a grid of cells keyed by serial and centre.
#include "quasitriangulation/model/BallToAtomPairing.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "voronoi/cores/BallGeneratorCore.h"

namespace Q {
namespace GeometryTier {

namespace {

// The edge tracer adds to each coordinate of a centre an amount in [0, 1e-6) before the quasi-triangulation
// takes the ball, and the file writes every number so that it reads back as the same double: a stored
// coordinate lies that far above the atom's, give or take the rounding of the sum and of the decimal
// numbers read on either side (a few units in the last place). Radii are not moved.
const double PERTURBATION = 1e-6;
const double ROUNDING_UNITS = 4.0;
// Grid cells are at least this wide (in length units), so a ball and its record lie in neighbouring cells.
const double MIN_GRID_CELL = 1.0;
// Cell indices are clamped here, far inside the range of long long.
const double MAX_GRID_INDEX = 1e15;

double roundingOf(double a, double b) { return ROUNDING_UNITS * DBL_EPSILON * std::max(std::fabs(a), std::fabs(b)); }

// The stored coordinate is the atom's plus the perturbation, within the rounding.
bool isPerturbedCoordinate(double atom, double stored)
{
    const double moved = stored - atom;
    const double rounding = roundingOf(atom, stored);
    return moved >= -rounding && moved <= PERTURBATION + rounding;
}

bool sameBall(const Sphere& atom, const Sphere& stored)
{
    return isPerturbedCoordinate(atom.centre.x, stored.centre.x) &&
           isPerturbedCoordinate(atom.centre.y, stored.centre.y) &&
           isPerturbedCoordinate(atom.centre.z, stored.centre.z) &&
           std::fabs(stored.radius - atom.radius) <= roundingOf(atom.radius, stored.radius);
}

using GridKey = std::tuple<int, long long, long long, long long>;

class RecordGrid {
public:
    explicit RecordGrid(std::list<AtomRecord>& atoms) : m_cell(MIN_GRID_CELL)
    {
        for (const AtomRecord& atom : atoms) {
            const zq_Point3D& c = atom.ball.centre;
            for (double v : {c.x, c.y, c.z})
                if (std::isfinite(v))
                    m_cell = std::max(m_cell, MIN_GRID_CELL + 2.0 * (PERTURBATION + roundingOf(v, v)));
        }
        for (AtomRecord& atom : atoms)
            m_cells[keyOf(atom.serial, atom.ball.centre, 0, 0, 0)].push_back(&atom);
    }

    // The first unused record of the serial whose ball matches; null when there is none.
    AtomRecord* take(int serial, const Sphere& ball)
    {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz) {
                    auto found = m_cells.find(keyOf(serial, ball.centre, dx, dy, dz));
                    if (found == m_cells.end())
                        continue;
                    std::vector<AtomRecord*>& records = found->second;
                    for (AtomRecord*& record : records) {
                        if (record != nullptr && sameBall(record->ball, ball)) {
                            AtomRecord* taken = record;
                            record = nullptr;
                            return taken;
                        }
                    }
                }
        return nullptr;
    }

private:
    long long indexOf(double v) const
    {
        if (!std::isfinite(v))
            return 0;
        const double index = std::floor(v / m_cell);
        return static_cast<long long>(std::max(-MAX_GRID_INDEX, std::min(MAX_GRID_INDEX, index)));
    }

    GridKey keyOf(int serial, const zq_Point3D& c, int dx, int dy, int dz) const
    {
        return GridKey(serial, indexOf(c.x) + dx, indexOf(c.y) + dy, indexOf(c.z) + dz);
    }

    double m_cell;
    std::map<GridKey, std::vector<AtomRecord*>> m_cells;
};

}  // namespace

bool pairBallsWithAtomRecords(const std::list<CoreTier::Generator*>& generators, std::list<AtomRecord>& atoms)
{
    RecordGrid grid(atoms);
    std::size_t paired = 0;
    std::size_t balls = 0;
    for (CoreTier::Generator* generator : generators) {
        auto* ball = dynamic_cast<CoreTier::BallGeneratorCore*>(generator);
        if (ball == nullptr)
            continue;
        ++balls;
        AtomRecord* record = grid.take(ball->getBallId(), ball->getBall());
        ball->setUserData(record);
        if (record != nullptr)
            ++paired;
    }
    return paired == balls && paired == atoms.size();
}

}  // namespace GeometryTier
}  // namespace Q
