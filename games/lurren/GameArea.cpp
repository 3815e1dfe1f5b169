#include "GameArea.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>

#include <core/Numbers.h>
#include <gdi/Gdi.h>

#include <QFont>

namespace lurren {

namespace {

constexpr int DesignWidth = 536;
constexpr int DesignHeight = 397;
// Dark text: the skins' game areas are light.
constexpr gdi::ColorRef TextColour = gdi::Rgb(28, 46, 74);

QFont DisplayFont(double points)
{
    QFont font(QStringLiteral("Vennit"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

cTransPictureBox *MakeTextBox(QWidget *parent, int w, int h, int top, double points)
{
    auto *box = new cTransPictureBox(parent);
    box->setBorderStyle(0);
    box->setAlign(1);
    box->setFont(DisplayFont(points));
    box->setForeColor(TextColour);
    box->setGeometry(0, top, w, h);
    return box;
}

// The caption's font: bold 18 point, smaller for an answer too wide for its button (three
// wide digits), so no answer is clipped.
QFont CaptionFont(const QString &caption, int room)
{
    QFont font = DisplayFont(18);
    while (font.pointSizeF() > 10 && gdi::TextExtent(font, caption).width() > room)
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
    cTitle->setCaption(QStringLiteral("Select the correct answer:"));
    lblEquals->setCaption(QStringLiteral("=   ?"));
    ShowQuestionBoxes(false);
    for (int i = 0; i < AnswerCount(); ++i) {
        VarnelButton *button = AnswerButton(i);
        button->setFont(DisplayFont(18));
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
    m_level = std::max(level, 1);
    m_settings.maxValue = ReadGameSetting(QStringLiteral("MaxValue"), m_level);
    m_settings.numValues = ReadGameSetting(QStringLiteral("NumValues"), m_level);
    Layout();
}

int GameArea::NextRound()
{
    try {
        m_question = MakeQuestion(Random(), m_settings);
    } catch (const QuestionError &error) {
        // Nothing to play: the question stays empty rather than the game drawing for ever.
        ShowQuestionBoxes(false);
        Framework().ShowError(QStringLiteral("Error making a question."),
                              QString::fromStdString(error.what()) +
                                  QStringLiteral(" Check MaxValue%1 in GameSettings.ini.").arg(m_level),
                              this);
        return -1;
    }
    lbl1->setCaption(QString::number(m_question.a));
    lblOperator->setCaption(QString::fromUtf8(OperatorCaption(m_question.op1)));
    lbl2->setCaption(QString::number(m_question.b));
    if (m_question.ThreeOperands()) {
        lblOperator2->setCaption(QString::fromUtf8(OperatorCaption(m_question.op2)));
        lbl3->setCaption(QString::number(m_question.c));
    }
    ShowQuestionBoxes(true);
    for (int i = 0; i < AnswerCount(); ++i) {
        VarnelButton *button = AnswerButton(i);
        const QString caption = QString::number(m_question.candidates[i]);
        button->setFont(CaptionFont(caption, button->width() - 8));
        button->setCaption(caption);
    }
    return m_question.rightIndex;
}

void GameArea::ShowQuestionBoxes(bool show)
{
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
    kgame::QuizGameArea::resizeEvent(event);
    Layout();
}

void GameArea::Layout()
{
    const double w = width();
    const auto px = [](double v) { return int(kel::RoundHalfEven(v)); };
    const auto place = [&](QWidget *control, double factor) { control->move(px(w * factor), control->y()); };
    cTitle->move(px((w - cTitle->width()) / 2), cTitle->y());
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
    const double factors[] = {0.2, 0.35, 0.5, 0.65};
    for (int i = 0; i < AnswerCount(); ++i)
        place(AnswerButton(i), factors[i]);
}

} // namespace lurren
