#pragma once
// The score sheet at the end of a workout game: the points at once, then one second apart
// the time bonus, the level bonus and the total, with a star when the game earned an award.
#include "pages/DialogBase.h"

class VarnelButton;
class QLabel;
class QTimer;

class frmScore : public DialogBase {
    Q_OBJECT
public:
    explicit frmScore(QWidget *parent = nullptr);

    // Shows the sheet modally, owned by parent, and returns when it is closed. TimeLeft is
    // accepted and not shown.
    static void ShowScore(QWidget *parent, int points, int timeLeft, int timeBonus, int level,
                          int levelBonus, int total, bool award);
    // Everything ShowScore does before the sheet is shown.
    void Prepare(int points, int timeBonus, int level, int levelBonus, int total, bool award);
    // One tick of the reveal timer.
    void RevealNext();

    // Rows 1 to 4 (points, time bonus, level bonus, total): caption and value.
    QLabel *Caption(int row) const { return m_caps[row - 1]; }
    QLabel *Value(int row) const { return m_values[row - 1]; }
    QLabel *Title() const { return m_title; }
    QLabel *Star() const { return m_star; }
    VarnelButton *OkButton() const { return m_ok; }

public slots:
    void reject() override;

private:
    QLabel *m_title;
    QLabel *m_caps[4];
    QLabel *m_values[4];
    QLabel *m_star;
    VarnelButton *m_ok;
    QTimer *m_tmrShow;
    bool m_Award = false;
};

// The award star, drawn on white (the see-through colour of the picture box).
QImage AwardStarPicture(int width, int height);
