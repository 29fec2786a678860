// File size through a binary input stream, refusing directories and other non-regular files first.
#include "foundation/FileSize.h"

#include <filesystem>
#include <fstream>
#include <system_error>

bool isRegularFile(const std::string& name)
{
    std::error_code error;
    return std::filesystem::is_regular_file(name, error);
}

std::int64_t getFileSize(const std::string& name)
{
    if (!isRegularFile(name)) {
        return 0;
    }
    std::ifstream file(name, std::ios::in | std::ios::binary);
    if (!file.good()) {
        return 0;
    }
    file.seekg(0, std::ios::beg);
    const std::streamoff start = file.tellg();
    file.seekg(0, std::ios::end);
    const std::streamoff end = file.tellg();
    if (!file.good() || start < 0 || end < start) {
        return 0;
    }
    return static_cast<std::int64_t>(end - start);
}
