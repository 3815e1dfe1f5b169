// The cube net game's waits: making a round with the most cubes, starting the largest
// level, and a full repaint at the larger skin's size.
#include "GameArea.h"
#include "testing/FakeFramework.h"
#include "testing/Send.h"

#include <gdi/Gdi.h>

#include <QApplication>
#include <QResizeEvent>
#include <benchmark/benchmark.h>

namespace {

// The host paints its background by copying a picture it keeps; the fake draws a new
// gradient each time, which would be measured here as the game's cost.
class KeptBackground : public kgame::testing::FakeFramework {
public:
    void DrawBackground(KelvaraHdc dest) override
    {
        if (m_background.isNull())
            m_background = Background(716, 617);
        gdi::DrawImage(dest, 0, 0, m_background.width(), m_background.height(), m_background);
    }

private:
    QImage m_background;
};

void BM_MakeRound(benchmark::State &state)
{
    kgame::DefaultRandom random;
    for (auto _ : state)
        benchmark::DoNotOptimize(hoskel::MakeRound(random, hoskel::MaxCubes));
}
BENCHMARK(BM_MakeRound);

void BM_StartLargestLevel(benchmark::State &state)
{
    kgame::testing::FakeFramework framework;
    framework.UseGameFolder(HOSKEL_DATA_DIR);
    hoskel::GameArea game;
    game.resize(716, 617);
    game.setQuorraFrameWork(&framework);
    for (auto _ : state)
        kgame::testing::Send(game, "start", 6);
}
BENCHMARK(BM_StartLargestLevel)->Unit(benchmark::kMillisecond);

void BM_Repaint(benchmark::State &state)
{
    KeptBackground framework;
    framework.UseGameFolder(HOSKEL_DATA_DIR);
    hoskel::GameArea game;
    game.resize(716, 617);
    game.setQuorraFrameWork(&framework);
    kgame::testing::Send(game, "start", 6);
    QResizeEvent resize(game.size(), game.size());
    for (auto _ : state) {
        QApplication::sendEvent(&game, &resize);
        benchmark::DoNotOptimize(game.grab());
    }
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMillisecond);

// The drawing alone, without the copy onto the screen.
void BM_Redraw(benchmark::State &state)
{
    KeptBackground framework;
    framework.UseGameFolder(HOSKEL_DATA_DIR);
    hoskel::GameArea game;
    game.resize(716, 617);
    game.setQuorraFrameWork(&framework);
    kgame::testing::Send(game, "start", int(state.range(0)));
    QResizeEvent resize(game.size(), game.size());
    for (auto _ : state)
        QApplication::sendEvent(&game, &resize);
}
BENCHMARK(BM_Redraw)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
