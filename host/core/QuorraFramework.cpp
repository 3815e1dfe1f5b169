/*
 * Carries a plug-in's framework calls over to the FrameworkHost the main window supplies: skinned
 * faces for buttons and picture boxes, message and error boxes, the game commands of Message,
 * settings, texts and pictures. Each member reaches the host through Need, which throws NotSet
 * while no host is set. The skin calls instead return quietly on a missing host or object, and
 * their failures are swallowed by kel::Quietly. GetPicture keeps each "Images" picture it has read
 * in m_pictures by path, and serves it again while the file's write time and size stay the same.
 */
#include "core/QuorraFramework.h"

#include "core/FileName.h"
#include "core/FileRead.h"
#include "presentation/FileNames.h"

#include "core/Error.h"
#include "core/EventGuard.h"
#include "core/Numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDebug>
#include <QWidget>

using kel::Quietly;

namespace {

// Turns a missing host into kel::Error::NotSet, so every forwarding member throws instead of
// dereferencing null.
FrameworkHost &Need(FrameworkHost *host)
{
    if (!host)
        throw kel::Error::NotSet(QStringLiteral("CQuorraFramework"));
    return *host;
}

} // namespace

// A given name wins and gets its "Down" twin: "Ok" gives Ok and OkDown. Without a name the width
// chooses: 80 pixels gives the very wide faces, while exactly 60 still gives the wide ones, as the
// test is strictly greater.
ButtonFaces SkinButtonFaces(int widthPixels, const QString &name)
{
    if (!name.isEmpty())
        return {name, name + QStringLiteral("Down")};
    if (widthPixels > 60)
        return {QStringLiteral("VeryWideButton"), QStringLiteral("VeryWideButtonPressed")};
    return {QStringLiteral("WideButton"), QStringLiteral("WideButtonPressed")};
}

// Does nothing before a skin is chosen. Each face is set on its own, so a failing or missing down
// face still leaves the up face applied.
void CQuorraFramework::SkinButton(QObject *button, const QString &name)
{
    if (!m_host || !button)
        return;
    Quietly([&] {
        if (!m_host->HasSkin())
            return;
        // A button that is not a QWidget counts as 0 pixels wide and gets the wide faces.
        const auto *widget = qobject_cast<QWidget *>(button);
        const ButtonFaces faces = SkinButtonFaces(widget ? widget->width() : 0, name);
        // A face the skin lacks comes back empty; the button keeps the face it had.
        const auto setFace = [&](const char *property, const QString &face) {
            Quietly([&] {
                const QImage picture = m_host->SkinPicture(face);
                if (!picture.isNull())
                    button->setProperty(property, picture);
            });
        };
        setFace("PictureUp", faces.up);
        setFace("PictureDown", faces.down);
    });
}

// Unlike SkinButton, this writes only properties the object's meta-object declares. The default
// picture name is "DialogPicture".
void CQuorraFramework::SkinPicbox(QObject *pictureBox, const QString &name)
{
    if (!m_host || !pictureBox)
        return;
    Quietly([&] {
        if (!m_host->HasSkin())
            return;
        const QImage picture = m_host->SkinPicture(name.isEmpty() ? QStringLiteral("DialogPicture") : name);
        if (picture.isNull())
            return; // a picture the skin lacks leaves the box as it was
        // Only properties the object declares: a write to any other name would quietly make
        // a new one that nothing reads.
        auto setDeclared = [&](const char *property) {
            if (pictureBox->metaObject()->indexOfProperty(property) >= 0)
                Quietly([&] { pictureBox->setProperty(property, picture); });
        };
        setDeclared("PictureFile");
        // "Picture" is written only for the default dialog picture; a named picture goes to
        // "PictureFile" alone.
        if (name.isEmpty())
            setDeclared("Picture");
    });
}

// With no parent given, the box is owned by the host's main window. The return value is whatever
// code the host's box reports.
int CQuorraFramework::MsgBox(const QString &message, int options, QWidget *parent,
                             QString *answer, int fontSize)
{
    FrameworkHost &host = Need(m_host);
    if (!parent)
        parent = host.MainWindow();
    return host.AskMsgBox(message, options, parent, answer, fontSize);
}

void CQuorraFramework::ShowError(const QString &message, const QString &errDesc, QWidget *parent)
{
    // Before the host is set there is no box to show it in.
    if (!m_host) {
        qWarning().noquote() << message << errDesc;
        return;
    }
    // The message and the description are joined by a CRLF line break, shown with options 48 and
    // font size 16, and no answer is asked for.
    MsgBox(message + QStringLiteral("\r\n") + errDesc, 48, parent, nullptr, 16);
}

