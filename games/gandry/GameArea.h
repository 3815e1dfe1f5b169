#pragma once
// The number crunch game: a row of number and operator slots, "= target", and the tiles to
// drag into the slots until the row has the target's value.
#include "Crunch.h"
#include "TileGameArea.h"

namespace gandry {

class GameArea : public kgame::TileGameArea {
    Q_OBJECT

public:
    explicit GameArea(QWidget *parent = nullptr);
    ~GameArea() override;

    const Crunch &Round() const { return m_round; }
    const LevelSettings &Settings() const { return m_settings; }
    int Level() const { return m_level; }
    // Whether a round is on the board (false after settings that cannot make one).
    bool Playing() const { return m_playing; }
    // The left edge of "= target" and its width in the tiles' font.
    QRect TargetRect() const;
    // Where the tick and cross stand: 100 pixels past the row's last step.
    int MarksLeft() const;

protected:
    void StartGame(int level) override;
    void ApplySkin() override;
    kgame::TileBoard &Board() override { return m_round.Board(); }
    Check CheckAnswer() override;
    bool NextRound() override;
    void DrawExtras(QPainter &p) override;
    void DrawAnswerExtras(QPainter &p) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Deals and draws a round; throws CrunchError when the settings cannot make one.
    void DealRound();
    void NoRound();
    QString WhyNoRound(const CrunchError &error) const;

    int m_level = 1;
    LevelSettings m_settings;
    Crunch m_round;
    bool m_playing = false;
    // The width the round was laid out for, and how far it has moved since (a new skin).
    int m_dealtWidth = 0;
    int m_shift = 0;
};

} // namespace gandry
