// Small text files written under the test's temporary folder, for reader fixtures, and what a folder holds.
#pragma once

#include <string>
#include <vector>

// Writes contents byte for byte to a file called name in the temporary folder; returns its path.
std::string writeScratchFile(const std::string& name, const std::string& contents);

// The names of the entries of a folder, sorted.
std::vector<std::string> entriesOf(const std::string& folder);
