// Benchmark part: whether the reference tools that the benchmark can time beside its own figures are
// installed, so that a run asked for one that is missing stops at once and says which, before any timing.
#pragma once

// `voronota` on the PATH (Debian package voronota).
bool voronotaIsInstalled();
// The freesasa module of /usr/bin/python3 (Debian package python3-freesasa).
bool freesasaModuleIsInstalled();
