#pragma once
// The game-area part of the tile board: it composes background, board and resting pieces
// in an off-screen buffer, copies that onto the control, and turns presses, moves and
// releases into picks, drags and drops on the board model. A game supplies how a piece is
// drawn and what a drop reports.
#include "GameAreaBase.h"
#include "TileBoard.h"

#include <QImage>
#include <functional>

class QTimer;

namespace kgame {

// A picture the games blit from: an image with a device context drawing on it.
class PictureDc {
public:
    PictureDc();
    ~PictureDc();
    PictureDc(const PictureDc &) = delete;
    PictureDc &operator=(const PictureDc &) = delete;
    // Loads a picture file; false (and an empty picture) when it cannot be read.
    bool Load(const QString &path);
    void Set(const QImage &image);
    gdi::Hdc Dc() const { return m_dc; }
    const QImage &Image() const { return m_image; }

private:
    QImage m_image;
    gdi::Hdc m_dc = 0;
};

class TileBoardArea : public GameAreaBase {
    Q_OBJECT

public:
    explicit TileBoardArea(QWidget *parent = nullptr, OnFrameworkSet form = OnFrameworkSet::Store);
    ~TileBoardArea() override;

    TileBoard &Board() { return m_board; }
    const TileBoard &Board() const { return m_board; }
    // The off-screen buffer every frame is composed in.
    const QImage &Buffer() const { return m_buffer; }
    QTimer *GameOverTimer() const { return tmrGameOver; }
    // Composes the board again and shows it (unless a piece is being dragged).
    void Redraw();
    // Tests pace the drag redraws with their own clock (seconds); a steady clock otherwise.
    void SetDragClock(std::function<double()> clock) { m_dragClock = std::move(clock); }

protected:
    // Draws piece i at its current place into the destination context.
    virtual void DrawTile(int piece, gdi::Hdc dest) = 0;
    // After every drop: reports the progress, and returns true when the game is over
    // (having replaced the drop's sound where the game plays another).
    virtual bool DropReport(QString &sound) = 0;

    // Cells, board place and tray anew; nothing can be picked up until AcceptInput.
    void LayoutBoard(int cols, int rows, int pitch, int pieceWidth, int pieceHeight, TrayRule rule);
    // Background, empty board and every resting piece into the buffer.
    void DrawTileBoard();
    void DrawTiles();
    // The buffer onto the control.
    void PresentBuffer();
    // Stops a pending end of game (a new start).
    void CancelGameOver();
    // Shows a game's failure to the player.
    void ShowGameError(const QString &message, const QString &description);

    // A new skin: the board is composed again on the new background.
    void ChangeSkin() override;
    // The workout's time ran out: nothing more is picked up, moved or placed.
    void TimeUp() override;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void GrowBuffer();
    void MakeGridImage();
    void Drop(double x, double y);

    TileBoard m_board;
    QImage m_buffer; // picTemp
    gdi::Hdc m_bufferDc = 0;
    QImage m_grid;   // picGrid: the empty board
    QTimer *tmrGameOver;
    DragPacer m_pacer;
    bool m_dragBusy = false;
    std::function<double()> m_dragClock;
};

} // namespace kgame