// Dispatches on the exact command text, which is case-sensitive. "getsetting" and "globalsetting"
// read the same game setting. Commands that only act return an invalid QVariant.
QVariant CQuorraFramework::Message(const QString &cmd, const QVariant &info1, const QVariant &info2)
{
    FrameworkHost &host = Need(m_host);
    if (cmd == QLatin1String("progress")) {
        host.Progress(kel::LeadingIntClamped(info1.toString()));
        return QVariant();
    }
    if (cmd == QLatin1String("gameover")) {
        host.GameOver();
        return QVariant();
    }
    if (cmd == QLatin1String("gamepath")) {
        QString path = host.GamePath();
        // A game without a folder has none to give: "/" would send the plug-in to the root.
        if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        // For example, C:/Games/X comes back as C:/Games/X/ and C:/Games/X/ stays as it is.
        return path;
    }
    if (cmd == QLatin1String("playerkey"))
        return host.PlayerKey();
    if (cmd == QLatin1String("getsetting") || cmd == QLatin1String("globalsetting"))
        return GetSetting(info1.toString(), info2.toString());
    if (cmd == QLatin1String("timetaken"))
        return host.TimeTaken();
    if (cmd == QLatin1String("pausetimer")) {
        host.PauseTimer();
        return QVariant();
    }
    if (cmd == QLatin1String("resumetimer")) {
        host.ResumeTimer();
        return QVariant();
    }
    if (cmd == QLatin1String("playsound")) {
        const QString name = info1.toString();
        // Only the text "repeat" loops; a number never does.
        const bool loop = info2.typeId() == QMetaType::QString && info2.toString() == QLatin1String("repeat");
        // A leading '*' picks the host's sound and is stripped: "*click" plays the host's "click",
        // and "click" plays the game's.
        if (name.startsWith(QLatin1Char('*')))
            host.PlayHostSound(name.mid(1), loop);
        else
            host.PlayGameSound(name, loop);
        return QVariant();
    }
    // An unknown command is answered with the text "unsupported" rather than an error, so the
    // plug-in can test for it.
    return QStringLiteral("unsupported");
}

QString CQuorraFramework::PlayerGameInfo(int level)
{
    // Errors, including NotSet from Need, are shown as a box and answered with an empty string.
    // Without a host, ShowError only writes a warning.
    try {
        return Need(m_host).PlayerGameInfo(level);
    } catch (const kel::Error &e) {
        ShowError(QStringLiteral("Error getting game information."), e.description());
    } catch (const std::exception &e) {
        ShowError(QStringLiteral("Error getting game information."), QString::fromLocal8Bit(e.what()));
    }
    return QString();
}

void CQuorraFramework::SetPlayerGameInfo(int level, const QString &text)
{
    try {
        Need(m_host).SetPlayerGameInfo(level, text);
    } catch (const kel::Error &e) {
        ShowError(QStringLiteral("Error saving game information."), e.description());
    } catch (const std::exception &e) {
        ShowError(QStringLiteral("Error saving game information."), QString::fromLocal8Bit(e.what()));
    }
}

void CQuorraFramework::DrawBackground(KelvaraHdc destHdc)
{
    Need(m_host).DrawBackground(destHdc);
}

QImage CQuorraFramework::GetPicture(const QString &picName)
{
    // The name is a file of the "Images" folder, never a path that leads out of it.
    // Matched without regard to case, as every other file of the installation is.
    const QString folder = QDir(Need(m_host).ProgramFolder()).filePath(QStringLiteral("Images"));
    // A name that is not a plain file name gives an empty path, so it fails as "File not found"
    // just like a missing file.
    const QString path = kel::IsPlainFileName(picName) ? presentation::FindFile(folder, picName) : QString();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        throw kel::Error(kel::Error::FileNotFound, QStringLiteral("CQuorraFramework.GetPicture"),
                         QStringLiteral("File not found: ") + picName);
    // The file's own clock, not a local time: no time zone is worked out on each call.
    std::error_code error;
    // The error_code overload does not throw; a time that cannot be read leaves error set, which
    // both skips the cache lookup and keeps the picture from being stored.
    const auto modified = std::filesystem::last_write_time(QFile::encodeName(path).toStdString(), error);
    // A held picture is reused only when its write time and its size both match the file as it is
    // now.
    if (const auto held = m_pictures.constFind(path);
        !error && held != m_pictures.constEnd() && held->modified == modified && held->size == info.size())
        return held->picture;
    QImage image;
    QFile file(path);
    if (kel::OpenForReading(file))
        image.load(&file, nullptr);
    if (image.isNull())
        throw kel::Error(481, QStringLiteral("CQuorraFramework.GetPicture"),
                         QStringLiteral("Invalid picture: ") + picName);
    // A picture is held only when its file time could be read, so a later call has something to
    // compare it with.
    if (!error)
        m_pictures.insert(path, {modified, info.size(), image});
    return image;
}

QString CQuorraFramework::Lang()
{
    return Need(m_host).Language();
}

QString CQuorraFramework::GetString(int index)
{
    // Only indexes that fit a signed 16-bit number are passed on: 40000 throws error 6 "Overflow"
    // before the host is asked.
    if (index < -32768 || index > 32767)
        throw kel::Error(6, QStringLiteral("CQuorraFramework.GetString"), QStringLiteral("Overflow"));
    return Need(m_host).Text(index);
}

QString CQuorraFramework::GetSetting(const QString &section, const QString &name)
{
    return Need(m_host).GameSetting(section, name);
}

void CQuorraFramework::SaveSetting(const QString &section, const QString &name, const QString &value)
{
    Need(m_host).SaveGameSetting(section, name, value);
}

QString CQuorraFramework::LangString(const QString &name)
{
    return Need(m_host).GameLangString(name);
}

bool CQuorraFramework::OnlineFlag()
{
    return Need(m_host).Online();
}
