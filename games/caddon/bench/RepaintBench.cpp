// A full repaint of the spelling game's area at the larger skin's size, with both marks up.
#include "GameArea.h"

#include <VarnelButton.h>
#include "testing/HostedGame.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

void RepaintWithMarks(benchmark::State &state)
{
    kgame::testing::HostedGame<caddon::GameArea> hosted(KELVARA_GAME_DATA_DIR, {716, 617});
    hosted.Start(5);
    caddon::GameArea &game = hosted.game;
    emit game.AnswerButton((game.RightIndex() + 1) % 3)->Click();
    QImage target(game.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        game.render(&target);
}
BENCHMARK(RepaintWithMarks)->Unit(benchmark::kMillisecond);

} // namespace
