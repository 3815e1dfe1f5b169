/*
 * Lays out and runs the number sequence quiz: a title, five term boxes and the base class's answer
 * buttons, sized for a 505 by 400 design and laid out again on every resize. StartQuiz reads the
 * level's six range settings into m_settings. Each NextRound then asks MakeSequence for a round
 * built from those ranges. It shows the terms with the hidden one as "?", puts the candidates on
 * the buttons and returns the right button's index to the base class.
 */
#include "GameArea.h"

#include "DisplayText.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>

#include <core/Numbers.h>

#include <QFont>

namespace vostic {

namespace {

constexpr int DesignWidth = 505;
constexpr int DesignHeight = 400;

using kgame::DisplayFont;
using kgame::MakeTextBox;

} // namespace

GameArea::GameArea(QWidget *parent)
    : kgame::QuizGameArea(parent, 4), lblTitle(MakeTextBox(this, 497, 29, 15.75))
{
    lblTitle->move(0, 14);
    lblTitle->setCaption(QStringLiteral("Find the missing number in the sequence"));
    // The term boxes start hidden and share row 124. Layout sets their lefts, and NextRound shows
    // them once a round exists.
    for (int i = 0; i < 5; ++i) {
        auto *box = MakeTextBox(this, 70, 40, 18);
        box->move(0, 124);
        box->hide();
        lblSeq.push_back(box);
    }
    for (int i = 0; i < AnswerCount(); ++i) {
        VarnelButton *button = AnswerButton(i);
        button->setFont(DisplayFont(12));
        button->setGeometry(0, 256, 50, 50);
    }
    resize(DesignWidth, DesignHeight);
    Layout();
}

GameArea::~GameArea() = default;

void GameArea::StartQuiz(int level)
{
    // Levels below 1, such as 0, play level 1.
    m_level = std::max(level, 1);
    m_settings.multiplier = {ReadGameSetting(QStringLiteral("MinMult"), m_level),
                             ReadGameSetting(QStringLiteral("MaxMult"), m_level)};
    m_settings.addend = {ReadGameSetting(QStringLiteral("MinAdd"), m_level),
                         ReadGameSetting(QStringLiteral("MaxAdd"), m_level)};
    m_settings.start = {ReadGameSetting(QStringLiteral("MinStart"), m_level),
                        ReadGameSetting(QStringLiteral("MaxStart"), m_level)};
}

int GameArea::NextRound()
{
    try {
        m_round = vostic::MakeSequence(Random(), m_settings);
    } catch (const SequenceError &error) {
        // The previous round's boxes are hidden, so no stale terms stay on screen beside the
        // error.
        for (cTransPictureBox *box : lblSeq)
            box->hide();
        throw kgame::RoundError(
            QStringLiteral("Error making a sequence."),
            QString::fromStdString(error.what()) +
                QStringLiteral(" Check MinMult%1, MaxMult%1, MinAdd%1, MaxAdd%1, MinStart%1 and "
                               "MaxStart%1 in GameSettings.ini.")
                    .arg(m_level));
    }
    for (int i = 0; i < 5; ++i) {
        // hidden counts from 1, so box hidden − 1 gets "?". With hidden 5 the captions read 3, 6,
        // 12, 24, ?.
        lblSeq[i]->setCaption(i == m_round.hidden - 1 ? QStringLiteral("?") : QString::number(m_round.terms[i]));
        lblSeq[i]->show();
    }
    for (int i = 0; i < AnswerCount(); ++i)
        AnswerButton(i)->setCaption(QString::number(m_round.candidates[i]));
    return m_round.rightIndex;
}

void GameArea::ApplySkin()
{
    DrawBackground();
    lblTitle->setCaption(Framework().LangString(QStringLiteral("title")));
    SkinQuiz(QStringLiteral("button50"));
}

void GameArea::resizeEvent(QResizeEvent *event)
{
    kgame::QuizGameArea::resizeEvent(event);
    Layout();
}

void GameArea::Layout()
{
    // Lefts are worked out in fractions and then rounded to pixels, halves to even.
    const double w = width();
    const auto px = [](double v) { return int(kel::RoundHalfEven(v)); };
    // The title is centred: (505 − 497) / 2 = 4.
    lblTitle->move(px((w - lblTitle->width()) / 2), lblTitle->y());
    for (int i = 0; i < 5; ++i) {
        const double bw = lblSeq[i]->width();
        // Each box moves on by its width plus a quarter of the spare width, so the first sits at 0
        // and the last ends at the right edge. At width 505 the step is 70 + 155 / 4 = 108.75,
        // giving lefts 0, 109, 218, 326 and 435.
        lblSeq[i]->move(px((bw + (w - 5 * bw) / 4) * i), lblSeq[i]->y());
    }
    for (int i = 0; i < AnswerCount(); ++i) {
        VarnelButton *b = AnswerButton(i);
        // Buttons sit 60 apart around the centre. At width 505 the raw lefts 132.5, 192.5, 252.5
        // and 312.5 round to 132, 192, 252 and 312.
        b->move(px((b->width() + 10) * (i - 2) + w / 2), b->y());
    }
}

} // namespace vostic
