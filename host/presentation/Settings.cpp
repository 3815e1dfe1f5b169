#include "presentation/Settings.h"

#include "ini/IniFile.h"
#include "presentation/resource/CResource.h"

#include <QFileInfo>

QString gSettingsFile;
QString gLanguage;
bool gSoundOn = true;
bool gWhiteBackground = false;
bool gOnline = false;
CResource gResource;

namespace {
const QString kSettings = QStringLiteral("Settings");
} // namespace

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
    gLanguage = ReadIni(kSettings, QStringLiteral("Language"), QStringLiteral("0"), gSettingsFile);
    gSoundOn = StrToBool(ReadIni(kSettings, QStringLiteral("SoundOn"), QStringLiteral("1"), gSettingsFile));
    gWhiteBackground =
        StrToBool(ReadIni(kSettings, QStringLiteral("WhiteBackground"), QStringLiteral("0"), gSettingsFile));
    gOnline = StrToBool(ReadIni(kSettings, QStringLiteral("Online"), QStringLiteral("0"), gSettingsFile));
}

QString ReadSkinSetting()
{
    return ReadIni(kSettings, QStringLiteral("Skin"), QString(), gSettingsFile);
}

void SaveSettings(const QString &currentSkinName)
{
    WriteIni(kSettings, QStringLiteral("SoundOn"), gSettingsFile, gSoundOn ? QStringLiteral("1") : QStringLiteral("0"));
    WriteIni(kSettings, QStringLiteral("WhiteBackground"), gSettingsFile,
             gWhiteBackground ? QStringLiteral("1") : QStringLiteral("0"));
    WriteIni(kSettings, QStringLiteral("Skin"), gSettingsFile, currentSkinName);
}

QString FormatTime(int seconds, bool longForm)
{
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    if (!longForm)
        return QString::number(minutes) + u':' + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
    QString text;
    if (minutes != 0)
        text = QString::number(minutes) + u' ' + gResource.GetString(minutes == 1 ? 7 : 8, 256) + u' ';
    return text + QString::number(rest) + u' ' + gResource.GetString(rest == 1 ? 5 : 6, 256);
}

bool IsFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

QVariant Nz(const QVariant &value, const QVariant &defaultValue)
{
    return value.isNull() ? defaultValue : value;
}

bool InitCommonCtls()
{
    return true;
}
