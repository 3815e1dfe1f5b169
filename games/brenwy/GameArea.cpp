/*
 * Runs the edge-matching game on a tile board. StartGame reads the level's grid size, colour count
 * and clues, and checks them against the area and the installed pictures. It then loads each
 * colour's four edge pictures plus the tile and clue frames, lays out the board, deals the tiles
 * and composes one face picture per tile. DrawTile paints those faces where the pieces lie. After
 * each drop, DropReport reports the matching-edge score and returns true with a ding once that
 * score reaches 100.
 */
#include "GameArea.h"

#include "Transparent.h"

#include <core/Error.h>

#include <QTimer>

namespace brenwy {

namespace {

constexpr gdi::ColorRef White = gdi::Rgb(255, 255, 255);
const QString kSource = QStringLiteral("Brenwy.GameArea");

} // namespace

GameArea::GameArea(QWidget *parent) : kgame::TileBoardArea(parent, OnFrameworkSet::StoreThenApplySkin)
{
    resize(552, 478);
}

GameArea::~GameArea() = default;

void GameArea::StartGame(int level)
{
    CancelGameOver();
    // Input stays off while the board is rebuilt; it is turned back on only after the new board is
    // drawn.
    Board().SetAcceptInput(false);
    level = std::max(level, 1);
    DrawBackground();
    m_settings = {ReadGameSetting(QStringLiteral("GridSizeX"), level),
                  ReadGameSetting(QStringLiteral("GridSizeY"), level),
                  ReadGameSetting(QStringLiteral("NumColours"), level),
                  ReadGameSetting(QStringLiteral("Clues"), level)};
    // Nothing to play: "start" fails, so the host says so and no game runs.
    const auto fail = [&](long number, const QString &description) {
        // A failed start leaves an empty board and no edges, so a later Score gives 0 rather than
        // a score for the previous board.
        Board() = kgame::TileBoard();
        m_edges.clear();
        throw kel::Error(number, kSource, description);
    };
    // The board must fit the widget's current size, 552 x 478 from the constructor unless resized;
    // with a Pitch of 72 that allows at most 7 columns and 6 rows.
    if (const std::string bad = CheckSettings(m_settings, width(), height(), InstalledColours()); !bad.empty())
        fail(kel::Error::InvalidPropertyValue,
             QString::fromStdString(bad) +
                 QStringLiteral(" Check GridSizeX%1, GridSizeY%1, NumColours%1 and Clues%1 in GameSettings.ini.")
                     .arg(level));
    // Pictures are loaded only after the settings pass, so NumColours is already within the
    // installed colours.
    if (const QString bad = LoadEdgePictures(); !bad.isEmpty())
        fail(kel::Error::FileNotFound, bad);
    LayoutBoard(m_settings.cols, m_settings.rows, Pitch, TileSize, TileSize, kgame::TrayRule::EdgeTiles);
    GenerateTiles(Board(), m_edges, Random(), m_settings.numColours, m_settings.clues);
    ComposeFaces();
    DrawTileBoard();
    PresentBuffer();
    // A board of clues only has nothing to pick up; it stays as dealt until the time runs out.
    Board().SetAcceptInput(true);
}

int GameArea::InstalledColours()
{
    int colours = 0;
    const auto installed = [&](int c) {
        for (int side = 1; side <= 4; ++side)
            if (FindGameFile(QStringLiteral("edge%1%2.gif").arg(c).arg(side)).isEmpty())
                return false;
        return true;
    };
    // Counting stops at the first incomplete colour: if colours 1 and 2 are complete but
    // edge33.gif is missing, the count is 2 even when colour 4 is complete.
    while (installed(colours + 1))
        ++colours;
    return colours;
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
            // Pictures are stored four per colour in side order; colour 2, side 3 is index 4 * 1 +
            // 2 = 6.
            const std::size_t k = std::size_t(4 * (c - 1) + s - 1);
            // The vector only grows, so pictures from a game with more colours stay and are either
            // reloaded or left unused.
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
    // Index 0 is left unused because pieces are numbered from 1.
    m_faces.resize(std::size_t(Board().PieceCount()) + 1);
    QImage white(TileSize, TileSize, QImage::Format_RGB32);
    white.fill(Qt::white);
    for (int i = 1; i <= Board().PieceCount(); ++i) {
        auto &face = m_faces[std::size_t(i)];
        if (!face)
            face = std::make_unique<kgame::PictureDc>();
        face->Set(white);
        const EdgeTile &e = m_edges.at(std::size_t(i));
        // White is the transparent colour, so each layer adds only its non-white pixels over the
        // white base.
        const auto blit = [&](gdi::Hdc src) { kgame::TransparentBlt(face->Dc(), src, 0, 0, TileSize, TileSize, White); };
        // The four sides (top, right, bottom, left), then the frame over them.
        for (int k = 1; k <= 4; ++k)
            blit(picEdges.at(std::size_t(4 * (e.Side(k) - 1) + k - 1))->Dc());
        // Fixed pieces, the clues, get the clue frame and all others the plain tile frame. Faces
        // are built once per start, so drawing a tile takes a single blit.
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
    ReportWholeProgress(score);
    // The game counts as done only when every inner edge matches; 11 matching edges of 12 round to
    // 92.
    if (score < 100)
        return false;
    sound = QStringLiteral("*ding");
    return true;
}

} // namespace brenwy
