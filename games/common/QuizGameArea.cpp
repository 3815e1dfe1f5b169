/*
 * A quiz game built on GameAreaBase. The constructor makes hidden answer buttons, the tick and
 * cross marks and a pause timer. StartGame resets the round, then StartQuiz and NextRound show the
 * first one. A click goes from Answer to CountAnswer, which marks, counts and reports the answer
 * and starts the pause. When the pause ends, NextRoundTimer ends the game or shows the next round.
 * Clicks do nothing while the timer runs or while the right index is -1.
 */
#include "QuizGameArea.h"

#include "Marks.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>

#include <QTimer>
#include <algorithm>
#include <utility>

namespace kgame {

QuizGameArea::QuizGameArea(QWidget *parent, int answerButtons, QString roundsKey, OnFrameworkSet form,
                           Seeding seeding)
    : GameAreaBase(parent, form, seeding), m_roundsKey(std::move(roundsKey)), picRight(MakeMark(this)),
      picWrong(MakeMark(this)), tmrNextRound(new QTimer(this))
{
    for (int i = 0; i < answerButtons; ++i) {
        auto *button = new VarnelButton(this);
        button->hide();
        // The index is captured by value, so each button reports its own position.
        connect(button, &VarnelButton::Click, this, [this, i] { Answer(i); });
        m_answerButtons.push_back(button);
    }
    connect(tmrNextRound, &QTimer::timeout, this, &QuizGameArea::NextRoundTimer);
}

QuizGameArea::~QuizGameArea() = default;

QVariant QuizGameArea::Score()
{
    // The guard matters only before the first start, because StartGame sets at least one round.
    // For example, 7 right of 10 gives 70.
    if (m_numRounds <= 0)
        return 0.0;
    return double(m_right) / m_numRounds * 100;
}

void QuizGameArea::StartGame(int level)
{
    // Stopping the timer first keeps a pause left from an earlier game from firing into the new
    // one.
    tmrNextRound->stop();
    picRight->hide();
    picWrong->hide();
    m_rightIndex = -1;
    // Progress and score divide by the round count, and the end test needs at least one.
    m_numRounds = std::max(ReadGameSetting(m_roundsKey), 1);
    m_showWrongFor = ReadGameSetting(QStringLiteral("ShowWrongFor"));
    m_answered = 0;
    m_right = 0;
    StartQuiz(level);
    try {
        ShowRound(NextRound());
    } catch (...) {
        // A game without a round could never end: the start fails, and the host says so.
        ShowRound(-1);
        // The buttons are hidden before the error goes back to the host, so a failed start leaves
        // nothing clickable.
        throw;
    }
}

void QuizGameArea::ShowRound(int rightIndex)
{
    // An index outside the buttons counts as no round. With 4 buttons, a return of 4 hides them
    // all and sets -1.
    const bool playable = rightIndex >= 0 && rightIndex < AnswerCount();
    m_rightIndex = playable ? rightIndex : -1;
    for (VarnelButton *button : m_answerButtons)
        button->setVisible(playable);
}

void QuizGameArea::SkinQuiz(const QString &buttonStyle)
{
    SetMarkPicture(picRight, Framework().GetPicture(QStringLiteral("Right.gif")));
    SetMarkPicture(picWrong, Framework().GetPicture(QStringLiteral("Wrong.gif")));
    for (VarnelButton *button : m_answerButtons)
        Framework().SkinButton(button, buttonStyle);
}

void QuizGameArea::Answer(int i)
{
    // Because of ShowRound, a right index of 0 or more is always a valid button, so both at()
    // calls stay in range.
    if (tmrNextRound->isActive() || m_rightIndex < 0 || i < 0 || i >= AnswerCount())
        return;
    CountAnswer(i == m_rightIndex, m_answerButtons.at(m_rightIndex), m_answerButtons.at(i));
}

void QuizGameArea::CountAnswer(bool right, QWidget *rightAt, QWidget *wrongAt)
{
    // This check is repeated because games call CountAnswer directly for typed answers.
    if (tmrNextRound->isActive())
        return;
    int pause;
    if (right) {
        // Only CrossTickSound counts a right answer before it sounds and marks it.
        if (m_order == AnswerOrder::CrossTickSound) {
            ++m_right;
            PlaySound(QStringLiteral("*ding"));
            PlaceMark(rightAt, picRight);
        } else {
            PlaceMark(rightAt, picRight);
            PlaySound(QStringLiteral("*ding"));
            ++m_right;
        }
        pause = RightPauseMs;
    } else {
        switch (m_order) {
        case AnswerOrder::TickSoundCross:
            PlaceMark(rightAt, picRight);
            PlaySound(QStringLiteral("*buzz"));
            PlaceMark(wrongAt, picWrong);
            break;
        case AnswerOrder::TickCrossSound:
            PlaceMark(rightAt, picRight);
            PlaceMark(wrongAt, picWrong);
            PlaySound(QStringLiteral("*buzz"));
            break;
        case AnswerOrder::CrossTickSound:
            PlaceMark(wrongAt, picWrong);
            PlaceMark(rightAt, picRight);
            PlaySound(QStringLiteral("*buzz"));
            break;
        }
        pause = m_showWrongFor > 0 ? m_showWrongFor : MinPauseMs;
    }
    ++m_answered;
    // With 3 answered of 10 rounds, this reports 30.
    ReportProgress(m_numRounds > 0 ? double(m_answered) / m_numRounds * 100 : 100.0);
    tmrNextRound->start(pause);
}

void QuizGameArea::NextRoundTimer()
{
    // A QTimer repeats by default, so it must be stopped or it would fire again after every pause.
    tmrNextRound->stop();
    picRight->hide();
    picWrong->hide();
    if (m_answered >= m_numRounds) {
        BeforeGameOver();
        GameOver(); // the host may destroy this control inside the call: nothing follows
        return;
    }
    try {
        // Only RoundError is caught here. Any other exception leaves this handler.
        ShowRound(NextRound());
    } catch (const RoundError &error) {
        // Nothing to play: the round stays empty rather than the game drawing for ever.
        ShowRound(-1);
        Framework().ShowError(error.Message(), error.description(), this);
    }
}

void QuizGameArea::PlaceMark(QWidget *under, cTransPictureBox *mark)
{
    // A 120-pixel-wide button at x 100 and a 70-pixel mark put the mark at x 125, directly under
    // the button's bottom edge.
    mark->move(under->x() + (under->width() - mark->width()) / 2, under->y() + under->height());
    mark->raise();
    mark->show();
}

} // namespace kgame
