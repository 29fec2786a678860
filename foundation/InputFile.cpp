// Regular-file check before the open, so that nothing but a regular file is ever opened for reading.
#include "foundation/InputFile.h"

#include <filesystem>
#include <system_error>

namespace {

bool isRegularFile(const std::string& name)
{
    std::error_code error;
    return std::filesystem::is_regular_file(name, error);
}

}  // namespace

bool openInputFile(const std::string& name, std::ifstream& in, std::ios::openmode mode)
{
    if (!isRegularFile(name))
        return false;
    in.open(name, mode | std::ios::in);
    return in.is_open();
}
