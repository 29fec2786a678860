// The facade through which the example programs drive the library: the atom records of one molecule,
// the Voronoi diagram of their balls and its quasi-triangulation (built, or read back from the ".qtf"
// cache), and the boundary and buried atom counts for a probe radius.
#pragma once

#include <list>
#include <string>

#include "molecule/ReadFailure.h"
#include "quasitriangulation/model/AtomRecord.h"
#include "quasitriangulation/model/CountedList.h"
#include "voronoi/cores/InputBall.h"

namespace Q {
namespace CoreTier {
class BallSetVoronoiDiagramCore;
class QuasiTriangulationCore;
}  // namespace CoreTier

namespace GeometryTier {

class MoleculeModel {
public:
    // What the last computeStructures gave.
    enum class StructureStatus {
        NotComputed,
        NoAtoms,          // nothing to build from: a failed load, an unknown extension or only water
        Built,            // traced and converted
        ReadFromFile,     // read back from a matching ".qtf" file
        BuildFailed       // the edge tracer ended in state 2 or 3 (see getConstructionState)
    };

    // No atoms, two empty cores, count 1.
    MoleculeModel();
    MoleculeModel(const MoleculeModel&) = delete;
    MoleculeModel& operator=(const MoleculeModel&) = delete;

    int getReferenceCount() const { return m_referenceCount; }
    void addReference() { ++m_referenceCount; }
    // Lowers the count; at 0 or below destroy (the cores released, the records freed).
    void release();

    void clearAtoms();
    // Puts fresh empty cores in place of both (the old ones released).
    void resetCores();
    // The load step: clears the atoms and the cores, sets the source name and reads the file. False when
    // the reader failed (the model then has no atoms; failure, when given, holds the reader's cause).
    bool loadMolecule(const std::string& fileName, ReadFailure* failure = nullptr);

    // Reads the structures from the ".qtf" file when readQT is set and the file is a valid cache of these
    // atoms, else builds them; on success writes the file when writeQT is set. Empty names select
    // makeQTFileName. True when the model has its structures; without atoms, or after a failed build,
    // nothing is built or written and the model keeps empty cores.
    bool computeStructures(const bool& readQT, const bool& writeQT, const std::string& qtInputName,
                           const std::string& qtOutputName);
    // The default ".qtf" name of the source (see qtFileNameOf).
    std::string makeQTFileName() const;
    // Replaces the Voronoi core by the edge-traced diagram of the balls; returns the tracer's state.
    int buildVoronoiDiagram(const std::list<CoreTier::InputBall>& balls);
    // Ties every ball generator of the quasi-triangulation to its own atom record (same serial, same
    // radius, the centre moved by the edge tracer's perturbation alone). True when every generator and
    // every record are paired one to one; otherwise unpaired generators carry no record.
    bool relinkGeneratorsToAtoms();

    int countBoundaryAtoms(const double& probe);
    int countBuriedAtoms(const double& probe);
    // New lists (count 1) of the records of the boundary / buried vertices at beta = probe.
    CountedList* collectBoundaryAtoms(const double& probe);
    CountedList* collectBuriedAtoms(const double& probe);

    std::list<AtomRecord>& getAtoms() { return m_atoms; }
    const std::list<AtomRecord>& getAtoms() const { return m_atoms; }
    int getAtomCount() const { return static_cast<int>(m_atoms.size()); }
    CoreTier::BallSetVoronoiDiagramCore* getVoronoiDiagram() const { return m_voronoiDiagram; }
    CoreTier::QuasiTriangulationCore* getQuasiTriangulation() const { return m_quasiTriangulation; }
    const std::string& getSourceFileName() const { return m_sourceFileName; }
    double getLastStepSeconds() const { return m_lastStepSeconds; }
    // The example programs time the analyses they run on the cores here.
    void setLastStepSeconds(double seconds) { m_lastStepSeconds = seconds; }
    StructureStatus getStructureStatus() const { return m_structureStatus; }
    // The edge tracer's state of the last build (0 when nothing was traced).
    int getConstructionState() const { return m_constructionState; }
    // Processor seconds of the geometric check of the last ".qtf" file read (0 when none was checked).
    double getCacheGeometryCheckSeconds() const { return m_cacheGeometryCheckSeconds; }
    bool hasStructures() const;

private:
    ~MoleculeModel();
    void destroy();
    std::list<CoreTier::InputBall> makeInputBalls();
    // Reads the structures from a ".qtf" file that matches the source and the atoms and whose
    // quasi-triangulation is that of its balls; false (empty cores) otherwise.
    bool readStructuresFromFile(const std::string& qtName);
    // The local geometric check of the quasi-triangulation just read, timed; says on stderr why a file
    // fails it.
    bool checkCacheGeometry(const std::string& qtName);
    bool buildStructures();

    std::list<AtomRecord> m_atoms;
    CoreTier::BallSetVoronoiDiagramCore* m_voronoiDiagram;
    CoreTier::QuasiTriangulationCore* m_quasiTriangulation;
    double m_lastStepSeconds;
    std::string m_sourceFileName;
    StructureStatus m_structureStatus;
    int m_constructionState;
    double m_cacheGeometryCheckSeconds;
    int m_referenceCount;
};

}  // namespace GeometryTier
}  // namespace Q
