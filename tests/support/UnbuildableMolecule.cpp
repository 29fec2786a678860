// Test helper: a molecule whose Voronoi diagram the construction cannot build (see the header).
#include "support/UnbuildableMolecule.h"

#include <cstdio>

std::string unbuildableChainPdb()
{
    std::string text;
    for (int i = 0; i < 257; ++i) {
        const bool iodine = i % 2 == 0;
        const double y = iodine ? 0.0 : (i % 4 == 1 ? 0.3 : -0.3);
        char line[100];
        std::snprintf(line, sizeof line, "HETATM%5d %-4s %3s A%4d    %8.3f%8.3f%8.3f  1.00 10.00          %2s  \n",
                      i + 1, iodine ? "I" : "H", iodine ? "IOD" : "HHH", i + 1, 1.5 * i, y, 0.0, iodine ? " I" : " H");
        text += line;
    }
    return text + "END\n";
}
