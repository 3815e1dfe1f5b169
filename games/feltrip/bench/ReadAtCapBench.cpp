// The word file at its size cap (1 MB: the title and 500 word lines, the first and the last
// far longer than any grid), read in the game's own start. The anchor reads the
// same file whole and splits it, as the game did before it read a line at a time.
#include "GameArea.h"
#include "WordGrid.h"
#include "WordList.h"
#include "bench/ReadCost.h"
#include "testing/HostedGame.h"

#include <QTemporaryDir>

#include <optional>

namespace {

using Hosted = kgame::testing::HostedGame<feltrip::GameArea>;
constexpr qint64 Cap = 1 << 20;

struct WordFolder {
    QTemporaryDir dir;
    WordFolder()
    {
        kgame::bench::WriteFile(dir.filePath("GameSettings.ini"),
                                "[config]\r\nGridX1=12\r\nGridY1=12\r\nGridWords1=10\r\nGridDiff1=8\r\n");
        QByteArray file = "Fruit\r\n" + QByteArray(200000, 'Q') + "\r\n";
        const char *fruit[] = {"apple", "banana", "cherry", "damson", "elder", "grape", "lemon", "mango", "olive", "peach", "kiwi"};
        for (int i = 0; i < 498; ++i)
            file += QByteArray(fruit[i % 11]) + "\r\n";
        file += QByteArray(Cap - file.size(), 'Z');
        kgame::bench::WriteFile(dir.filePath("words.txt"), file);
    }
};

void StartOnWordFileAtCap(benchmark::State &state)
{
    WordFolder folder;
    kgame::bench::ReadCost cost{double(Cap)};
    for (auto _ : state) {
        std::optional<Hosted> hosted;
        cost.Measure(
            state,
            [&] {
                hosted.emplace(folder.dir.path(), QSize(539, 373));
                hosted->Start(1);
            },
            [&] { hosted.reset(); });
    }
    cost.Report(state);
}
BENCHMARK(StartOnWordFileAtCap)->Unit(benchmark::kMillisecond)->Iterations(5);

void WholeFileAnchor(benchmark::State &state)
{
    WordFolder folder;
    kgame::bench::ReadCost cost{double(Cap)};
    for (auto _ : state) {
        std::optional<feltrip::WordFile> file;
        cost.Measure(
            state,
            [&] {
                QByteArray bytes;
                kgame::ReadListBytes(folder.dir.filePath("words.txt"), Cap, bytes);
                file = feltrip::ParseWordFile(bytes.toStdString());
            },
            [&] { file.reset(); });
    }
    cost.Report(state);
}
BENCHMARK(WholeFileAnchor)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
