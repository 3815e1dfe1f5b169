/*
 * Holds the settings globals and reads and writes the "Settings" section of gSettingsFile through
 * the ini library, so gSettingsFile must be set first. ReadSettings fills the globals at start and
 * SaveSettings writes them at the end. StoredOptionsAreInUse replays those writes on an in-memory
 * copy of the file to tell whether the next start would get the options now in use.
 * SettingsNotSaved and SettingsTooLarge build the messages about a file that cannot be saved or
 * read. Small helpers for time text, files and variants follow.
 */
#include "presentation/Settings.h"

#include "core/Folder.h"
#include "ini/IniFile.h"
#include "presentation/resource/CResource.h"

#include <QDir>
#include <QFileInfo>

QString gSettingsFile;
QString gLanguage;
bool gSoundOn = true;
bool gWhiteBackground = false;
bool gOnline = false;
std::optional<QString> gEmail;
CResource gResource;

namespace {
const QString kSettings = QStringLiteral("Settings");
const QString kSoundOnDefault = QStringLiteral("1");
const QString kWhiteBackgroundDefault = QStringLiteral("0");
} // namespace

// An empty stored value counts as absent. A non-empty default is then written back, and the result
// of that write is ignored; an empty default writes nothing.
QString ReadIni(const QString &section, const QString &key, const QString &defaultValue,
                const QString &file)
{
    const QString value = ini::ReadString(file, section, key, ini::DefaultBufferSize);
    if (!value.isEmpty())
        return value;
    if (!defaultValue.isEmpty())
        WriteIni(section, key, file, defaultValue);
    return defaultValue;
}

bool WriteIni(const QString &section, const QString &key, const QString &file, const QString &value)
{
    return ini::WriteString(file, section, key, value);
}

void ReadSettings()
{
    // A write killed before its rename left a temporary file beside the settings.
    ini::RemoveStaleTemporaries(gSettingsFile);
    // The temporaries are removed before any read, so every value comes from the settings file
    // itself.
    gLanguage = ReadIni(kSettings, QStringLiteral("Language"), QStringLiteral("0"), gSettingsFile);
    gSoundOn = StrToBool(ReadIni(kSettings, QStringLiteral("SoundOn"), kSoundOnDefault, gSettingsFile));
    gWhiteBackground =
        StrToBool(ReadIni(kSettings, QStringLiteral("WhiteBackground"), kWhiteBackgroundDefault, gSettingsFile));
    gOnline = StrToBool(ReadIni(kSettings, QStringLiteral("Online"), QStringLiteral("0"), gSettingsFile));
}

QString ReadSkinSetting()
{
    // The default is empty, so an absent key gives "" and nothing is written.
    return ReadIni(kSettings, QStringLiteral("Skin"), QString(), gSettingsFile);
}

bool SaveSettings(const QString &currentSkinName)
{
    bool saved = WriteIni(kSettings, QStringLiteral("SoundOn"), gSettingsFile,
                          gSoundOn ? QStringLiteral("1") : QStringLiteral("0"));
    // &= does not short-circuit: every write is tried even after one fails, and the result is
    // false when any failed. Email is written only by SaveEmail.
    saved &= WriteIni(kSettings, QStringLiteral("WhiteBackground"), gSettingsFile,
                      gWhiteBackground ? QStringLiteral("1") : QStringLiteral("0"));
    saved &= WriteIni(kSettings, QStringLiteral("Skin"), gSettingsFile, currentSkinName);
    return saved;
}

bool SaveEmail(const QString &email)
{
    // Set before the write, so the address counts as given in this run even when the write fails.
    gEmail = email;
    return WriteIni(kSettings, QStringLiteral("Email"), gSettingsFile, email);
}

namespace {
// The options a start takes from the file's text, with their defaults.
struct StoredOptions {
    bool soundOn = true;
    bool whiteBackground = false;
    QString email, skin;
};

StoredOptions OptionsIn(const QByteArray &data)
{
    // An empty value takes the default, as in ReadIni, but nothing is written.
    const auto stored = [&](const QString &key, const QString &defaultValue) {
        const QString value = ini::ReadStringFromData(data, kSettings, key, ini::DefaultBufferSize);
        return value.isEmpty() ? defaultValue : value;
    };
    StoredOptions options;
    options.soundOn = StrToBool(stored(QStringLiteral("SoundOn"), kSoundOnDefault));
    options.whiteBackground = StrToBool(stored(QStringLiteral("WhiteBackground"), kWhiteBackgroundDefault));
    options.email = stored(QStringLiteral("Email"), QString());
    options.skin = stored(QStringLiteral("Skin"), QString());
    return options;
}
} // namespace

