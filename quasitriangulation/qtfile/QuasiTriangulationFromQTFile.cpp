// Reading a quasi-triangulation from a ".qtf" file through the file store, and the whole conversion of a
// filled store with hull marks, world numbers, beta-spans and sorted generators.
#include <ctime>

#include "foundation/ElapsedSeconds.h"
#include "quasitriangulation/qtfile/QTFileLoader.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"

namespace Q {
namespace CoreTier {

// Turns a filled store into a finished quasi-triangulation and times each step. The conversion
// builds the content, marks the hull and numbers the worlds, then computes the beta-spans before
// simplexes are sorted by beta. Reading from a file fills a local loader first and hands it to
// that same conversion as the store. Both entry points clear the old content at the start and
// return false on failure.
bool QuasiTriangulationCore::convertFromFileStore(const QuasiTriangulationCoreInMinIWDS& store)
{
    clear();
    std::vector<double>& times = getStepTimes();
    times.assign(STEP_COUNT, 0.0);
    std::clock_t start = std::clock();
    if (!buildFromFileStore(store)) {
        // Zeroed again, so a failed build leaves no step times behind.
        getStepTimes().assign(STEP_COUNT, 0.0);
        return false;
    }
    times[STEP_FILE_CONVERSION] = secondsSince(start);
    start = std::clock();
    markHull();
    times[STEP_FILE_HULL_MARKS] = secondsSince(start);
    start = std::clock();
    numberWorlds();
    times[STEP_FILE_WORLD_NUMBERS] = secondsSince(start);
    times[STEP_FILE_TOTAL] = times[STEP_FILE_CONVERSION] + times[STEP_FILE_HULL_MARKS] + times[STEP_FILE_WORLD_NUMBERS];

    start = std::clock();
    computeBetaSpans();
    times[STEP_BETA_SPANS] = secondsSince(start);
    start = std::clock();
    sortSimplexesByBeta();
    times[STEP_BETA_SORT] = secondsSince(start);
    start = std::clock();
    sortGenerators();
    times[STEP_SORT_GENERATORS] = secondsSince(start);
    times[STEP_TOTAL] = times[STEP_FILE_TOTAL] + times[STEP_BETA_SPANS] + times[STEP_BETA_SORT] + times[STEP_SORT_GENERATORS];
    return true;
}

bool QuasiTriangulationCore::constructFromQTFile(const std::string& fileName, const int& model,
                                                 const bool& useFileVoronoiVertices)
{
    clear();
    getStepTimes().assign(STEP_COUNT, 0.0);
    const std::clock_t start = std::clock();
    QTFileLoader loader;
    if (!loader.load(fileName, model, useFileVoronoiVertices)) {
        return false;
    }
    // Kept in a local because convertFromFileStore zeroes all step times; stored before that call,
    // it would be lost. It is not part of STEP_TOTAL.
    const double readSeconds = secondsSince(start);
    if (!convertFromFileStore(loader)) {
        return false;
    }
    getStepTimes()[STEP_READ_FILE] = readSeconds;
    return true;
}

}  // namespace CoreTier
}  // namespace Q
