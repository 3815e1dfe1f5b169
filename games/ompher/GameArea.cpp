#include "GameArea.h"

#include "MapView.h"
#include "PictureFiles.h"

#include <cTransPictureBox.h>
#include <gdi/Gdi.h>

#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace ompher {

namespace {

constexpr int DesignWidth = 423;
constexpr int DesignHeight = 312;

QColor ColourOf(int colour)
{
    static const gdi::ColorRef table[ColourCount] = {
        gdi::Rgb(255, 255, 255), gdi::Rgb(255, 0, 0), gdi::Rgb(0, 0, 255), gdi::Rgb(0, 255, 0),
        gdi::Rgb(255, 255, 0)};
    return gdi::ToQColor(table[std::clamp(colour, 0, ColourCount - 1)]);
}

} // namespace

GameArea::GameArea(QWidget *parent)
    : kgame::GameAreaBase(parent, OnFrameworkSet::StoreThenApplySkin), picGrid(new MapView(this)),
      picDone(new cTransPictureBox(this)), tmrNewGame(new QTimer(this))
{
    // See-through round the map: the host's game area shows there.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    picDone->setBorderStyle(0);
    picDone->setStyle(0);
    picDone->resize(70, 70);
    picDone->hide();
    tmrNewGame->setInterval(DoneMs);
    connect(tmrNewGame, &QTimer::timeout, this, &GameArea::NewGameTimerFired);
    connect(picGrid, &MapView::Pressed, this, &GameArea::MapPressed);
    resize(DesignWidth, DesignHeight);
}

GameArea::~GameArea() = default;

void GameArea::StartGame(int level)
{
    m_level = std::max(level, 1);
    // Past the largest size that fits the area the cells grow too small to click.
    m_gridSize = std::clamp(ReadGameSetting(QStringLiteral("GridSize"), m_level), MinGridSize,
                            LargestGridSize(width(), height()));
    m_numRounds = std::max(ReadGameSetting(QStringLiteral("NumRounds")), 1);
    // A new game: the count starts again and a pending next map from the last one is dropped.
    m_mapsSolved = 0;
    tmrNewGame->stop();
    picDone->hide();
    if (!m_donePictureTried)
        LoadDonePicture();
    NewMap();
    DrawMap();
}

void GameArea::LoadDonePicture()
{
    m_donePictureTried = true;
    const QString file = FindGameFile(QString::fromLatin1(DonePicture));
    // The kit's reader opens only a regular file: a named pipe put in the file's place after
    // it was found would otherwise hold the start.
    const QImage picture = kgame::ReadPictureFile(file);
    if (picture.isNull())
        return; // the game plays on without it
    picDone->resize(picture.size());
    picDone->setPictureFile(picture);
}

void GameArea::NewMap()
{
    m_map = Map::Generate(Random(), m_gridSize);
    m_input = true;
}

QVariant GameArea::Score()
{
    if (m_numRounds <= 0)
        return 0.0;
    return double(m_mapsSolved) / m_numRounds * 100;
}

void GameArea::paintEvent(QPaintEvent *)
{
    // The control keeps no picture of its own: the host's game area shows round the map.
}

void GameArea::resizeEvent(QResizeEvent *event)
{
    kgame::GameAreaBase::resizeEvent(event);
    if (m_map.Size() > 0)
        DrawMap();
}

void GameArea::DrawMap()
{
    const int g = m_map.Size();
    if (g < 1)
        return;
    const Geometry geometry = MapGeometry(width(), height(), g);
    picGrid->setGeometry(geometry.left, geometry.top, std::max(geometry.side, 1), std::max(geometry.side, 1));
    m_cellSize = geometry.cell;
    const int cs = m_cellSize;

    QPainter p(&picGrid->image());
    p.fillRect(picGrid->image().rect(), Qt::white);
    for (int r = 0; r < g; ++r)
        for (int c = 0; c < g; ++c)
            p.fillRect(QRect(c * cs, r * cs, cs + 1, cs + 1), ColourOf(m_map.CellColour(r, c)));

    // Clashing walls first, so black walls drawn later lie over them where they meet.
    for (const Wall pass : {Wall::Clash, Wall::Black}) {
        p.setPen(QPen(pass == Wall::Clash ? QColor(255, 0, 255) : QColor(Qt::black), 4, Qt::SolidLine, Qt::FlatCap));
        for (int r = 0; r < g; ++r)
            for (int c = 0; c < g; ++c) {
                if (m_map.RightWall(r, c) == pass)
                    p.drawLine(QPointF((c + 1) * cs, r * cs - 2), QPointF((c + 1) * cs, (r + 1) * cs + 2));
                if (m_map.DownWall(r, c) == pass)
                    p.drawLine(QPointF(c * cs - 2, (r + 1) * cs), QPointF((c + 1) * cs + 2, (r + 1) * cs));
            }
    }
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, g * cs - 2, g * cs - 2));
    p.end();
    picGrid->update();
}

void GameArea::MapPressed(QPointF at, Qt::MouseButton button)
{
    if (!m_input)
        return;
    const int row = CellIndexAt(at.y(), m_cellSize, m_map.Size());
    const int col = CellIndexAt(at.x(), m_cellSize, m_map.Size());
    if (row < 0 || col < 0)
        return;
    const int region = m_map.RegionAt(row, col);
    if (button == Qt::LeftButton)
        m_map.Step(region, +1);
    else if (button == Qt::RightButton)
        m_map.Step(region, -1);
    DrawMap();
    if (!m_map.IsSolved()) {
        PlaySound(QStringLiteral("*shortbeep"));
        return;
    }
    PlaySound(QStringLiteral("*ding"));
    ++m_mapsSolved;
    ReportProgress(double(m_mapsSolved) / m_numRounds * 100);
    picDone->move(int((width() - picDone->width()) / 2), int((height() - picDone->height()) / 2));
    picDone->raise();
    picDone->show();
    tmrNewGame->start();
    m_input = false;
}

void GameArea::NewGameTimerFired()
{
    tmrNewGame->stop();
    picDone->hide();
    if (m_mapsSolved >= m_numRounds) {
        GameOver(); // the host may destroy this control inside the call: nothing follows
        return;
    }
    NewMap();
    DrawMap();
}

} // namespace ompher
