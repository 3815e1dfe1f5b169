#include "GameArea.h"

#include "DisplayText.h"

#include "WordList.h"

#include <VarnelButton.h>
#include <cTransPictureBox.h>
#include <core/Error.h>
#include <core/EventGuard.h>
#include <core/Numbers.h>

#include <QFont>

namespace mirrox {

namespace {

constexpr int DesignWidth = 538;
constexpr int DesignHeight = 410;

using kgame::DisplayFont;
using kgame::MakeTextBox;

// A list line: the phrase before the first comma (trimmed, upper case, blanks between its
// words kept single), the clue after it.
Phrase ParseLine(const QString &line)
{
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    const QString phrase = (comma < 0 ? line : line.left(comma)).simplified().toUpper();
    Phrase out;
    out.text = phrase.toStdU32String();
    if (comma >= 0)
        out.clue = line.mid(comma + 1).trimmed().toStdString();
    return out;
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
    // An unreadable saved position keeps the one before.
    kel::Quietly([&] { m_position = kel::StrictInt(Framework().PlayerGameInfo(m_level)); });
    if (m_position == 0)
        m_position = 1;
    if (!OpenWordList()) {
        butPass->hide();
        lblClue->hide();
        DrawBackground();
        return;
    }
    m_next = FirstWordOf(m_position, int(m_words.size()));
    butPass->show();
    NextRound();
}

bool GameArea::OpenWordList()
{
    m_words.clear();
    m_next = 0;
    QString path = FindGameFile(kgame::LanguageListName(m_level, Framework().Lang()));
    if (path.isEmpty())
        path = FindGameFile(kgame::PlainListName(m_level));
    const kgame::ListFile list = kgame::ReadListFile(path);
    if (list.ok && !list.lines.isEmpty()) {
        lblTitle->setCaption(list.lines.first().trimmed());
        for (qsizetype i = 1; i < list.lines.size(); ++i) {
            Phrase phrase = ParseLine(list.lines[i]);
            if (!phrase.text.empty()) // blank lines are no words
                m_words.push_back(std::move(phrase));
        }
    }
    if (!m_words.empty())
        return true;
    Framework().ShowError(QStringLiteral("Error reading the word list."),
                          path.isEmpty() ? QStringLiteral("There is no word list %1 for level %2.")
                                               .arg(kgame::PlainListName(m_level))
                                               .arg(m_level)
                                         : QStringLiteral("The word list %1 holds no words.").arg(path),
                          this);
    return false;
}

bool GameArea::NextRound()
{
    if (m_words.empty())
        return false;
    const Phrase &phrase = m_words.at(m_next - 1);
    m_next = m_next % int(m_words.size()) + 1;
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
    return true;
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
    SaveListPosition();
}

void GameArea::SaveListPosition()
{
    // The next game starts at the word after the last one dealt: none is skipped.
    if (m_next != 0)
        Framework().SetPlayerGameInfo(m_level, QString::number(PositionFor(m_next)));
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
