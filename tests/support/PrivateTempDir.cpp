// Gives every test process a temporary folder of its own, removed at exit, so that tests run in
// parallel never write the same scratch file. testing::TempDir() follows TEST_TMPDIR.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class PrivateTempDir {
public:
    PrivateTempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "norvan_test_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
            setenv("TEST_TMPDIR", path_.c_str(), 1);
        }
    }
    ~PrivateTempDir()
    {
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    PrivateTempDir(const PrivateTempDir&) = delete;
    PrivateTempDir& operator=(const PrivateTempDir&) = delete;

private:
    std::string path_;
};

const PrivateTempDir privateTempDir;

} // namespace
