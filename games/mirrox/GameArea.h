#pragma once
// The anagram game: the next word of the level's list dealt as scrambled letter tiles, a
// row (or two) of slots to drag them into, a clue line and a pass button. The list position
// is kept per player and level, so each game goes on where the last one stopped.
#include "Anagram.h"
#include "TileGameArea.h"
#include "WordList.h"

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
    // The lines of the list after its title, those that hold a word, the line (from 1) read
    // last, and the list position as it would be stored now.
    int LineCount() const { return m_lineCount; }
    int WordCount() const { return m_wordCount; }
    int CurrentLine() const { return m_line; }
    int Position() const { return m_position; }
    bool Playing() const { return m_playing; }
    // Whether the list file is open (it stays open while a game runs).
    bool ListOpen() const { return m_list.IsOpen(); }

    // A list is read a line at a time; a larger file is not a word list.
    static constexpr qint64 MaxListBytes = 16 * 1024 * 1024;
    // Far more than a game area can show: the rest of a longer line is not read.
    static constexpr std::size_t MaxLineBytes = 4096;

    // Gives up the word (the pass button's click).
    void Pass();

protected:
    void StartGame(int level) override;
    void TimeUp() override;
    void ApplySkin() override;
    kgame::TileBoard &Board() override { return m_round.Board(); }
    Check CheckAnswer() override { return Check(m_round.CheckAnswer()); }
    bool NextRound() override;
    void BeforeGameOver() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void OpenWordList();
    // The next line of the list (wrapping to its top) into `phrase`; false when none can be read.
    bool ReadNextWord(Phrase &phrase);
    // Deals the list's next word; throws kel::Error when the list gives none.
    void NextAnagram();
    void SaveListPosition();
    void Layout();

    cTransPictureBox *lblTitle;
    cTransPictureBox *lblClue;
    VarnelButton *butPass;
    int m_level = 1;
    int m_position = 0; // the list position, stored at the end and at "timeup"
    kgame::LineReader m_list;
    qint64 m_wordsStart = 0; // where the line after the title starts
    int m_lineCount = 0;
    int m_wordCount = 0;
    int m_line = 0;
    bool m_playing = false;
    // The width the round was laid out for (a new skin gives another).
    int m_dealtWidth = 0;
    Anagram m_round;
};

} // namespace mirrox
