// How long a player waits: starting the largest level (reading, laying out, scrambling,
// drawing), and a turn of a spinner with the full repaint it brings, at the larger skin's
// game area.
#include "GameArea.h"
#include "HexDraw.h"
#include "testing/Send.h"

#include <gdi/PictureSurface.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

namespace {

const QSize LargeArea(716, 617);

QString GameFolder() { return QStringLiteral(KELVARA_GAME_DATA_DIR); }

std::string LevelText(int level)
{
    QFile f(GameFolder() + QString("/Level%1.txt").arg(level));
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
}

// Just enough of a host: the game folder, a plain background, and silence.
class Framework : public IQuorraFramework {
public:
    void SkinButton(QObject *, const QString &) override {}
    void SkinPicbox(QObject *, const QString &) override {}
    int MsgBox(const QString &, int, QWidget *, QString *, int) override { return 1; }
    void ShowError(const QString &message, const QString &, QWidget *) override { qWarning("%s", qPrintable(message)); }
    QVariant Message(const QString &cmd, const QVariant &, const QVariant &) override
    {
        return cmd == "gamepath" ? QVariant(GameFolder() + "/") : QVariant();
    }
    QString PlayerGameInfo(int) override { return {}; }
    void SetPlayerGameInfo(int, const QString &) override {}
    void DrawBackground(KelvaraHdc destHdc) override
    {
        gdi::FillRect(destHdc, QRect(0, 0, LargeArea.width(), LargeArea.height()), gdi::Rgb(230, 236, 242));
    }
    QImage GetPicture(const QString &) override { return {}; }
    QString Lang() override { return "0"; }
    QString GetString(int) override { return {}; }
    QString GetSetting(const QString &, const QString &) override { return {}; }
    void SaveSetting(const QString &, const QString &, const QString &) override {}
    QString LangString(const QString &) override { return "Swap pairs"; }
    bool OnlineFlag() override { return false; }
};

// The game area at the larger skin's size, on that host.
struct Hosted {
    Framework framework;
    karnow::GameArea game;

    Hosted() { kgame::testing::PlaceOn(game, framework, LargeArea); }
    // "start" at level 10; false (and the benchmark skipped) when no board came of it.
    bool Start(benchmark::State &state)
    {
        kgame::testing::Send(game, "start", 10);
        if (!game.Board())
            state.SkipWithError("level 10 did not start");
        return game.Board() != nullptr;
    }
};

void LoadLayOutAndScramble(benchmark::State &state)
{
    const std::string text = LevelText(10);
    kgame::DefaultRandom random;
    for (auto _ : state) {
        karnow::CHexGrid grid;
        grid.SetRotated(true);
        if (!grid.LoadText(text).empty() || !grid.DefineDraw(LargeArea.width(), LargeArea.height() - 56))
            state.SkipWithError("level 10 does not load");
        grid.RandomSpin(10, random);
        benchmark::DoNotOptimize(grid.Score());
    }
}
BENCHMARK(LoadLayOutAndScramble)->Unit(benchmark::kMicrosecond);

void TurnAndRepaint(benchmark::State &state)
{
    Hosted hosted;
    if (!hosted.Start(state))
        return;
    karnow::GameArea &game = hosted.game;
    const auto &P = game.Board()->ScrambleList().front()->Corners();
    const QPointF at((P[0].x + P[3].x) / 2, (P[0].y + P[3].y) / 2);
    for (auto _ : state) {
        QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&game, &press);
    }
}
BENCHMARK(TurnAndRepaint)->Unit(benchmark::kMicrosecond);

// The whole "start": arrows read, level read, laid out, scrambled and drawn.
void StartLevel10(benchmark::State &state)
{
    Hosted hosted;
    for (auto _ : state)
        kgame::testing::Send(hosted.game, "start", 10);
    if (!hosted.game.Board())
        state.SkipWithError("level 10 did not start");
}
BENCHMARK(StartLevel10)->Unit(benchmark::kMicrosecond);

void DrawBoardOnly(benchmark::State &state)
{
    Hosted hosted;
    if (!hosted.Start(state))
        return;
    karnow::GameArea &game = hosted.game;
    karnow::BoardPictures pictures;
    const QImage spin = karnow::SpinPicture();
    QImage spinCopy = spin;
    pictures.spin = gdi::CreateImageDC(&spinCopy);
    for (auto _ : state)
        karnow::DrawBoard(game.hDC(), *game.Board(), pictures);
    gdi::DeleteDC(pictures.spin);
}
BENCHMARK(DrawBoardOnly)->Unit(benchmark::kMicrosecond);

} // namespace
