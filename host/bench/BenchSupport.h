#pragma once
// What the host's timing programs share: the clock, the spread of a set of times, the
// peak memory of the process, child processes that report one figure per line, and a
// throw-away copy of the installation folder.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <sys/resource.h>
#include <vector>

namespace bench {

// Milliseconds on the system-wide monotonic clock: a parent and its child read the same one.
inline double NowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Spread {
    double median = 0, p99 = 0;
};

inline Spread SpreadOf(std::vector<double> v)
{
    Spread s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    s.median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    s.p99 = v[std::min(n - 1, size_t(double(n) * 0.99))];
    return s;
}

inline double Median(const std::vector<double> &v) { return SpreadOf(v).median; }

// The processor time of the whole process so far (every thread, loading included), in
// milliseconds: on a busy shared machine it moves far less than the time on the wall.
inline double ProcessCpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// The process's peak resident memory in megabytes (VmHWM).
inline double PeakRssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Runs a program and collects the "name value" lines it prints: name -> value.
inline std::map<QString, double> RunChild(const QString &program, const QStringList &args, double *startedMs = nullptr)
{
    std::map<QString, double> out;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (startedMs)
        *startedMs = NowMs();
    p.start(program, args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return out;
    }
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() == 2)
            out[QString::fromLatin1(parts[0])] = parts[1].toDouble();
    }
    return out;
}

// A throw-away copy of a folder (the installation folder), so a timing run writes nothing
// into the real one.
class FolderCopy {
public:
    explicit FolderCopy(const QString &from)
    {
        QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        m_ok = m_dir.isValid();
        while (m_ok && it.hasNext()) {
            const QString path = it.next();
            const QString target = m_dir.path() + path.mid(from.size());
            if (it.fileInfo().isDir())
                m_ok = QDir().mkpath(target);
            else
                m_ok = QFile::copy(path, target);
        }
    }
    bool Ok() const { return m_ok; }
    QString Path() const { return m_dir.path(); }
    // For a process that ends with _exit, which runs no destructor.
    void Remove() const { QDir(m_dir.path()).removeRecursively(); }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

// Makes the copy start with its largest installed skin (the one whose game area is widest),
// the size the figures are quoted at. False when the settings file cannot be written.
inline bool UseLargestSkin(const QString &folder)
{
    QString best;
    int widest = 0;
    const QDir skins(QDir(folder).filePath(QStringLiteral("skins")));
    for (const QString &name : skins.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile ini(skins.filePath(name + QStringLiteral("/Skin.ini")));
        if (!ini.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : ini.readAll().split('\n'))
            if (line.trimmed().startsWith("GameAreaWidth=")) {
                const int w = line.trimmed().mid(14).toInt();
                if (w > widest)
                    widest = w, best = name;
            }
    }
    QFile settings(QDir(folder).filePath(QStringLiteral("Settings.ini")));
    if (best.isEmpty() || !settings.open(QIODevice::ReadOnly))
        return false;
    QByteArrayList lines = settings.readAll().split('\n');
    settings.close();
    for (QByteArray &line : lines)
        if (line.trimmed().startsWith("Skin="))
            line = "Skin=" + best.toUtf8() + (line.endsWith('\r') ? "\r" : "");
    return settings.open(QIODevice::WriteOnly | QIODevice::Truncate) && settings.write(lines.join('\n')) > 0;
}

inline void Row(const char *measure, const QString &now, const QString &anchor, const QString &goal)
{
    std::printf("| %s | %s | %s | %s |\n", measure, qPrintable(now), qPrintable(anchor), qPrintable(goal));
    std::fflush(stdout);
}

} // namespace bench
