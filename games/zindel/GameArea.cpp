/*
 * Runs one memory round on the host's tile board. StartGame stops the host clock, reads the
 * level's grid size and the show time, checks them, loads the shape pictures, lays out the board,
 * and draws the answer on its cells. It then starts a one-shot timer; when that fires,
 * ShowAnswerEnded sends every shape to the tray, lets the clock run and turns input on. m_pause is
 * the state the methods share: a start takes it, and the end of the display, "unload", TimeUp or a
 * failed start each release it. DropReport runs after each drop and ends the game once every cell
 * is filled.
 */
#include "GameArea.h"

#include "Transparent.h"

#include <core/Error.h>

namespace zindel {

namespace {

// The see-through colour for TransparentBlt, so the white around each shape shows the board
// beneath.
constexpr gdi::ColorRef White = gdi::Rgb(255, 255, 255);
const QString kSource = QStringLiteral("Zindel.GameArea");

} // namespace

GameArea::GameArea(QWidget *parent)
    : kgame::TileBoardArea(parent, OnFrameworkSet::StoreThenApplySkin), tmrShowAnswer(new QTimer(this))
{
    tmrShowAnswer->setSingleShot(true);
    connect(tmrShowAnswer, &QTimer::timeout, this, &GameArea::ShowAnswerEnded);
    for (int j = 0; j < ShapeCount; ++j)
        picShape.push_back(std::make_unique<kgame::PictureDc>());
    // CheckSettings measures against width() and height() at start, so the control's size then
    // decides which grids fit.
    resize(552, 478);
}

GameArea::~GameArea() = default; // m_pause lets the clock run again

QVariant GameArea::Message(const QString &command, QVariant &info1, QVariant &info2)
{
    // Without this, removing the control during the display would leave the host clock stopped.
    if (command == QLatin1String("unload")) {
        tmrShowAnswer->stop();
        m_pause.Release();
    }
    return kgame::TileBoardArea::Message(command, info1, info2);
}

void GameArea::StartGame(int level)
{
    CancelGameOver();
    tmrShowAnswer->stop();
    // Input stays off until ShowAnswerEnded, so no shape can be taken while the answer is shown.
    Board().SetAcceptInput(false);
    // Levels below 1 read the level-1 keys, such as "GridSizeX1".
    level = std::max(level, 1);
    // A start during the display keeps the clock stopped: the new pause replaces the old.
    m_pause = PauseClock();
    // ShowFor is read without a level and clamped, so "0" still gives a 1000 ms display.
    m_settings = {ReadGameSetting(QStringLiteral("GridSizeX"), level),
                  ReadGameSetting(QStringLiteral("GridSizeY"), level),
                  ClampShowFor(ReadGameSetting(QStringLiteral("ShowFor")))};
    // Nothing to play: "start" fails, so the host says so and no game runs.
    const auto fail = [&](long number, const QString &description) {
        // Emptying the board makes "score" report 0 after a refused start.
        Board() = kgame::TileBoard();
        m_pause.Release();
        throw kel::Error(number, kSource, description);
    };
    if (const std::string bad = CheckSettings(m_settings, width(), height()); !bad.empty())
        fail(kel::Error::InvalidPropertyValue,
             QString::fromStdString(bad) +
                 QStringLiteral(" Check GridSizeX%1 and GridSizeY%1 in GameSettings.ini.").arg(level));
    if (const QString bad = LoadShapes(); !bad.isEmpty())
        fail(kel::Error::FileNotFound, bad);
    LayoutBoard(m_settings.cols, m_settings.rows, Pitch, ShapeSize, ShapeSize, kgame::TrayRule::MemoryGrid);
    PlaceAnswer(Board(), Random());
    DrawTileBoard();
    PresentBuffer();
    tmrShowAnswer->start(m_settings.showFor * 1000);
}

QString GameArea::LoadShapes()
{
    for (int j = 0; j < ShapeCount; ++j) {
        const QString name = QStringLiteral("Shape%1.gif").arg(j + 1);
        // The first picture that fails to load is named, and the rest are not tried.
        if (!picShape[std::size_t(j)]->Load(FindGameFile(name)))
            return QStringLiteral("The picture %1 is missing or cannot be read.").arg(name);
    }
    return {};
}

void GameArea::ShowAnswerEnded()
{
    tmrShowAnswer->stop();
    ClearAnswer(Board());
    QString error;
    // Drawing errors are caught so that the release below always runs; on an error, input stays
    // off.
    try {
        DrawTileBoard();
        PresentBuffer();
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    m_pause.Release(); // whatever failed, the clock runs again
    if (!error.isEmpty()) {
        ShowGameError(QStringLiteral("Error laying out the shapes."), error);
        return;
    }
    Board().SetAcceptInput(true);
}

void GameArea::TimeUp()
{
    // The answer display must not hand the player the pieces after the game has ended.
    tmrShowAnswer->stop();
    m_pause.Release();
    kgame::TileBoardArea::TimeUp();
}

QVariant GameArea::Score()
{
    return zindel::Score(Board());
}

void GameArea::DrawTile(int piece, gdi::Hdc dest)
{
    const ShapePiece &p = Board().Piece(piece);
    // Shape numbers run from 1, so piece 1 uses picShape[0]; at() throws for a piece above
    // ShapeCount.
    kgame::TransparentBlt(dest, picShape.at(std::size_t(ShapeNumber(piece) - 1))->Dc(), std::int16_t(p.curX),
                          std::int16_t(p.curY), ShapeSize, ShapeSize, White);
}

bool GameArea::DropReport(QString &sound)
{
    const int progress = Progress(Board());
    ReportWholeProgress(progress);
    if (progress < 100)
        return false;
    // A full board ends the game, right or not.
    const int cells = Board().Cols() * Board().Rows();
    // A full board with any shape on a wrong cell still ends the game, with "*buzz".
    sound = CountPlacedPieces(Board(), true) == cells ? QStringLiteral("*ding") : QStringLiteral("*buzz");
    return true;
}

} // namespace zindel
