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
    m_cardCache.clear();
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

QImage GameArea::CardPicture(const QSize &size, bool faceUp, int symbol)
{
    // Cards of one size look alike, so each look is drawn once and copied after.
    const QString key = QStringLiteral("%1x%2/%3").arg(size.width()).arg(size.height()).arg(faceUp ? symbol : 0);
    if (const auto found = m_cardCache.constFind(key); found != m_cardCache.constEnd())
        return *found;
    QImage card(size, QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::transparent);
    QPainter g(&card);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = QRectF(0, 0, size.width(), size.height()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(r, 10, 10);
    g.setPen(QPen(kEdge, 1));
    g.setBrush(faceUp ? kFront : kBack);
    g.drawPath(shape);
    if (!faceUp) {
        // A fine lattice on the back, inside a margin, under the emblem.
        g.save();
        g.setPen(QPen(QColor(255, 255, 255, 40), 1));
        const QRectF in = r.adjusted(5, 5, -5, -5);
        g.setClipRect(in);
        for (double k = in.left() - in.height(); k < in.right(); k += 10) {
            g.drawLine(QPointF(k, in.top()), QPointF(k + in.height(), in.bottom()));
            g.drawLine(QPointF(k + in.height(), in.top()), QPointF(k, in.bottom()));
        }
        g.restore();
    }
    const QString picture = QStringLiteral("k%1").arg(faceUp ? symbol : 0);
    if (ImageList1.Contains(picture)) {
        // The picture takes most of a small card and grows a little on a large one.
        const double side = std::min<double>({std::max(double(kPicture), 0.62 * std::min(r.width(), r.height())),
                                              1.5 * kPicture, r.width() - 6, r.height() - 6});
        g.drawImage(QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side),
                    ImageList1.Picture(picture));
    }
    g.end();
    m_cardCache.insert(key, card);
    return card;
}

void GameArea::Redraw()
{
    QPainter g(&image());
    g.fillRect(rect(), kTable);
    for (int i = 0; i < m_pairs.CardCount(); ++i) {
        const Card &card = m_pairs.Cards()[std::size_t(i)];
        const QRect r = CardRect(i);
        if (card.removed || r.width() < 4 || r.height() < 4)
            continue;
        g.drawImage(r.topLeft(), CardPicture(r.size(), card.shown, card.symbol));
    }
    update();
}

} // namespace dabrix
