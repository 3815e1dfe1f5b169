#include "pages/frmMsgBox.h"

#include <QPointer>

#include "core/Globals.h"
#include "core/QuorraFramework.h"
#include "pages/FaceButton.h"

#include "TransLabel.h"
#include "VarnelButton.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// The box's design size and the message's room in it.
constexpr int kWidth = 312, kHeight = 162;
constexpr int kLabelLeft = 9, kLabelTop = 9, kLabelHeight = 109, kInputLabelHeight = 68;
// Below the message: the buttons, 10 pixels down, 23 high, and 11 pixels to the edge.
constexpr int kBelowLabel = kHeight - kLabelTop - kLabelHeight;
constexpr int kMaxWidth = 760;
// Room on either side of a line that gives a web address, so it does not run edge to edge.
constexpr int kAddressRoom = 2 * 12;
// Room a word keeps from the edge of the message.
constexpr int kWordMargin = 12;
// The label draws a wrapped message from 2 below its top; as much room is kept below it.
constexpr int kTextTop = 2;

// The label draws on a picture: its text is measured there, not on the screen.
const QImage &Probe()
{
    static const QImage probe(1, 1, QImage::Format_RGB32);
    return probe;
}

// What lies under the message: the dialog's own background at this place, so the
// see-through label shows the dialog's picture wherever the message is scrolled to.
class MessageBackdrop : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const auto *dialog = qobject_cast<const DialogBase *>(window());
        if (!dialog)
            return;
        QPainter p(this);
        p.translate(-mapTo(dialog, QPoint(0, 0)));
        dialog->PaintBackground(p);
    }
};

} // namespace

frmMsgBox::frmMsgBox(QWidget *parent) : DialogBase(parent)
{
    setFixedSize(kWidth, kHeight);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setAttribute(Qt::WA_TranslucentBackground);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setGeometry(kLabelLeft, kLabelTop, kWidth - 2 * kLabelLeft - 1, kLabelHeight);
    // A press on the message leaves the focus where it was, as a press on the background does;
    // the box itself scrolls the message by keys.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    auto *backdrop = new MessageBackdrop;
    m_label = new TransLabel(backdrop);
    m_label->setObjectName(QStringLiteral("Label"));
    m_label->setAlign(1);
    m_label->setWordWrap(true);
    m_label->setFont(HostFont(16));
    m_label->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidget(backdrop);
    backdrop->setAutoFillBackground(false); // setWidget turned filling on
    DragBy(m_label);
    // Scrolled, the label takes the picture under its new place.
    for (QScrollBar *bar : {m_scroll->verticalScrollBar(), m_scroll->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, m_label, &TransLabel::Draw);

    m_answerBox = new QLineEdit(this);
    m_answerBox->setObjectName(QStringLiteral("txtAnswer"));
    m_answerBox->setGeometry(20, 81, 270, 24);
    m_answerBox->setFont(HostFont(11));
    m_answerBox->hide();
    // Enter typed in the line is the only key that presses a button.
    connect(m_answerBox, &QLineEdit::returnPressed, this, &frmMsgBox::PressLeft);

    m_cmd1 = new VarnelButton(this);
    m_cmd1->setGeometry(13, 128, 120, 23);
    m_cmd2 = new VarnelButton(this);
    m_cmd2->setGeometry(179, 128, 120, 23);
    for (VarnelButton *b : {m_cmd1, m_cmd2})
        b->setFont(HostFont(9.75, true));
    connect(m_cmd1, &VarnelButton::Click, this, &frmMsgBox::PressLeft);
    connect(m_cmd2, &VarnelButton::Click, this, &frmMsgBox::PressRight);
}

void frmMsgBox::Prepare(const QString &message, int options, int fontSize)
{
    m_Options = options;
    m_answerBox->hide();
    m_label->setFont(HostFont(fontSize > 0 ? fontSize : 16));
    if (options & 1) {
        m_cmd1->setCaption(LangText(1));
        m_cmd2->setCaption(LangText(2));
        m_cmd1->show();
        if (options & 32) {
            m_answerBox->clear();
            m_answerBox->show();
        }
    } else if (options & 4) {
        m_cmd1->setCaption(LangText(3));
        m_cmd2->setCaption(LangText(4));
        m_cmd1->show();
    } else {
        m_cmd1->hide();
        m_cmd2->setCaption(LangText(1));
    }
    m_cmd2->show();
    if (gFramework) {
        gFramework->SkinButton(m_cmd1);
        gFramework->SkinButton(m_cmd2);
        gFramework->SkinPicbox(this);
    }
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QFontMetrics fm(m_label->Font(), &Probe());
    int room = MaxTextWidth() - kWordMargin;
    QString shown = BreakLongWords(text, fm, room);
    // Glyphs shaped together (fallback fonts, ligatures) can come out wider than their sum:
    // narrower pieces until none is wider than the box.
    for (int i = 0; i < 4 && Wrapped(shown, 1).width() > MaxTextWidth(); ++i) {
        room = room * 9 / 10;
        shown = BreakLongWords(text, fm, room);
    }
    m_label->setCaption(shown);
    FitToText();
}

QSize frmMsgBox::Wrapped(const QString &text, int width) const
{
    const QRectF lines = QFontMetricsF(m_label->Font(), &Probe())
                             .boundingRect(QRectF(0, 0, width, 1e7), Qt::AlignHCenter | Qt::TextWordWrap, text);
    return QSize(int(std::ceil(lines.width())), int(std::ceil(lines.height())));
}

int frmMsgBox::MaxTextWidth() const
{
    QScreen *on = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect avail = on ? on->availableGeometry() : QRect(0, 0, 1024, 768);
    const int maxWidth = std::max(kWidth, std::min(kMaxWidth, avail.width() - 40));
    return maxWidth - 2 * kLabelLeft - 1;
}

QString frmMsgBox::BreakLongWords(const QString &text, const QFontMetrics &fm, int width)
{
    // A word wider than the widest box (a path, a run of raw bytes) gets break chances
    // every so many characters, so its lines wrap like the others and all can be read.
    static const QChar breakChance(0x200B); // zero width space
    QString out;
    out.reserve(text.size() + text.size() / 16);
    int wordWidth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            wordWidth = 0;
            out += c;
            continue;
        }
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QString glyph = pair ? text.mid(i, 2) : QString(c);
        const int advance = fm.horizontalAdvance(glyph);
        if (wordWidth > 0 && wordWidth + advance > width) {
            out += breakChance;
            wordWidth = 0;
        }
        wordWidth += advance;
        out += glyph;
        if (pair)
            ++i;
    }
    return out;
}

