#include "GameArea.h"

#include "Transparent.h"

#include <core/Error.h>
#include <gdi/Gdi.h>

#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <cmath>

namespace hoskel {

namespace {

const QColor kText(28, 46, 74);
// The net and the cubes are drawn on white pictures and copied with white left out.
constexpr gdi::ColorRef kKey = gdi::Rgb(255, 255, 255);
constexpr int TitleTop = 2;
constexpr int TitleWidth = 432;
constexpr int TitleHeight = 38;

QFont TitleFont()
{
    QFont font(QStringLiteral("Vennit"));
    font.setPointSizeF(21.75);
    font.setBold(true);
    return font;
}

// The host's marks are keyed: the colour of their corner is see-through.
QImage Keyed(const QImage &mark)
{
    if (mark.isNull())
        return mark;
    QImage keyed = mark.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = keyed.pixel(0, 0);
    for (int y = 0; y < keyed.height(); ++y)
        for (int x = 0; x < keyed.width(); ++x)
            if (keyed.pixel(x, y) == key)
                keyed.setPixel(x, y, qRgba(0, 0, 0, 0));
    return keyed;
}

QColor ColourOf(std::uint32_t bgr)
{
    return gdi::ToQColor(gdi::ColorRef(bgr));
}

} // namespace

GameArea::GameArea(QWidget *parent) : kgame::GameAreaBase(parent, OnFrameworkSet::StoreThenApplySkin)
{
    tmrNextRound.setSingleShot(true);
    connect(&tmrNextRound, &QTimer::timeout, this, &GameArea::NextRound);
    resize(450, 434);
}

GameArea::~GameArea() = default;

void GameArea::ApplySkin()
{
    m_title = LangText(QStringLiteral("title"));
    picRight = Keyed(Framework().GetPicture(QStringLiteral("Right.gif")));
    picWrong = Keyed(Framework().GetPicture(QStringLiteral("Wrong.gif")));
    m_skinned = true;
}

void GameArea::ChangeSkin()
{
    ApplySkin();
    Redraw();
}

void GameArea::StartGame(int level)
{
    tmrNextRound.stop();
    m_playing = false;
    m_rightMarkAt = m_wrongMarkAt = -1;
    m_cubes = CubesForLevel(level);
    const int numRounds = ReadGameSetting(QStringLiteral("NumRounds"));
    m_quiz.Reset(std::max(numRounds, 0), ReadGameSetting(QStringLiteral("ShowWrongFor")));
    QString bad = QString::fromStdString(Quiz::CheckRounds(numRounds));
    if (!bad.isEmpty())
        bad += QStringLiteral(" Check GameSettings.ini.");
    if (bad.isEmpty() && !ReadColours())
        bad = QStringLiteral("The face colours col1 to col6 of section colours must each be one to eight"
                             " hexadecimal digits. Check GameSettings.ini.");
    // A fault in the settings file, or a level with more cubes than the area can show:
    // "start" fails, so the host says so and no game runs.
    if (bad.isEmpty())
        bad = QString::fromStdString(CheckCubeRow(level, m_cubes, width(), height()));
    if (!bad.isEmpty()) {
        m_cubes = 0;
        Redraw();
        throw kel::Error(kel::Error::InvalidPropertyValue, QStringLiteral("Hoskel.GameArea"), bad);
    }
    m_playing = true;
    NewRound();
}

bool GameArea::ReadColours()
{
    std::array<std::uint32_t, 6> colours{};
    for (int i = 0; i < 6; ++i) {
        const QString text = Framework()
                                 .Message(QStringLiteral("getsetting"), QStringLiteral("colours"),
                                          QStringLiteral("col%1").arg(i + 1))
                                 .toString();
        const std::optional<std::uint32_t> colour = ParseColour(text.toStdString());
        if (!colour)
            return false;
        colours[std::size_t(i)] = *colour;
    }
    m_colours = colours;
    return true;
}

void GameArea::NewRound()
{
    // The colours are read again each round; a setting gone bad keeps the last good ones.
    ReadColours();
    m_round = MakeRound(Random(), m_cubes);
    m_rightMarkAt = m_wrongMarkAt = -1;
    Redraw();
}

QVariant GameArea::Score()
{
    return m_quiz.Score();
}

QColor GameArea::FaceColour(int face) const
{
    return ColourOf(m_colours[std::size_t(face - 1)]);
}

QImage GameArea::DrawNet() const
{
    QImage picture(NetWidth, NetHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter g(&picture);
    g.setPen(Qt::NoPen);
    for (int p = 1; p <= 6; ++p) {
        const Rect r = NetPlace(p, NetWidth, NetHeight);
        g.setBrush(FaceColour(m_round.order[std::size_t(p - 1)]));
        g.drawRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    }
    return picture;
}

QImage GameArea::DrawCube(int place) const
{
    const QRect box = CubeRect(place - 1);
    QImage picture(box.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter g(&picture);
    g.setPen(Qt::NoPen);
    const Triple &t = m_round.cubes[std::size_t(place - 1)];
    const auto faces = CubeFaces(box.width(), box.height());
    for (int f = 0; f < 3; ++f) {
        QPolygon poly;
        for (const Point &pt : faces[std::size_t(f)])
            poly << QPoint(pt.x, pt.y);
        g.setBrush(FaceColour(m_round.order[std::size_t(t[std::size_t(f)] - 1)]));
        g.drawPolygon(poly);
    }
    return picture;
}

void GameArea::CopyKeyed(QImage picture, QPoint at)
{
    if (picture.isNull())
        return; // a cube squeezed out by an area resized too small
    const gdi::Hdc source = gdi::CreateImageDC(&picture);
    kgame::TransparentBlt(hDC(), source, std::int16_t(at.x()), std::int16_t(at.y()), std::int16_t(picture.width()),
                          std::int16_t(picture.height()), kKey);
    gdi::DeleteDC(source);
}

QRect GameArea::TitleRect() const
{
    return QRect((width() - TitleWidth) / 2, TitleTop, TitleWidth, TitleHeight);
}

QRect GameArea::NetRect() const
{
    return QRect((width() - NetWidth) / 2, NetTop, NetWidth, NetHeight);
}

QRect GameArea::CubeRect(int i) const
{
    const Row row = LayoutCubes(width(), height(), m_cubes);
    return QRect(int(std::nearbyint(row.lefts[std::size_t(i)])), CubeTop, row.size, row.size);
}

void GameArea::mousePressEvent(QMouseEvent *event)
{
    if (!m_playing || tmrNextRound.isActive())
        return;
    const QPoint p = event->position().toPoint();
    for (int i = 0; i < m_cubes; ++i) {
        const QRect r = CubeRect(i);
        if (r.left() < p.x() && p.x() < r.left() + r.width() && r.top() < p.y() && p.y() < r.top() + r.height()) {
            MarkAnswer(i + 1);
            return;
        }
    }
}

void GameArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void GameArea::MarkAnswer(int place)
{
    const bool right = place == m_round.rightPlace;
    m_rightMarkAt = m_round.rightPlace;
    m_wrongMarkAt = right ? -1 : place;
    // The player sees the mark before the sound is heard.
    Redraw();
    PlaySound(right ? QStringLiteral("*ding") : QStringLiteral("*buzz"));
    const int pause = m_quiz.Answer(right);
    ReportProgress(m_quiz.Progress());
    tmrNextRound.start(pause);
}

void GameArea::NextRound()
{
    tmrNextRound.stop();
    if (m_quiz.Over()) {
        m_playing = false;
        GameOver();
        return;
    }
    NewRound();
}

void GameArea::resizeEvent(QResizeEvent *event)
{
    kgame::GameAreaBase::resizeEvent(event);
    Redraw();
}

void GameArea::Redraw()
{
    if (!m_skinned)
        return; // nothing to draw on before the host lends its framework
    DrawBackground();
    QPainter g(&image());
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    // The title's box: a title wider than it is cut at its edges.
    g.setFont(TitleFont());
    g.setPen(kText);
    g.drawText(TitleRect(), Qt::AlignCenter, m_title);
    if (!m_playing && m_rightMarkAt < 0) {
        update();
        return;
    }
    g.end();

    // The net and the cubes in exactly the face colours: no outline, no shading and no
    // smoothing, so the player compares the colours themselves.
    CopyKeyed(DrawNet(), NetRect().topLeft());
    for (int m = 1; m <= m_cubes; ++m)
        CopyKeyed(DrawCube(m), CubeRect(m - 1).topLeft());

    g.begin(&image());
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    const auto drawMark = [&](const QImage &mark, int place) {
        if (place < 1 || mark.isNull())
            return;
        // The mark at its own size, centred on the cube.
        const QRect cube = CubeRect(place - 1);
        g.drawImage(QPoint(cube.left() + int(std::nearbyint((cube.width() - mark.width()) / 2.0)),
                           cube.top() + int(std::nearbyint((cube.height() - mark.height()) / 2.0))),
                    mark);
    };
    drawMark(picWrong, m_wrongMarkAt);
    drawMark(picRight, m_rightMarkAt);
    update();
}

} // namespace hoskel