bool StoredOptionsAreInUse(const QString &currentSkinName, const SameSkin &sameSkin)
{
    // A file that cannot be read reads as empty, as it does for the next start.
    const QByteArray data = ini::ReadWholeFile(gSettingsFile).value_or(QByteArray());
    // The file as a save that took would have left it, read back by the same rules: a value
    // is read without its blanks, one pair of quotes and past the reading buffer, so what
    // comes back is compared, not what was typed.
    QByteArray saved = data;
    // Writes only into the copy `saved`; the file on disk is untouched.
    const auto write = [&](const char *key, const QString &value) {
        return ini::WriteStringToData(saved, kSettings, QString::fromLatin1(key), value);
    };
    // The writes run in SaveSettings' order, and || stops at the first value the ini writer
    // refuses.
    if (!write("SoundOn", gSoundOn ? QStringLiteral("1") : QStringLiteral("0")) ||
        !write("WhiteBackground", gWhiteBackground ? QStringLiteral("1") : QStringLiteral("0")) ||
        !write("Skin", currentSkinName) || (gEmail && !write("Email", *gEmail)))
        return false; // a value no write can take is lost
    // Both sides are parsed by the same rules. For example, a file already holding SoundOn=1 while
    // gSoundOn is true compares equal, even if the real write failed.
    const StoredOptions now = OptionsIn(data), wanted = OptionsIn(saved);
    // An address never given in this run is the one the file holds.
    return now.soundOn == wanted.soundOn && now.whiteBackground == wanted.whiteBackground &&
           (!gEmail || now.email == wanted.email) && sameSkin(now.skin, wanted.skin);
}

namespace {
// One decimal place; for example, 1572864 bytes gives "1.5".
QString MegabytesOf(qint64 bytes)
{
    return QString::number(double(bytes) / (1024 * 1024), 'f', 1);
}
} // namespace

QString SettingsNotSaved()
{
    const QFileInfo file(gSettingsFile);
    QString why, next = QStringLiteral("The next start uses the options saved before.");
    // A missing file has size 0, so it falls to the else branch.
    if (file.size() > ini::MaxFileBytes) {
        why = QStringLiteral("it is larger than %1 MB, which is more than a settings file may be")
                  .arg(ini::MaxFileBytes / (1024 * 1024));
        next = QStringLiteral("The next start does not read it either: it uses the default skin, sound and background.");
    } else {
        why = kel::WriteFailureReason(file.absolutePath());
        if (!file.exists())
            next = QStringLiteral("The next start uses the default skin, sound and background.");
    }
    // The fallback when WriteFailureReason finds no reason for the folder.
    if (why.isEmpty())
        why = QStringLiteral("the file could not be written");
    return QStringLiteral("The options could not be saved in \"%1\": %2. %3")
        .arg(QDir::toNativeSeparators(gSettingsFile), why, next);
}

QString SettingsTooLarge()
{
    const QFileInfo file(gSettingsFile);
    // Nothing to report for a missing file, a directory, or a file within the limit.
    if (!file.isFile() || file.size() <= ini::MaxFileBytes)
        return QString();
    return QStringLiteral("The settings file \"%1\" is %2 MB; a settings file larger than %3 MB is not read. The "
                          "default skin, sound and background are used, and options you change cannot be saved "
                          "until the file is removed or made smaller.")
        .arg(QDir::toNativeSeparators(gSettingsFile), MegabytesOf(file.size()))
        .arg(ini::MaxFileBytes / (1024 * 1024));
}

QString FormatTime(int seconds, bool longForm)
{
    // For example, 125 seconds in short form gives "2:05". In long form, resource string 7 or 8
    // follows the minutes (7 for exactly 1), and 5 or 6 follows the seconds (5 for exactly 1).
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    if (!longForm)
        return QString::number(minutes) + u':' + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
    QString text;
    // No minutes part when minutes is 0, so 45 seconds gives just the seconds part.
    if (minutes != 0)
        text = QString::number(minutes) + u' ' + gResource.GetString(minutes == 1 ? 7 : 8, 256) + u' ';
    return text + QString::number(rest) + u' ' + gResource.GetString(rest == 1 ? 5 : 6, 256);
}

bool IsFile(const QString &path)
{
    const QFileInfo info(path);
    // True for any existing path that is not a directory.
    return info.exists() && !info.isDir();
}

QVariant Nz(const QVariant &value, const QVariant &defaultValue)
{
    // Only a null QVariant is replaced; an empty but non-null value is returned as it is.
    return value.isNull() ? defaultValue : value;
}

bool InitCommonCtls()
{
    // Nothing to initialise; it always reports success.
    return true;
}
