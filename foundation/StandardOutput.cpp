// Checking the standard output stream at the end of a program.
#include "foundation/StandardOutput.h"

#include <iostream>

bool standardOutputWasWritten(const std::string& programName)
{
    std::cout.flush();
    if (std::cout)
        return true;
    std::cerr << programName << ": the output could not be written to the standard output" << std::endl;
    return false;
}
