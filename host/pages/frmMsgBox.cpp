#include "pages/frmMsgBox.h"

#include "core/Globals.h"
#include "core/QuorraFramework.h"
#include "pages/FaceButton.h"

#include <QLabel>
#include <QLineEdit>

frmMsgBox::frmMsgBox(QWidget *parent) : DialogBase(parent)
{
    setFixedSize(312, 162);
    m_label = new QLabel(this);
    m_label->setGeometry(9, 9, 293, 109);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    m_label->setFont(HostFont(16));
    DragBy(m_label);

    m_answer_box = new QLineEdit(this);
    m_answer_box->setGeometry(20, 81, 270, 24);
    m_answer_box->setFont(HostFont(11));
    m_answer_box->hide();
    connect(m_answer_box, &QLineEdit::returnPressed, this, &frmMsgBox::PressLeft);

    m_cmd1 = new FaceButton(this);
    m_cmd1->setGeometry(13, 128, 120, 23);
    m_cmd2 = new FaceButton(this);
    m_cmd2->setGeometry(179, 128, 120, 23);
    connect(m_cmd1, &QAbstractButton::clicked, this, &frmMsgBox::PressLeft);
    connect(m_cmd2, &QAbstractButton::clicked, this, &frmMsgBox::PressRight);
}

void frmMsgBox::Prepare(const QString &message, int options, int fontSize)
{
    m_options = options;
    m_answer_box->hide();
    m_label->setFont(HostFont(fontSize > 0 ? fontSize : 16));
    if (options & 1) {
        m_cmd1->setText(LangText(1));
        m_cmd2->setText(LangText(2));
        m_cmd1->show();
        if (options & 32) {
            m_answer_box->clear();
            m_answer_box->show();
            // The message sits above the input line.
            m_label->setGeometry(9, 9, 293, 68);
        }
    } else if (options & 4) {
        m_cmd1->setText(LangText(3));
        m_cmd2->setText(LangText(4));
        m_cmd1->show();
    } else {
        m_cmd1->hide();
        m_cmd2->setText(LangText(1));
    }
    m_cmd2->show();
    if (gFramework) {
        gFramework->SkinButton(m_cmd1);
        gFramework->SkinButton(m_cmd2);
        gFramework->SkinPicbox(this);
    }
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_label->setText(text);
}

void frmMsgBox::ShowMsgBox(QWidget *parent, const QString &message, int options, int fontSize)
{
    if (parent && parent != parentWidget())
        setParent(parent, windowFlags());
    Prepare(message, options, fontSize);
    if (parent) {
        const QRect owner = parent->window()->frameGeometry();
        move(owner.center() - rect().center());
    }
    exec();
}

void frmMsgBox::showEvent(QShowEvent *event)
{
    DialogBase::showEvent(event);
    if (m_answer_box->isVisible())
        m_answer_box->setFocus();
}

void frmMsgBox::PressLeft()
{
    m_answer = m_answer_box->text();
    if (m_answer_box->isVisibleTo(this) && m_answer.isEmpty()) {
        HostSound(QStringLiteral("lowbeep"));
        return;
    }
    HostSound(QStringLiteral("highbeep"));
    if (m_options & 1)
        m_returnCode = 1;
    else if (m_options & 4)
        m_returnCode = 6;
    else
        return;
    hide();
}

void frmMsgBox::PressRight()
{
    HostSound(QStringLiteral("highbeep"));
    m_returnCode = (m_options & 1) ? 2 : (m_options & 4) ? 7 : 1;
    hide();
}

void frmMsgBox::reject()
{
    PressRight();
}