void frmMsgBox::FitToText()
{
    const bool input = m_answerBox->isVisibleTo(this);
    const int designLabelHeight = input ? kInputLabelHeight : kLabelHeight;
    QScreen *on = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect avail = on ? on->availableGeometry() : QRect(0, 0, 1024, 768);
    const int maxWidth = std::max(kWidth, std::min(kMaxWidth, avail.width() - 40));
    const int maxHeight = std::max(kHeight, avail.height() - 40);
    const QString text = m_label->Caption();
    const QFontMetrics fm(m_label->Font(), &Probe());
    // Wide enough for the longest word (a file name has no place to wrap), and wider when
    // the text is long, so a box is not a narrow tower.
    int longestWord = 0;
    for (const QString &word : text.split(QRegularExpression(QStringLiteral("[\\s\\x{200B}]+")), Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, fm.horizontalAdvance(word));
    // A line that gives a web address is kept whole where the screen has room: wrapped, it
    // would break inside the address (after "http://"), which then cannot be read as one.
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (line.contains(QLatin1String("://")))
            longestWord = std::max(longestWord, std::min(fm.horizontalAdvance(line) + kAddressRoom,
                                                         maxWidth - 2 * kLabelLeft - 13));
    const int designText = kWidth - 2 * kLabelLeft - 1;
    const int widest = std::max(longestWord + kWordMargin, Wrapped(text, 1).width());
    int textWidth = std::clamp(widest, designText, maxWidth - 2 * kLabelLeft - 1);
    const auto linesHeight = [&](int w) { return Wrapped(text, w).height() + 2 * kTextTop; };
    if (linesHeight(textWidth) > 3 * designLabelHeight)
        textWidth = std::max(textWidth, std::min(maxWidth, 2 * kWidth) - 2 * kLabelLeft - 1);
    const int extra = input ? kLabelHeight - kInputLabelHeight : 0; // the input line under the text
    const int room = maxHeight - kLabelTop - kBelowLabel - extra;
    const int fullHeight = linesHeight(textWidth);
    const int textHeight = std::min(std::max(fullHeight, designLabelHeight), room);
    const bool scrolls = fullHeight > textHeight || widest > textWidth;
    const int scrollBar = scrolls ? m_scroll->verticalScrollBar()->sizeHint().width() : 0;
    const int width = textWidth + 2 * kLabelLeft + 1 + scrollBar;
    const int height = kLabelTop + textHeight + extra + kBelowLabel;
    setFixedSize(width, height);
    m_scroll->setGeometry(kLabelLeft, kLabelTop, textWidth + scrollBar, textHeight);
    // The label holds every line; the scroll area shows as much of it as there is room for.
    const QSize labelSize(textWidth, std::max(fullHeight, textHeight));
    m_label->parentWidget()->resize(labelSize);
    m_label->resize(labelSize);
    m_answerBox->move((width - m_answerBox->width()) / 2, kLabelTop + textHeight + 4);
    const int buttonsTop = height - (kHeight - 128);
    m_cmd1->move(13, buttonsTop);
    m_cmd2->move(width - (kWidth - 179), buttonsTop);
    m_label->Draw();
}

void frmMsgBox::keyPressEvent(QKeyEvent *event)
{
    // Return anywhere but in the input line answers nothing: a stray Return must not say
    // Yes to deleting a player or abandoning a game. The line passes its Return on after
    // acting on it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    // The message scrolls by keys as well as by its bar; the input line keeps its own keys.
    if (!m_answerBox->hasFocus()) {
        QScrollBar *bar = m_scroll->verticalScrollBar();
        switch (event->key()) {
        case Qt::Key_Up: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); return;
        case Qt::Key_Down: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); return;
        case Qt::Key_PageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); return;
        case Qt::Key_PageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); return;
        case Qt::Key_Home: bar->triggerAction(QAbstractSlider::SliderToMinimum); return;
        case Qt::Key_End: bar->triggerAction(QAbstractSlider::SliderToMaximum); return;
        default: break;
        }
    }
    DialogBase::keyPressEvent(event);
}

