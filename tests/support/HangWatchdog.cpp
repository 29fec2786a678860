// The watcher polls the clock and the resident set (from /proc/self/statm) a few times a second; on a
// breach it prints the step and the limit and ends the program with exit code 1.
#include "support/HangWatchdog.h"

#include <chrono>
#include <cstdlib>
#include <fstream>

#include <unistd.h>

namespace {

const std::chrono::milliseconds POLL_INTERVAL(50);

std::size_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t totalPages = 0;
    std::size_t residentPages = 0;
    // The second field of statm is the resident set in pages. A failed read gives 0, which can
    // never exceed the limit in watch, so it does not end the program.
    if (!(statm >> totalPages >> residentPages))
        return 0;
    return residentPages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

[[noreturn]] void endProgram(int reportFile, const std::string& step, const char* reason)
{
    const std::string message = "HangWatchdog: \"" + step + "\" " + reason + "; the test program ends here\n";
    if (reportFile >= 0) {
        const ssize_t written = ::write(reportFile, message.data(), message.size());
        static_cast<void>(written);
    }
    // _Exit runs no destructors or exit handlers, which might otherwise wait for the very step
    // that is blocked.
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

// Members are initialised in the order of their declaration, and m_watcher is declared last, so
// the thread starts only when the mutex, the condition and the limits it uses exist.
HangWatchdog::HangWatchdog(const std::string& step, double seconds, std::size_t extraBytes)
    : m_step(step), m_seconds(seconds), m_extraBytes(extraBytes), m_startBytes(residentBytes()),
      m_reportFile(::dup(STDERR_FILENO)), m_watcher(&HangWatchdog::watch, this)
{
}

HangWatchdog::~HangWatchdog()
{
    {
        // Setting the flag under the mutex keeps the watcher from missing the notification between
        // testing m_done and going to sleep.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_finished.notify_one();
    // The join comes before the close, so the watcher cannot write to a descriptor that is already
    // closed.
    m_watcher.join();
    if (m_reportFile >= 0)
        ::close(m_reportFile);
}

void HangWatchdog::watch()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(m_seconds);
    std::unique_lock<std::mutex> lock(m_mutex);
    // wait_for returns true as soon as m_done is set, which ends the loop at once; a timeout
    // returns false, and only then are the limits tested.
    while (!m_finished.wait_for(lock, POLL_INTERVAL, [this] { return m_done; })) {
        if (std::chrono::steady_clock::now() > deadline)
            endProgram(m_reportFile, m_step, "did not finish within its time limit (blocked or endless input?)");
        if (residentBytes() > m_startBytes + m_extraBytes)
            endProgram(m_reportFile, m_step, "grew the resident memory beyond its limit (endless input?)");
    }
}
