// The word list at its size cap, read in the game's own start with the saved place on its
// last line. The anchor reads the same file whole and splits it, as the game did before it
// read a line at a time.
#include "GameArea.h"
#include "ListLines.h"
#include "WordList.h"
#include "bench/ReadCost.h"
#include "testing/HostedGame.h"

#include <QTemporaryDir>

#include <optional>

namespace {

using Hosted = kgame::testing::HostedGame<caddon::GameArea>;
constexpr qint64 Cap = caddon::GameArea::MaxListBytes;
const QByteArray Line = "word,wurd,werd\n";

struct ListFolder {
    QTemporaryDir dir;
    ListFolder()
    {
        kgame::bench::WriteFile(dir.filePath("GameSettings.ini"), "[config]\r\nNumWords=10\r\nShowWrongFor=1000\r\n");
        kgame::bench::WriteFile(dir.filePath("words1.txt"), kgame::bench::Repeated({}, Line, Cap, ','));
    }
};

void StartOnListAtCap(benchmark::State &state)
{
    ListFolder folder;
    kgame::bench::ReadCost cost{double(Cap)};
    for (auto _ : state) {
        std::optional<Hosted> hosted;
        cost.Measure(
            state,
            [&] {
                hosted.emplace(folder.dir.path(), QSize(554, 442));
                hosted->framework.SetPlayerGameInfo(1, QString::number(Cap / Line.size()));
                hosted->Start(1);
            },
            [&] { hosted.reset(); });
    }
    cost.Report(state);
}
BENCHMARK(StartOnListAtCap)->Unit(benchmark::kMillisecond)->Iterations(5);

void WholeFileAnchor(benchmark::State &state)
{
    ListFolder folder;
    kgame::bench::ReadCost cost{double(Cap)};
    for (auto _ : state) {
        std::optional<std::vector<std::string>> lines;
        cost.Measure(
            state,
            [&] {
                QByteArray bytes;
                kgame::ReadListBytes(folder.dir.filePath("words1.txt"), Cap, bytes);
                lines = kgame::SplitListLines(bytes.toStdString());
            },
            [&] { lines.reset(); });
    }
    cost.Report(state);
}
BENCHMARK(WholeFileAnchor)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
