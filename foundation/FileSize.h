// Size in bytes of a file on disk, for the molecule record and the quasi-triangulation file header, and
// whether a name is a regular file, which every reader asks before it opens one: a pipe would block the
// open and a device such as /dev/zero would never end. Sizes are 64-bit; anything that is not a readable
// regular file reports 0.
#pragma once

#include <cstdint>
#include <string>

// The size of the named regular file (opened in binary mode: end position minus start position); 0 when
// the file is missing, is not a regular file (a directory, for example), cannot be opened or cannot seek.
std::int64_t getFileSize(const std::string& name);

// Whether the name (after symbolic links) is a regular file: false for a missing name, a directory, a
// pipe, a socket or a device.
bool isRegularFile(const std::string& name);
