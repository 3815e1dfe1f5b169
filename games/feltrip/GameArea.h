#pragma once
// The word search game: a grid of letters with words hidden in it and the list of those
// words beside it. A word is marked by clicking its first letter, then its last.
#include "GameAreaBase.h"
#include "WordGrid.h"

#include <QFont>
#include <QStaticText>

class cTransPictureBox;

namespace feltrip {

class GameArea : public kgame::GameAreaBase {
    Q_OBJECT

public:
    explicit GameArea(QWidget *parent = nullptr);
    ~GameArea() override;

    // Reads the word file and builds a new puzzle. Throws PuzzleError when the file or the
    // settings cannot make one.
    void MakePuzzle();

    const WordGrid &Grid() const { return m_grid; }
    const GridSettings &Settings() const { return m_settings; }
    cTransPictureBox *Title() const { return lblTitle; }
    int CellSize() const { return m_cellSize; }
    QRect PuzzleRect() const { return m_puzzleRect; }
    QRect ListRect() const { return m_listRect; }
    // The centre of a cell on the control, for clicks.
    QPoint CellCentre(int column, int row) const;
    // The column (x) and row (y) of the grid cell under a point; 0 and 0 outside the grid.
    QPoint CellFromPoint(QPoint point) const;
    // A click at a point of the control, as the mouse gives it.
    void ClickAt(QPoint point);
    // Draws the grid, the outlines, the pick and the list over the background.
    void DrawPuzzle();

protected:
    void StartGame(int level) override;
    QVariant Score() override { return m_grid.Score(); }
    void ApplySkin() override;
    // A new skin's background would otherwise hide the grid until the next click.
    void ChangeSkin() override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void Layout();
    void DrawOutline(class QPainter &p, const PlacedWord &word) const;

    cTransPictureBox *lblTitle;
    GridSettings m_settings;
    WordGrid m_grid;
    bool m_ready = false; // a puzzle is in play
    int m_cellSize = 0;
    QRect m_puzzleRect;
    QRect m_listRect;
    QFont m_letterFont;
    QStaticText m_letters[26];
};

} // namespace feltrip
