// Header and ending checks of a ".qtf" cache.
#include "quasitriangulation/model/QTFileCacheCheck.h"

#include <fstream>

#include "foundation/FileSize.h"
#include "foundation/InputFile.h"
#include "quasitriangulation/qtfile/QTFileKeywords.h"

namespace Q {
namespace GeometryTier {

namespace {

// The header is a handful of lines; a file whose MODEL line does not come within this many is not a
// cache of ours.
const int MAX_HEADER_LINES = 32;
// Enough bytes at the end of the file to hold ENDMODEL and a few line ends.
const std::streamoff TAIL_BYTES = 64;

std::string withoutLineEnd(std::string line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    return line;
}

std::string keywordOf(const std::string& line) { return line.substr(0, line.find_first_of(" \t")); }

}  // namespace

bool qtFileHeaderMatchesSource(const std::string& qtFileName, const std::string& sourceName)
{
    std::ifstream in;
    if (!openInputFile(qtFileName, in, std::ios::binary))
        return false;
    const std::string expectedSource =
        sourceName.empty() ? std::string(CoreTier::QTF_SOURCE) : std::string(CoreTier::QTF_SOURCE) + "\t\"" + sourceName + "\"";
    const std::string expectedSize =
        std::string(CoreTier::QTF_PDBFILESIZE) + "\t" + std::to_string(getFileSize(sourceName));
    bool sourceSeen = false;
    bool sizeSeen = false;
    std::string line;
    for (int i = 0; i < MAX_HEADER_LINES && std::getline(in, line); ++i) {
        line = withoutLineEnd(line);
        const std::string keyword = keywordOf(line);
        if (keyword == CoreTier::QTF_MODEL)
            return sourceSeen && sizeSeen == !sourceName.empty();
        if (keyword == CoreTier::QTF_SOURCE) {
            if (sourceSeen || line != expectedSource)
                return false;
            sourceSeen = true;
        } else if (keyword == CoreTier::QTF_PDBFILESIZE) {
            if (sizeSeen || sourceName.empty() || line != expectedSize)
                return false;
            sizeSeen = true;
        }
    }
    return false;
}

bool qtFileEndsWithEndModel(const std::string& qtFileName)
{
    std::ifstream in;
    if (!openInputFile(qtFileName, in, std::ios::binary))
        return false;
    const std::int64_t size = getOpenFileSize(in);
    if (size <= 0)
        return false;
    const std::streamoff start = size > TAIL_BYTES ? static_cast<std::streamoff>(size) - TAIL_BYTES : 0;
    in.seekg(start);
    std::string tail(static_cast<std::size_t>(static_cast<std::streamoff>(size) - start), '\0');
    in.read(&tail[0], static_cast<std::streamsize>(tail.size()));
    if (!in)
        return false;
    tail = withoutLineEnd(tail);
    const std::string last = tail.substr(tail.find_last_of('\n') == std::string::npos ? 0 : tail.find_last_of('\n') + 1);
    return last == CoreTier::QTF_ENDMODEL;
}

}  // namespace GeometryTier
}  // namespace Q
