// Writing a named output file whole or not at all, for every writer of the library and the programs: the
// text goes to a new temporary file beside it, which then takes the name's place in one rename.
#pragma once

#include <functional>
#include <ostream>
#include <string>

// Runs `write` on a stream into a new temporary file in the folder of `name` (created exclusively under a
// unique random name, so that no link is followed and no pipe, device or other file is ever opened),
// flushes and closes it, checking each step, and renames it over `name`: whatever entry had that name (a
// file, a link, a pipe) is replaced, never opened or followed, and a reader sees either the old entry or
// the whole new text. On any failure the temporary file is removed, `name` is left as it was and false is
// returned with the step and the operating system's reason in `reason`.
bool writeOutputFile(const std::string& name, const std::function<void(std::ostream&)>& write, std::string& reason);
