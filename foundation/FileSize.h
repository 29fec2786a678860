// Size in bytes of a file on disk, for the molecule record and the quasi-triangulation file header.
// Sizes are 64-bit; anything that is not a readable regular file reports 0.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

// The size of the named regular file (opened in binary mode: end position minus start position); 0 when
// the file is missing, is not a regular file (a directory, for example), cannot be opened or cannot seek.
std::int64_t getFileSize(const std::string& name);

// The size of a file opened in binary mode, measured from its start to its end; the stream is left at the
// end. 0 when it cannot seek.
std::int64_t getOpenFileSize(std::ifstream& file);
