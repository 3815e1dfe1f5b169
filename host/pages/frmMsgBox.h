#pragma once
// The host's message, question and input box. Options: flag 1 gives OK and Cancel (with
// flag 32 an input line as well), flag 4 Yes and No, anything else one OK button.
#include "pages/DialogBase.h"

class TransLabel;
class VarnelButton;
class QFontMetrics;
class QLineEdit;
class QScrollArea;

class frmMsgBox : public DialogBase {
    Q_OBJECT
public:
    explicit frmMsgBox(QWidget *parent = nullptr);

    // Sets the box up and shows it modally, owned by parent; returns when a button closed it.
    void ShowMsgBox(QWidget *parent, const QString &message, int options, int fontSize);
    // Everything ShowMsgBox does before the box is shown.
    void Prepare(const QString &message, int options, int fontSize);

    int ReturnCode() const { return m_ReturnCode; }
    QString Answer() const { return m_Answer; }

    VarnelButton *LeftButton() const { return m_cmd1; }
    VarnelButton *RightButton() const { return m_cmd2; }
    QLineEdit *AnswerBox() const { return m_answerBox; }
    TransLabel *MessageLabel() const { return m_label; }
    QScrollArea *MessageScroll() const { return m_scroll; }

    // The text with a break chance (a zero width space) wherever a word would pass `width`
    // pixels in that font, so no line is wider than that.
    static QString BreakLongWords(const QString &text, const QFontMetrics &fm, int width);

    void PressLeft();
    void PressRight();

public slots:
    void reject() override; // Esc: the right button

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Sizes the box to its text: wider for long words, taller for many lines, up to the
    // screen; past that the message scrolls.
    void FitToText();
    // The widest the message may be on this screen.
    int MaxTextWidth() const;
    // The extent of the text's lines wrapped at `width` pixels, as the label draws them.
    QSize Wrapped(const QString &text, int width) const;

    QScrollArea *m_scroll;
    TransLabel *m_label;
    QLineEdit *m_answerBox;
    VarnelButton *m_cmd1;
    VarnelButton *m_cmd2;
    int m_Options = 0;
    int m_ReturnCode = 0;
    QString m_Answer;
};

// Shows a fresh box (one asked for while another is open never reuses it), owned by parent,
// and returns the button's code (0 when the box went away unanswered); the typed text goes
// to answer when given.
int RunMsgBox(const QString &message, int options, QWidget *parent, QString *answer, int fontSize);
