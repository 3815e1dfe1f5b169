#pragma once
// Where the board and the control panel go in the game area, and which cell and pencil
// slot a point of the board is in. Lengths in twips (15 to the pixel on the usual screen).
namespace sudoku {

struct BoardLayout {
    int CellSize = 0;       // twips, a whole number of pixels times 0.9, rounded
    int GridFontSize = 0;   // points
    int PencilFontSize = 0; // points
    double panelLeft = 0, panelTop = 0;
    int boardSide = 0; // n cells and room for the last grid line
    double boardLeft = 0, boardTop = 0;
};

// The layout for a game area of W x H twips, a control panel of panelW x panelH twips
// under the board, and n cells a side.
BoardLayout ComputeLayout(double W, double H, double panelW, double panelH, int n, int tpx = 15,
                          int tpy = 15);

struct BoardHit {
    int cx = 0, cy = 0, slot = 0; // 0 when the board has no size yet
};

// The cell and pencil slot under (X, Y), twips from the board's top-left corner. Points
// past the last line belong to the last column or row.
BoardHit HitTest(int X, int Y, int cellSize, int n, int pencilRows, int pencilPerRow);

} // namespace sudoku
