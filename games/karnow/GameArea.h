#pragma once
// The hexagon spin game: a board read from the level's file and scrambled; the player
// turns the tokens round rotation centres with clicks and the wheel and presses the swap
// button to exchange every transfer pair. A swap that brings every colour home wins.
#include "GameAreaBase.h"
#include "HexDraw.h"
#include "HexGrid.h"

#include <QImage>

#include <array>
#include <memory>
#include <stdexcept>

class SmartSubClass;
class VarnelButton;

namespace gdi {
class PictureSurface;
}

namespace karnow {

// A level or a picture the game cannot be played with; "start" fails with it.
class StartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GameArea : public kgame::GameAreaBase {
    Q_OBJECT

public:
    explicit GameArea(QWidget *parent = nullptr);
    ~GameArea() override;

    // For tests: the board (null before a start or after a level that failed to load),
    // the swap button and the hidden board picture, whose size the board is laid out for.
    CHexGrid *Board() const { return m_board.get(); }
    VarnelButton *SwapButton() const { return cmdSwap; }
    gdi::PictureSurface *BoardPicture() const { return picHex; }
    int Level() const { return m_level; }

protected:
    void StartGame(int level) override;
    QVariant Score() override;
    void ApplySkin() override;
    void ChangeSkin() override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void LoadArrows();
    void LoadLevel();
    void DrawHexBoard();
    void MouseDown(Qt::MouseButton button, int x, int y);
    void SwapClicked();
    void OnMessage(std::intptr_t hWnd, int &uMsg, int &wParam, int &lParam, bool &cancel);
    void Layout();

    int m_level = 1;
    bool m_over = false;
    std::unique_ptr<CHexGrid> m_board;
    gdi::PictureSurface *picHex;
    QImage picSpin;                  // the rotation-centre mark, see-through where pure red
    std::array<QImage, 6> picArrow;  // the arrows at 0, 30, ... 150 degrees
    BoardPictures m_pictures;
    VarnelButton *cmdSwap;
    SmartSubClass *m_SubClass;
};

} // namespace karnow
