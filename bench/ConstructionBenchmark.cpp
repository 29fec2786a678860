// Benchmark (not a test): for each molecule given on the command line, times building the structures from
// scratch (edge tracing, transfer, quasi-triangulation, beta-spans), writing the ".qtf" file and reading it
// back through the molecule model (the file, its beta-spans, its geometric check and the Voronoi diagram as
// its dual), prints the ratio of building to reading and the peak memory: after the Voronoi diagram, after the
// quasi-triangulation with its spans, and over the whole run; then times the Lee-Richards volume and area
// at probe 1.4 and the channel finder (probe 1.4, opening size 2.8) on the built structures, the channels
// against building them. Times are processor seconds.
// Usage: see USAGE below; a reference tool asked for and not installed stops the run before any timing.
#include "channels/finder/ChannelFinder.h"
#include "foundation/OutputFile.h"
#include "molecule/Molecule.h"
#include "molecule/PDBReader.h"
#include "molecule/Residue.h"
#include "quasitriangulation/model/MoleculeModel.h"
#include "quasitriangulation/qtfile/QTFileWriter.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "ReferenceToolCheck.h"
#include "VolumeAreaTiming.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/cores/InputBall.h"
#include "VoidsTiming.h"
#include "FlatSetTiming.h"

#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <list>
#include <ostream>
#include <string>
#include <vector>

using namespace Q::CoreTier;
using Q::GeometryTier::Molecule;
using Q::GeometryTier::MoleculeModel;

