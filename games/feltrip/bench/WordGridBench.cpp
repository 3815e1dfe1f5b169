// Building the largest installed word grid (15 × 15, 15 words, every direction) from the
// installed word file, and a full repaint of the game area at the larger skin's size.
#include "GameArea.h"
#include "WordGrid.h"
#include "testing/FakeFramework.h"
#include "testing/Send.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

feltrip::WordFile InstalledWords()
{
    QFile file(QStringLiteral(KELVARA_SOURCE_DIR "/games/feltrip/data/words.txt"));
    file.open(QIODevice::ReadOnly);
    return feltrip::ParseWordFile(file.readAll().toStdString());
}

void BuildLargestGrid(benchmark::State &state)
{
    const feltrip::WordFile words = InstalledWords();
    kgame::DefaultRandom random;
    std::uint32_t seed = 0;
    for (auto _ : state) {
        random.Seed(++seed);
        feltrip::WordGrid grid;
        grid.Build(words, feltrip::GridSettings{15, 15, 15, 8}, random);
        benchmark::DoNotOptimize(grid.Words().size());
    }
}
BENCHMARK(BuildLargestGrid)->Unit(benchmark::kMillisecond);

// The slowest builds the settings allow: a full-size grid asked for nearly every word of
// the file, and the largest level's grid asked for far more words than it can hold.
void BuildCrowdedGrid(benchmark::State &state)
{
    const feltrip::WordFile words = InstalledWords();
    kgame::DefaultRandom random;
    std::uint32_t seed = 0;
    for (auto _ : state) {
        random.Seed(++seed);
        feltrip::WordGrid grid;
        grid.Build(words, feltrip::GridSettings{int(state.range(0)), int(state.range(0)), 88, 8}, random);
        benchmark::DoNotOptimize(grid.Words().size());
    }
}
BENCHMARK(BuildCrowdedGrid)->Arg(15)->Arg(40)->Unit(benchmark::kMillisecond);

// A full repaint of the largest level's game area at the larger skin's size, with half the
// words found and a pick pending.
// The host copies a background it keeps; the fake would paint a new gradient every time.
class KeptBackground : public kgame::testing::FakeFramework {
public:
    QImage background = Background(716, 646);
    void DrawBackground(KelvaraHdc destHdc) override
    {
        gdi::DrawImage(destHdc, 0, 0, background.width(), background.height(), background);
    }
};

void RepaintLargestLevel(benchmark::State &state)
{
    KeptBackground framework;
    framework.UseGameFolder(QStringLiteral(KELVARA_SOURCE_DIR "/games/feltrip/data"));
    feltrip::GameArea game;
    game.resize(716, 646);
    game.setQuorraFrameWork(&framework);
    kgame::testing::Send(game, "start", 5);
    const auto words = game.Grid().Words();
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
        game.ClickAt(game.CellCentre(words[i].StartColumn, words[i].StartRow));
        game.ClickAt(game.CellCentre(words[i].EndColumn, words[i].EndRow));
    }
    game.ClickAt(game.CellCentre(1, 1));
    for (auto _ : state)
        game.DrawPuzzle();
}
BENCHMARK(RepaintLargestLevel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
