/*
 * Base widget of the tile games: it draws a TileBoard into the control's picture and feeds mouse
 * presses, moves and releases to it. After each release it asks the derived game's CheckAnswer,
 * plays a sound, shows the tick or the cross with the answer, counts the round and starts
 * tmrNextRound. While that timer runs, Pausing() is true and mouse input is dropped. When it
 * fires, NextRoundTimer either ends the game once m_numRounds rounds are answered or asks for
 * NextRound.
 */
#include "TileGameArea.h"

#include "Marks.h"

#include <cTransPictureBox.h>
#include <core/Error.h>

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace kgame {

namespace {

QRect ToQRect(const TileRect &r) { return QRect(r.left, r.top, r.width, r.height); }

} // namespace

TileGameArea::TileGameArea(QWidget *parent)
    : GameAreaBase(parent), picRight(MakeMark(this)), picWrong(MakeMark(this)), tmrNextRound(new QTimer(this))
{
    m_tileFont = QFont(QStringLiteral("Vennit"));
    m_tileFont.setPointSizeF(18);
    m_tileFont.setBold(true);
    connect(tmrNextRound, &QTimer::timeout, this, &TileGameArea::NextRoundTimer);
    m_sinceDragRedraw.start();
}

TileGameArea::~TileGameArea() = default;

bool TileGameArea::Pausing() const { return tmrNextRound->isActive(); }

QVariant TileGameArea::Score()
{
    if (m_numRounds <= 0)
        return 0.0;
    // The solved share of rounds as a percentage, so 7 of 10 gives 70.0; before ResetRounds
    // m_numRounds is 0, hence the guard.
    return double(m_solved) / m_numRounds * 100;
}

void TileGameArea::ResetRounds(int numRounds, int showWrongFor)
{
    m_numRounds = numRounds <= 0 ? 1 : numRounds;
    m_showWrongFor = showWrongFor;
    m_answered = 0;
    m_solved = 0;
    // Stops a timer left over from a previous game so it cannot advance this one.
    StopPause();
}

void TileGameArea::StopPause()
{
    tmrNextRound->stop();
    picRight->hide();
    picWrong->hide();
}

void TileGameArea::SkinMarks()
{
    SetMarkPicture(picRight, Framework().GetPicture(QStringLiteral("Right.gif")));
    SetMarkPicture(picWrong, Framework().GetPicture(QStringLiteral("Wrong.gif")));
}

void TileGameArea::PlaceMarks(int left, int top)
{
    picRight->move(left, top);
    picWrong->move(left, top);
}

void TileGameArea::DrawBoard(bool full)
{
    DrawBackground();
    const TileBoard &board = Board();
    QPainter p(&image());
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    for (const Slot &slot : board.Slots())
        if (slot.shown)
            p.drawRect(ToQRect(slot.rect));
    DrawExtras(p);
    p.setFont(m_tileFont);
    const auto drawTile = [&](const Tile &tile) {
        // Without full, only tiles lying in slots and fixed clues are drawn.
        if (!full && tile.slot == 0 && !tile.fixed)
            return;
        const QRect r = ToQRect(tile.Rect());
        // Fixed clues get no yellow face, only their text.
        if (!tile.fixed) {
            p.setBrush(QColor(255, 255, 0));
            p.drawRect(r);
        }
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, QString::fromStdString(tile.text));
    };
    const int dragged = board.Dragged();
    // The dragged tile is skipped here and drawn last so that it lies on top of the others.
    for (std::size_t i = 0; i < board.Tiles().size(); ++i)
        if (int(i) + 1 != dragged)
            drawTile(board.Tiles()[i]);
    if (dragged != 0)
        drawTile(board.TileAt(dragged));
    p.end();
    update();
}

void TileGameArea::mousePressEvent(QMouseEvent *event)
{
    // The board is still while the round pause runs: a drop then could count a round twice.
    if (Pausing())
        return;
    const QPoint at = event->position().toPoint();
    Board().Press(at.x(), at.y());
    DrawBoard(true);
}

