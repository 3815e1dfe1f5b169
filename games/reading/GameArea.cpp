#include "GameArea.h"

#include <VarnelButton.h>
#include <core/Numbers.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QStyle>
#include <QFontMetricsF>
#include <QLabel>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextEdit>

namespace reading {

namespace {

// The form is laid out in twips; the control draws in pixels.
constexpr int Twips = 15;
constexpr int DesignWidth = 8685 / Twips;
constexpr int DesignHeight = 6390 / Twips;
// A book is at most a few megabytes of text.
constexpr qint64 MaxBookBytes = 16 << 20;
constexpr double PassagePoints = 12;
constexpr double MinPassagePoints = 8;

QFont Bold(double points, bool underline = false)
{
    QFont font(QStringLiteral("Vennit"));
    font.setPointSizeF(points);
    font.setBold(true);
    font.setUnderline(underline);
    return font;
}

QString Decode(const std::string &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(QByteArray::fromStdString(bytes));
    return utf8.hasError() ? QString::fromLatin1(bytes.data(), qsizetype(bytes.size())) : text;
}

} // namespace

GameArea::GameArea(QWidget *parent)
    : kgame::GameAreaBase(parent, OnFrameworkSet::Store, Seeding::Never), cboBook(new QComboBox(this)), txtText(new QTextEdit(this)),
      butFinished(new VarnelButton(this)), lblURL(new QLabel(this)), lblMoreBooks(new QLabel(this))
{
    cboBook->setEditable(false);
    cboBook->setFont(Bold(12));
    cboBook->setGeometry(105 / Twips, 90 / Twips, 8400 / Twips, 405 / Twips);
    connect(cboBook, &QComboBox::activated, this, [this](int i) { ChooseBook(cboBook->itemText(i)); });

    txtText->setReadOnly(true);
    txtText->setAcceptRichText(false);
    QFont text(QStringLiteral("DejaVu Serif"));
    text.setPointSizeF(PassagePoints);
    txtText->setFont(text);
    txtText->move(90 / Twips, 555 / Twips);

    butFinished->setFont(Bold(9.75));
    butFinished->resize(1800 / Twips, 345 / Twips);
    butFinished->setCaption(QStringLiteral("Finished"));
    connect(butFinished, &VarnelButton::Click, this, &GameArea::Finish);

    lblURL->setFont(Bold(8.25, true));
    lblURL->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255); background: transparent;"));
    lblURL->setCursor(Qt::PointingHandCursor);
    lblURL->setTextFormat(Qt::RichText);
    lblURL->setOpenExternalLinks(true);
    lblURL->hide();
    lblMoreBooks->setFont(Bold(8.25));
    lblMoreBooks->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    lblMoreBooks->setText(QStringLiteral("for more books"));
    lblMoreBooks->hide();

    resize(DesignWidth, DesignHeight);
    Layout();
}

GameArea::~GameArea() = default;

void GameArea::StartGame(int level)
{
    m_numWords = std::max(ReadGameSetting(QStringLiteral("NumWords"), level), 0);
    m_score = 0;
    m_loaded = false;
    m_playerKey = QString::number(kel::LeadingInt(Framework().Message(QStringLiteral("playerkey"), 0, 0).toString()));
    FillBookList();
    if (m_bookFiles.isEmpty()) {
        txtText->clear();
        Framework().ShowError(QStringLiteral("Error opening a book."),
                              QStringLiteral("There are no books (.txt files) in the game's books folder."), this);
        return;
    }
    LoadPassage(m_book);
}

void GameArea::FillBookList()
{
    const QString books = FindGameFolder(QStringLiteral("books"));
    const QDir folder(books);
    const QStringList files = books.isEmpty() ? QStringList() : folder.entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Readable,
                                               QDir::Name | QDir::IgnoreCase);
    m_bookFiles.clear();
    std::vector<std::string> names;
    cboBook->clear();
    for (const QString &file : files) {
        const QString name = file.left(file.size() - 4);
        // A book's name becomes a settings key: names that could not be one are left out.
        if (name.isEmpty() || name.contains(QRegularExpression(QStringLiteral("[=\\[\\]\\r\\n;]"))))
            continue;
        m_bookFiles.insert(name, folder.filePath(file));
        names.push_back(name.toStdString());
        cboBook->addItem(name);
    }
    // A stored book that is gone, or none yet: the first one listed.
    const QString stored = Framework().GetSetting(m_playerKey, QStringLiteral("book"));
    m_book = QString::fromStdString(reading::ChooseBook(names, stored.toStdString()));
    cboBook->setCurrentIndex(cboBook->findText(m_book, Qt::MatchExactly));
}

