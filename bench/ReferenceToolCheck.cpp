// Benchmark part: the presence of voronota and of freesasa's Python module, each asked of the shell.
#include "ReferenceToolCheck.h"

#include <cstdlib>

bool voronotaIsInstalled()
{
    return std::system("command -v voronota > /dev/null 2>&1") == 0;
}

bool freesasaModuleIsInstalled()
{
    return std::system("/usr/bin/python3 -c 'import freesasa' > /dev/null 2>&1") == 0;
}
