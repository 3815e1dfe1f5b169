#include "GameArea.h"

#include "DisplayText.h"

#include "WordList.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>
#include <core/Error.h>
#include <core/EventGuard.h>
#include <core/Numbers.h>

#include <QFileInfo>
#include <QFont>

#include <limits>

namespace mirrox {

namespace {

constexpr int DesignWidth = 538;
constexpr int DesignHeight = 410;

using kgame::DisplayFont;
using kgame::MakeTextBox;

// A list line: the phrase before the first comma (trimmed, upper case, every blank between
// its words kept, each a gap), the clue after it.
Phrase ParseLine(const QString &line)
{
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    const QString phrase = (comma < 0 ? line : line.left(comma)).trimmed().toUpper();
    Phrase out;
    out.text = phrase.toStdU32String();
    if (comma >= 0)
        out.clue = line.mid(comma + 1).toStdString(); // the rest of the line, as it stands
    return out;
}

// The phrase alone, as ParseLine makes it, for the pass over every line of the list: plain
// ASCII phrases (nearly all) are made without decoding the line.
std::u32string PhraseOf(const std::string &line)
{
    const std::size_t end = std::min(line.find(','), line.size());
    for (std::size_t i = 0; i < end; ++i)
        if (static_cast<unsigned char>(line[i]) >= 0x80)
            return ParseLine(kgame::DecodeText(line)).text;
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t from = 0, to = end;
    while (from < to && space(line[from]))
        ++from;
    while (to > from && space(line[to - 1]))
        --to;
    std::u32string phrase(to - from, U' ');
    for (std::size_t i = from; i < to; ++i)
        phrase[i - from] = char32_t(line[i] >= 'a' && line[i] <= 'z' ? line[i] - 'a' + 'A' : line[i]);
    return phrase;
}

} // namespace

GameArea::GameArea(QWidget *parent)
    : kgame::TileGameArea(parent), lblTitle(MakeTextBox(this, 525, 35, 18)), lblClue(MakeTextBox(this, 510, 25, 12)),
      butPass(new VarnelButton(this))
{
    lblTitle->move(0, 6);
    lblClue->hide();
    butPass->setFont(DisplayFont(14.25));
    butPass->resize(300, 50);
    butPass->setCaption(QStringLiteral("Pass"));
    butPass->hide();
    connect(butPass, &VarnelButton::Click, this, &GameArea::Pass);
    resize(DesignWidth, DesignHeight);
    Layout();
}

GameArea::~GameArea() = default;

void GameArea::StartGame(int level)
{
    m_level = std::max(level, 1);
    const int numRounds = ReadGameSetting(QStringLiteral("NumRounds"));
    const int showWrongFor = ReadGameSetting(QStringLiteral("ShowWrongFor"));
    ResetRounds(numRounds, showWrongFor);
    m_playing = false;
    m_round = Anagram();
    butPass->hide();
    lblClue->hide();
    // An unreadable saved position keeps the one before.
    kel::Quietly([&] { m_position = kel::StrictInt(Framework().PlayerGameInfo(m_level)); });
    if (m_position == 0)
        m_position = 1;
    // A list that cannot make a game goes back to the host, which says so and closes the game:
    // a game without a word could never end.
    OpenWordList();
    butPass->show();
    NextAnagram();
}

void GameArea::OpenWordList()
{
    m_lineCount = 0;
    m_wordCount = 0;
    m_line = 0;
    QString name = kgame::LanguageListName(m_level, Framework().Lang());
    QString path = FindGameFile(name);
    if (path.isEmpty()) {
        name = kgame::PlainListName(m_level);
        path = FindGameFile(name);
    }
    if (path.isEmpty())
        throw kel::Error(QStringLiteral("There is no word list %1 for level %2 in the game's folder.").arg(name).arg(m_level));
    if (!m_list.Open(path, MaxListBytes))
        throw kel::Error(QStringLiteral("The word list %1 cannot be read, or is larger than %2 MB.")
                             .arg(name)
                             .arg(MaxListBytes >> 20));
    m_list.SetLongLines(MaxLineBytes, kgame::LineReader::LongLines::Cut);
    std::string line;
    if (m_list.Next(line))
        lblTitle->setCaption(kgame::DecodeText(line).trimmed());

    // One pass counts the lines (every line after the title is one, a blank one too) and
    // the words that fit the game area; the list is never held whole. A line too long for
    // the area is passed over in play like a blank one: its slots would leave the area.
    m_wordsStart = m_list.Offset();
    const long long skips = m_position < 2 ? 0 : m_position - 2LL;
    qint64 resumeAt = -1, resumeLine = 0;
    const int width = this->width();
    QString tooLong; // the first line too long for the area: the reason when no word fits
    for (;;) {
        const qint64 at = m_list.Offset(), lineNumber = m_list.LineNumber();
        if (m_lineCount == skips) {
            resumeAt = at;
            resumeLine = lineNumber;
        }
        if (m_lineCount == std::numeric_limits<int>::max() || !m_list.Next(line))
            break;
        ++m_lineCount;
        const std::u32string phrase = PhraseOf(line);
        if (phrase.empty())
            continue;
        if (!FitsWidth(phrase, width)) {
            if (tooLong.isEmpty()) {
                const QString text = QString::fromStdU32String(phrase);
                const QString count = (m_list.Cut() ? QStringLiteral("more than ") : QString()) + QString::number(text.size());
                tooLong = QStringLiteral("Line %1 of the word list %2 holds a word too long for the game area: "
                                         "\"%3\" (%4 characters). A word of at most %5 letters fits.")
                              .arg(QString::number(m_list.LineNumber()), name,
                                   text.size() > 20 ? text.left(20) + QChar(0x2026) : text, count,
                                   QString::number(LongestWordThatFits(width)));
            }
            continue;
        }
        ++m_wordCount;
    }
    if (m_wordCount == 0) {
        m_list.Close();
        m_lineCount = 0;
        throw kel::Error(tooLong.isEmpty() ? QStringLiteral("The word list %1 holds no words.").arg(name) : tooLong);
    }

    // The skipped lines: where the pass saw them end, or round the list again.
    const ListStart start = StartOfList(m_position, m_lineCount);
    if (resumeAt < 0) {
        m_list.Seek(m_wordsStart, 1);
        for (int k = 0; k < start.linesRead && m_list.Next(line); ++k) {
        }
        resumeAt = m_list.Offset();
        resumeLine = m_list.LineNumber();
    }
    m_list.Seek(resumeAt, resumeLine);
    m_line = start.linesRead;
    m_position = start.position;
}

bool GameArea::ReadNextWord(Phrase &phrase)
{
    // At the end the list starts again, and so does the position.
    if (m_line >= m_lineCount) {
        if (!m_list.Seek(m_wordsStart, 1))
            return false;
        m_line = 0;
        m_position = 1;
    }
    std::string line;
    if (!m_list.Next(line))
        return false; // the file changed under the game
    ++m_line;
    if (m_position < std::numeric_limits<int>::max())
        ++m_position;
    phrase = ParseLine(kgame::DecodeText(line));
    return true;
}

bool GameArea::NextRound()
{
    try {
        NextAnagram();
    } catch (const kel::Error &error) {
        Framework().ShowError(QStringLiteral("Error reading the word list."), error.description(), this);
        return false;
    }
    return true;
}

void GameArea::NextAnagram()
{
    // A line without a word (a blank one, or one too long for the game area at its width
    // now) is counted and passed over: it has nothing to deal.
    Phrase phrase;
    bool found = false;
    for (int reads = 0; m_wordCount > 0 && reads <= m_lineCount && !found; ++reads) {
        if (!ReadNextWord(phrase))
            break;
        found = !phrase.text.empty() && FitsWidth(phrase.text, width());
    }
    if (!found) {
        m_playing = false;
        butPass->hide();
        DrawBackground();
        throw kel::Error(QStringLiteral("The word list %1 changed while the game was running.")
                             .arg(QFileInfo(m_list.Path()).fileName()));
    }
    m_round.Deal(Random(), phrase, width());
    m_playing = true;
    m_dealtWidth = width();
    const int markTop = m_round.LastRowTop() + int(kel::RoundHalfEven((35 - RightMark()->height()) / 2.0));
    PlaceMarks(width() - RightMark()->width() - 5, markTop);
    if (phrase.clue.empty()) {
        lblClue->hide();
    } else {
        lblClue->setCaption(Framework().LangString(QStringLiteral("clue")) + QStringLiteral(" ") +
                            QString::fromStdString(phrase.clue));
        lblClue->show();
    }
    DrawBoard(true);
}

void GameArea::Pass()
{
    if (Pausing() || !m_playing)
        return;
    DrawBoard(false);
    MarkWrong();
}

void GameArea::TimeUp()
{
    // The position as it stands. Nothing else changes: the pause may still end while the
    // host shows the result.
    SaveListPosition();
}

void GameArea::BeforeGameOver()
{
    if (m_position < std::numeric_limits<int>::max())
        ++m_position;
    SaveListPosition();
    m_list.Close();
}

void GameArea::SaveListPosition()
{
    // Before a list was read there is no position of this game to keep.
    if (m_lineCount == 0)
        return;
    Framework().SetPlayerGameInfo(m_level, QString::number(m_position));
}

void GameArea::ApplySkin()
{
    DrawBackground();
    Framework().SkinButton(butPass, QStringLiteral("Button300"));
    butPass->setCaption(Framework().LangString(QStringLiteral("Pass")));
    SkinMarks();
    if (m_playing)
        DrawBoard(true);
}

void GameArea::resizeEvent(QResizeEvent *event)
{
    kgame::TileGameArea::resizeEvent(event);
    Layout();
    if (!m_playing || width() == m_dealtWidth)
        return;
    // Another skin gives another width: the rows are centred again, tiles with them (a
    // tile keeps its slot or its tray place), and the marks keep to the right edge.
    const int dx = kel::RoundToInt32Clamped((width() - m_dealtWidth) / 2.0);
    m_dealtWidth = width();
    kgame::TileBoard &board = m_round.Board();
    std::vector<kgame::Slot> slotList = board.Slots();
    std::vector<kgame::Tile> tiles = board.Tiles();
    for (kgame::Slot &slot : slotList)
        slot.rect.left += dx;
    for (kgame::Tile &tile : tiles) {
        tile.left += dx;
        tile.homeLeft += dx;
    }
    board.Reset(std::move(slotList), std::move(tiles));
    RightMark()->move(width() - RightMark()->width() - 5, RightMark()->y());
    WrongMark()->move(width() - RightMark()->width() - 5, WrongMark()->y());
    if (!Pausing())
        DrawBoard(true);
}

void GameArea::Layout()
{
    lblTitle->resize(width(), lblTitle->height());
    butPass->move((width() - butPass->width()) / 2, height() - butPass->height() - 20);
    lblClue->setGeometry(0, butPass->y() - 30, width(), lblClue->height());
}

} // namespace mirrox