void frmMsgBox::ShowMsgBox(QWidget *parent, const QString &message, int options, int fontSize)
{
    if (parent && parent != parentWidget())
        setParent(parent, windowFlags());
    Prepare(message, options, fontSize);
    CentreOn(parent);
    exec();
}

void frmMsgBox::showEvent(QShowEvent *event)
{
    DialogBase::showEvent(event);
    m_label->setBorderStyle(0);
    // Shown, the dialog has its final picture and size: the label takes what lies under it.
    m_label->Draw();
    if (m_answerBox->isVisible())
        m_answerBox->setFocus();
}

void frmMsgBox::PressLeft()
{
    m_Answer = m_answerBox->text();
    if (m_answerBox->isVisibleTo(this) && m_Answer.isEmpty()) {
        HostSound(QStringLiteral("lowbeep"));
        return;
    }
    HostSound(QStringLiteral("highbeep"));
    if (m_Options & 1)
        m_ReturnCode = 1;
    else if (m_Options & 4)
        m_ReturnCode = 6;
    else
        return;
    hide();
}

void frmMsgBox::PressRight()
{
    HostSound(QStringLiteral("highbeep"));
    m_ReturnCode = (m_Options & 1) ? 2 : (m_Options & 4) ? 7 : 1;
    hide();
}

void frmMsgBox::reject()
{
    PressRight();
}

int RunMsgBox(const QString &message, int options, QWidget *parent, QString *answer, int fontSize)
{
    QPointer<frmMsgBox> box = new frmMsgBox(parent);
    box->ShowMsgBox(parent, message, options, fontSize);
    if (!box)
        return 0;
    const int code = box->ReturnCode();
    if (answer)
        *answer = box->Answer();
    delete box;
    return code;
}
