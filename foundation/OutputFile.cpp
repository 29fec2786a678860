// The temporary file of an output: exclusive creation under a random name, a checked write through a
// descriptor, then the rename into place; removed on every failure.
#include "foundation/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <streambuf>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Fresh names tried before giving up: each is random, so a taken name means another writer's temporary
// file or an entry planted under it, and a few more draws find a free one.
const int TEMPORARY_NAME_ATTEMPTS = 100;
const std::size_t BUFFER_BYTES = std::size_t(1) << 16;
// The permissions that a file stream gives a new file, less the umask.
const mode_t NEW_FILE_MODE = 0666;
// The lowest descriptor that is none of the standard streams.
const int FIRST_NON_STANDARD_DESCRIPTOR = 3;

std::string withReason(const std::string& step, int error)
{
    return step + ": " + std::strerror(error);
}

std::string randomSuffix()
{
    std::random_device device;
    const unsigned long long bits = (static_cast<unsigned long long>(device()) << 32) ^ device();
    char text[17];
    std::snprintf(text, sizeof(text), "%016llx", bits);
    return text;
}

// A stream buffer that writes its blocks to a descriptor; after the first failed write it keeps the
// error and writes nothing more.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int descriptor) : m_descriptor(descriptor), m_buffer(BUFFER_BYTES)
    {
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    }
    int error() const { return m_error; }

protected:
    int_type overflow(int_type c) override
    {
        if (!writeBuffer())
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return writeBuffer() ? 0 : -1; }

private:
    bool writeBuffer()
    {
        if (m_error != 0)
            return false;
        const char* next = pbase();
        while (next < pptr()) {
            const ssize_t written = ::write(m_descriptor, next, static_cast<std::size_t>(pptr() - next));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                m_error = written < 0 ? errno : EIO;
                return false;
            }
            next += written;
        }
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
        return true;
    }

    const int m_descriptor;
    std::vector<char> m_buffer;
    int m_error = 0;
};

// The temporary file while it is written: closed and removed unless it was renamed into place.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (descriptor >= 0)
            ::close(descriptor);
        if (!name.empty() && !installed)
            ::unlink(name.c_str());
    }

    std::string name;
    int descriptor = -1;
    bool installed = false;
};

// Creates a new regular file under a random name beside `name`: O_EXCL fails on any existing entry, a
// link included, so nothing but the new file is opened. Its descriptor is kept off the standard streams,
// so that a program started with one of them closed never prints into it.
bool createTemporaryBeside(const std::string& name, TemporaryFile& file, std::string& reason)
{
    int error = EEXIST;
    for (int attempt = 0; attempt < TEMPORARY_NAME_ATTEMPTS && error == EEXIST; ++attempt) {
        const std::string candidate = name + "." + randomSuffix() + ".tmp";
        const int descriptor =
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, NEW_FILE_MODE);
        if (descriptor < 0) {
            error = errno;
            continue;
        }
        file.name = candidate;
        file.descriptor = descriptor;
        if (descriptor < FIRST_NON_STANDARD_DESCRIPTOR) {
            file.descriptor = ::fcntl(descriptor, F_DUPFD_CLOEXEC, FIRST_NON_STANDARD_DESCRIPTOR);
            const int moveError = errno;
            ::close(descriptor);
            if (file.descriptor < 0) {
                reason = withReason("cannot create a temporary file in its folder", moveError);
                return false;
            }
        }
        return true;
    }
    reason = withReason("cannot create a temporary file in its folder", error);
    return false;
}

}  // namespace

bool writeOutputFile(const std::string& name, const std::function<void(std::ostream&)>& write, std::string& reason)
{
    TemporaryFile file;
    if (!createTemporaryBeside(name, file, reason))
        return false;
    DescriptorBuffer buffer(file.descriptor);
    std::ostream out(&buffer);
    write(out);
    out.flush();
    if (buffer.error() != 0 || !out) {
        reason = withReason("cannot write its temporary file", buffer.error() != 0 ? buffer.error() : EIO);
        return false;
    }
    const int descriptor = file.descriptor;
    file.descriptor = -1;
    if (::close(descriptor) != 0) {
        reason = withReason("cannot write its temporary file", errno);
        return false;
    }
    if (std::rename(file.name.c_str(), name.c_str()) != 0) {
        reason = withReason("cannot put it in place", errno);
        return false;
    }
    file.installed = true;
    return true;
}
