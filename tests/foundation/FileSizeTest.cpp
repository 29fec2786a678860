// File sizes of a regular file, an empty file, a sparse file past 4 GiB and of things that are not files.
#include "foundation/FileSize.h"

#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace {
// The stream is closed on return, so the bytes have reached the file before a caller asks for its
// size. Binary mode keeps the count exact.
std::string writeTemporaryFile(const std::string& name, std::size_t bytes)
{
    const std::string path = testing::TempDir() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << std::string(bytes, 'x');
    return path;
}
}

TEST(FileSize, RegularAndEmptyFiles)
{
    const std::string sized = writeTemporaryFile("file_size_12345.bin", 12345);
    const std::string empty = writeTemporaryFile("file_size_empty.bin", 0);
    EXPECT_EQ(getFileSize(sized), 12345);
    EXPECT_EQ(getFileSize(empty), 0);
    std::remove(sized.c_str());
    std::remove(empty.c_str());
}

TEST(FileSize, BundledMoleculeHasItsSizeOnDisk)
{
    const std::string path = std::string(NORVAN_TEST_DATA_DIR) + "/1aoj.pdb";
    std::ifstream in(path, std::ios::binary);
    const std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing file would read as empty and could match a reported size of 0, so the comparison
    // needs real contents.
    ASSERT_FALSE(contents.empty());
    EXPECT_EQ(getFileSize(path), static_cast<std::int64_t>(contents.size()));
}

TEST(FileSize, NotAReadableFileGivesZero)
{
    // Missing files, folders and an empty name give 0, the same as an empty file, so a caller
    // cannot tell them apart by the size.
    const std::string cases[] = {
        testing::TempDir() + "no_such_file_here.pdb",
        testing::TempDir(),
        std::string(NORVAN_TEST_DATA_DIR),
        "",
    };
    for (const std::string& name : cases) {
        EXPECT_EQ(getFileSize(name), 0) << "'" << name << "'";
    }
}

TEST(FileSize, SizesBeyondThirtyTwoBitsAreExact)
{
    const std::string path = testing::TempDir() + "file_size_sparse.bin";
    // 2^32 + 7 is 4294967303; cut to 32 bits it would be 7.
    const std::int64_t size = (std::int64_t(1) << 32) + 7;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        // Writing one byte at offset size - 1 sets the full length without writing the gap. The
        // enclosing block closes the stream before the size is read.
        out.seekp(size - 1);
        out.put('x');
        if (!out.good()) {
            // GTEST_SKIP leaves the test at once, so the file has to be removed first.
            std::remove(path.c_str());
            GTEST_SKIP() << "the temporary folder holds no sparse files";
        }
    }
    EXPECT_EQ(getFileSize(path), size);
    std::remove(path.c_str());
}
