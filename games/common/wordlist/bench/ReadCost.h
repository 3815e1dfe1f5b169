#pragma once
// What reading one game file costs the whole process, for the readers' benchmarks: the time
// the benchmark measures, plus the peak resident memory while the game starts and what is
// still resident once the game is gone, against the file's size. Linux only: the peak is
// the kernel's high-water mark, reset through /proc/self/clear_refs before each start.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <malloc.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace kgame::bench {

// A field of /proc/self/status ("VmRSS", "VmHWM") in bytes; 0 when it cannot be read.
inline double StatusBytes(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0)
            return std::stod(line.substr(key.size())) * 1024;
    return 0;
}

inline void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Runs one game's life, `start` then `end` (the game gone), and records the largest rise of
// the resident memory above where it stood before, and what stayed. The first run is not
// counted: it pays once for what the process keeps whatever the file (fonts, styles).
class ReadCost {
public:
    explicit ReadCost(double fileBytes) : m_file(fileBytes) {}

    template <class Start, class End>
    void Measure(benchmark::State &state, Start &&start, End &&end)
    {
        malloc_trim(0);
        const double before = StatusBytes("VmRSS");
        ResetPeak();
        start();
        const double peak = StatusBytes("VmHWM") - before;
        state.PauseTiming();
        end();
        const double held = StatusBytes("VmRSS") - before;
        if (m_runs++ > 0) {
            m_peak = std::max(m_peak, peak);
            m_held = std::max(m_held, held);
        }
        state.ResumeTiming();
    }

    void Report(benchmark::State &state) const
    {
        state.counters["file_MB"] = m_file / 1e6;
        state.counters["peak_MB"] = m_peak / 1e6;
        state.counters["peak_x_file"] = m_file > 0 ? m_peak / m_file : 0;
        state.counters["held_after_MB"] = m_held / 1e6;
    }

private:
    double m_file;
    double m_peak = 0;
    double m_held = 0;
    int m_runs = 0;
};

inline bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// `line` repeated up to exactly `size` bytes, the rest filled with `fill`.
inline QByteArray Repeated(const QByteArray &head, const QByteArray &line, qint64 size, char fill = 'x')
{
    QByteArray bytes = head;
    bytes.reserve(size);
    while (bytes.size() + line.size() <= size)
        bytes += line;
    bytes += QByteArray(size - bytes.size(), fill);
    return bytes;
}

} // namespace kgame::bench
