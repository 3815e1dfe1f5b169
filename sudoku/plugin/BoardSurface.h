#pragma once
// The board on screen: a back buffer (picPuzzle) the board draws on cell by cell, shown
// by the visible surface (picDisplay) at each paint. Lengths come in twips and are drawn
// in pixels. The two background images of the board are solid colours, so a cell's
// background is restored by a fill of its colour.
#include "Board.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

namespace tavish {

class BoardSurface : public QWidget, public sudoku::BoardView {
    Q_OBJECT

public:
    explicit BoardSurface(QWidget *parent = nullptr);
    ~BoardSurface() override;

    void setBoard(sudoku::Board *board) { m_board = board; }
    // Sizes from the layout: the cell side in twips and the two font sizes in points.
    void setMetrics(int cellSize, int gridFontSize, int pencilFontSize);
    void setHighlightSelected(bool on) { m_highlight = on; }
    int cellSize() const { return m_cellSize; }
    // The back buffer at the board's size, the background images with it.
    void layoutBoard() override;

    // The grid lines on the back buffer.
    void DrawGrid();
    void clearBackBuffer() override;
    void drawCell(int x, int y, int value, const sudoku::CellStyle &style) override;
    void paint() override;
    void setBusy(bool busy) override;
    void selectionCleared() override { emit SelectionCleared(); }

    // The highlight frame of a cell in red, then a paint.
    void FrameCellRed(int x, int y);
    // A picture centred in a cell, its top-left pixel's colour see-through; a fillColour
    // other than 0 (0x00BBGGRR) first fills the cell's pixels.
    void DrawCellPicture(int x, int y, const QImage &pic, quint32 fillColour);

    // What the player sees, and the back buffer.
    const QImage &shown() const { return m_shown; }
    const QImage &picPuzzle() const { return m_picPuzzle; }

    static constexpr int Twips = 15;
    // Drawn cells are kept for the next board of the same size; this forgets them.
    static void ForgetKeptCells();
    // How many cells are kept, and the most that are.
    static std::size_t KeptCellCount();
    static std::size_t MostKeptCells();

signals:
    // A press on the board: button 1 left, 2 right, 4 middle; shift bits 1 Shift,
    // 2 Ctrl, 4 Alt; the point in twips from the board's corner.
    void MouseDown(int button, int shift, int x, int y);
    void MouseMove(int x, int y);
    void SelectionCleared();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QRect cellRect(int x, int y) const;
    // One cell's pixels back to the plain or the given background.
    void CopyCellBackground(int x, int y, bool given);
    void frameCell(int x, int y, const QColor &colour);
    void drawPencilMarks(int x, int y);
    void DrawPencilMark(QPainter &p, int x, int y, int d, bool notSelected);
    void layoutGridLines();
    void dirty(const QRect &r);
    int side() const;

    sudoku::Board *m_board = nullptr;
    int m_cellSize = 0;
    int m_gridFont = 0;
    int m_pencilFont = 0;
    bool m_highlight = false;
    // The fonts of the current sizes and their measures, made once per layout.
    struct Fonts {
        QFont grid, pencil, pencilBold;
        QFontMetricsF gridMetrics, pencilMetrics, pencilBoldMetrics;
        std::array<double, 16> advances; // of each symbol in the grid font, by value + 2; -1 unmeasured
    };
    std::optional<Fonts> m_fonts;
    // The pixels of the grid lines, worked out once per layout: every paint draws them.
    std::vector<QRect> m_gridLines;
    QImage m_picPuzzle; // every drawing lands here
    QImage m_shown;     // the last painted copy
    // What changed in the back buffer since the last paint: a few rectangles, or one
    // round them all when there are many.
    std::vector<QRect> m_dirty;
};

} // namespace tavish
