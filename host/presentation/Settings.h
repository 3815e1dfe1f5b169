#pragma once
// The host's settings file "Settings.ini" and the small helpers many parts share.
// Every INI file of the system is read and written through ReadIni and WriteIni.
#include "core/Numbers.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class CResource;

// Full path of "Settings.ini" in the program folder; set at start-up.
extern QString gSettingsFile;
// Section "Settings", filled by ReadSettings.
extern QString gLanguage;
extern bool gSoundOn;
extern bool gWhiteBackground;
extern bool gOnline;
// The e-mail address given to the score upload in this run (SaveEmail); none until then.
extern std::optional<QString> gEmail;
// The language library, bound at start-up and alive until the program ends.
extern CResource gResource;

// The key's value, at most 999 characters. A missing or empty key gives the default,
// and a non-empty default is written into the file at once.
QString ReadIni(const QString &section, const QString &key, const QString &defaultValue,
                const QString &file);
// Writes one key (note the order: file before value). False when the write failed.
bool WriteIni(const QString &section, const QString &key, const QString &file, const QString &value);

// Fills gLanguage, gSoundOn, gWhiteBackground and gOnline from gSettingsFile.
void ReadSettings();
// The name of the current skin as the settings file keeps it ("" when none). The skin
// catalogue takes the skin of that name, or its first skin when there is none.
QString ReadSkinSetting();
// Writes "SoundOn", "WhiteBackground" and "Skin" (the current skin's name). False when
// the file could not be written: SettingsNotSaved says why.
bool SaveSettings(const QString &currentSkinName);
// Writes "Email" for the score upload; the address then counts as an option in use.
bool SaveEmail(const QString &email);
// Whether two skin names, as the settings file gives them back, choose the same skin.
using SameSkin = std::function<bool(const QString &stored, const QString &saved)>;
// Whether the next start would take from the settings file as it stands now (a file it
// cannot read gives the defaults) what it would take had SaveSettings(currentSkinName) and
// the e-mail address given to the score upload been written: sound, background, address
// and skin. Reads only: no default is written back.
bool StoredOptionsAreInUse(const QString &currentSkinName, const SameSkin &sameSkin);
// Why the settings file could not be written, in the user's words, naming the file, and
// what the next start uses instead.
QString SettingsNotSaved();
// Not empty when the settings file is too large to be read (so the defaults are used):
// says so, naming the file and the limit.
QString SettingsTooLarge();

using kel::StrToBool;

// A game time: "1:15" in the short form; "1 minute 15 seconds" in the long form, with the
// words taken from the language library (texts 5 to 8).
QString FormatTime(int seconds, bool longForm);

// True when the path exists and is not a folder.
bool IsFile(const QString &path);

// The default when the value is a database Null, else the value.
QVariant Nz(const QVariant &value, const QVariant &defaultValue);

// The platform's common controls need no set-up here; kept for start-up's order. Always true.
bool InitCommonCtls();
