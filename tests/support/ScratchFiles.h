// Small text files written under the test's temporary folder, for reader fixtures.
#pragma once

#include <string>

// Writes contents byte for byte to a file called name in the temporary folder; returns its path.
std::string writeScratchFile(const std::string& name, const std::string& contents);
