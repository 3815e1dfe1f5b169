// A full repaint of the reading game's area at the larger skin's size with the longest
// level's passage.
#include "GameArea.h"
#include "testing/FakeFramework.h"
#include "testing/Send.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

void RepaintLongestPassage(benchmark::State &state)
{
    kgame::testing::FakeFramework framework;
    framework.UseGameFolder(QStringLiteral(KELVARA_SOURCE_DIR "/games/reading/data"));
    reading::GameArea game;
    game.resize(716, 646);
    game.setQuorraFrameWork(&framework);
    kgame::testing::Send(game, "start", 5);
    QImage target(game.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        game.render(&target);
}
BENCHMARK(RepaintLongestPassage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
