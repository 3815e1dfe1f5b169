// The sudoku control's own timings: a full repaint of a 9x9 board at the larger skin's
// size, and the longest time the interface waits while a 9x9 puzzle is made in the real
// control (its painting included), measured by a 1 ms timer that can only tick when the
// generator lets the event loop run.
#include "BoardSurface.h"
#include "GameArea.h"
#include "Module.h"

#include <kelvara/GameInterface.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

// The thread's own processor time: what the control spent, whatever else the machine runs.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

class QuietFramework : public IQuorraFramework {
public:
    void SkinButton(QObject *, const QString &) override {}
    void SkinPicbox(QObject *, const QString &) override {}
    int MsgBox(const QString &, int, QWidget *, QString *, int) override { return 1; }
    void ShowError(const QString &, const QString &, QWidget *) override {}
    QVariant Message(const QString &cmd, const QVariant &, const QVariant &info2) override
    {
        if (cmd == "getsetting")
            return info2.toString() == "HighlightSelectedNumber" ? QStringLiteral("True") : QString();
        return {};
    }
    QString PlayerGameInfo(int) override { return {}; }
    void SetPlayerGameInfo(int, const QString &) override {}
    void DrawBackground(KelvaraHdc) override {}
    QImage GetPicture(const QString &) override { return {}; }
    QString Lang() override { return "0"; }
    QString GetString(int) override { return {}; }
    QString GetSetting(const QString &, const QString &) override { return {}; }
    void SaveSetting(const QString &, const QString &, const QString &) override {}
    QString LangString(const QString &) override { return {}; }
    bool OnlineFlag() override { return false; }
};

QVariant Send(tavish::GameArea &game, const QString &word, QVariant info1 = 0)
{
    QVariant info2 = 0;
    return game.Message(word, info1, info2);
}

// A 9x9 game half played: entries in every third empty cell, pencil marks in the rest.
void HalfPlay(tavish::GameArea &game)
{
    sudoku::Board &b = game.board();
    int i = 0;
    for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x)
            if (b.game.Puzzle(x, y) == 0) {
                if (i++ % 3 == 0)
                    b.game.Guesses(x, y) = b.game.Solution(x, y);
                else
                    for (int d = 1; d <= 9; d += 2)
                        b.pencil(x, y, d) = {true, d % 3 == 0 ? 1 : 0};
            }
    b.ui.SelectedDigit = 3;
}

void BM_FullRepaint9x9(benchmark::State &state)
{
    QuietFramework framework;
    tavish::GameArea game;
    game.resize(716, 646);
    game.show();
    game.setQuorraFrameWork(&framework);
    Send(game, "start", 5);
    HalfPlay(game);
    sudoku::Board &b = game.board();
    for (auto _ : state) {
        b.DisplayGrid(b.game.Guesses, false, false, 3);
        game.picDisplay()->repaint();
    }
    Send(game, "unload");
}
BENCHMARK(BM_FullRepaint9x9)->Unit(benchmark::kMillisecond);

void BM_LongestWaitWhileGenerating9x9(benchmark::State &state)
{
    QuietFramework framework;
    std::vector<double> longest, firsts, cpuLongest;
    for (auto _ : state) {
        tavish::GameArea game;
        game.resize(716, 646);
        game.show();
        game.setQuorraFrameWork(&framework);
        QElapsedTimer clock;
        double last = 0, worst = 0, first = -1;
        double cpuLast = cpuMs(), cpuWorst = 0;
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const double now = clock.nsecsElapsed() / 1e6;
            if (first < 0)
                first = now; // the start's set-up before the generator's first yield
            worst = std::max(worst, now - last);
            last = now;
            const double cpu = cpuMs();
            cpuWorst = std::max(cpuWorst, cpu - cpuLast);
            cpuLast = cpu;
        });
        clock.start();
        tick.start();
        Send(game, "start", 5);
        worst = std::max(worst, clock.nsecsElapsed() / 1e6 - last); // to the end of the start
        cpuWorst = std::max(cpuWorst, cpuMs() - cpuLast);
        cpuLongest.push_back(cpuWorst);
        tick.stop();
        longest.push_back(worst);
        firsts.push_back(first);
        Send(game, "unload");
    }
    std::sort(longest.begin(), longest.end());
    state.counters["longest_ms"] = longest.back();
    state.counters["median_longest_ms"] = longest[longest.size() / 2];
    std::sort(firsts.begin(), firsts.end());
    state.counters["longest_setup_ms"] = firsts.back();
    std::sort(cpuLongest.begin(), cpuLongest.end());
    state.counters["longest_cpu_ms"] = cpuLongest.back();
    state.counters["p99_cpu_ms"] = cpuLongest[cpuLongest.size() * 99 / 100];
}
BENCHMARK(BM_LongestWaitWhileGenerating9x9)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
