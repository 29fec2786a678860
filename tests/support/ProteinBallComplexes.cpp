// Test helper: bundled proteins built once per test program.
#include "support/ProteinBallComplexes.h"

#include <cstdlib>
#include <map>
#include <memory>

#include "support/AtomBallsFromPdb.h"
#include "support/TracerPerturbationForTesting.h"

const unsigned PROTEIN_PERTURBATION_SEED = 20261217u;
const double PROTEIN_PERTURBATION_SIZE = 1e-6;
const std::size_t HEAVY_PROTEIN_BALLS = 30000;

bool heavyTestsEnabled()
{
    return std::getenv("NORVAN_HEAVY_TESTS") != nullptr;
}

std::vector<Sphere> proteinBalls(const std::string& fileName)
{
#ifdef __SANITIZE_ADDRESS__
    const std::size_t limit = 1500;
#else
    // The largest std::size_t, a size the vector never reaches, so the whole protein is read.
    const std::size_t limit = static_cast<std::size_t>(-1);
#endif
    std::vector<Sphere> balls;
    for (const AtomBall& b : readAtomBallsFromPdb(testDataPath(fileName))) {
        // Checked before adding, so a limit of 1500 gives at most 1500 balls, the first ones in
        // file order.
        if (balls.size() == limit)
            break;
        balls.emplace_back(b.x, b.y, b.z, b.r);
    }
    return balls;
}

BallComplex* proteinComplex(const std::string& fileName)
{
    // Owns the complexes until the program ends: callers share the returned pointer and must not
    // delete it.
    static std::map<std::string, std::unique_ptr<BallComplex>> built;
    auto found = built.find(fileName);
    if (found == built.end()) {
        const std::vector<Sphere> balls = proteinBalls(fileName);
        std::unique_ptr<BallComplex> complex;
        if (!balls.empty()) {
            // The guard must outlive the constructor call below, since the construction is what
            // has to run under the fixed seed and size.
            const PerturbationGuard guard(PROTEIN_PERTURBATION_SEED, PROTEIN_PERTURBATION_SIZE);
            complex.reset(new BallComplex(balls));
            if (!complex->isBuilt())
                complex.reset();
        }
        // A null entry is stored too, so a file that failed once is found on the next call and not
        // tried again.
        found = built.emplace(fileName, std::move(complex)).first;
    }
    return found->second.get();
}

std::vector<std::string> bundledProteins()
{
    return {"1aoj.pdb", "1ubq.pdb", "1d3z_nmr10models.pdb", "1ejg_altlocs.pdb", "1a0q.pdb", "1tii.pdb",
            "4jsv.pdb", "6zu5_chainL50.pdb"};
}
