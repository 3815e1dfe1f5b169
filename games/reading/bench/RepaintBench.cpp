// A full repaint of the reading game's area at the larger skin's size with the longest
// level's passage.
#include "GameArea.h"
#include "testing/HostedGame.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

void RepaintLongestPassage(benchmark::State &state)
{
    kgame::testing::HostedGame<reading::GameArea> hosted(KELVARA_GAME_DATA_DIR, {716, 617});
    hosted.Start(5);
    QImage target(hosted.game.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        hosted.game.render(&target);
}
BENCHMARK(RepaintLongestPassage)->Unit(benchmark::kMillisecond);

} // namespace