namespace {

// ballsOf leaves out the atoms whose residue carries this code, so the ball counts and the
// per-atom figures are counted without them.
const int waterResidueCode = 51;
// The model's file conventions: model 1, no radius-set line for a named source.
const int qtfModel = 1;
const int qtfRadiusSetOfSource = 0;
// The probe radius of the voids timing (that of the voids program).
const double VOID_PROBE = 1.4;
// The probe radius of the volume-and-area timing.
const double volumeAreaProbe = 1.4;

// The default of 8,200 atoms quoted here is set in main's option loop, so the two have to change
// together.
const char* const USAGE =
    "usage: norvan_bench [--voronota] [--freesasa] [--flat[=atoms]] file.pdb ...\n"
    "       norvan_bench --incremental file.pdb ...\n"
    "       norvan_bench --flat[=atoms]\n"
    "  --voronota     also time `voronota calculate-vertices` on the same balls (needs voronota)\n"
    "  --freesasa     also time freesasa's default Lee-Richards area at probe 1.4 on the same balls (needs the\n"
    "                 freesasa module of /usr/bin/python3)\n"
    "  --incremental  time incremental insertion against edge tracing of the same balls instead\n"
    "  --flat[=atoms] after the molecules, time edge tracing of graphene-like sheets and simple cubic lattices\n"
    "                 of about 1,000 atoms up to 8,200 (or the number given; 20000 for the whole range), against\n"
    "                 the largest molecule timed\n"
    "  (Debian packages voronota and python3-freesasa; scripts/install_dependencies.sh test installs both)\n";

// Counts the processor time of this process alone: waiting, and the work of a program started
// through the shell, are not in it. Dividing by a double keeps the fraction, so with 1,000,000
// ticks to the second 250,000 ticks give 0.25 and not 0.
double seconds(std::clock_t start)
{
    return (std::clock() - start) / (double)CLOCKS_PER_SEC;
}

// Used for voronota, which runs as a separate process whose work std::clock does not count. Only
// the difference of two readings means anything here.
double wallSeconds()
{
    timeval now;
    gettimeofday(&now, nullptr);
    return now.tv_sec + now.tv_usec * 1e-6;
}

// Peak resident memory of this process so far, in kilobytes.
long peakKilobytes()
{
    // This is a high-water mark that never falls when memory is given back. A reading therefore
    // belongs to a stage only if it is taken before the next stage starts, and only if that stage
    // rose above everything before it.
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Copies the atoms in list order into the input form of the diagram, which both construction
// methods and voronota are then given, so that their times are for the same balls.
std::list<InputBall> ballsOf(const Molecule& molecule)
{
    std::list<InputBall> balls;
    const zq_dListNode<Q::GeometryTier::Atom>* node = molecule.atoms.first;
    // The list is walked by its count and not up to a null node. The step to the next node sits in
    // the loop header so that it is also taken when an atom is skipped.
    for (int i = 0; i < molecule.atoms.size; ++i, node = node->next) {
        const Q::GeometryTier::Atom& atom = node->entity;
        // An atom without a residue is kept as a ball; the null test has to come before the
        // residue code is read.
        if (atom.residue != nullptr && atom.residue->residueCode == waterResidueCode)
            continue;
        InputBall ball;
        ball.x = atom.ball.centre.x;
        ball.y = atom.ball.centre.y;
        ball.z = atom.ball.centre.z;
        ball.r = atom.ball.radius;
        ball.id = atom.serial;
        balls.push_back(ball);
    }
    return balls;
}

// Wall-clock seconds of `voronota calculate-vertices` on the balls; negative when it cannot run.
double timeVoronota(const std::list<InputBall>& balls)
{
    // The process number in the name keeps two benchmarks running at the same time from writing
    // over each other's balls.
    const std::string input = "/tmp/norvan_bench_balls." + std::to_string(getpid()) + ".txt";
    const auto writeBalls = [&](std::ostream& out) {
        // Seventeen significant digits are enough to restore a double exactly, so voronota
        // computes on the same coordinates and radii.
        out.precision(17);
        for (const InputBall& b : balls)
            out << b.x << " " << b.y << " " << b.z << " " << b.r << "\n";
    };
    std::string reason;
    if (!writeOutputFile(input, writeBalls, reason))
        return -1.0;
    // The clock starts once the balls are on disk: the figure includes starting voronota and its
    // reading of the text, but not the writing of it.
    const double start = wallSeconds();
    const int status = std::system(("voronota calculate-vertices < " + input + " > /dev/null 2>&1").c_str());
    const double elapsed = wallSeconds() - start;
    // Removed before the status is looked at, so the file goes away whether or not the command
    // succeeded.
    std::remove(input.c_str());
    return status == 0 ? elapsed : -1.0;
}

// The figures of one molecule, filled in stage by stage by the functions below and printed by main
// as one row and the lines under it. Times are in seconds and peaks in kilobytes; a stage that did
// not run leaves its zeros.
struct Figures {
    std::size_t balls = 0;
    int state = 0;
    double load = 0, trace = 0, transfer = 0, quasiTriangulation = 0, spans = 0, build = 0;
    // The time in read is clocked around the model's whole call, while readFile, dual and
    // cacheCheck are the model's own figures for single steps.
    double write = 0, readFile = 0, dual = 0, read = 0, cacheCheck = 0;
    double channels = 0;
    int channelCount = 0;
    // Stays false when the model could not load the molecule or did not take its structures from
    // the file; main then prints FAILED in the last column.
    bool readBack = false;
    long peakVoronoi = 0, peakQuasiTriangulation = 0, peak = 0;
    VolumeAreaTiming volumeArea;
};

// Edge tracing, transfer and generator sort, then the quasi-triangulation with its spans and sorts.
void timeBuild(const std::list<InputBall>& balls, BallSetVoronoiDiagramCore& vd, QuasiTriangulationCore& qt,
               Figures& f)
{
    f.state = vd.constructFromBalls(balls, BallSetVoronoiDiagramCore::BY_EDGE_TRACING);
    const std::vector<double>& vdSteps = vd.getStepTimes();
    // Read before the conversion starts, as the mark would otherwise take in the memory of the
    // quasi-triangulation too.
    f.peakVoronoi = peakKilobytes();
    f.trace = vdSteps[BallSetVoronoiDiagramCore::STEP_EDGE_TRACING];
    f.transfer = vdSteps[BallSetVoronoiDiagramCore::STEP_TRANSFER] + vdSteps[BallSetVoronoiDiagramCore::STEP_SORT_GENERATORS];
    const std::clock_t start = std::clock();
    qt.convertFromVoronoiDiagram(vd);
    const double conversion = seconds(start);
    f.peakQuasiTriangulation = peakKilobytes();
    f.spans = qt.getStepTimes()[QuasiTriangulationCore::STEP_BETA_SPANS];
    // The spans are computed inside the conversion and have a column of their own, so they are
    // taken out here: a conversion of 5.0 s with 2.0 s of spans gives 3.0 s.
    f.quasiTriangulation = conversion - f.spans;
    // Uses the diagram's own total and not the sum of trace and transfer, and the whole conversion
    // with its spans. The ratios to the build time in main all rest on this figure.
    f.build = vdSteps[BallSetVoronoiDiagramCore::STEP_TOTAL] + conversion;
}

// The channel finder on the built structures at the probe and opening size of the example programs.
void timeChannels(BallSetVoronoiDiagramCore* vd, Figures& f)
{
    // main prints these two values as fixed text in its findChannels line, so a change here has to
    // be made there as well.
    const double probe = 1.4;
    const double opening = 2.8;
    const std::clock_t start = std::clock();
    // findChannels hands its list back through this pointer; the list is released here once its
    // size has been taken, outside the timed stretch.
    Q::GeometryTier::ChannelCoreList* channels = nullptr;
    Q::GeometryTier::findChannels(channels, vd, 0, probe, opening);
    f.channels = seconds(start);
    f.channelCount = channels->size();
    channels->release();
}

// The model's read path on the written file: header and end checks, the file, its spans, the pairing of
// balls with atom records, the geometric check of the file's cells against its balls and the dual
// Voronoi diagram.
void timeRead(const std::string& file, const std::string& qtf, Figures& f)
{
    MoleculeModel* model = new MoleculeModel();
    // Loading the molecule lies outside the clock, so the read time covers computeStructures
    // alone. If loading fails, the read figures stay zero and readBack stays false.
    if (model->loadMolecule(file)) {
        const std::clock_t start = std::clock();
        model->computeStructures(true, false, qtf, "");
        f.read = seconds(start);
        // The time counts as a time of reading only if the model really used the file, which its
        // status tells.
        f.readBack = model->getStructureStatus() == MoleculeModel::StructureStatus::ReadFromFile;
        f.readFile = model->getQuasiTriangulation()->getStepTimes()[QuasiTriangulationCore::STEP_READ_FILE];
        f.dual = model->getVoronoiDiagram()->getStepTimes()[BallSetVoronoiDiagramCore::STEP_TOTAL];
        f.cacheCheck = model->getCacheGeometryCheckSeconds();
    }
    model->release();
}

// Incremental insertion first (so that the peak memory is its own), then edge tracing of the same balls.
void compareIncrementalWithTracing(const std::vector<std::string>& files)
{
    std::printf("%-18s %6s %3s %8s %3s %8s %6s %7s %s\n", "molecule", "balls", "st", "incr", "st", "trace", "ratio",
                "KB/atom", "set aside");
    for (const std::string& file : files) {
        Molecule molecule;
        if (!readPDBModel(1, file, molecule)) {
            std::fprintf(stderr, "Error: could not read %s\n", file.c_str());
            // A file that cannot be read is reported and passed over; the remaining ones are still
            // timed and the program still returns 0.
            continue;
        }
        const std::list<InputBall> balls = ballsOf(molecule);
        BallSetVoronoiDiagramCore* incremental = new BallSetVoronoiDiagramCore();
        std::clock_t start = std::clock();
        const int incrementalState =
            incremental->constructFromBalls(balls, BallSetVoronoiDiagramCore::BY_INCREMENTAL_INSERTION);
        const double incrementalSeconds = seconds(start);
        // Taken before the second diagram exists. The mark carries over from one file to the next,
        // so with several files a small molecule after a large one shows the large one's peak.
        const long peak = peakKilobytes();
        const int setAside = incremental->getSetAsideBallCount();
        // Let go before edge tracing starts, so that the two diagrams are not held at the same
        // time; the count of balls set aside has to be read first.
        incremental->release();
        BallSetVoronoiDiagramCore* traced = new BallSetVoronoiDiagramCore();
        start = std::clock();
        const int tracedState = traced->constructFromBalls(balls, BallSetVoronoiDiagramCore::BY_EDGE_TRACING);
        const double tracedSeconds = seconds(start);
        traced->release();
        // Keeps what follows the last slash. Without a slash rfind returns npos, and adding 1
        // wraps round to 0, so the whole name is kept.
        const std::string name = file.substr(file.rfind('/') + 1);
        // A molecule that yields no balls is divided by 1 to avoid a division by zero.
        const double atoms = balls.empty() ? 1.0 : (double)balls.size();
        // The ratio is above 1 when insertion is the slower: 3.0 s against 2.0 s gives 1.50. It is
        // printed as 0 when tracing took no measurable time.
        std::printf("%-18s %6zu %3d %8.2f %3d %8.2f %6.2f %7.2f %d\n", name.c_str(), balls.size(), incrementalState,
                    incrementalSeconds, tracedState, tracedSeconds, tracedSeconds > 0 ? incrementalSeconds / tracedSeconds : 0.0,
                    peak / atoms, setAside);
        // Shows each row as soon as it is ready, also when the output goes to a pipe or a file and
        // would be held back in a buffer.
        std::fflush(stdout);
    }
    std::printf("columns: incr, trace = processor seconds of incremental insertion and of edge tracing with its "
                "transfer; ratio = incr / trace (goal on 4jsv: at most 1.5); KB/atom = peak resident memory per "
                "atom after incremental insertion (run one file per process)\n");
}

} // namespace

// Checks the whole command line and the reference tools first, then runs either the comparison of
// the two construction methods or the full timing with the flat sets after it. Returns 1 for a
// wrong command line or an absent tool, otherwise 0.
int main(int argc, char** argv)
{
    bool withVoronota = false;
    bool withFreesasa = false;
    bool incremental = false;
    // The largest flat set timed; 0 for none.
    std::size_t flatSetAtoms = 0;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--flat")
            flatSetAtoms = 8200;
        else if (argument.rfind("--flat=", 0) == 0) {
            // Seven is the length of "--flat=", so this points at the first character of the
            // number.
            const char* number = argument.c_str() + 7;
            char* end = nullptr;
            // strtoul would accept leading spaces and a sign and turn -5 into a huge number, so
            // the first character must be a digit. The cast is needed because isdigit is undefined
            // for negative character values.
            flatSetAtoms = std::isdigit(static_cast<unsigned char>(*number)) ? std::strtoul(number, &end, 10) : 0;
            // "500" passes; "500x" is refused because end stops at the x, and "0" because it would
            // mean no flat sets. With no digit at all end is still null, and the test for zero
            // ends the condition before end is read.
            if (flatSetAtoms == 0 || end == nullptr || *end != '\0') {
                std::fprintf(stderr, "norvan_bench: %s needs a whole number of atoms above 0\n%s", argument.c_str(),
                             USAGE);
                return 1;
            }
        } else if (argument == "--voronota")
            withVoronota = true;
        else if (argument == "--freesasa")
            withFreesasa = true;
        else if (argument == "--incremental")
            incremental = true;
        else if (argument.compare(0, 2, "--") == 0) {
            std::fprintf(stderr, "norvan_bench: unknown option %s\n%s", argument.c_str(), USAGE);
            return 1;
        } else
            files.push_back(argument);
    }
    // Flat sets may be timed without a molecule, but the incremental comparison needs files and
    // cannot be combined with the other options.
    if ((files.empty() && flatSetAtoms == 0) || (incremental && (withVoronota || withFreesasa || flatSetAtoms > 0))) {
        std::fprintf(stderr, "%s", USAGE);
        return 1;
    }
    if (withVoronota && !voronotaIsInstalled()) {
        std::fprintf(stderr, "norvan_bench: --voronota needs voronota, which is not installed (Debian package "
                             "voronota)\n");
        return 1;
    }
    if (withFreesasa && !freesasaModuleIsInstalled()) {
        std::fprintf(stderr, "norvan_bench: --freesasa needs the freesasa module of /usr/bin/python3, which is not "
                             "installed (Debian package python3-freesasa)\n");
        return 1;
    }
    if (incremental) {
        compareIncrementalWithTracing(files);
        return 0;
    }
    // The widths here match those of the row printed for each molecule below; a column added to
    // one needs its place in the other.
    std::printf("%-14s %6s %3s %6s %7s %6s %6s %6s %7s %6s %6s %6s %6s %6s %7s %6s %6s %6s %6s %s\n", "molecule",
                "balls", "st", "load", "trace", "transf", "QT", "spans", "build", "write", "rdfile", "dual", "read",
                "ratio", "peakMB", "KB/vd", "KB/qt", "KB/all", "ok", withVoronota ? "voronota" : "");
    // Starts with zero balls, which printFlatSetRows takes as no protein to compare with, and
    // stays so if no molecule could be read.
    ProteinTracing largest;
    for (const std::string& file : files) {
        // Compared with the peak at the end of this pass to tell whether this molecule raised the
        // mark itself.
        const long memoryBefore = peakKilobytes();
        Figures f;
        VoidsTiming voids;
        std::clock_t start = std::clock();
        Molecule molecule;
        if (!readPDBModel(1, file, molecule)) {
            std::fprintf(stderr, "Error: could not read %s\n", file.c_str());
            continue;
        }
        const std::list<InputBall> balls = ballsOf(molecule);
        f.balls = balls.size();
        f.load = seconds(start);

        const std::string qtf = "/tmp/norvan_bench." + std::to_string(getpid()) + ".qtf";
        {
            // Both structures live only inside this block. They are released before timeRead lets
            // the model set up its own, so that the overall peak does not hold two sets at once.
            BallSetVoronoiDiagramCore* vd = new BallSetVoronoiDiagramCore();
            QuasiTriangulationCore* qt = new QuasiTriangulationCore();
            // Has to come first, as the voids, the volume and area, the writing and the channels
            // all work on the structures it fills.
            timeBuild(balls, *vd, *qt, f);
            voids = timeVoids(*vd, *qt, VOID_PROBE);
            f.volumeArea = timeVolumeArea(*qt, volumeAreaProbe, withFreesasa);
            start = std::clock();
            writeQTFile(qtf, *qt, file, qtfModel, qtfRadiusSetOfSource);
            f.write = seconds(start);
            timeChannels(vd, f);
            qt->release();
            vd->release();
        }
        // Needs the .qtf just written, which is why the file is removed only afterwards.
        timeRead(file, qtf, f);
        std::remove(qtf.c_str());
        f.peak = peakKilobytes();

        const std::string name = file.substr(file.rfind('/') + 1);
        // On equal sizes the molecule timed first is kept.
        if (f.balls > largest.balls)
            largest = ProteinTracing{name, f.balls, f.trace};
        const double atoms = f.balls > 0 ? (double)f.balls : 1.0;
        // The row is left without a line end so that voronota's time can follow on it. The ratio
        // is build over read: 6.0 s against 1.5 s prints 4.0.
        std::printf("%-14s %6zu %3d %6.2f %7.2f %6.2f %6.2f %6.2f %7.2f %6.2f %6.2f %6.2f %6.2f %6.1f %7.1f %6.2f %6.2f "
                    "%6.2f %6s",
                    name.c_str(), f.balls, f.state, f.load, f.trace, f.transfer, f.quasiTriangulation, f.spans,
                    f.build, f.write, f.readFile, f.dual, f.read, f.read > 0 ? f.build / f.read : 0.0,
                    f.peak / 1024.0, f.peakVoronoi / atoms, f.peakQuasiTriangulation / atoms, f.peak / atoms,
                    f.readBack ? "read" : "FAILED");
        if (withVoronota) {
            const double voronotaSeconds = timeVoronota(balls);
            if (voronotaSeconds >= 0.0)
                std::printf(" %8.2f", voronotaSeconds);
            else
                std::printf(" %8s", "FAILED");
        }
        std::printf("\n");
        std::printf("%-14s findChannels (1.4, 2.8): %d channels in %.2f s, %.2f of the build time\n", "",
                    f.channelCount, f.channels, f.build > 0 ? f.channels / f.build : 0.0);
        // A count of -1 means that the voids computation gave back no list. The finder's times
        // come from a run of their own, so they are not parts of the time with measures.
        std::printf("%-14s voids at %.1f: %d; finder %.2f s (copy %.2f, cut %.2f, outside %.2f, voids %.2f), "
                    "with measures %.2f s; voids / build = %.2f\n",
                    "", VOID_PROBE, voids.voids, voids.finderSeconds, voids.finderSteps[1], voids.finderSteps[2],
                    voids.finderSteps[10], voids.finderSteps[11], voids.seconds,
                    f.build > 0 ? voids.seconds / f.build : 0.0);
        std::printf("%-14s geometric check of the .qtf's cells against its balls: %.3f s, %.3f of the read path\n", "",
                    f.cacheCheck, f.read > 0 ? f.cacheCheck / f.read : 0.0);
        std::printf("%-14s volume and area at %.1f: %.4f s (volume %.6g, area %.6g)", "", volumeAreaProbe,
                    f.volumeArea.seconds, f.volumeArea.volume, f.volumeArea.area);
        // The time starts out negative and is set only when freesasa gave an answer; the failure
        // is reported only if freesasa was asked for. The lower bound of 1e-9 on the divisor
        // prevents a division by zero.
        if (f.volumeArea.freesasaSeconds >= 0.0)
            std::printf("; freesasa default Lee-Richards: %.4f s (area %.6g), %.1f times the time%s",
                        f.volumeArea.freesasaSeconds, f.volumeArea.freesasaArea,
                        f.volumeArea.freesasaSeconds / std::max(f.volumeArea.seconds, 1e-9),
                        name == "4jsv.pdb" ? (f.volumeArea.freesasaSeconds >= 10.0 * f.volumeArea.seconds
                                                  ? " (goal of at least 10 met)"
                                                  : " (goal of at least 10 NOT met)")
                                           : "");
        else if (withFreesasa)
            std::printf("; freesasa FAILED (no area read from its Python module)");
        std::printf("\n");
        // The mark did not rise during this molecule, so the memory columns above show an earlier
        // peak and not its own.
        if (f.peak <= memoryBefore)
            std::printf("%-14s (peak memory set by an earlier molecule; run one file per process)\n", "");
        // The goal lines appear only for a file of exactly this name. Multiplying avoids a
        // division: with 10 s of building, 1.5 s of voids meet the goal, as 7.5 is not above 10.
        if (name == "4jsv.pdb")
            std::printf("goal on 4jsv: the voids at %.1f (measures included) %s at most a fifth of the time of "
                        "building: voids / build = %.2f\n", VOID_PROBE,
                        5.0 * voids.seconds <= f.build ? "take" : "do NOT take",
                        f.build > 0 ? voids.seconds / f.build : 0.0);
        if (name == "4jsv.pdb")
            std::printf("goal on 4jsv: reading the .qtf back (with the Voronoi diagram) %s 3 times faster than "
                        "building: %.1f\n", f.build >= 3.0 * f.read ? "is at least" : "is NOT", f.build / f.read);
        if (name == "4jsv.pdb")
            std::printf("goal on 4jsv: the geometric check of the .qtf %s at most a tenth of the read path: %.3f\n",
                        10.0 * f.cacheCheck <= f.read ? "takes" : "does NOT take",
                        f.read > 0 ? f.cacheCheck / f.read : 0.0);
        if (name == "4jsv.pdb")
            std::printf("goal on 4jsv: findChannels %s at most a third of the build time: %.2f\n",
                        3.0 * f.channels <= f.build ? "takes" : "does NOT take", f.channels / f.build);
        std::fflush(stdout);
    }
    std::printf("columns: trace = edge tracing; transf = transfer and generator sort; QT = quasi-triangulation "
                "without spans; build = all of these and the spans; write = the .qtf; rdfile = reading the file "
                "into its store; dual = the Voronoi diagram from the quasi-triangulation; read = the model's whole "
                "read path; ratio = build / read; KB/vd, KB/qt, KB/all = peak resident memory per atom after the Voronoi "
                "diagram, after the quasi-triangulation and spans, and over the whole run; ok = the model used the "
                "file\n");
    // Runs after the loop because the flat sets are compared with the largest molecule, known only
    // once all have been timed.
    if (flatSetAtoms > 0)
        printFlatSetRows(flatSetAtoms, largest);
    return 0;
}
