// A guard for test steps that must not block or grow without end: while it lives, a watcher thread ends
// the test program with a message when the step runs longer than its time limit or the program's resident
// memory grows by more than its byte limit. A reader that opened a pipe without a writer would block in
// the open, and one that read /dev/zero would grow one endless line; either then fails within seconds
// instead of at the test runner's timeout. The message goes to the standard error stream as it was when
// the guard was made, so that a capture of the stream started later does not swallow it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

class HangWatchdog {
public:
    static constexpr double DEFAULT_SECONDS = 10.0;
    static constexpr std::size_t DEFAULT_EXTRA_BYTES = std::size_t(1) << 30;

    explicit HangWatchdog(const std::string& step, double seconds = DEFAULT_SECONDS,
                          std::size_t extraBytes = DEFAULT_EXTRA_BYTES);
    ~HangWatchdog();
    HangWatchdog(const HangWatchdog&) = delete;
    HangWatchdog& operator=(const HangWatchdog&) = delete;

private:
    void watch();

    const std::string m_step;
    const double m_seconds;
    const std::size_t m_extraBytes;
    const std::size_t m_startBytes;
    const int m_reportFile;
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    std::thread m_watcher;
};
