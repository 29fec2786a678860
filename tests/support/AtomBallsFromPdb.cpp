// Test helper: reads the atom balls of a PDB file through the library's PDB reader (model 1, water
// residues skipped, radii from the element table).
#include "support/AtomBallsFromPdb.h"

#include "molecule/Atom.h"
#include "molecule/Molecule.h"
#include "molecule/PDBReader.h"
#include "molecule/Residue.h"

namespace {

// Residue code of water in the residue table.
const int waterResidueCode = 51;

} // namespace

std::vector<AtomBall> readAtomBallsFromPdb(const std::string& path)
{
    std::vector<AtomBall> balls;
    Q::GeometryTier::Molecule molecule;
    if (!Q::GeometryTier::readPDBModel(1, path, molecule))
        return balls;
    const zq_dListNode<Q::GeometryTier::Atom>* node = molecule.atoms.first;
    for (int i = 0; i < molecule.atoms.size; ++i, node = node->next) {
        const Q::GeometryTier::Atom& atom = node->entity;
        if (atom.residue != nullptr && atom.residue->residueCode == waterResidueCode)
            continue;
        const Sphere& ball = atom.ball;
        balls.push_back({ball.centre.x, ball.centre.y, ball.centre.z, ball.radius});
    }
    return balls;
}

std::string testDataPath(const std::string& fileName)
{
    return std::string(NORVAN_TEST_DATA_DIR) + "/" + fileName;
}
