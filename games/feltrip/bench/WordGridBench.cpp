// Building the largest installed word grid (15 × 15, 15 words, every direction) from the
// installed word file, and a full repaint of the game area at the larger skin's size.
#include "GameArea.h"
#include "WordGrid.h"
#include "testing/HostedGame.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

feltrip::WordFile InstalledWords()
{
    QFile file(QStringLiteral(KELVARA_GAME_DATA_DIR "/words.txt"));
    file.open(QIODevice::ReadOnly);
    return feltrip::ParseWordFile(file.readAll().toStdString());
}

// Grids built from the installed words on those settings, each from a new seed.
void BuildGrids(benchmark::State &state, const feltrip::GridSettings &settings)
{
    const feltrip::WordFile words = InstalledWords();
    kgame::DefaultRandom random;
    std::uint32_t seed = 0;
    for (auto _ : state) {
        random.Seed(++seed);
        feltrip::WordGrid grid;
        grid.Build(words, settings, random);
        benchmark::DoNotOptimize(grid.Words().size());
    }
}

void BuildLargestGrid(benchmark::State &state) { BuildGrids(state, feltrip::GridSettings{15, 15, 15, 8}); }
BENCHMARK(BuildLargestGrid)->Unit(benchmark::kMillisecond);

// The slowest builds the settings allow: a full-size grid asked for nearly every word of
// the file, and the largest level's grid asked for far more words than it can hold.
void BuildCrowdedGrid(benchmark::State &state)
{
    BuildGrids(state, feltrip::GridSettings{int(state.range(0)), int(state.range(0)), 88, 8});
}
BENCHMARK(BuildCrowdedGrid)->Arg(15)->Arg(40)->Unit(benchmark::kMillisecond);

// A full repaint of the largest level's game area at the larger skin's size, with half the
// words found and a pick pending.
void RepaintLargestLevel(benchmark::State &state)
{
    const QSize area(716, 617);
    kgame::testing::HostedGame<feltrip::GameArea, kgame::testing::KeptBackground> hosted(KELVARA_GAME_DATA_DIR, area, area);
    hosted.Start(5);
    feltrip::GameArea &game = hosted.game;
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
