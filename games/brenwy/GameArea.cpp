#include "GameArea.h"

#include "Transparent.h"

#include <QTimer>


namespace brenwy {

namespace {

constexpr gdi::ColorRef White = gdi::Rgb(255, 255, 255);

// Ten colours at most: more would be too alike to tell apart.
constexpr int MaxColours = 10;

} // namespace

GameArea::GameArea(QWidget *parent) : kgame::TileBoardArea(parent, OnFrameworkSet::StoreThenApplySkin)
{
    resize(552, 478);
}

GameArea::~GameArea() = default;

void GameArea::StartGame(int level)
{
    CancelGameOver();
    Board().SetAcceptInput(false);
    level = std::max(level, 1);
    DrawBackground();
    m_settings = {ReadGameSetting(QStringLiteral("GridSizeX"), level),
                  ReadGameSetting(QStringLiteral("GridSizeY"), level),
                  ReadGameSetting(QStringLiteral("NumColours"), level),
                  ReadGameSetting(QStringLiteral("Clues"), level)};
    QString error = QString::fromStdString(CheckSettings(m_settings, width(), height(), MaxColours));
    if (!error.isEmpty())
        error += QStringLiteral(" Check GridSizeX%1, GridSizeY%1, NumColours%1 and Clues%1 in GameSettings.ini.")
                     .arg(level);
    else
        error = LoadEdgePictures();
    if (!error.isEmpty()) {
        // Nothing to play: the area stays empty rather than a game that cannot end.
        Board() = kgame::TileBoard();
        m_edges.clear();
        ShowGameError(QStringLiteral("Error dealing the tiles."), error);
        return;
    }
    LayoutBoard(m_settings.cols, m_settings.rows, Pitch, TileSize, TileSize, kgame::TrayRule::EdgeTiles);
    GenerateTiles(Board(), m_edges, Random(), m_settings.numColours, m_settings.clues);
    ComposeFaces();
    DrawTileBoard();
    PresentBuffer();
    if (m_settings.clues >= Board().PieceCount()) {
        // Every tile is a clue: the board is complete with nothing to pick up, so the game
        // ends by itself as a finished board does.
        ReportProgress(ScoreEdges(Board(), m_edges));
        PlaySound(QStringLiteral("*ding"));
        GameOverTimer()->start();
        return;
    }
    Board().SetAcceptInput(true);
}

QString GameArea::LoadEdgePictures()
{
    const auto load = [&](kgame::PictureDc &picture, const QString &name) {
        const QString path = FindGameFile(name);
        if (!picture.Load(path))
            return QStringLiteral("The picture %1 is missing or cannot be read.").arg(name);
        return QString();
    };
    for (int c = 1; c <= m_settings.numColours; ++c)
        for (int s = 1; s <= 4; ++s) {
            const std::size_t k = std::size_t(4 * (c - 1) + s - 1);
            while (picEdges.size() <= k)
                picEdges.push_back(std::make_unique<kgame::PictureDc>());
            if (QString e = load(*picEdges[k], QStringLiteral("edge%1%2.gif").arg(c).arg(s)); !e.isEmpty())
                return e;
        }
    if (QString e = load(picTile, QStringLiteral("Tile.gif")); !e.isEmpty())
        return e;
    return load(picClue, QStringLiteral("Clue.gif"));
}

QVariant GameArea::Score()
{
    return QVariant(qint32(ScoreEdges(Board(), m_edges)));
}

void GameArea::ComposeFaces()
{
    m_faces.resize(std::size_t(Board().PieceCount()) + 1);
    QImage white(TileSize, TileSize, QImage::Format_RGB32);
    white.fill(Qt::white);
    for (int i = 1; i <= Board().PieceCount(); ++i) {
        auto &face = m_faces[std::size_t(i)];
        if (!face)
            face = std::make_unique<kgame::PictureDc>();
        face->Set(white);
        const EdgeTile &e = m_edges.at(std::size_t(i));
        const auto blit = [&](gdi::Hdc src) { kgame::TransparentBlt(face->Dc(), src, 0, 0, TileSize, TileSize, White); };
        // The four sides (top, right, bottom, left), then the frame over them.
        for (int k = 1; k <= 4; ++k)
            blit(picEdges.at(std::size_t(4 * (e.Side(k) - 1) + k - 1))->Dc());
        blit(Board().Piece(i).fixed ? picClue.Dc() : picTile.Dc());
    }
}

void GameArea::DrawTile(int piece, gdi::Hdc dest)
{
    const kgame::BoardPiece &p = Board().Piece(piece);
    kgame::TransparentBlt(dest, m_faces.at(std::size_t(piece))->Dc(), std::int16_t(p.curX), std::int16_t(p.curY),
                          TileSize, TileSize, White);
}

bool GameArea::DropReport(QString &sound)
{
    const int score = ScoreEdges(Board(), m_edges);
    ReportProgress(score);
    if (score < 100)
        return false;
    sound = QStringLiteral("*ding");
    return true;
}

} // namespace brenwy
