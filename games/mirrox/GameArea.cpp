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
        out.clue = line.mid(comma + 1).trimmed().toStdString();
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
    m_wordCount = 0;
    m_current = 0;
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

    // One pass counts the words and checks that each fits; the list is never held whole.
    m_wordsStart = m_list.Offset();
    const long long wanted = m_position < 2 ? 1 : m_position - 1LL;
    qint64 wantedAt = -1, wantedLine = 0;
    const int width = this->width();
    for (;;) {
        const qint64 at = m_list.Offset(), lineNumber = m_list.LineNumber();
        if (!m_list.Next(line))
            break;
        const std::u32string phrase = PhraseOf(line);
        if (phrase.empty())
            continue;
        if (!FitsWidth(phrase, width)) {
            const QString text = QString::fromStdU32String(phrase);
            const QString count = (m_list.Cut() ? QStringLiteral("more than ") : QString()) + QString::number(text.size());
            const QString lineNumber = QString::number(m_list.LineNumber());
            m_list.Close();
            throw kel::Error(QStringLiteral("Line %1 of the word list %2 holds a word too long for the game area: "
                                            "\"%3\" (%4 characters). A word of at most %5 letters fits.")
                                 .arg(lineNumber, name, text.size() > 20 ? text.left(20) + QChar(0x2026) : text, count,
                                      QString::number(LongestWordThatFits(width))));
        }
        if (++m_wordCount == wanted) {
            wantedAt = at;
            wantedLine = lineNumber;
        }
        if (m_wordCount == std::numeric_limits<int>::max())
            break;
    }
    if (m_wordCount == 0) {
        m_list.Close();
        throw kel::Error(QStringLiteral("The word list %1 holds no words.").arg(name));
    }

    // A position past the end counts on from the top.
    const int first = FirstWordOf(m_position, m_wordCount);
    if (wantedAt < 0) {
        m_list.Seek(m_wordsStart, 1);
        Phrase skipped;
        for (int w = 1; w < first; ++w)
            ReadNextWord(skipped);
        wantedAt = m_list.Offset();
        wantedLine = m_list.LineNumber();
    }
    m_list.Seek(wantedAt, wantedLine);
    m_current = first - 1;
}

bool GameArea::ReadNextWord(Phrase &phrase)
{
    std::string line;
    // Round the list once at most: a word is found, or the file changed under the game.
    for (int wraps = 0; wraps < 2;) {
        if (!m_list.Next(line)) {
            if (!m_list.Seek(m_wordsStart, 1))
                return false;
            m_current = 0;
            ++wraps;
            continue;
        }
        phrase = ParseLine(kgame::DecodeText(line));
        if (!phrase.text.empty() && FitsWidth(phrase.text, width())) {
            ++m_current;
            return true;
        }
    }
    return false;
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
    Phrase phrase;
    if (m_wordCount == 0 || !ReadNextWord(phrase)) {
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
    // A word still on the board when the clock ran out comes first next time; one already
    // answered (the pause before the next word) does not. Nothing else changes: the pause
    // may still end while the host shows the result.
    SaveListPosition(Pausing());
}

void GameArea::BeforeGameOver()
{
    SaveListPosition(true);
    m_list.Close();
}

void GameArea::SaveListPosition(bool currentDone)
{
    if (m_current == 0 || m_wordCount == 0)
        return;
    const int next = currentDone ? m_current % m_wordCount + 1 : m_current;
    Framework().SetPlayerGameInfo(m_level, QString::number(PositionFor(next)));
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
