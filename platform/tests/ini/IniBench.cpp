// Reading and writing one key of a settings file of typical size, as skin and game loading
// do many times over.
#include "ini/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Builds a CRLF file of a config section and four sections of 30 text lines each, 138 lines in
// all.
QByteArray typicalFile()
{
    QByteArray d = "; game settings\r\n[config]\r\nName=Game\r\nLevels=10\r\n";
    for (int level = 1; level <= 10; ++level)
        d += "Rows" + QByteArray::number(level) + "=" + QByteArray::number(level + 3) + "\r\n";
    for (const char *lang : {"0", "1", "2", "default"}) {
        d += QByteArray("[") + lang + "]\r\n";
        for (int i = 0; i < 30; ++i)
            d += "text" + QByteArray::number(i) + "=Some words of the game's own text\r\n";
    }
    return d;
}

void ReadFromMemory(benchmark::State &state)
{
    const QByteArray d = typicalFile();
    // The key asked for is on the file's last line.
    for (auto _ : state)
        benchmark::DoNotOptimize(ini::ReadStringFromData(d, "default", "text29"));
}
BENCHMARK(ReadFromMemory);

void ReadFromDisk(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("GameSettings.ini");
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(typicalFile());
    }
    // The file is written once before timing; each pass reads it through its path.
    for (auto _ : state)
        benchmark::DoNotOptimize(ini::ReadString(path, "config", "Rows7"));
}
BENCHMARK(ReadFromDisk);

void WriteToDisk(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("GameSettings.ini");
    int n = 0;
    // Each pass writes a new number, so every write changes the file; the first also adds the
    // section.
    for (auto _ : state)
        ini::WriteString(path, "7", "Bookmark", QString::number(++n));
}
BENCHMARK(WriteToDisk);

} // namespace

BENCHMARK_MAIN();
