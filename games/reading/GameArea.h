#pragma once
// The reading speed game: a passage from a book, read and then finished with a button; the
// score is half the reading speed in words per minute. Each player keeps a bookmark per book
// and a current book.
#include "Book.h"
#include "GameAreaBase.h"

#include <QMap>

class QComboBox;
class QLabel;
class QTextEdit;
class VarnelButton;

namespace reading {

class GameArea : public kgame::GameAreaBase {
    Q_OBJECT

public:
    explicit GameArea(QWidget *parent = nullptr);
    ~GameArea() override;

    QComboBox *BookList() const { return cboBook; }
    QTextEdit *Text() const { return txtText; }
    QLabel *Url() const { return lblURL; }
    QLabel *MoreBooks() const { return lblMoreBooks; }
    const QString &CurrentBook() const { return m_book; }
    const Passage &CurrentPassage() const { return m_passage; }

    // The player pressed the finish button.
    void Finish();
    // The player chose a book from the list.
    void ChooseBook(const QString &name);

protected:
    void StartGame(int level) override;
    QVariant Score() override { return m_score; }
    // At the start only: the game keeps the skin it started in.
    void ApplySkin() override;
    void ChangeSkin() override {}
    void resizeEvent(QResizeEvent *event) override;

private:
    void FillBookList();
    // False with the reason when the book gives no passage.
    bool LoadPassage(const QString &book, QString &why);
    void Layout();
    void FitText();

    QComboBox *cboBook;
    QTextEdit *txtText;
    VarnelButton *butFinished;
    QLabel *lblURL;
    QLabel *lblMoreBooks;
    int m_numWords = 0;
    QString m_playerKey;
    QString m_book;
    QMap<QString, QString> m_bookFiles; // book name → its file in the books folder
    Passage m_passage;
    bool m_loaded = false;
    int m_score = 0;
};

} // namespace reading
