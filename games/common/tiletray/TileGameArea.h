#pragma once
// The tile template's widget: draws a TileBoard (outlined slots, yellow tiles), turns
// presses, moves and releases into drags with a redraw at most every 50 ms, checks the
// answer after each drop, shows the tick or the answer, pauses between rounds (board input
// is ignored meanwhile) and ends the game after the last round.
//
// A game derives from it, builds each round's board (NextRound), says how a filled board
// is judged (CheckAnswer) and may draw more on the board (DrawExtras, DrawAnswerExtras).
#include "GameAreaBase.h"
#include "TileBoard.h"

#include <QElapsedTimer>
#include <QFont>

class QTimer;
class cTransPictureBox;

namespace kgame {

class TileGameArea : public GameAreaBase {
    Q_OBJECT

public:
    static constexpr int RightPauseMs = 1000;
    // The wrong answer's pause when ShowWrongFor gives none (0 or less): a timer of 0 ms
    // would leave no time to see the answer.
    static constexpr int MinPauseMs = 100;
    static constexpr int DragRedrawMs = 50;

    explicit TileGameArea(QWidget *parent = nullptr);
    ~TileGameArea() override;

    cTransPictureBox *RightMark() const { return picRight; }
    cTransPictureBox *WrongMark() const { return picWrong; }
    int RoundsAnswered() const { return m_answered; }
    int NumRounds() const { return m_numRounds; }
    bool Pausing() const;
    QTimer *PauseTimer() const { return tmrNextRound; }
    // What the pause timer does when it fires; public so tests need not wait for it.
    void NextRoundTimer();

    enum Check { NotFilled = 0, Right = 1, Wrong = 2 };

protected:
    virtual TileBoard &Board() = 0;
    // Judges a filled board (the answer check of the game).
    virtual Check CheckAnswer() = 0;
    // Builds and draws the next round; false when none can be made (the player was told).
    virtual bool NextRound() = 0;
    // Runs just before "gameover" (the anagram game stores its list position).
    virtual void BeforeGameOver() {}
    // More on the board, drawn after the slots and before the tiles.
    virtual void DrawExtras(QPainter &) {}
    // More of the answer, drawn after the tiles' letters under their slots.
    virtual void DrawAnswerExtras(QPainter &) {}

    // Words solved as a share of the rounds set; 0 before a game is set up.
    QVariant Score() override;
    // A new game: counters to 0, no pause, marks hidden; a round count of 0 or less plays one.
    void ResetRounds(int numRounds, int showWrongFor);
    // The tick and cross pictures of the skin.
    void SkinMarks();
    // Where the marks stand for this round (their tops move when they are shown).
    void PlaceMarks(int left, int top);
    // Redraws the board on the control's picture: background, slots, tiles. Without `full`,
    // tiles outside the slots are left out (a word given up).
    void DrawBoard(bool full = true);
    // A wrong arrangement or a word given up: buzz, the cross, the answer, the pause.
    void MarkWrong();
    // The font of the tiles' texts.
    void SetTileFont(const QFont &font) { m_tileFont = font; }
    const QFont &TileFont() const { return m_tileFont; }
    // Hides both marks and stops a pause: a round was abandoned.
    void StopPause();

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void Release(int x, int y);
    void ShowAnswer();

    cTransPictureBox *picRight;
    cTransPictureBox *picWrong;
    QTimer *tmrNextRound;
    QElapsedTimer m_sinceDragRedraw;
    bool m_redrawing = false;
    QFont m_tileFont;
    int m_numRounds = 0;
    int m_showWrongFor = 0;
    int m_answered = 0;
    int m_solved = 0;
};

} // namespace kgame