void TileGameArea::mouseMoveEvent(QMouseEvent *event)
{
    // m_redrawing keeps a move from re-entering while DrawBoard runs.
    if (m_redrawing || Pausing() || Board().Dragged() == 0)
        return;
    // Moves within 50 ms of the last redraw are dropped, including the tile's new position;
    // Release uses the pointer itself, so the final place is unaffected.
    if (m_sinceDragRedraw.isValid() && m_sinceDragRedraw.elapsed() < DragRedrawMs)
        return;
    m_redrawing = true;
    m_sinceDragRedraw.restart();
    const QPoint at = event->position().toPoint();
    Board().Move(at.x(), at.y());
    DrawBoard(true);
    m_redrawing = false;
}

void TileGameArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (Pausing() || Board().Dragged() == 0)
        return;
    const QPoint at = event->position().toPoint();
    // Board lookups use at(), so a bad index throws; the error is shown to the player instead of
    // escaping the event handler.
    try {
        Release(at.x(), at.y());
    } catch (const kel::Error &error) {
        Framework().ShowError(QStringLiteral("Error placing picture."), error.description(), this);
    } catch (const std::exception &error) {
        Framework().ShowError(QStringLiteral("Error placing picture."), QString::fromUtf8(error.what()), this);
    }
}

void TileGameArea::Release(int x, int y)
{
    const TileBoard::Drop drop = Board().Release(x, y);
    if (drop == TileBoard::Drop::Outside || drop == TileBoard::Drop::Refused)
        PlaySound(QStringLiteral("*lowbeep"));
    DrawBoard(true);
    switch (CheckAnswer()) {
    case NotFilled:
        PlaySound(QStringLiteral("*highbeep"));
        break;
    case Right:
        PlaySound(QStringLiteral("*ding"));
        // The tick stands at top 90 for a right answer; ShowAnswer moves it to 190.
        picRight->move(picRight->x(), 90);
        picRight->raise();
        picRight->show();
        ++m_answered;
        ++m_solved;
        // Progress as a percentage of rounds answered, so 3 of 8 gives 37.5.
        ReportProgress(double(m_answered) / m_numRounds * 100);
        tmrNextRound->start(RightPauseMs);
        break;
    case Wrong:
        MarkWrong();
        break;
    }
}

void TileGameArea::MarkWrong()
{
    PlaySound(QStringLiteral("*buzz"));
    picWrong->raise();
    picWrong->show();
    ShowAnswer();
    // A wrong or given-up round counts as answered but not as solved, which lowers Score.
    ++m_answered;
    ReportProgress(double(m_answered) / m_numRounds * 100);
    tmrNextRound->start(m_showWrongFor > 0 ? m_showWrongFor : MinPauseMs);
}

void TileGameArea::ShowAnswer()
{
    const TileBoard &board = Board();
    QPainter p(&image());
    p.setFont(m_tileFont);
    p.setPen(Qt::black);
    for (const Slot &slot : board.Slots()) {
        if (slot.belongs == 0)
            continue;
        // Each answer text is written 100 pixels below its slot; slots whose belongs is 0 are
        // skipped.
        const QRect r = ToQRect(slot.rect).translated(0, 100);
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip,
                   QString::fromStdString(board.TileAt(slot.belongs).text));
    }
    DrawAnswerExtras(p);
    p.end();
    picRight->move(picRight->x(), 190);
    picRight->raise();
    picRight->show();
    update();
}

void TileGameArea::NextRoundTimer()
{
    // Stops the timer so it does not fire again, and hides both marks before the next round is
    // drawn.
    StopPause();
    if (m_answered >= m_numRounds) {
        BeforeGameOver();
        GameOver(); // the host may destroy this control inside the call: nothing follows
        return;
    }
    NextRound();
}

} // namespace kgame
