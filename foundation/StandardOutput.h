// The last step of a program that prints a report: whether the report reached the standard output.
#pragma once

#include <string>

// Flushes the standard output stream; when the stream failed at any point of the run (a full disk or
// device, a closed output), writes a line naming the program on the standard error stream and returns
// false, so that the program can end with a failure instead of a report that was lost.
bool standardOutputWasWritten(const std::string& programName);
