#pragma once
// The quiz template: rounds answered by clicking one of a row of answer buttons, a tick
// under the right button and a cross under a wrong pick, a pause between rounds during
// which clicks are ignored, progress after every answer and "gameover" after the last.
// The template reads the round count and the wrong-answer pause itself; the game reads its
// own settings (StartQuiz) and makes each round (NextRound), returning where the right
// answer stands.
#include "GameAreaBase.h"

#include <core/Error.h>

#include <QVector>
#include <utility>

class QTimer;
class VarnelButton;
class cTransPictureBox;

namespace kgame {

// No round can be made from the settings or the data: what a box says, and why.
class RoundError : public kel::Error {
public:
    RoundError(QString message, QString description) : kel::Error(std::move(description)), m_message(std::move(message)) {}
    const QString &Message() const { return m_message; }

private:
    QString m_message;
};

class QuizGameArea : public GameAreaBase {
    Q_OBJECT

public:
    // Pause after a right answer.
    static constexpr int RightPauseMs = 500;
    // The wrong-answer pause when ShowWrongFor gives none (0 or less): a timer without a
    // positive interval fires at once, or on other platforms never.
    static constexpr int MinPauseMs = 100;

    // `roundsKey` names the setting of the rounds per game ("NumRounds", "NumQuestions").
    QuizGameArea(QWidget *parent, int answerButtons, QString roundsKey = QStringLiteral("NumRounds"),
                 OnFrameworkSet form = OnFrameworkSet::Store, Seeding seeding = Seeding::AtStart);
    ~QuizGameArea() override;

    VarnelButton *AnswerButton(int i) const { return m_answerButtons.at(i); }
    int AnswerCount() const { return int(m_answerButtons.size()); }
    cTransPictureBox *RightMark() const { return picRight; }
    cTransPictureBox *WrongMark() const { return picWrong; }
    // The button of the right answer; -1 while no round is shown.
    int RightIndex() const { return m_rightIndex; }
    int RoundsAnswered() const { return m_answered; }
    int NumRounds() const { return m_numRounds; }
    int ShowWrongFor() const { return m_showWrongFor; }
    // What the pause timer does when it fires; public so tests need not wait for it.
    void NextRoundTimer();

    // The order in which an answer is marked, sounded and counted; each game keeps its own.
    enum class AnswerOrder {
        // The tick; then "*ding" and the count, or "*buzz" and the cross.
        TickSoundCross,
        // The tick; then "*ding" and the count, or the cross and "*buzz".
        TickCrossSound,
        // Right: the count, "*ding", the tick. Wrong: the cross, the tick, "*buzz".
        CrossTickSound,
    };

protected:
    // The game's part of the start, after the template has read its settings and reset its
    // counters: clamp the level, read the game's settings. The first round follows.
    virtual void StartQuiz(int level) = 0;
    // Builds and shows a round; returns the index of the button holding the right answer.
    // Throws RoundError when no round can be made: at the start the error goes back to the
    // host's "start", later the player is shown it and the round stays empty.
    virtual int NextRound() = 0;

    // Right answers as a share of the rounds set, in percent; 0 before any rounds are set.
    QVariant Score() override;
    // The skin's part of the template: the tick and cross pictures and the button faces.
    void SkinQuiz(const QString &buttonStyle);
    // The answer from button i.
    void Answer(int i);
    // Counts an answer given some other way (a typed word): the tick goes under
    // `rightAt`, the cross, for a wrong answer, under `wrongAt`.
    void CountAnswer(bool right, QWidget *rightAt, QWidget *wrongAt);
    // Places a mark for a control and shows it: centred just below it.
    virtual void PlaceMark(QWidget *under, cTransPictureBox *mark);
    void SetAnswerOrder(AnswerOrder order) { m_order = order; }
    // Runs when the last round's pause ends, just before "gameover".
    virtual void BeforeGameOver() {}

private:
    void StartGame(int level) final;
    void ShowRound(int rightIndex);

    QString m_roundsKey;
    QVector<VarnelButton *> m_answerButtons;
    cTransPictureBox *picRight;
    cTransPictureBox *picWrong;
    QTimer *tmrNextRound;
    AnswerOrder m_order = AnswerOrder::TickSoundCross;
    int m_rightIndex = -1;
    int m_numRounds = 0;
    int m_showWrongFor = 0;
    int m_answered = 0;
    int m_right = 0;
};

} // namespace kgame
