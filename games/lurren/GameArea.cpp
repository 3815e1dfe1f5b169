/*
 * Builds an arithmetic quiz screen on QuizGameArea: a title, two or three operands joined by
 * operators and "=   ?", and a row of answer buttons. StartQuiz reads MaxValue and NumValues for
 * the level. NextRound makes a question from those settings, fills the boxes and button captions,
 * and returns the right answer's index to the base class. Heights are fixed in the constructor,
 * while x positions come from Layout as fractions of the width; Layout reruns at quiz start and on
 * each resize, because the row depends on both the width and NumValues.
 */
#include "GameArea.h"

#include "DisplayText.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>

#include <core/Numbers.h>
#include <gdi/Gdi.h>

#include <QFont>

namespace lurren {

namespace {

// Pixel size the widget is given in the constructor; Layout's fractions are applied to the actual
// width.
constexpr int DesignWidth = 536;
constexpr int DesignHeight = 397;

using kgame::DisplayFont;

// Places the box at x 0 and the given top; Layout sets x afterwards.
cTransPictureBox *MakeTextBox(QWidget *parent, int w, int h, int top, double points)
{
    auto *box = kgame::MakeTextBox(parent, w, h, points);
    box->move(0, top);
    return box;
}

// The answers' font: bold 18 point, smaller when an answer is too wide for its button
// (three wide digits), so none is clipped; one size for the whole row.
QFont CaptionFont(const QStringList &captions, int room)
{
    QFont font = DisplayFont(18);
    const auto tooWide = [&] {
        for (const QString &caption : captions)
            if (gdi::TextExtent(font, caption).width() > room)
                return true;
        return false;
    };
    // Steps down one point at a time and stops at 10 even if a caption still does not fit.
    while (font.pointSizeF() > 10 && tooWide())
        font.setPointSizeF(font.pointSizeF() - 1);
    return font;
}

} // namespace

GameArea::GameArea(QWidget *parent)
    : kgame::QuizGameArea(parent, 4, QStringLiteral("NumQuestions")),
      cTitle(MakeTextBox(this, 504, 41, 19, 21.75)),
      lbl1(MakeTextBox(this, 52, 41, 132, 21.75)),
      lblOperator(MakeTextBox(this, 52, 41, 132, 21.75)),
      lbl2(MakeTextBox(this, 52, 41, 132, 21.75)),
      lblOperator2(MakeTextBox(this, 52, 41, 132, 21.75)),
      lbl3(MakeTextBox(this, 52, 41, 132, 21.75)),
      lblEquals(MakeTextBox(this, 97, 41, 132, 21.75))
{
    SetAnswerOrder(AnswerOrder::TickCrossSound);
    cTitle->setCaption(QStringLiteral("Select the correct answer:"));
    lblEquals->setCaption(QStringLiteral("=   ?"));
    // Hidden until the first question exists, so no empty operand row shows.
    ShowQuestionBoxes(false);
    for (int i = 0; i < AnswerCount(); ++i) {
        VarnelButton *button = AnswerButton(i);
        button->setFont(DisplayFont(18));
        // Only y and size matter here; Layout sets each button's x.
        button->setGeometry(0, 237, 50, 50);
    }
    resize(DesignWidth, DesignHeight);
    Layout();
}

GameArea::~GameArea() = default;

QVector<cTransPictureBox *> GameArea::QuestionBoxes() const
{
    return {lbl1, lblOperator, lbl2, lblOperator2, lbl3, lblEquals};
}

void GameArea::StartQuiz(int level)
{
    // Levels below 1 are read as 1, both for the settings lookup and in the error text.
    m_level = std::max(level, 1);
    m_settings.maxValue = ReadGameSetting(QStringLiteral("MaxValue"), m_level);
    m_settings.numValues = ReadGameSetting(QStringLiteral("NumValues"), m_level);
    Layout();
}

int GameArea::NextRound()
{
    try {
        // A failed question hides the boxes, so no earlier question stays on screen, and becomes a
        // RoundError that points at this level's MaxValue setting.
        m_question = MakeQuestion(Random(), m_settings);
    } catch (const QuestionError &error) {
        ShowQuestionBoxes(false);
        throw kgame::RoundError(QStringLiteral("Error making a question."),
                                QString::fromStdString(error.what()) +
                                    QStringLiteral(" Check MaxValue%1 in GameSettings.ini.").arg(m_level));
    }
    lbl1->setCaption(QString::number(m_question.a));
    lblOperator->setCaption(QString::fromUtf8(OperatorCaption(m_question.op1)));
    lbl2->setCaption(QString::number(m_question.b));
    // With two operands the second operator and third box keep their old captions;
    // ShowQuestionBoxes hides them.
    if (m_question.ThreeOperands()) {
        lblOperator2->setCaption(QString::fromUtf8(OperatorCaption(m_question.op2)));
        lbl3->setCaption(QString::number(m_question.c));
    }
    ShowQuestionBoxes(true);
    QStringList captions;
    for (int i = 0; i < AnswerCount(); ++i)
        captions << QString::number(m_question.candidates[i]);
    // The font must fit within 8 pixels less than the button width, 42 at 50 wide; one font is
    // used for all captions.
    const QFont font = CaptionFont(captions, AnswerButton(0)->width() - 8);
    for (int i = 0; i < AnswerCount(); ++i) {
        AnswerButton(i)->setFont(font);
        AnswerButton(i)->setCaption(captions[i]);
    }
    return m_question.rightIndex;
}

void GameArea::ShowQuestionBoxes(bool show)
{
    // The second operator and third operand show only when NumValues is exactly 3 and the row is
    // shown.
    const bool three = show && m_settings.numValues == 3;
    lbl1->setVisible(show);
    lblOperator->setVisible(show);
    lbl2->setVisible(show);
    lblEquals->setVisible(show);
    lblOperator2->setVisible(three);
    lbl3->setVisible(three);
}

void GameArea::ApplySkin()
{
    DrawBackground();
    cTitle->setCaption(Framework().LangString(QStringLiteral("title")));
    SkinQuiz(QStringLiteral("button50"));
}

void GameArea::resizeEvent(QResizeEvent *event)
{
    // The base class handles the resize first, then the boxes move to the new width.
    kgame::QuizGameArea::resizeEvent(event);
    Layout();
}

void GameArea::Layout()
{
    const double w = width();
    // Rounds half to even; at 536 wide, 0.35 gives 187.6, placed at 188.
    const auto px = [](double v) { return int(kel::RoundHalfEven(v)); };
    const auto place = [&](QWidget *control, double factor) { control->move(px(w * factor), control->y()); };
    // Centred: (536 - 504) / 2 puts the title at x 16.
    cTitle->move(px((w - cTitle->width()) / 2), cTitle->y());
    // NumValues 2 gives the four-box row; any other value uses the six-box row.
    if (m_settings.numValues == 2) {
        place(lbl1, 0.2);
        place(lblOperator, 0.35);
        place(lbl2, 0.5);
        place(lblEquals, 0.65);
    } else {
        place(lbl1, 0.05);
        place(lblOperator, 0.2);
        place(lbl2, 0.35);
        place(lblOperator2, 0.5);
        place(lbl3, 0.65);
        place(lblEquals, 0.8);
    }
    // The same fractions as the two-operand row, so at 536 wide the buttons sit at 107, 188, 268
    // and 348.
    const double factors[] = {0.2, 0.35, 0.5, 0.65};
    for (int i = 0; i < AnswerCount(); ++i)
        place(AnswerButton(i), factors[i]);
}

} // namespace lurren
