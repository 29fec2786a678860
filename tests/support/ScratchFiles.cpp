// Scratch files for reader fixtures.
#include "support/ScratchFiles.h"

#include <fstream>

#include <gtest/gtest.h>

std::string writeScratchFile(const std::string& name, const std::string& contents)
{
    const std::string path = testing::TempDir() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    return path;
}
