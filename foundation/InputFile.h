// Opening a named file for reading, for every reader of the library: only a regular file is opened, since
// a pipe would block the open and a device such as /dev/zero never ends.
#pragma once

#include <fstream>
#include <string>

// Opens the named file into `in` with the given mode (std::ios::in is always added) when the name (after
// symbolic links) is a regular file; a missing name, a directory, a pipe, a socket or a device is not
// opened at all. True when the stream is open.
bool openInputFile(const std::string& name, std::ifstream& in, std::ios::openmode mode);
