// Benchmark part: the Lee-Richards volume and area at a probe radius from built structures, timed, and
// freesasa's default Lee-Richards area on the same balls through its Python module, timed by itself.
#pragma once

namespace Q {
namespace CoreTier {
class QuasiTriangulationCore;
}  // namespace CoreTier
}  // namespace Q

struct VolumeAreaTiming {
    double seconds = 0.0;  // processor seconds of one computation (the best of a few runs)
    double volume = 0.0;
    double area = 0.0;
    double freesasaSeconds = -1.0;  // wall seconds of freesasa's computation alone; negative when it cannot run
    double freesasaArea = 0.0;
};

VolumeAreaTiming timeVolumeArea(Q::CoreTier::QuasiTriangulationCore& qt, double probe, bool withFreesasa);
