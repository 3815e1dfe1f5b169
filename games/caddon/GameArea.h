#pragma once
// The spelling game: three spellings of a word on three stacked buttons, one of them right.
// The words come from a per-level list; each player's place in it is kept between games.
#include "QuizGameArea.h"
#include "SpellingList.h"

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

protected:
    void StartGame(int level) override;
    void ApplySkin() override;
    void NextRound() override;
    void TimeUp() override { SaveListPosition(); }
    void resizeEvent(QResizeEvent *event) override;

private:
    void OpenWordList(int position);
    void ShowChoices();
    void AfterAnswer(int picked);
    void SaveListPosition();
    void Layout();

    cTransPictureBox *cTitle;
    int m_level = 0;
    std::unique_ptr<SpellingList> m_list;
    int m_counted = 0;          // answers the marks have been placed for
    bool m_answeredCurrent = false;
};

} // namespace caddon
