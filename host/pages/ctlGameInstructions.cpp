#include "pages/ctlGameInstructions.h"

#include "core/Error.h"
#include "core/FileRead.h"
#include "core/Globals.h"
#include "core/QuorraFramework.h"
#include "pages/FaceButton.h"
#include "presentation/FileNames.h"
#include "richtext/RtfReader.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace {
// The page's margins, as the layout gives them in twips (15 to a pixel).
constexpr int kSide = 120 / 15;
constexpr int kGap = 45 / 15;
} // namespace

ctlGameInstructions::ctlGameInstructions(QWidget *parent) : QWidget(parent)
{
    m_readOn = new QTimer(this);
    m_readOn->setInterval(0);
    connect(m_readOn, &QTimer::timeout, this, &ctlGameInstructions::ReadOn);
    m_lblGameName = new QLabel(this);
    m_lblGameName->setFont(HostFont(18, true));
    m_lblGameName->setAlignment(Qt::AlignCenter);
    m_lblGameName->setGeometry(0, 6, 400, 32);
    m_lblTimeAllowed = new QLabel(this);
    m_lblTimeAllowed->setFont(HostFont(11));
    m_lblTimeAllowed->setAlignment(Qt::AlignCenter);
    m_lblTimeAllowed->setGeometry(0, 38, 400, 22);
    for (QLabel *l : {m_lblGameName, m_lblTimeAllowed}) {
        l->setTextFormat(Qt::PlainText);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setStyleSheet(QStringLiteral("color: #163a5f;"));
    }
    m_txtInstructions = new QTextBrowser(this);
    m_txtInstructions->setGeometry(kSide, 66, 380, 200);
    m_txtInstructions->setOpenLinks(false);
    m_txtInstructions->setFrameShape(QFrame::StyledPanel);
    // The handle is drawn darker than its groove: the usual light handle on a grey groove,
    // beside white text, reads as a grey handle at the other end, so the bar seemed to run
    // upside down.
    m_txtInstructions->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: #e8edf2; width: 14px; margin: 0; }"
        "QScrollBar:horizontal { background: #e8edf2; height: 14px; margin: 0; }"
        "QScrollBar::handle { background: #5f7894; border-radius: 4px; margin: 2px; }"
        "QScrollBar::handle:hover { background: #4a6482; }"
        "QScrollBar::handle:vertical { min-height: 28px; }"
        "QScrollBar::handle:horizontal { min-width: 28px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"));
    m_butStartGame = new FaceButton(this);
    m_butStartGame->resize(120, 23);
    m_butCancelGame = new FaceButton(this);
    m_butCancelGame->resize(120, 23);
    connect(m_butStartGame, &QAbstractButton::clicked, this, [this] {
        HostSound(QStringLiteral("highbeep"));
        emit StartGame();
    });
    connect(m_butCancelGame, &QAbstractButton::clicked, this, [this] {
        HostSound(QStringLiteral("highbeep"));
        emit CancelGame();
    });
}

ctlGameInstructions::~ctlGameInstructions() = default;

void ctlGameInstructions::SetStrings()
{
    m_butStartGame->setText(LangText(2005));
    m_butCancelGame->setText(LangText(2));
}

void ctlGameInstructions::SkinUp()
{
    SetStrings();
    if (gFramework) {
        gFramework->SkinButton(m_butStartGame);
        gFramework->SkinButton(m_butCancelGame);
    }
}

QString ctlGameInstructions::InstructionsFile(const QString &gameFolder, const QString &language)
{
    const QString own = presentation::FindFile(gameFolder, QStringLiteral("Instructions") + language + QStringLiteral(".rtf"));
    if (QFileInfo(own).isFile())
        return own;
    return presentation::FindFile(gameFolder, QStringLiteral("Instructions.rtf"));
}

void ctlGameInstructions::ShowInstructions(const QString &gameName, int timeLimit,
                                           const QString &gameFolder, const QString &language)
{
    SkinUp();
    Layout();
    m_lblGameName->setText(gameName);
    if (timeLimit != 0)
        m_lblTimeAllowed->setText(LangText(3001).replace(QStringLiteral("<x>"), QString::number(timeLimit)));
    else
        m_lblTimeAllowed->setText(LangText(3002));
    const QString file = InstructionsFile(gameFolder, language);
    if (!QFileInfo(file).isFile())
        throw kel::Error(kel::Error::FileNotFound, QStringLiteral("ctlGameInstructions.ShowInstructions"),
                         QStringLiteral("File not found: ") + QDir::toNativeSeparators(file));
    std::optional<QByteArray> rtf = kel::ReadFileUpTo(file, MaxFileBytes);
    if (!rtf)
        throw kel::Error(QStringLiteral("The instructions file %1 cannot be read, or is larger than %2 MB.")
                             .arg(QDir::toNativeSeparators(file))
                             .arg(MaxFileBytes >> 20));
    m_readOn->stop();
    m_reading.reset();
    // Read into a document the box does not show yet, so it is laid out once, when it is
    // handed over, and not again for each step here.
    QTextDocument *shown = m_txtInstructions->document();
    auto *doc = new QTextDocument(m_txtInstructions);
    doc->setDefaultFont(shown->defaultFont());
    doc->setDefaultTextOption(shown->defaultTextOption());
    // Each line is broken at the last chance to break before the box's edge, and a paragraph
    // is laid out whole: a file of format switches and no blanks (one endless word) would
    // have each line look through the rest of the paragraph, and one endless paragraph would
    // be laid out whole each time the box lays out its first screen. A large file is shown
    // from its start while the rest is read.
    m_reading = std::make_unique<richtext::RtfReading>(std::move(*rtf), doc,
                                                      richtext::ReadLimits{kLongestUnbroken, kLongestParagraph});
    if (m_reading->ReadOn(kPieceRead))
        m_reading.reset();
    else
        m_readOn->start();
    doc->setDocumentMargin(12);
    // No size until the box gives it its width: a new document has an unbounded one, and
    // would be laid out whole, in lines as long as its paragraphs, when handed over.
    doc->setPageSize(QSizeF(0, 0));
    const QPointer<QTextDocument> old = shown; // the box deletes some documents itself
    m_txtInstructions->setDocument(doc);
    if (old && old->parent() == m_txtInstructions)
        delete old;
    m_txtInstructions->moveCursor(QTextCursor::Start); // a shown box scrolls to its cursor
    m_txtInstructions->verticalScrollBar()->setValue(0);
    m_txtInstructions->horizontalScrollBar()->setValue(0);
}

void ctlGameInstructions::ReadOn()
{
    if (!m_reading || m_reading->ReadOn(kPieceRead)) {
        m_readOn->stop();
        m_reading.reset();
    }
}

void ctlGameInstructions::resizeEvent(QResizeEvent *)
{
    Layout();
}

void ctlGameInstructions::Layout()
{
    const int w = width(), h = height();
    m_lblGameName->setGeometry(0, m_lblGameName->y(), w, m_lblGameName->height());
    m_lblTimeAllowed->setGeometry(0, m_lblTimeAllowed->y(), w, m_lblTimeAllowed->height());
    m_butCancelGame->move(w - m_butCancelGame->width() - kSide, h - m_butCancelGame->height() - kGap);
    m_butStartGame->move(m_butCancelGame->x() - m_butStartGame->width() - kGap, m_butCancelGame->y());
    const int top = m_txtInstructions->y();
    m_txtInstructions->setGeometry(kSide, top, std::max(0, w - kSide - kSide),
                                   std::max(0, m_butCancelGame->y() - top - kGap));
}
