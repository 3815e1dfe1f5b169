#pragma once
// The anagram game: the next word of the level's list dealt as scrambled letter tiles, a
// row (or two) of slots to drag them into, a clue line and a pass button. The list position
// is kept per player and level, so each game goes on where the last one stopped.
#include "Anagram.h"
#include "TileGameArea.h"

#include <QStringList>
#include <vector>

class VarnelButton;
class cTransPictureBox;

namespace mirrox {

class GameArea : public kgame::TileGameArea {
    Q_OBJECT

public:
    explicit GameArea(QWidget *parent = nullptr);
    ~GameArea() override;

    cTransPictureBox *Title() const { return lblTitle; }
    cTransPictureBox *Clue() const { return lblClue; }
    VarnelButton *PassButton() const { return butPass; }
    const Anagram &Round() const { return m_round; }
    int Level() const { return m_level; }
    // The list's words, and the number (from 1) of the word that comes next.
    const std::vector<Phrase> &Words() const { return m_words; }
    bool Playing() const { return m_playing; }

    // Gives up the word (the pass button's click).
    void Pass();

protected:
    void StartGame(int level) override;
    void TimeUp() override;
    void ApplySkin() override;
    kgame::TileBoard &Board() override { return m_round.Board(); }
    Check CheckAnswer() override { return Check(m_round.CheckAnswer()); }
    bool NextRound() override;
    void BeforeGameOver() override { SaveListPosition(); }
    void resizeEvent(QResizeEvent *event) override;

private:
    bool OpenWordList();
    void SaveListPosition();
    void Layout();

    cTransPictureBox *lblTitle;
    cTransPictureBox *lblClue;
    VarnelButton *butPass;
    int m_level = 1;
    int m_position = 0; // the stored value read at the start
    std::vector<Phrase> m_words;
    int m_next = 0;
    bool m_playing = false;
    // The width the round was laid out for (a new skin gives another).
    int m_dealtWidth = 0;
    Anagram m_round;
};

} // namespace mirrox
