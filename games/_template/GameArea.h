#pragma once
// The starter game's control: a title and two number buttons; a click on the bigger number
// is a right answer. It draws the model and turns clicks into picks; the rules live in
// Model.h.
#include "GameAreaBase.h"
#include "Model.h"

#include <QVector>

class VarnelButton;
class cTransPictureBox;

namespace starter {

class GameArea : public kgame::GameAreaBase {
    Q_OBJECT

public:
    explicit GameArea(QWidget *parent = nullptr);
    ~GameArea() override;

    cTransPictureBox *Title() const { return lblTitle; }
    VarnelButton *NumberButton(int i) const { return m_numberButtons.at(i); }
    const Game &Model() const { return m_game; }
    int Level() const { return m_level; }
    // What a click on number button i does.
    void Pick(int i);

protected:
    void StartGame(int level) override;
    QVariant Score() override;
    void ApplySkin() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ShowRound(bool playable);
    void Layout();

    cTransPictureBox *lblTitle;
    QVector<VarnelButton *> m_numberButtons;
    int m_level = 1;
    Game m_game;
};

} // namespace starter
