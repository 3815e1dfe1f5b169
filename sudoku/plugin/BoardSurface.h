#pragma once
// The board on screen: a back buffer the board draws on cell by cell, shown by the
// visible surface at each paint. Lengths come in twips and are drawn in pixels.
#include "Board.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <optional>

namespace tavish {

class BoardSurface : public QWidget, public sudoku::BoardView {
    Q_OBJECT

public:
    explicit BoardSurface(QWidget *parent = nullptr);

    void setBoard(sudoku::Board *board) { m_board = board; }
    // Sizes from the layout: the cell side in twips and the two font sizes in points.
    void setMetrics(int cellSize, int gridFontSize, int pencilFontSize);
    void setHighlightSelected(bool on) { m_highlight = on; }
    int cellSize() const { return m_cellSize; }
    // The back buffer at the board's size, the background images with it.
    void layoutBoard() override;

    void clearBackBuffer() override;
    void drawCell(int x, int y, int value, const sudoku::CellStyle &style) override;
    void paint() override;
    void setBusy(bool busy) override;
    void selectionCleared() override;

    // What the player sees.
    const QImage &shown() const { return m_shown; }

    static constexpr int Twips = 15;

signals:
    // A press on the board: button 1 left, 2 right, 4 middle; shift bits 1 Shift,
    // 2 Ctrl, 4 Alt; the point in twips from the board's corner.
    void MouseDown(int button, int shift, int x, int y);
    void MouseMove(int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void drawGrid();
    void copyCellBackground(QPainter &p, int x, int y, bool given);
    void drawPencilMarks(int x, int y);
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
    };
    std::optional<Fonts> m_fonts;
    QImage m_back;  // every drawing lands here
    QImage m_shown; // the last painted copy
};

} // namespace tavish
