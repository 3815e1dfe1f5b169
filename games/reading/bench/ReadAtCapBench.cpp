// Books at their size cap, read in the game's own start: 16 MB that is one single line, and
// 16 MB of short lines with the bookmark on the last one (so the whole book is read twice).
// The anchor reads the same book whole, splits it and cuts the passage, as the game did
// before it read a line at a time.
#include "Book.h"
#include "GameArea.h"
#include "ListLines.h"
#include "WordList.h"
#include "bench/ReadCost.h"
#include "testing/HostedGame.h"

#include <QDir>
#include <QTemporaryDir>

#include <optional>

namespace {

using Hosted = kgame::testing::HostedGame<reading::GameArea>;
constexpr qint64 Cap = 16 << 20;
const QByteArray ShortLine = "six words on every line here\r\n";

struct BookFolder {
    QTemporaryDir dir;
    explicit BookFolder(bool oneLine)
    {
        QDir(dir.path()).mkpath("books");
        kgame::bench::WriteFile(dir.filePath("GameSettings.ini"), "[config]\r\nNumWords1=160\r\n");
        kgame::bench::WriteFile(dir.filePath("books/Book.txt"), oneLine ? kgame::bench::Repeated({}, "word ", Cap)
                                                                       : kgame::bench::Repeated({}, ShortLine, Cap));
    }
};

void StartOnBookAtCap(benchmark::State &state)
{
    const bool oneLine = state.range(0) == 1;
    BookFolder folder(oneLine);
    kgame::bench::ReadCost cost{double(Cap)};
    for (auto _ : state) {
        std::optional<Hosted> hosted;
        cost.Measure(
            state,
            [&] {
                hosted.emplace(folder.dir.path(), QSize(579, 426));
                hosted->framework.SaveSetting(QString::number(hosted->framework.playerKey), "Book", QString::number(Cap / ShortLine.size() + 1));
                hosted->Start(1);
                hosted->game.grab(); // laid out and shown
            },
            [&] { hosted.reset(); });
    }
    cost.Report(state);
}
BENCHMARK(StartOnBookAtCap)->ArgName("one_line")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void WholeFileAnchor(benchmark::State &state)
{
    const bool oneLine = state.range(0) == 1;
    BookFolder folder(oneLine);
    kgame::bench::ReadCost cost{double(Cap)};
    for (auto _ : state) {
        std::optional<reading::Passage> passage;
        cost.Measure(
            state,
            [&] {
                QByteArray bytes;
                kgame::ReadListBytes(folder.dir.filePath("books/Book.txt"), Cap, bytes);
                passage = reading::LoadPassage(kgame::SplitListLines(bytes.toStdString()), int(Cap / ShortLine.size() + 1), 160);
            },
            [&] { passage.reset(); });
    }
    cost.Report(state);
}
BENCHMARK(WholeFileAnchor)->ArgName("one_line")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
