#include "GameArea.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace dabrix {

namespace {

// The table the cards lie on, the card faces and the card backs.
const QColor kTable(226, 232, 240);
const QColor kFront(255, 255, 255);
const QColor kBack(29, 63, 138);
const QColor kEdge(40, 52, 72);
constexpr int kPicture = 70;

} // namespace

GameArea::GameArea(QWidget *parent) : kgame::GameAreaBase(parent, OnFrameworkSet::StoreThenApplySkin)
{
    tmrBriefPause.setSingleShot(true);
    tmrBriefPause.setInterval(500);
    tmrShowCards.setSingleShot(true);
    connect(&tmrBriefPause, &QTimer::timeout, this, &GameArea::EndTry);
    connect(&tmrShowCards, &QTimer::timeout, this, &GameArea::EndPreview);
    resize(505, 400);
}

GameArea::~GameArea() = default;

void GameArea::StartGame(int level)
{
    level = std::max(level, 1);
    tmrBriefPause.stop();
    tmrShowCards.stop();
    m_preview.Release();
    const int showFor = std::clamp(ReadGameSetting(QStringLiteral("ShowFor")), 0, MaxShowFor);
    m_rows = ReadGameSetting(QStringLiteral("Rows"), level);
    m_cols = ReadGameSetting(QStringLiteral("Cols"), level);
    m_pairs = Pairs();
    const std::string bad = CheckGrid(m_rows, m_cols);
    if (!bad.empty()) {
        Redraw();
        Framework().ShowError(QStringLiteral("Error placing picture."),
                              QString::fromStdString(bad) +
                                  QStringLiteral(" Check Rows%1 and Cols%1 in GameSettings.ini.").arg(level),
                              this);
        return;
    }
    if (!LoadPictures()) {
        Redraw();
        Framework().ShowError(QStringLiteral("Error placing picture."),
                              QStringLiteral("The card pictures k0 to k18 were not found in the Cards folder."),
                              this);
        return;
    }
    m_pairs.Deal(Random(), m_rows, m_cols, showFor > 0);
    if (showFor > 0) {
        m_preview = PauseClock();
        tmrShowCards.start(showFor * 1000);
    }
    Redraw();
}

bool GameArea::LoadPictures()
{
    ImageList1.Clear();
    for (int k = 0; k <= FaceCount; ++k) {
        const QString key = QStringLiteral("k%1").arg(k);
        if (!ImageList1.Load(key, FindGameFile(QStringLiteral("Cards/%1.png").arg(key))))
            return false;
    }
    return true;
}

QVariant GameArea::Score()
{
    return m_pairs.Score();
}

QRect GameArea::CardRect(int i) const
{
    const dabrix::CardRect r = CardPlace(i, m_rows, m_cols, width(), height());
    return QRect(r.left, r.top, r.width, r.height);
}

int GameArea::CardAt(QPoint point) const
{
    for (int i = 0; i < m_pairs.CardCount(); ++i)
        if (!m_pairs.Cards()[std::size_t(i)].removed && CardRect(i).contains(point))
            return i;
    return -1;
}

void GameArea::mousePressEvent(QMouseEvent *event)
{
    const int i = CardAt(event->position().toPoint());
    switch (m_pairs.Click(i)) {
    case Pairs::Pick::Ignored:
        return;
    case Pairs::Pick::First:
        PlaySound(QStringLiteral("*click"));
        break;
    case Pairs::Pick::Match:
        PlaySound(QStringLiteral("*ding"));
        ReportProgress(m_pairs.Score());
        tmrBriefPause.start();
        break;
    case Pairs::Pick::Mismatch:
        PlaySound(QStringLiteral("*lowbeep"));
        tmrBriefPause.start();
        break;
    }
    Redraw();
}

void GameArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void GameArea::EndTry()
{
    const bool over = m_pairs.EndTry();
    Redraw();
    if (over)
        GameOver();
}

void GameArea::EndPreview()
{
    m_pairs.EndPreview();
    Redraw();
    m_preview.Release();
}

void GameArea::resizeEvent(QResizeEvent *event)
{
    kgame::GameAreaBase::resizeEvent(event);
    Redraw();
}

void GameArea::Redraw()
{
    QPainter g(&image());
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.fillRect(rect(), kTable);
    for (int i = 0; i < m_pairs.CardCount(); ++i) {
        const Card &card = m_pairs.Cards()[std::size_t(i)];
        if (card.removed)
            continue;
        const QRectF r = QRectF(CardRect(i)).adjusted(0.5, 0.5, -0.5, -0.5);
        if (r.width() < 4 || r.height() < 4)
            continue;
        QPainterPath shape;
        shape.addRoundedRect(r, 10, 10);
        g.setPen(QPen(kEdge, 1));
        g.setBrush(card.shown ? kFront : kBack);
        g.drawPath(shape);
        if (!card.shown) {
            // A fine lattice on the back, inside a margin, under the emblem.
            g.save();
            g.setClipPath(shape);
            g.setPen(QPen(QColor(255, 255, 255, 40), 1));
            const QRectF in = r.adjusted(5, 5, -5, -5);
            g.setClipRect(in, Qt::IntersectClip);
            for (double k = in.left() - in.height(); k < in.right(); k += 10) {
                g.drawLine(QPointF(k, in.top()), QPointF(k + in.height(), in.bottom()));
                g.drawLine(QPointF(k + in.height(), in.top()), QPointF(k, in.bottom()));
            }
            g.restore();
        }
        const QString key = card.shown ? QStringLiteral("k%1").arg(card.symbol) : QStringLiteral("k0");
        if (!ImageList1.Contains(key))
            continue;
        // The picture takes most of a small card and grows a little on a large one.
        const double side = std::min<double>({std::max(double(kPicture), 0.62 * std::min(r.width(), r.height())),
                                              1.5 * kPicture, r.width() - 6, r.height() - 6});
        const QRectF pic(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        g.drawImage(pic, ImageList1.Picture(key));
    }
    update();
}

} // namespace dabrix
