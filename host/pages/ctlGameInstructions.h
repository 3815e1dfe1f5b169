#pragma once
// The instructions page: the game's name, the time allowed and the game's instructions from
// the rich-text file of its folder, with Start and Cancel.
#include <QWidget>

#include <memory>

namespace richtext {
class RtfReading;
}

class FaceButton;
class QTimer;
class QLabel;
class QTextBrowser;
class QTextDocument;

class ctlGameInstructions : public QWidget {
    Q_OBJECT
public:
    explicit ctlGameInstructions(QWidget *parent = nullptr);
    ~ctlGameInstructions() override;

    void SkinUp();
    void SetStrings();
    // Fills the page for a game; throws kel::Error when the game has no instructions file,
    // or one that cannot be read or is larger than MaxFileBytes.
    void ShowInstructions(const QString &gameName, int timeLimit, const QString &gameFolder,
                          const QString &language);

    // "Instructions" with the language code and ".rtf" in the game's folder, else
    // "Instructions.rtf"; the second also when neither exists. Names match in any letter case.
    static QString InstructionsFile(const QString &gameFolder, const QString &language);
    // The largest instructions file read, as for the games' word lists and books.
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

    // Places the labels, the text and the buttons for the page's size.
    void Layout();

    // The most characters of one word a line may have to look through for a place to break;
    // a longer word gets a break chance (a zero width space) after every so many.
    static constexpr int kLongestUnbroken = 80;
    // A paragraph longer than this (many screens of text) goes on in a new one at its next
    // break, so the box lays out the part it shows and the rest as it goes.
    static constexpr int kLongestParagraph = 10000;
    // Read before the text is shown; a larger file is read on in pieces of this size while
    // the page is shown, each when the page has nothing else to do.
    static constexpr qsizetype kPieceRead = 64 * 1024;
    // True while the rest of a large instructions file is still being read.
    bool StillReading() const { return m_reading != nullptr; }

    QLabel *GameNameLabel() const { return m_lblGameName; }
    QLabel *TimeAllowedLabel() const { return m_lblTimeAllowed; }
    QTextBrowser *Text() const { return m_txtInstructions; }
    FaceButton *StartButton() const { return m_butStartGame; }
    FaceButton *CancelButton() const { return m_butCancelGame; }

signals:
    void StartGame();
    void CancelGame();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void ReadOn();

    std::unique_ptr<richtext::RtfReading> m_reading;
    QTimer *m_readOn;
    QLabel *m_lblGameName;
    QLabel *m_lblTimeAllowed;
    QTextBrowser *m_txtInstructions;
    FaceButton *m_butStartGame;
    FaceButton *m_butCancelGame;
};
