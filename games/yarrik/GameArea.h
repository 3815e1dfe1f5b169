#pragma once
// The matching pair game: a grid of squircles, all different but one identical pair, which
// the player finds by clicking the two. Ticks mark the pair, crosses a wrong pick.
#include "GameAreaBase.h"
#include "Pairs.h"

#include <QVector>
#include <array>

class LineGS;
class QTimer;
class cTransPictureBox;

namespace yarrik {

class Squircle;

class GameArea : public kgame::GameAreaBase {
    Q_OBJECT

public:
    // Pause after a right pair.
    static constexpr int RightPauseMs = 500;

    explicit GameArea(QWidget *parent = nullptr);
    ~GameArea() override;

    // The squircles of the current round (more may exist, hidden, from a larger grid).
    int SquircleCount() const { return m_squircleCount; }
    Squircle *SquircleAt(int k) const { return m_squircles.at(k); }
    cTransPictureBox *RightMark(int i) const { return picRight[std::size_t(i)]; }
    cTransPictureBox *WrongMark(int i) const { return picWrong[std::size_t(i)]; }
    QTimer *PauseTimer() const { return tmrNextRound; }
    const Round &CurrentRound() const { return m_round; }
    int FirstPick() const { return m_firstPick; }
    int RoundsPlayed() const { return m_roundsPlayed; }
    int RightCount() const { return m_rightCount; }
    int Level() const { return m_level; }
    // What the pause timer does when it fires; public so tests need not wait for it.
    void NextRoundTimer();
    // Lays the squircles out and draws everything: the game area's full repaint.
    void Layout();

protected:
    void StartGame(int level) override;
    QVariant Score() override;
    void ApplySkin() override;
    void ChangeSkin() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ReadSettings();
    // Why the colour settings cannot be used, or an empty text.
    QString ReadPalette(Palette &palette);
    // The first round of a game fails the start when the colours cannot make it; a later
    // one keeps the colours of the round before.
    void NewRound(bool first);
    [[noreturn]] static void Fail(const QString &description);
    void SquircleClicked(int index, bool selected);
    void MarkSquircle(int k, cTransPictureBox *box);
    void HideMarks();
    void HideSquircles();

    LineGS *gLineGS;
    QVector<Squircle *> m_squircles;
    std::array<cTransPictureBox *, 2> picRight{};
    std::array<cTransPictureBox *, 2> picWrong{};
    QTimer *tmrNextRound;

    int m_level = 1;
    int m_numRounds = 0;
    int m_showWrongFor = 0;
    Grid m_grid;
    int m_squircleCount = 0;
    int m_roundsPlayed = 0;
    int m_rightCount = 0;
    int m_firstPick = -1;
    Round m_round;
    Palette m_palette; // the colours the current round was made with
    bool m_layoutBusy = false;
    // The size the skin last drew the background at, until the next layout.
    QSize m_backgroundDrawnAt;
};

} // namespace yarrik
