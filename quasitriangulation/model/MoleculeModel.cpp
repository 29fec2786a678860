// The molecule model: loading, the structures (built or read back from the ".qtf" cache), relinking
// and the atom counts.
#include "quasitriangulation/model/MoleculeModel.h"

#include <ctime>
#include <iostream>

#include "foundation/ElapsedSeconds.h"
#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/model/AtomRecordOfVertex.h"
#include "quasitriangulation/model/BallToAtomPairing.h"
#include "quasitriangulation/model/MoleculeFileLoading.h"
#include "quasitriangulation/model/QTFileCacheCheck.h"
#include "quasitriangulation/model/QTFileCacheGeometryCheck.h"
#include "quasitriangulation/qtfile/QTFileName.h"
#include "quasitriangulation/qtfile/QTFileWriter.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

namespace Q {
namespace GeometryTier {

using CoreTier::BallSetVoronoiDiagramCore;
using CoreTier::BetaComplexView;
using CoreTier::InputBall;
using CoreTier::QTVertexCore;
using CoreTier::QuasiTriangulationCore;

namespace {

// The model reads and writes model 1 of a ".qtf" file and recomputes the Voronoi vertices from the balls.
const int FILE_MODEL = 1;
// Passed to constructFromQTFile so that the Voronoi vertices are not taken from the file.
const bool FILE_VORONOI_VERTICES = false;

}  // namespace

// The model starts with two empty cores rather than null pointers, so resetCores and destroy can
// release them without a test.
MoleculeModel::MoleculeModel()
    : m_voronoiDiagram(new BallSetVoronoiDiagramCore()),
      m_quasiTriangulation(new QuasiTriangulationCore()),
      m_lastStepSeconds(0.0),
      m_structureStatus(StructureStatus::NotComputed),
      m_constructionState(BallSetVoronoiDiagramCore::CONSTRUCTION_NOT_BUILT),
      m_cacheGeometryCheckSeconds(0.0),
      m_referenceCount(1)
{
}

// Does not release the two cores, which are held by raw pointers; destroy does that before it
// deletes the model.
MoleculeModel::~MoleculeModel() = default;

void MoleculeModel::release()
{
    if (--m_referenceCount <= 0)
        destroy();
}

// The cores go before the atoms because their generators hold pointers to the records in m_atoms.
void MoleculeModel::destroy()
{
    m_quasiTriangulation->release();
    m_voronoiDiagram->release();
    m_atoms.clear();
    delete this;
}

void MoleculeModel::clearAtoms() { m_atoms.clear(); }

// Also puts the status and the construction state back to their initial values, so a caller that
// wants to report a failure must set them after this call. The atoms stay.
void MoleculeModel::resetCores()
{
    m_voronoiDiagram->release();
    m_voronoiDiagram = new BallSetVoronoiDiagramCore();
    m_quasiTriangulation->release();
    m_quasiTriangulation = new QuasiTriangulationCore();
    m_structureStatus = StructureStatus::NotComputed;
    m_constructionState = BallSetVoronoiDiagramCore::CONSTRUCTION_NOT_BUILT;
}

bool MoleculeModel::loadMolecule(const std::string& fileName, ReadFailure* failure)
{
    const std::clock_t start = std::clock();
    // Atoms and cores are emptied together: generators of the old cores point at the old records.
    clearAtoms();
    resetCores();
    m_sourceFileName = fileName;
    const bool loaded = loadMoleculeIntoModel(fileName, *this, failure);
    m_lastStepSeconds = secondsSince(start);
    return loaded;
}

std::string MoleculeModel::makeQTFileName() const { return qtFileNameOf(m_sourceFileName, getAtomCount()); }

// Each ball carries the address of its record as user data, which is how atomRecordOfVertex later
// finds the atom. A std::list keeps its elements in place as it grows, so the addresses hold until
// the record is removed. The serial goes along as the ball id, by which a ball read back from a
// file is paired again.
std::list<InputBall> MoleculeModel::makeInputBalls()
{
    std::list<InputBall> balls;
    for (AtomRecord& atom : m_atoms) {
        InputBall ball;
        ball.x = atom.ball.centre.x;
        ball.y = atom.ball.centre.y;
        ball.z = atom.ball.centre.z;
        ball.r = atom.ball.radius;
        ball.userData = &atom;
        ball.id = atom.serial;
        balls.push_back(ball);
    }
    return balls;
}

int MoleculeModel::buildVoronoiDiagram(const std::list<InputBall>& balls)
{
    m_voronoiDiagram->release();
    m_voronoiDiagram = new BallSetVoronoiDiagramCore();
    const std::list<InputBall> copied(balls);
    return m_voronoiDiagram->constructFromBalls(copied, BallSetVoronoiDiagramCore::BY_EDGE_TRACING);
}

// Traces the Voronoi diagram from the atoms' balls, then converts it to the quasi-triangulation. A
// failure in either step leaves empty cores and the status BuildFailed.
bool MoleculeModel::buildStructures()
{
    m_constructionState = buildVoronoiDiagram(makeInputBalls());
    if (m_constructionState != BallSetVoronoiDiagramCore::CONSTRUCTION_OK) {
        // Saved across resetCores, which would overwrite the tracer's state with the not-built
        // value.
        const int state = m_constructionState;
        resetCores();
        m_constructionState = state;
        m_structureStatus = StructureStatus::BuildFailed;
        return false;
    }
    if (!m_quasiTriangulation->convertFromVoronoiDiagram(*m_voronoiDiagram)) {
        // Unlike above, the construction state is not restored here, so after a failed conversion
        // it reads as not built.
        resetCores();
        m_structureStatus = StructureStatus::BuildFailed;
        return false;
    }
    m_structureStatus = StructureStatus::Built;
    return true;
}

bool MoleculeModel::readStructuresFromFile(const std::string& qtName)
{
    // These checks come before anything is loaded, so the cores are still untouched on this return
    // and need no reset.
    if (!qtFileHeaderMatchesSource(qtName, m_sourceFileName) || !qtFileEndsWithEndModel(qtName))
        return false;
    // The steps run in this order and stop at the first failure. Relinking rejects a file whose
    // balls do not pair one to one with the atoms before the geometric check is run, and the
    // Voronoi diagram is derived only from a quasi-triangulation that passed both.
    const bool usable = m_quasiTriangulation->constructFromQTFile(qtName, FILE_MODEL, FILE_VORONOI_VERTICES) &&
                        relinkGeneratorsToAtoms() && checkCacheGeometry(qtName) &&
                        m_voronoiDiagram->convertFromQuasiTriangulation(*m_quasiTriangulation);
    if (!usable) {
        // A failed step may leave the cores partly filled; they are emptied so that
        // buildStructures starts afresh.
        resetCores();
        return false;
    }
    m_structureStatus = StructureStatus::ReadFromFile;
    return true;
}

bool MoleculeModel::checkCacheGeometry(const std::string& qtName)
{
    const std::clock_t start = std::clock();
    std::string fault;
    const bool fits = GeometryTier::quasiTriangulationFitsItsBalls(*m_quasiTriangulation, fault);
    // Timed whether or not the check passes; the same time is also part of the last step's seconds
    // in computeStructures.
    m_cacheGeometryCheckSeconds = secondsSince(start);
    if (!fits)
        std::cerr << "Error: quasi-triangulation file \"" << qtName
                  << "\" not used: the cache does not match its balls (" << fault << "); building anew\n";
    return fits;
}

bool MoleculeModel::computeStructures(const bool& readQT, const bool& writeQT, const std::string& qtInputName,
                                      const std::string& qtOutputName)
{
    const std::clock_t start = std::clock();
    resetCores();
    m_cacheGeometryCheckSeconds = 0.0;
    if (m_atoms.empty()) {
        // Set after resetCores, which has just put the status to NotComputed.
        m_structureStatus = StructureStatus::NoAtoms;
        m_lastStepSeconds = secondsSince(start);
        return false;
    }
    // With readQT unset the file is not looked at. A file that is refused is no error: the next
    // line builds the structures instead.
    const bool read = readQT && readStructuresFromFile(qtInputName.empty() ? makeQTFileName() : qtInputName);
    const bool computed = read || buildStructures();
    // Taken before the file is written, so the step time leaves out the writing.
    m_lastStepSeconds = secondsSince(start);
    // Writing does not depend on where the structures came from: those just read from a file are
    // written too when writeQT is set.
    if (computed && writeQT) {
        // The index is 1 for atoms that came without a source file and 0 for a loaded one.
        const int radiusSetIndex = m_sourceFileName.empty() ? 1 : 0;
        CoreTier::writeQTFile(qtOutputName.empty() ? makeQTFileName() : qtOutputName, *m_quasiTriangulation,
                              m_sourceFileName, FILE_MODEL, radiusSetIndex);
    }
    return computed;
}

// True only if no ball and no record is left over: 99 paired balls against 100 records give false,
// and readStructuresFromFile then drops the file.
bool MoleculeModel::relinkGeneratorsToAtoms()
{
    return pairBallsWithAtomRecords(m_quasiTriangulation->getGeneratorList(), m_atoms);
}

bool MoleculeModel::hasStructures() const
{
    return m_structureStatus == StructureStatus::Built || m_structureStatus == StructureStatus::ReadFromFile;
}

// Returns the view's own vertex count; no atom record is looked up here.
int MoleculeModel::countBoundaryAtoms(const double& probe)
{
    const std::clock_t start = std::clock();
    std::list<QTVertexCore*> vertices;
    const int count = BetaComplexView(m_quasiTriangulation, probe).collectBoundaryVertices(vertices);
    m_lastStepSeconds = secondsSince(start);
    return count;
}

int MoleculeModel::countBuriedAtoms(const double& probe)
{
    const std::clock_t start = std::clock();
    std::list<QTVertexCore*> vertices;
    const int count = BetaComplexView(m_quasiTriangulation, probe).collectInteriorVertices(vertices);
    m_lastStepSeconds = secondsSince(start);
    return count;
}

CountedList* MoleculeModel::collectBoundaryAtoms(const double& probe)
{
    const std::clock_t start = std::clock();
    std::list<QTVertexCore*> vertices;
    BetaComplexView(m_quasiTriangulation, probe).collectBoundaryVertices(vertices);
    // The list starts with count 1, which passes to the caller, who gives it up through release.
    auto* atoms = new CountedList();
    // The records follow the order of the vertices, not of the serials; vertices without a record
    // are skipped by append.
    for (QTVertexCore* vertex : vertices)
        atoms->append(atomRecordOfVertex(vertex));
    m_lastStepSeconds = secondsSince(start);
    return atoms;
}

// Works as collectBoundaryAtoms does, but on the interior vertices at the same probe value; the
// caller owns the new list here too.
CountedList* MoleculeModel::collectBuriedAtoms(const double& probe)
{
    const std::clock_t start = std::clock();
    std::list<QTVertexCore*> vertices;
    BetaComplexView(m_quasiTriangulation, probe).collectInteriorVertices(vertices);
    auto* atoms = new CountedList();
    for (QTVertexCore* vertex : vertices)
        atoms->append(atomRecordOfVertex(vertex));
    m_lastStepSeconds = secondsSince(start);
    return atoms;
}

}  // namespace GeometryTier
}  // namespace Q
