#include "GameArea.h"

#include "Marks.h"
#include "Squircle.h"

#include <LineGS.h>
#include <cTransPictureBox.h>
#include <core/Error.h>

#include <QTimer>
#include <algorithm>
#include <cmath>

namespace yarrik {

namespace {

constexpr int DesignWidth = 505;
constexpr int DesignHeight = 400;
constexpr int MaxPauseMs = 65535;
// The tick and cross pictures are keyed out on this colour.
constexpr gdi::ColorRef MarkKey = gdi::Rgb(0xEF, 0xEB, 0xDE);

// The kit's mark, see-through where the marks' pictures have their key colour.
cTransPictureBox *MakeKeyedMark(QWidget *parent)
{
    cTransPictureBox *mark = kgame::MakeMark(parent);
    mark->setTransparentColor(MarkKey);
    mark->setSyncTransparentColor(true);
    return mark;
}

} // namespace

GameArea::GameArea(QWidget *parent)
    : kgame::GameAreaBase(parent), gLineGS(new LineGS(this)), tmrNextRound(new QTimer(this))
{
    for (auto &box : picRight)
        box = MakeKeyedMark(this);
    for (auto &box : picWrong)
        box = MakeKeyedMark(this);
    connect(tmrNextRound, &QTimer::timeout, this, &GameArea::NextRoundTimer);
    resize(DesignWidth, DesignHeight);
}

GameArea::~GameArea() = default;

void GameArea::StartGame(int level)
{
    m_level = std::max(level, 1);
    // A new game: nothing of the last one may go on.
    tmrNextRound->stop();
    HideMarks();
    m_roundsPlayed = m_rightCount = 0;
    m_firstPick = -1;
    m_squircleCount = 0;
    HideSquircles();
    ReadSettings();
    NewRound(true);
}

void GameArea::ReadSettings()
{
    const int numRounds = ReadGameSetting(QStringLiteral("NumRounds"));
    const int showWrongFor = ReadGameSetting(QStringLiteral("ShowWrongFor"));
    const int rows = ReadGameSetting(QStringLiteral("Rows"), m_level);
    const int cols = ReadGameSetting(QStringLiteral("Cols"), m_level);
    // The score and the progress divide by the rounds; a timer takes 1 to 65535 ms.
    m_numRounds = std::max(numRounds, 1);
    m_showWrongFor = std::clamp(showWrongFor, 1, MaxPauseMs);
    m_grid.rows = m_grid.cols = 1;
    m_squircleCount = 0;
    if (rows < 1 || cols < 1 || rows > MaxSquircles || cols > MaxSquircles || rows * cols < MinSquircles ||
        rows * cols > MaxSquircles) {
        Fail(QStringLiteral("Rows%1 and Cols%1 make a grid of %2 by %3; it needs from %4 to %5 places.")
                 .arg(m_level)
                 .arg(rows)
                 .arg(cols)
                 .arg(MinSquircles)
                 .arg(MaxSquircles));
    }
    m_grid.rows = rows;
    m_grid.cols = cols;
    m_squircleCount = rows * cols;
}

QString GameArea::ReadPalette(Palette &palette)
{
    for (int i = 0; i < 3; ++i)
        for (bool circle : {true, false}) {
            const QString key = (circle ? QStringLiteral("circle%1") : QStringLiteral("square%1")).arg(i + 1);
            const QString text =
                Framework().Message(QStringLiteral("getsetting"), QStringLiteral("colours"), key).toString();
            const std::optional<Colour> colour = ParseColour(text.toStdString());
            if (!colour)
                return QStringLiteral("The colour %1 in section colours is \"%2\"; it must be six hexadecimal "
                                      "digits, blue, green, red.")
                    .arg(key, text);
            (circle ? palette.circle : palette.square)[std::size_t(i)] = *colour;
        }
    return {};
}

void GameArea::NewRound(bool first)
{
    // The colours are read for every round, so a changed setting shows at once.
    Palette palette;
    QString bad = ReadPalette(palette);
    if (bad.isEmpty()) {
        try {
            m_round = MakeRound(Random(), m_squircleCount, palette);
        } catch (const RoundError &error) {
            bad = QString::fromStdString(error.what());
        }
    }
    if (!bad.isEmpty()) {
        if (first) {
            // Nothing to play: no shapes, and "start" fails.
            m_squircleCount = 0;
            Fail(bad);
        }
        // A setting gone bad in mid-game: the round is made with the last good colours, so
        // the game goes on to its end.
        palette = m_palette;
        m_round = MakeRound(Random(), m_squircleCount, palette);
    }
    m_palette = palette;
    HideSquircles();
    for (int k = 0; k < m_squircleCount; ++k) {
        if (k >= m_squircles.size()) {
            auto *squircle = new Squircle(*gLineGS, this);
            squircle->hide();
            connect(squircle, &Squircle::Click, this, [this, k](bool selected) { SquircleClicked(k, selected); });
            m_squircles.push_back(squircle);
        }
        const Look look = LookOf(m_round.codes[std::size_t(k)], palette);
        m_squircles[k]->SetColours(look.outer, look.square, look.inner);
        m_squircles[k]->SetSelected(false);
    }
    m_firstPick = -1;
    Layout();
    for (int k = 0; k < m_squircleCount; ++k)
        m_squircles[k]->show();
    for (auto *box : picRight)
        box->raise();
    for (auto *box : picWrong)
        box->raise();
}

void GameArea::Fail(const QString &description)
{
    throw kel::Error(kel::Error::InvalidPropertyValue, QStringLiteral("Yarrik.GameArea"),
                     description + QStringLiteral(" Check GameSettings.ini."));
}

QVariant GameArea::Score()
{
    if (m_numRounds <= 0)
        return 0.0;
    return double(m_rightCount) / m_numRounds * 100;
}

void GameArea::ApplySkin()
{
    DrawBackground();
    m_backgroundDrawnAt = size();
    // Each picture read once for both of its marks.
    const QImage right = Framework().GetPicture(QStringLiteral("Right.gif"));
    for (auto *box : picRight)
        kgame::SetMarkPicture(box, right);
    const QImage wrong = Framework().GetPicture(QStringLiteral("Wrong.gif"));
    for (auto *box : picWrong)
        kgame::SetMarkPicture(box, wrong);
}

void GameArea::ChangeSkin()
{
    ApplySkin();
    // The squircles show the background under them, so they are drawn again on the new one.
    Layout();
}

void GameArea::resizeEvent(QResizeEvent *event)
{
    kgame::GameAreaBase::resizeEvent(event);
    if (m_squircleCount > 0)
        Layout();
}

void GameArea::Layout()
{
    if (m_layoutBusy)
        return;
    m_layoutBusy = true;
    m_grid.width = width();
    m_grid.height = height();
    // The background the skin has just drawn at this size is there still: nothing else draws
    // on the area's picture.
    if (m_backgroundDrawnAt != size())
        DrawBackground();
    m_backgroundDrawnAt = QSize();
    for (int k = 0; k < m_squircleCount && k < m_squircles.size(); ++k) {
        const Place place = m_grid.PlaceOf(k);
        Squircle *squircle = m_squircles[k];
        const QRect geometry(place.left, place.top, place.size, place.size);
        if (squircle->geometry() != geometry)
            squircle->setGeometry(geometry);
        squircle->Draw();
    }
    m_layoutBusy = false;
}

void GameArea::HideSquircles()
{
    for (Squircle *squircle : m_squircles)
        squircle->hide();
}

void GameArea::HideMarks()
{
    for (auto *box : picRight)
        box->hide();
    for (auto *box : picWrong)
        box->hide();
}

void GameArea::SquircleClicked(int index, bool selected)
{
    // During the pause the squircle toggles all the same, but nothing is counted.
    if (tmrNextRound->isActive() || index >= m_squircleCount)
        return;
    if (!selected) {
        if (index == m_firstPick) {
            PlaySound(QStringLiteral("*click"));
            m_firstPick = -1;
        }
        return;
    }
    if (m_firstPick < 0) {
        PlaySound(QStringLiteral("*click"));
        m_firstPick = index;
        return;
    }
    MarkSquircle(m_round.pairA, picRight[0]);
    MarkSquircle(m_round.pairB, picRight[1]);
    int pause;
    if (IsPair(m_round, m_firstPick, index)) {
        PlaySound(QStringLiteral("*ding"));
        ++m_rightCount;
        pause = RightPauseMs;
    } else {
        if (m_firstPick != m_round.pairA && m_firstPick != m_round.pairB)
            MarkSquircle(m_firstPick, picWrong[0]);
        if (index != m_round.pairA && index != m_round.pairB)
            MarkSquircle(index, picWrong[1]);
        PlaySound(QStringLiteral("*buzz"));
        pause = m_showWrongFor;
    }
    tmrNextRound->start(pause);
}

void GameArea::MarkSquircle(int k, cTransPictureBox *box)
{
    const Squircle *squircle = m_squircles.at(k);
    box->move(squircle->x() + int(std::nearbyint((squircle->width() - box->width()) / 2.0)),
              squircle->y() + int(std::nearbyint((squircle->height() - box->height()) / 2.0)));
    box->raise();
    box->show();
}

void GameArea::NextRoundTimer()
{
    tmrNextRound->stop();
    HideMarks();
    ++m_roundsPlayed;
    ReportProgress(double(m_roundsPlayed) / m_numRounds * 100);
    if (m_roundsPlayed >= m_numRounds)
        GameOver(); // the host may destroy this control inside the call: nothing follows
    else
        NewRound(false);
}

} // namespace yarrik