void GameArea::ChooseBook(const QString &name)
{
    if (!m_bookFiles.contains(name))
        return;
    m_book = name;
    LoadPassage(name);
}

bool GameArea::LoadPassage(const QString &book)
{
    m_loaded = false;
    txtText->clear();
    const int start = kel::LeadingInt(Framework().GetSetting(m_playerKey, book));
    QFile file(m_bookFiles.value(book));
    try {
        if (!file.open(QIODevice::ReadOnly) || file.size() > MaxBookBytes)
            throw BookError("The book cannot be read.");
        m_passage = reading::LoadPassage(SplitLines(file.readAll().toStdString()), start, m_numWords);
    } catch (const BookError &error) {
        Framework().ShowError(QStringLiteral("Error opening a book."),
                              QStringLiteral("%1: %2").arg(book, QString::fromStdString(error.what())), this);
        return false;
    }
    txtText->setPlainText(Decode(m_passage.text));
    FitText();
    m_loaded = true;
    txtText->setFocus();
    return true;
}

void GameArea::FitText()
{
    // Books are wrapped by hand: a type size at which their longest line fits keeps the
    // lines as written instead of breaking each one again.
    QFont font = txtText->font();
    font.setPointSizeF(PassagePoints);
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString &line : txtText->toPlainText().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // The viewport is not laid out while the control is hidden: work from the box's width.
    const double room = txtText->width() - 2 * txtText->frameWidth() -
                        txtText->style()->pixelMetric(QStyle::PM_ScrollBarExtent) -
                        2 * txtText->document()->documentMargin() - 4;
    // A little slack: the box's own layout measures glyphs slightly differently.
    if (widest > 0.95 * room && room > 0)
        font.setPointSizeF(std::max(MinPassagePoints, PassagePoints * 0.95 * room / widest));
    txtText->setFont(font);
}

void GameArea::Finish()
{
    if (!m_loaded)
        return;
    const int seconds = kel::LeadingInt(Framework().Message(QStringLiteral("timetaken"), 0, 0).toString());
    if (seconds < 10) {
        PlaySound(QStringLiteral("*lowbeep"));
        return;
    }
    PlaySound(QStringLiteral("*ding"));
    m_score = ReadingScore(m_passage.words, seconds);
    m_loaded = false;
    Framework().SaveSetting(m_playerKey, m_book, QString::number(NextBookmark(m_passage)));
    Framework().SaveSetting(m_playerKey, QStringLiteral("book"), m_book);
    GameOver(); // the host may destroy this control inside the call: nothing follows
}

void GameArea::ApplySkin()
{
    DrawBackground();
    const QString caption = Framework().LangString(QStringLiteral("finished"));
    if (!caption.isEmpty())
        butFinished->setCaption(caption);
    Framework().SkinButton(butFinished);
    const bool online = Framework().OnlineFlag();
    const QString url = Framework().Message(QStringLiteral("getsetting"), QStringLiteral("config"),
                                            QStringLiteral("BooksURL")).toString();
    // Always a web address: the setting names a site, never another kind of link.
    lblURL->setText(QStringLiteral("<a href=\"http://%1\" style=\"color: #0000ff;\">%1</a>")
                        .arg(url.toHtmlEscaped()));
    lblURL->adjustSize();
    lblMoreBooks->adjustSize();
    lblURL->setVisible(online && !url.isEmpty());
    lblMoreBooks->setVisible(online && !url.isEmpty());
    Layout();
}

void GameArea::resizeEvent(QResizeEvent *event)
{
    kgame::GameAreaBase::resizeEvent(event);
    Layout();
}

void GameArea::Layout()
{
    const int w = width(), h = height();
    const int margin = 120 / Twips;
    butFinished->move((w - butFinished->width()) / 2, h - butFinished->height() - margin);
    txtText->resize(w - 240 / Twips, std::max(butFinished->y() - txtText->y() - margin, 20));
    cboBook->resize(txtText->width(), cboBook->height());
    lblURL->move(w - lblURL->width() - 240 / Twips, txtText->y() + txtText->height() + 2);
    lblMoreBooks->move(w - lblMoreBooks->width() - 240 / Twips, lblURL->y() + lblURL->height() + 2);
    if (m_loaded)
        FitText();
}

} // namespace reading
