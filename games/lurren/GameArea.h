#pragma once
// The mental arithmetic game: two or three numbers joined by + - X ÷ and "=   ?", and four
// buttons to pick the value from.
#include "Question.h"
#include "QuizGameArea.h"

class cTransPictureBox;

namespace lurren {

class GameArea : public kgame::QuizGameArea {
    Q_OBJECT

public:
    explicit GameArea(QWidget *parent = nullptr);
    ~GameArea() override;

    cTransPictureBox *Title() const { return cTitle; }
    // The question's boxes in reading order: lbl1, lblOperator, lbl2, lblOperator2, lbl3, lblEquals.
    QVector<cTransPictureBox *> QuestionBoxes() const;
    const LevelSettings &Settings() const { return m_settings; }
    int Level() const { return m_level; }

protected:
    void StartQuiz(int level) override;
    int NextRound() override;
    void ApplySkin() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Layout();
    void ShowQuestionBoxes(bool show);

    cTransPictureBox *cTitle;
    cTransPictureBox *lbl1;
    cTransPictureBox *lblOperator;
    cTransPictureBox *lbl2;
    cTransPictureBox *lblOperator2;
    cTransPictureBox *lbl3;
    cTransPictureBox *lblEquals;
    int m_level = 1;
    LevelSettings m_settings;
    Question m_question;
};

} // namespace lurren
