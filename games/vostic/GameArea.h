#pragma once
// The number sequence game: five numbers made by one rule, one of them hidden, and four
// buttons to pick the missing number from.
#include "QuizGameArea.h"
#include "Sequence.h"

#include <QVector>

class cTransPictureBox;

namespace vostic {

class GameArea : public kgame::QuizGameArea {
    Q_OBJECT

public:
    explicit GameArea(QWidget *parent = nullptr);
    ~GameArea() override;

    cTransPictureBox *Title() const { return lblTitle; }
    cTransPictureBox *SequenceBox(int i) const { return lblSeq.at(i); }
    const Round &CurrentRound() const { return m_round; }
    const LevelSettings &Settings() const { return m_settings; }
    int Level() const { return m_level; }

protected:
    void StartQuiz(int level) override;
    int NextRound() override;
    void ApplySkin() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Layout();

    cTransPictureBox *lblTitle;
    QVector<cTransPictureBox *> lblSeq;
    int m_level = 1;
    LevelSettings m_settings;
    Round m_round;
};

} // namespace vostic
