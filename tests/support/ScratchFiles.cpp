// Scratch files for reader fixtures, and the entries of a folder.
#include "support/ScratchFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

// Creates fixture files in the test's temporary folder, replacing one of the same name, and lists
// the plain names in a folder.
std::string writeScratchFile(const std::string& name, const std::string& contents)
{
    const std::string path = testing::TempDir() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents;
    return path;
}

std::vector<std::string> entriesOf(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}
