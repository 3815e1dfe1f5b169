#include "GameArea.h"

#include <QFont>
#include <cmath>
#include <QMouseEvent>
#include <QPainter>

namespace sorvel {

namespace {

constexpr int kLampSide = 70;
constexpr int kLabelTop = 4;
constexpr int kLabelWidth = 454;
constexpr int kLabelHeight = 39;
const QColor kText(28, 46, 74);

QFont LabelFont()
{
    QFont font(QStringLiteral("Vennit"));
    font.setPointSizeF(21.75);
    font.setBold(true);
    return font;
}

} // namespace

GameArea::GameArea(QWidget *parent)
    : kgame::GameAreaBase(parent, OnFrameworkSet::StoreThenApplySkin), m_game(*this, Random())
{
    setBackColor(0xFFFFFF);
    m_stepTimer.setSingleShot(true);
    m_flashTimer.setSingleShot(true);
    connect(&m_stepTimer, &QTimer::timeout, this, &GameArea::OnStep);
    connect(&m_flashTimer, &QTimer::timeout, this, [this] { m_game.OnFlashTimer(); });
    resize(505, 400);
}

GameArea::~GameArea()
{
    m_game.Stop();
}

QVariant GameArea::Message(const QString &command, QVariant &info1, QVariant &info2)
{
    if (command == QLatin1String("unload"))
        m_game.Stop();
    return kgame::GameAreaBase::Message(command, info1, info2);
}

void GameArea::ApplySkin()
{
    m_titleTemplate = LangText(QStringLiteral("title"));
}

void GameArea::StartGame(int level)
{
    level = std::clamp(level, 1, 3);
    m_game.Stop();
    m_mark = Mark::None;
    Settings s;
    s.minLength = ReadGameSetting(QStringLiteral("MinLength"), level);
    s.minTime = ReadGameSetting(QStringLiteral("MinTime"), level);
    s.onTime = ReadGameSetting(QStringLiteral("OnTime"), level);
    s.targetLength = ReadGameSetting(QStringLiteral("TargetLength"), level);
    s.rows = ReadGameSetting(QStringLiteral("Rows"), level);
    s.cols = ReadGameSetting(QStringLiteral("Cols"), level);
    m_settings = Clamped(s);
    std::string bad = Check(m_settings);
    if (bad.empty() && !LoadPictures())
        bad = "The lamp pictures k1 to k4 and k1o to k4o were not found in the Lamps folder.";
    if (!bad.empty()) {
        m_settings = Settings();
        Redraw();
        Framework().ShowError(QStringLiteral("Error placing picture."),
                              QString::fromStdString(bad) +
                                  QStringLiteral(" Check the level %1 settings in GameSettings.ini.").arg(level),
                              this);
        return;
    }
    m_game.UseRandom(Random());
    m_game.Start(m_settings);
    Redraw();
}

bool GameArea::LoadPictures()
{
    ImageList1.Clear();
    bool ok = true;
    for (int c = 1; c <= 4; ++c) {
        for (const QString &key : {QStringLiteral("k%1").arg(c), QStringLiteral("k%1o").arg(c)})
            ok = ImageList1.Load(key, FindGameFile(QStringLiteral("Lamps/%1.png").arg(key))) && ok;
    }
    // The marks are a nicety: the game plays without them.
    ImageList1.Load(QStringLiteral("Right"), FindGameFile(QStringLiteral("Lamps/Right.png")));
    ImageList1.Load(QStringLiteral("Wrong"), FindGameFile(QStringLiteral("Lamps/Wrong.png")));
    return ok;
}

QVariant GameArea::Score()
{
    return m_game.Score();
}

void GameArea::TimeUp()
{
    // The game is over for the player: no more flashes or beeps.
    m_game.Stop();
}

QRect GameArea::TargetRect() const
{
    return QRect((width() - kLabelWidth) / 2, kLabelTop, kLabelWidth, kLabelHeight);
}

int GameArea::LampSide() const
{
    if (m_settings.rows < 1 || m_settings.cols < 1)
        return kLampSide;
    const int top0 = kLabelTop + kLabelHeight;
    const int cw = width() / m_settings.cols - 3;
    const int ch = (height() - top0) / m_settings.rows - 3;
    // Lamps grow a little in large cells and shrink where the cells cannot hold them.
    const int roomy = std::max(kLampSide, int(0.55 * std::min(cw, ch)));
    return std::max(8, std::min({roomy, kLampSide * 3 / 2, cw, ch}));
}

QRect GameArea::LampRect(int i) const
{
    if (m_settings.rows < 1 || m_settings.cols < 1)
        return {};
    const int top0 = kLabelTop + kLabelHeight;
    const double cw = std::nearbyint(double(width()) / m_settings.cols - 3);
    const double ch = std::nearbyint(double(height() - top0) / m_settings.rows - 3);
    const int side = LampSide();
    const int column = i % m_settings.cols, row = i / m_settings.cols;
    return QRect(int(std::nearbyint((column + 0.5) * cw - side / 2.0)),
                 int(std::nearbyint(top0 + (row + 0.5) * ch - side / 2.0)), side, side);
}

int GameArea::LampAt(QPoint point) const
{
    for (int i = 0; i < m_game.LampCount(); ++i) {
        const QRect r = LampRect(i);
        // The round lamp, not its square corners.
        const QPointF d = QPointF(point) - QRectF(r).center();
        if (d.x() * d.x() + d.y() * d.y() <= r.width() * r.width() / 4.0)
            return i;
    }
    return -1;
}

QString GameArea::TargetCaption() const
{
    QString caption = m_titleTemplate;
    caption.replace(QLatin1String("<x>"), QString::number(m_game.Sequence().size()));
    caption.replace(QLatin1String("<y>"), QString::number(m_game.TargetLength()));
    return caption;
}

void GameArea::mousePressEvent(QMouseEvent *event)
{
    const int lamp = LampAt(event->position().toPoint());
    if (lamp >= 0)
        m_game.Click(lamp);
}

void GameArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void GameArea::resizeEvent(QResizeEvent *event)
{
    kgame::GameAreaBase::resizeEvent(event);
    Redraw();
}

void GameArea::OnStep()
{
    if (m_game.OnStepTimer())
        GameOver();
}

void GameArea::StartTimer(Timer timer, int ms)
{
    (timer == Timer::Step ? m_stepTimer : m_flashTimer).start(std::max(ms, 1));
}

void GameArea::StopTimer(Timer timer)
{
    (timer == Timer::Step ? m_stepTimer : m_flashTimer).stop();
}

void GameArea::LampChanged(int)
{
    Redraw();
}

void GameArea::Sound(std::string_view name)
{
    PlaySound(QString::fromLatin1(name.data(), qsizetype(name.size())));
}

void GameArea::ShowMark(Mark mark, int lamp)
{
    m_mark = mark;
    m_markLamp = lamp;
    Redraw();
}

void GameArea::Progress(double percent)
{
    ReportProgress(percent);
}

void GameArea::LengthChanged()
{
    Redraw();
}

void GameArea::Busy(bool busy)
{
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void GameArea::Redraw()
{
    QImage &surface = image();
    QPainter g(&surface);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.fillRect(rect(), Qt::white);
    if (m_game.CurrentPhase() != Game::Phase::Idle) {
        g.setFont(LabelFont());
        g.setPen(kText);
        g.drawText(TargetRect(), Qt::AlignCenter, TargetCaption());
    }
    for (int i = 0; i < m_game.LampCount(); ++i) {
        const QString key = QStringLiteral("k%1%2").arg(m_game.Colour(i)).arg(m_game.LampOn(i) ? "" : "o");
        if (ImageList1.Contains(key))
            g.drawImage(QRectF(LampRect(i)), ImageList1.Picture(key));
    }
    const QString mark = m_mark == Mark::Right ? QStringLiteral("Right")
                         : m_mark == Mark::Wrong ? QStringLiteral("Wrong") : QString();
    if (!mark.isEmpty() && m_markLamp >= 0 && ImageList1.Contains(mark))
        g.drawImage(QRectF(LampRect(m_markLamp)), ImageList1.Picture(mark));
    update();
}

} // namespace sorvel
