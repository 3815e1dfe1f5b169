#include "GameArea.h"

#include "WordList.h"

#include <VarnelButton.h>
#include <core/Error.h>
#include <core/EventGuard.h>
#include <core/Numbers.h>
#include <ini/IniFile.h>

#include <QComboBox>
#include <QDir>
#include <QStyle>
#include <QFontMetricsF>
#include <QLabel>
#include <QTextEdit>

namespace reading {

namespace {

// The form is laid out in twips; the control draws in pixels.
constexpr int Twips = 15;
constexpr int DesignWidth = 8685 / Twips;
constexpr int DesignHeight = 6390 / Twips;
// A book is at most a few megabytes of text, read a line at a time.
constexpr qint64 MaxBookBytes = 16 << 20;
// A line that alone passes a passage's byte bound (a book without line ends) is taken in
// pieces broken at a blank; every other line stays whole.
constexpr std::size_t MaxBookLineBytes = MaxPassageBytes;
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
    // Not capped: a passage ends at its byte and line bounds whatever the count asks for.
    m_numWords = std::max(ReadGameSetting(QStringLiteral("NumWords"), level), 0);
    m_score = 0;
    m_loaded = false;
    m_playerKey = QString::number(kel::LeadingInt(Framework().Message(QStringLiteral("playerkey"), 0, 0).toString()));
    FillBookList();
    // A book that cannot give a passage goes back to the host's start, which says so and
    // closes the game.
    if (m_bookFiles.isEmpty()) {
        txtText->clear();
        throw kel::Error(QStringLiteral("There are no books (.txt files) in the game's books folder."));
    }
    QString why;
    if (!LoadPassage(m_book, why))
        throw kel::Error(why);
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
        // A book's name becomes a settings key: names the settings file cannot hold as one
        // are left out.
        if (!ini::KeyAllowed(name))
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
    QString why;
    if (!LoadPassage(name, why))
        Framework().ShowError(QStringLiteral("Error opening a book."), why, this);
}

bool GameArea::LoadPassage(const QString &book, QString &why)
{
    m_loaded = false;
    txtText->clear();
    const int start = kel::LeadingInt(Framework().GetSetting(m_playerKey, book));
    kgame::LineReader reader;
    try {
        if (!reader.Open(m_bookFiles.value(book), MaxBookBytes))
            throw BookError("The book cannot be read, or is larger than " + std::to_string(MaxBookBytes >> 20) + " MB.");
        reader.SetLongLines(MaxBookLineBytes, kgame::LineReader::LongLines::Split);
        m_passage = reading::LoadPassage(reader, start, m_numWords);
    } catch (const BookError &error) {
        why = QStringLiteral("%1: %2").arg(book, QString::fromStdString(error.what()));
        return false;
    }
    txtText->setPlainText(kgame::DecodeText(m_passage.text));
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
    // Each step on its own: a skin without a button face or a text still plays.
    kel::Quietly([&] { DrawBackground(); });
    kel::Quietly([&] { butFinished->setCaption(Framework().LangString(QStringLiteral("finished"))); });
    kel::Quietly([&] { Framework().SkinButton(butFinished); });
    // The address and "for more books" show when the player allows online links. The
    // address is the installation's BooksURL setting (none is shipped).
    bool online = false;
    kel::Quietly([&] { online = Framework().OnlineFlag(); });
    if (online) {
        QString url;
        kel::Quietly([&] {
            url = Framework().Message(QStringLiteral("getsetting"), QStringLiteral("config"), QStringLiteral("BooksURL")).toString();
        });
        // Always a web address: the setting names a site, never another kind of link.
        lblURL->setText(QStringLiteral("<a href=\"http://%1\" style=\"color: #0000ff;\">%1</a>").arg(url.toHtmlEscaped()));
        lblURL->adjustSize();
        lblMoreBooks->adjustSize();
    }
    lblURL->setVisible(online);
    lblMoreBooks->setVisible(online);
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
