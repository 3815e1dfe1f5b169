// A saved game with a long tail, named on the command line and read in the control's own
// start (which then makes a new puzzle of the saved game's grid type): the game's lines
// and 16 MB of lines an editor added after them (CRLF, a final line break), which the
// reader never takes. The anchor starts on the same game without the added lines.
#include "GameArea.h"
#include "SavedGame.h"
#include "bench/ReadCost.h"
#include "testing/FakeFramework.h"

#include <QTemporaryDir>

#include <memory>

namespace {

class SettingsFramework : public kgame::testing::FakeFramework {
public:
    QVariant Message(const QString &cmd, const QVariant &info1, const QVariant &info2) override
    {
        if (cmd == QLatin1String("getsetting"))
            return info2.toString() == QLatin1String("Language") ? QStringLiteral("0") : QString();
        return FakeFramework::Message(cmd, info1, info2);
    }
    int MsgBox(const QString &, int, QWidget *, QString *, int) override { return 1; }
};

constexpr qsizetype TailBytes = 16 << 20;

QByteArray SavedGame(bool withTail)
{
    QByteArray bytes = "Sudoku|1.0\r\n4242|0|12|True|False|1\r\n"
                       "1|4|1|4|1|2|3|4|3|4|1|2|2|1|4|3|4|3|2|1\r\n"
                       "1|4|1|4|1|2|0|0|0|0|0|0|0|0|0|0|0|0|0|0\r\n"
                       "1|4|1|4|1|2|3|0|0|0|0|0|0|0|0|0|0|0|0|0\r\n"
                       "0000000000000000000000000000000000000000000000000000000000000000\r\n";
    if (!withTail)
        return bytes;
    const qsizetype size = bytes.size() + TailBytes;
    const QByteArray filler = QByteArray(qsizetype(sudoku::MaxSavedLine), '0') + "\r\n";
    while (bytes.size() + filler.size() <= size)
        bytes += filler;
    bytes += QByteArray(size - bytes.size() - 2, '0') + "\r\n";
    return bytes;
}

void StartOnSavedGame(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("saved game.sud");
    const QByteArray bytes = SavedGame(state.range(0) == 1);
    kgame::bench::WriteFile(path, bytes);
    kgame::bench::ReadCost cost{double(bytes.size())};
    for (auto _ : state) {
        std::unique_ptr<SettingsFramework> framework;
        std::unique_ptr<tavish::GameArea> game;
        cost.Measure(
            state,
            [&] {
                framework = std::make_unique<SettingsFramework>();
                game = std::make_unique<tavish::GameArea>();
                game->resize(552, 478);
                game->SetArguments({"kelvara", path});
                game->setQuorraFrameWork(framework.get());
                QVariant info2 = 0;
                game->Message(QStringLiteral("start"), 5, info2);
                if (game->board().side() != 4)
                    state.SkipWithError("the saved game was not read");
            },
            [&] {
                QVariant info2 = 0;
                game->Message(QStringLiteral("unload"), 0, info2);
                game.reset();
                framework.reset();
            });
    }
    cost.Report(state);
}
BENCHMARK(StartOnSavedGame)->ArgName("tail")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
