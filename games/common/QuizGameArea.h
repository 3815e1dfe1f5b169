#pragma once
// The quiz template: rounds answered by clicking one of a row of answer buttons, a tick
// under the right button and a cross under a wrong pick, a pause between rounds during
// which clicks are ignored, progress after every answer and "gameover" after the last.
// The game makes its rounds (NextRound) and sets m_rightIndex; the template does the rest.
#include "GameAreaBase.h"

#include <QVector>

class QTimer;
class VarnelButton;
class cTransPictureBox;

namespace kgame {

class QuizGameArea : public GameAreaBase {
    Q_OBJECT

public:
    // Pause after a right answer.
    static constexpr int RightPauseMs = 500;
    // The shortest pause: a timer of 0 ms would fire at once (or, on other platforms,
    // never), so a wrong answer's pause is never shorter than this.
    static constexpr int MinPauseMs = 100;

    QuizGameArea(QWidget *parent, int answerButtons);
    ~QuizGameArea() override;

    VarnelButton *AnswerButton(int i) const { return m_answerButtons.at(i); }
    int AnswerCount() const { return int(m_answerButtons.size()); }
    cTransPictureBox *RightMark() const { return picRight; }
    cTransPictureBox *WrongMark() const { return picWrong; }
    int RightIndex() const { return m_rightIndex; }
    int RoundsAnswered() const { return m_answered; }
    int RoundsRight() const { return m_right; }
    // What the pause timer does when it fires; public so tests need not wait for it.
    void NextRoundTimer();

protected:
    // Builds and shows the next round; called after each pause but the last.
    virtual void NextRound() = 0;

    // Right answers as a share of the rounds set, in percent; 0 before any rounds are set.
    QVariant Score() override;
    // A new game: counters to 0, no pause running, marks hidden.
    void ResetQuiz(int numRounds, int showWrongFor);
    // The skin's part of the template: the tick and cross pictures and the button faces.
    void SkinQuiz(const QString &buttonStyle);
    // The answer from button i.
    void Answer(int i);
    // Counts an answer given some other way (a typed word): the tick goes under
    // `rightAt`, the cross, for a wrong answer, under `wrongAt`.
    void CountAnswer(bool right, QWidget *rightAt, QWidget *wrongAt);
    // Centres a mark just below a control and shows it.
    void PlaceMark(QWidget *under, cTransPictureBox *mark);

    int m_rightIndex = 0;
    int m_numRounds = 0;
    int m_showWrongFor = 0;

private:
    QVector<VarnelButton *> m_answerButtons;
    cTransPictureBox *picRight;
    cTransPictureBox *picWrong;
    QTimer *tmrNextRound;
    int m_answered = 0;
    int m_right = 0;
};

} // namespace kgame
