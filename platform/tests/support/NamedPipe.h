#pragma once
// A named pipe nobody writes to, for tests of readers that must refuse it rather than wait
// for a writer; and a watch that frees such a reader should it wait after all, so a fault
// fails its test instead of hanging the run.
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace testsupport {

class NamedPipe {
public:
    // Makes the pipe at path; Made() is false when it could not.
    explicit NamedPipe(const QString &path);
    ~NamedPipe();
    NamedPipe(const NamedPipe &) = delete;
    NamedPipe &operator=(const NamedPipe &) = delete;
    bool Made() const { return m_made; }
    const QString &Path() const { return m_path; }

private:
    QString m_path;
    bool m_made = false;
};

// While it lives, a reader of the pipe that is still waiting after the patience is freed:
// the pipe is opened for writing and closed again (the reader's open returns and its reads
// end), as often as needed. Waited() tells whether that happened.
class PipeWatch {
public:
    explicit PipeWatch(const QString &path, std::chrono::milliseconds patience = std::chrono::seconds(5));
    ~PipeWatch();
    PipeWatch(const PipeWatch &) = delete;
    PipeWatch &operator=(const PipeWatch &) = delete;
    bool Waited() const;

private:
    void Watch(std::chrono::milliseconds patience);

    QString m_path;
    mutable std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopping = false;
    bool m_waited = false;
    std::thread m_thread;
};

} // namespace testsupport
