/*
 * Creates and removes a FIFO. It also runs a watcher thread that, after a patience, keeps opening
 * the FIFO for writing to release any reader blocked on it. The thread and the destructor share
 * m_stopping and m_waited under m_mutex. The destructor sets the flag, wakes the thread and joins
 * it.
 */
#include "NamedPipe.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

NamedPipe::NamedPipe(const QString &path) : m_path(path)
{
    // mkfifo fails when the path already exists, and then the destructor leaves that path alone.
    m_made = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

NamedPipe::~NamedPipe()
{
    if (m_made)
        ::unlink(QFile::encodeName(m_path).constData());
}

PipeWatch::PipeWatch(const QString &path, std::chrono::milliseconds patience) : m_path(path)
{
    m_thread = std::thread([this, patience] { Watch(patience); });
}

PipeWatch::~PipeWatch()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_stop.notify_all();
    m_thread.join();
}

bool PipeWatch::Waited() const
{
    std::lock_guard lock(m_mutex);
    return m_waited;
}

void PipeWatch::Watch(std::chrono::milliseconds patience)
{
    const QByteArray name = QFile::encodeName(m_path);
    std::unique_lock lock(m_mutex);
    // True when the stop came during the patience; nothing is then opened.
    if (m_stop.wait_for(lock, patience, [this] { return m_stopping; }))
        return;
    while (!m_stopping) {
        // Without O_NONBLOCK this would wait too; it succeeds only while a reader has it open.
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            m_waited = true;
            ::close(fd);
        }
        // Retries every 20 ms. The wait releases the mutex, so Waited and the destructor are not
        // blocked meanwhile.
        m_stop.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_stopping; });
    }
}

} // namespace testsupport
