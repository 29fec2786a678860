// File size through a binary input stream, opened only for a regular file.
#include "foundation/FileSize.h"

#include "foundation/InputFile.h"

std::int64_t getFileSize(const std::string& name)
{
    std::ifstream file;
    if (!openInputFile(name, file, std::ios::binary))
        return 0;
    return getOpenFileSize(file);
}

std::int64_t getOpenFileSize(std::ifstream& file)
{
    file.seekg(0, std::ios::beg);
    const std::streamoff start = file.tellg();
    file.seekg(0, std::ios::end);
    const std::streamoff end = file.tellg();
    if (!file.good() || start < 0 || end < start)
        return 0;
    return static_cast<std::int64_t>(end - start);
}
