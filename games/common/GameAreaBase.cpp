#include "GameAreaBase.h"

#include "GameFiles.h"

#include <core/Error.h>
#include <core/Numbers.h>

#include <QFileInfo>
#include <QPaintEvent>
#include <QPainter>

namespace kgame {

GameAreaBase::GameAreaBase(QWidget *parent, OnFrameworkSet form, Seeding seeding)
    : gdi::PictureSurface(parent), m_form(form), m_seeding(seeding), m_random(MakeDefaultRandom())
{
    scale().setMode(gdi::ScalePixels);
}

GameAreaBase::~GameAreaBase() = default;

void GameAreaBase::setQuorraFrameWork(IQuorraFramework *framework)
{
    if (framework != m_framework)
        m_clock.reset(); // pauses taken before keep the clock they paused
    m_framework = framework;
    if (m_form == OnFrameworkSet::StoreThenApplySkin)
        ApplySkin();
}

QVariant GameAreaBase::Message(const QString &command, QVariant &info1, QVariant &)
{
    QVariant reply;
    if (command == QLatin1String("start")) {
        const int level = LevelOf(info1);
        ApplySkin();
        if (m_seeding == Seeding::AtStart)
            m_random->Seed(SecondsSinceMidnight());
        StartGame(level);
    } else if (command == QLatin1String("timeup")) {
        TimeUp();
    } else if (command == QLatin1String("score")) {
        reply = Score();
    } else if (command == QLatin1String("changeskin")) {
        ChangeSkin();
    }
    return reply;
}

bool GameAreaBase::FileExists(const QString &fileName)
{
    if (fileName.isEmpty())
        return false;
    const QFileInfo info(fileName);
    return info.exists() && !info.isDir();
}

int GameAreaBase::LevelOf(const QVariant &info)
{
    return kel::LeadingInt(info.toString());
}

QString GameAreaBase::LevelKey(const QString &key, int level)
{
    return key + QString::number(level);
}

void GameAreaBase::SetRandomSource(std::unique_ptr<RandomSource> random)
{
    m_random = std::move(random);
}

IQuorraFramework &GameAreaBase::Framework() const
{
    if (!m_framework)
        throw kel::Error(91, QStringLiteral("GameArea"),
                         QStringLiteral("The game was used before the host gave it the framework."));
    return *m_framework;
}

int GameAreaBase::ReadGameSetting(const QString &key)
{
    const QString text = ReadGameText(key);
    try {
        return kel::LeadingInt(text);
    } catch (const kel::Error &error) {
        // "Overflow" alone names neither the setting nor its value.
        throw kel::Error(error.number(), error.source(),
                         QStringLiteral("Overflow: %1 in GameSettings.ini is %2, which is outside the whole numbers "
                                        "from -2147483648 to 2147483647.")
                             .arg(key, SettingExcerpt(text)));
    }
}

QString GameAreaBase::SettingExcerpt(const QString &text)
{
    constexpr int MaxChars = 40;
    QString shown = text.left(MaxChars);
    for (QChar &c : shown)
        if (!c.isPrint())
            c = QLatin1Char('?');
    return QLatin1Char('"') + shown + (text.size() > MaxChars ? QStringLiteral("...\"") : QStringLiteral("\""));
}

QString GameAreaBase::ReadGameText(const QString &key)
{
    return Framework().Message(QStringLiteral("getsetting"), QStringLiteral("config"), key).toString();
}

QString GameAreaBase::LangText(const QString &key)
{
    return Framework().LangString(key);
}

QString GameAreaBase::GamePath()
{
    return Framework().Message(QStringLiteral("gamepath"), 0, 0).toString();
}

QString GameAreaBase::FindGameFile(const QString &relativeName)
{
    return FindInFolder(GamePath(), relativeName, EntryKind::File);
}

QString GameAreaBase::FindGameFolder(const QString &relativeName)
{
    return FindInFolder(GamePath(), relativeName, EntryKind::Folder);
}

ClockPause GameAreaBase::PauseClock()
{
    IQuorraFramework &framework = Framework();
    if (!m_clock)
        m_clock = std::make_shared<GameClock>(framework);
    return m_clock->Pause();
}

void GameAreaBase::PlaySound(const QString &name)
{
    Framework().Message(QStringLiteral("playsound"), name, 0);
}

void GameAreaBase::ReportProgress(double percent)
{
    Framework().Message(QStringLiteral("progress"), percent, 0);
}

void GameAreaBase::ReportWholeProgress(int percent)
{
    Framework().Message(QStringLiteral("progress"), qint32(percent), 0);
}

void GameAreaBase::GameOver()
{
    Framework().Message(QStringLiteral("gameover"), 0, 0);
}

void GameAreaBase::DrawBackground()
{
    Framework().DrawBackground(hDC());
    update();
}

void GameAreaBase::paintEvent(QPaintEvent *event)
{
    // The pieces on the area (opaque children) cut its paint into a region of many
    // rectangles. Under that whole region the paint engine blends the picture span by span,
    // handing the spans to its worker threads; under one rectangle it copies the rows.
    // Same pixels, without the threads' wake-ups. But each rectangle's clip is cut from the
    // region again, at a cost that grows with the square of the rectangles: past a few
    // dozen, the region itself bounds the paint of each rectangle.
    constexpr int MostClips = 64;
    QPainter p(this);
    const QImage &picture = static_cast<const gdi::PictureSurface *>(this)->image();
    const bool clipEach = event->region().rectCount() <= MostClips;
    for (const QRect &rect : event->region()) {
        if (clipEach)
            p.setClipRect(rect);
        p.drawImage(rect.topLeft(), picture, rect);
    }
}

} // namespace kgame
