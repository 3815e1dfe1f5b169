#pragma once
// The spelling game: three spellings of a word on three stacked buttons, one of them right.
// The words come from a per-level list; each player's place in it is kept between games.
#include "QuizGameArea.h"
#include "SpellingList.h"
#include "WordList.h"

#include <memory>

class cTransPictureBox;

namespace caddon {

// A spelling as a button shows it: trimmed, a capital first and lower case after.
QString FormatWord(const QString &text);

class GameArea : public kgame::QuizGameArea {
    Q_OBJECT

public:
    explicit GameArea(QWidget *parent = nullptr);
    ~GameArea() override;

    cTransPictureBox *Title() const { return cTitle; }
    int Level() const { return m_level; }
    // The line number of the current word, 0 without a list.
    int Position() const { return m_list ? m_list->Position() : 0; }

    // A list is read a line at a time; a larger file is not a word list.
    static constexpr qint64 MaxListBytes = 4 * 1024 * 1024;
    // Far more than a button shows: the rest of a longer line is not read.
    static constexpr std::size_t MaxLineBytes = 4096;

protected:
    void StartQuiz(int level) override;
    void ApplySkin() override;
    int NextRound() override;
    // The word on the board is offered again next time.
    void TimeUp() override;
    // The game's last word was answered: the next game starts after it.
    void BeforeGameOver() override;
    // The marks stand inside the buttons' right ends.
    void PlaceMark(QWidget *under, cTransPictureBox *mark) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void OpenWordList(int position);
    // Moves to the list's next usable line; throws RoundError when it cannot be read.
    void ReadNextWord();
    // The current word's spellings shuffled onto the buttons; the right one's button.
    int ShowChoices();
    void SaveListPosition(int position);
    void Layout();

    cTransPictureBox *cTitle;
    int m_level = 0;
    kgame::LineReader m_reader; // before the list, which reads through it
    std::unique_ptr<SpellingList> m_list;
    int m_wordNumber = 0; // of this game, from 1
};

} // namespace caddon
