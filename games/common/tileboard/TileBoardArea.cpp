#include "TileBoardArea.h"

#include "PictureFiles.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <chrono>
#include <exception>

namespace kgame {

namespace {

constexpr gdi::ColorRef White = gdi::Rgb(255, 255, 255);

double SteadySeconds()
{
    // Steady, so a drag never freezes when the wall clock jumps or passes midnight.
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

QString Describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error.");
    }
}

} // namespace

PictureDc::PictureDc() : m_dc(gdi::CreateImageDC(&m_image)) {}

PictureDc::~PictureDc()
{
    gdi::DeleteDC(m_dc);
}

bool PictureDc::Load(const QString &path)
{
    const QImage image = ReadPictureFile(path);
    const bool ok = !image.isNull();
    Set(image);
    return ok;
}

void PictureDc::Set(const QImage &image)
{
    m_image = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
}

TileBoardArea::TileBoardArea(QWidget *parent, OnFrameworkSet form)
    : GameAreaBase(parent, form), m_bufferDc(gdi::CreateImageDC(&m_buffer)), tmrGameOver(new QTimer(this)),
      m_dragClock(SteadySeconds)
{
    setBackColor(White);
    tmrGameOver->setInterval(50); // lets the last drop's picture and sound come out first
    connect(tmrGameOver, &QTimer::timeout, this, [this] {
        tmrGameOver->stop();
        GameOver();
    });
}

TileBoardArea::~TileBoardArea()
{
    gdi::DeleteDC(m_bufferDc);
}

void TileBoardArea::GrowBuffer()
{
    if (m_buffer.size() == size())
        return;
    m_buffer = QImage(size(), QImage::Format_RGB32);
    m_buffer.fill(Qt::white);
}

void TileBoardArea::resizeEvent(QResizeEvent *event)
{
    GameAreaBase::resizeEvent(event);
    GrowBuffer();
    if (m_board.PieceCount() > 0) {
        m_board.Resize(width(), height());
        Redraw();
    }
}

void TileBoardArea::LayoutBoard(int cols, int rows, int pitch, int pieceWidth, int pieceHeight, TrayRule rule)
{
    m_board.SetAcceptInput(false);
    m_board.LayoutCells(cols, rows, pitch, pieceWidth, pieceHeight, width(), height());
    m_board.LayoutTray(rule);
    MakeGridImage();
}

void TileBoardArea::MakeGridImage()
{
    const int w = m_board.GridWidth();
    const int h = m_board.GridHeight();
    const int pitch = m_board.Pitch();
    m_grid = QImage(w, h, QImage::Format_RGB32);
    m_grid.fill(Qt::white);
    QPainter p(&m_grid);
    // Lines 2 pixels wide centred on the cell edges, and a 3-pixel frame inside the board.
    for (int i = 1; i < m_board.Rows(); ++i)
        p.fillRect(0, i * pitch - 1, w, 2, Qt::black);
    for (int j = 1; j < m_board.Cols(); ++j)
        p.fillRect(j * pitch - 1, 0, 2, h, Qt::black);
    p.fillRect(0, 0, w, 3, Qt::black);
    p.fillRect(0, h - 3, w, 3, Qt::black);
    p.fillRect(0, 0, 3, h, Qt::black);
    p.fillRect(w - 3, 0, 3, h, Qt::black);
}

void TileBoardArea::DrawTileBoard()
{
    GrowBuffer();
    m_buffer.fill(Qt::white);
    Framework().DrawBackground(m_bufferDc);
    if (!m_grid.isNull())
        gdi::DrawImage(m_bufferDc, RoundEven(m_board.GridLeft()), RoundEven(m_board.GridTop()), m_grid.width(),
                       m_grid.height(), m_grid);
    DrawTiles();
}

void TileBoardArea::DrawTiles()
{
    for (int i = 1; i <= m_board.PieceCount(); ++i)
        if (i != m_board.DragIndex())
            DrawTile(i, m_bufferDc);
}

void TileBoardArea::PresentBuffer()
{
    gdi::BitBlt(hDC(), 0, 0, width(), height(), m_bufferDc, 0, 0, gdi::SRCCOPY);
    update();
}

void TileBoardArea::CancelGameOver()
{
    tmrGameOver->stop();
}

void TileBoardArea::TimeUp()
{
    // Input ends with the game: a piece still held goes back to its tray place (it left its
    // cell when it was picked up, so the score already leaves it out), and its release
    // places nothing.
    CancelGameOver();
    m_board.SetAcceptInput(false);
    if (m_board.DragIndex() > 0) {
        m_board.CancelDrag();
        Redraw();
    }
}

void TileBoardArea::ChangeSkin()
{
    if (m_board.PieceCount() == 0)
        DrawBackground();
    else
        Redraw();
}

void TileBoardArea::Redraw()
{
    if (m_board.DragIndex() != 0)
        return;
    DrawTileBoard();
    PresentBuffer();
}

void TileBoardArea::ShowGameError(const QString &message, const QString &description)
{
    Framework().ShowError(message, description, this);
}

void TileBoardArea::mousePressEvent(QMouseEvent *event)
{
    try {
        if (m_board.Press(event->position().x(), event->position().y()))
            DrawTileBoard(); // the control keeps showing the piece until the first drag redraw
    } catch (...) {
        ShowGameError(QStringLiteral("Error picking up the piece."), Describe(std::current_exception()));
    }
}

void TileBoardArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a fast double click is no second pick: its piece was dropped by
    // the first click's release, and picking it up again would drop it (and report) twice.
    event->accept();
}

void TileBoardArea::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragBusy || !m_pacer.Due(m_dragClock()))
        return;
    m_dragBusy = true;
    try {
        if (m_board.DragIndex() > 0) {
            m_pacer.Drawn(m_dragClock());
            m_board.DragTo(event->position().x(), event->position().y());
            PresentBuffer();
            DrawTile(m_board.DragIndex(), hDC());
            update();
        }
    } catch (...) {
        m_dragBusy = false;
        ShowGameError(QStringLiteral("Error moving the piece."), Describe(std::current_exception()));
        return;
    }
    m_dragBusy = false;
}

void TileBoardArea::mouseReleaseEvent(QMouseEvent *event)
{
    Drop(event->position().x(), event->position().y());
}

void TileBoardArea::Drop(double x, double y)
{
    if (m_board.DragIndex() == 0)
        return;
    try {
        const DropOutcome outcome = m_board.Release(x, y);
        QString sound = outcome == DropOutcome::Placed ? QStringLiteral("*highbeep") : QStringLiteral("*lowbeep");
        DrawTileBoard();
        PresentBuffer();
        if (DropReport(sound)) {
            // The result stands: nothing may move in the wait before "gameover".
            m_board.SetAcceptInput(false);
            tmrGameOver->start();
        }
        PlaySound(sound);
    } catch (...) {
        ShowGameError(QStringLiteral("Error placing picture."), Describe(std::current_exception()));
    }
}

} // namespace kgame
