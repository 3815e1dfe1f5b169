// A full repaint of the spelling game's area at the larger skin's size, with both marks up.
#include "GameArea.h"

#include <VarnelButton.h>
#include "testing/FakeFramework.h"
#include "testing/Send.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

namespace {

void RepaintWithMarks(benchmark::State &state)
{
    kgame::testing::FakeFramework framework;
    framework.UseGameFolder(QStringLiteral(KELVARA_SOURCE_DIR "/games/caddon/data"));
    caddon::GameArea game;
    game.resize(716, 646);
    game.setQuorraFrameWork(&framework);
    kgame::testing::Send(game, "start", 5);
    emit game.AnswerButton((game.RightIndex() + 1) % 3)->Click();
    QImage target(game.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        game.render(&target);
}
BENCHMARK(RepaintWithMarks)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
