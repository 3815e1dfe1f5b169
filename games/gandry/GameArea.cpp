#include "GameArea.h"

#include <cTransPictureBox.h>
#include <core/Error.h>
#include <core/Numbers.h>
#include <gdi/Gdi.h>

#include <QPainter>
#include <QResizeEvent>

namespace gandry {

namespace {

constexpr int DesignWidth = 505;
constexpr int DesignHeight = 400;

QString TargetText(int target) { return QStringLiteral("= ") + QString::number(target); }

// Where a row of n numbers starts on a control `width` wide, and where the tray of `count`
// loose tiles starts under a row from `first` to `last` (slot lefts), as a round lays them out.
int RowLeft(int width, int n) { return kel::RoundToInt32Clamped((width - (94.0 * n + 47)) / 2 - 30); }
int TrayLeft(int first, int last, int count)
{
    return kel::RoundToInt32Clamped((last - (count - 1) * 47) / 2.0 + first);
}

} // namespace

GameArea::GameArea(QWidget *parent) : kgame::TileGameArea(parent)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(22);
    font.setBold(true);
    SetTileFont(font);
    resize(DesignWidth, DesignHeight);
}

GameArea::~GameArea() = default;

void GameArea::StartGame(int level)
{
    m_level = std::max(level, 1);
    const int numRounds = ReadGameSetting(QStringLiteral("NumRounds"));
    m_settings.numbers = ReadGameSetting(QStringLiteral("Numbers"), m_level);
    m_settings.numberClues = ReadGameSetting(QStringLiteral("NumberClues"), m_level);
    m_settings.operatorClues = ReadGameSetting(QStringLiteral("OperatorClues"), m_level);
    m_settings.maxValue = ReadGameSetting(QStringLiteral("MaxValue"), m_level);
    const int showWrongFor = ReadGameSetting(QStringLiteral("ShowWrongFor"));
    ResetRounds(numRounds, showWrongFor);
    try {
        CheckSettings(m_settings, width());
        DealRound();
    } catch (const CrunchError &error) {
        // Settings that cannot make a sum go back to the host's start, which says so and
        // closes the game.
        NoRound();
        throw kel::Error(WhyNoRound(error));
    }
}

QString GameArea::WhyNoRound(const CrunchError &error) const
{
    return QString::fromStdString(error.what()) +
           QStringLiteral(" Check Numbers%1, NumberClues%1, OperatorClues%1 and MaxValue%1 in GameSettings.ini.").arg(m_level);
}

void GameArea::NoRound()
{
    m_playing = false;
    m_round = Crunch();
    DrawBackground();
}

void GameArea::DealRound()
{
    m_round.Deal(Random(), m_settings, width());
    m_playing = true;
    m_dealtWidth = width();
    m_shift = 0;
    PlaceMarks(MarksLeft(), 90);
    DrawBoard(true);
}

bool GameArea::NextRound()
{
    try {
        DealRound();
    } catch (const CrunchError &error) {
        // No round: an empty board and a message, rather than drawing for ever.
        NoRound();
        Framework().ShowError(QStringLiteral("Error making a sum."), WhyNoRound(error), this);
        return false;
    }
    return true;
}

kgame::TileGameArea::Check GameArea::CheckAnswer()
{
    return Check(m_round.CheckAnswer());
}

int GameArea::MarksLeft() const
{
    // Where the round put them, moved with the row since.
    return m_round.MarksLeft() + m_shift;
}

QRect GameArea::TargetRect() const
{
    const auto &row = m_round.Board().Slots();
    if (row.empty())
        return {};
    const kgame::TileRect &last = row.back().rect;
    const QSizeF size = gdi::TextExtent(TileFont(), TargetText(m_round.Target()));
    return QRect(last.left + last.width + 10, last.top, int(size.width() + 0.5), last.height);
}

void GameArea::DrawExtras(QPainter &p)
{
    if (!m_playing)
        return;
    p.setFont(TileFont());
    p.setPen(Qt::black);
    p.drawText(TargetRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
               TargetText(m_round.Target()));
}

void GameArea::DrawAnswerExtras(QPainter &p)
{
    // "= target" again, 100 pixels below the row like the answer.
    p.drawText(TargetRect().translated(0, 100), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
               TargetText(m_round.Target()));
}

void GameArea::resizeEvent(QResizeEvent *event)
{
    kgame::TileGameArea::resizeEvent(event);
    if (!m_playing || width() == m_dealtWidth)
        return;
    // Another skin gives another width: the round moves to the new middle, slots and tiles
    // alike (a tile keeps its slot or its place in the tray), and the marks with it.
    const int n = int(m_round.Items().size() + 1) / 2;
    const int dx = RowLeft(width(), n) - RowLeft(m_dealtWidth, n);
    m_dealtWidth = width();
    if (dx == 0)
        return;
    kgame::TileBoard &board = m_round.Board();
    std::vector<kgame::Slot> slotList = board.Slots();
    std::vector<kgame::Tile> tiles = board.Tiles();
    if (slotList.empty())
        return;
    int loose = 0;
    for (const kgame::Tile &tile : tiles)
        loose += tile.fixed ? 0 : 1;
    const int first = slotList.front().rect.left, last = slotList.back().rect.left;
    const int trayDx = TrayLeft(first + dx, last + dx, loose) - TrayLeft(first, last, loose);
    for (kgame::Slot &slot : slotList)
        slot.rect.left += dx;
    for (kgame::Tile &tile : tiles) {
        // Clues stay in their slots; the other tiles' homes are in the tray.
        tile.homeLeft += tile.fixed ? dx : trayDx;
        tile.left += tile.slot != 0 ? dx : trayDx;
    }
    board.Reset(std::move(slotList), std::move(tiles));
    m_shift += dx;
    RightMark()->move(MarksLeft(), RightMark()->y());
    WrongMark()->move(MarksLeft(), WrongMark()->y());
    if (!Pausing())
        DrawBoard(true);
}

void GameArea::ApplySkin()
{
    DrawBackground();
    SkinMarks();
    if (m_playing)
        DrawBoard(true);
}

} // namespace gandry
