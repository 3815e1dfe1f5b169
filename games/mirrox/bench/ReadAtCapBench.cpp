// The word list at its size cap, read in the game's own start: 16 MB of short words (the
// saved place near the end), and 16 MB that is one line (refused as too long). The anchor
// reads the same file whole, as the game did before it read a line at a time.
#include "GameArea.h"
#include "WordList.h"
#include "bench/ReadCost.h"
#include "testing/HostedGame.h"

#include <QTemporaryDir>

#include <optional>

namespace {

using Hosted = kgame::testing::HostedGame<mirrox::GameArea>;

QByteArray ListAtCap(bool oneLine)
{
    const qint64 cap = mirrox::GameArea::MaxListBytes;
    return oneLine ? kgame::bench::Repeated("One line\r\n", "WORD", cap, 'D')
                   : kgame::bench::Repeated("Many words\r\n", "CAT,a pet\r\n", cap, 'X');
}

struct ListFolder {
    QTemporaryDir dir;
    explicit ListFolder(bool oneLine)
    {
        kgame::bench::WriteFile(dir.filePath("GameSettings.ini"), "[config]\r\nNumRounds=10\r\nShowWrongFor=1000\r\n");
        kgame::bench::WriteFile(dir.filePath("words1.txt"), ListAtCap(oneLine));
    }
};

void StartOnListAtCap(benchmark::State &state)
{
    ListFolder folder(state.range(0) == 1);
    kgame::bench::ReadCost cost{double(mirrox::GameArea::MaxListBytes)};
    for (auto _ : state) {
        std::optional<Hosted> hosted;
        cost.Measure(
            state,
            [&] {
                hosted.emplace(folder.dir.path(), QSize(538, 410));
                hosted->framework.SetPlayerGameInfo(1, "1500000");
                try {
                    hosted->Start(1);
                } catch (const std::exception &) {
                    // the one-line list is refused: the host says why
                }
            },
            [&] { hosted.reset(); });
    }
    cost.Report(state);
}
BENCHMARK(StartOnListAtCap)->ArgName("one_line")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void WholeFileAnchor(benchmark::State &state)
{
    ListFolder folder(state.range(0) == 1);
    kgame::bench::ReadCost cost{double(mirrox::GameArea::MaxListBytes)};
    for (auto _ : state) {
        std::optional<kgame::ListFile> list;
        cost.Measure(state, [&] { list = kgame::ReadListFile(folder.dir.filePath("words1.txt")); }, [&] { list.reset(); });
        benchmark::DoNotOptimize(list);
    }
    cost.Report(state);
}
BENCHMARK(WholeFileAnchor)->ArgName("one_line")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
