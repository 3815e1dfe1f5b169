#include "Module.h"

#include <CResource.h>
#include <core/Error.h>
#include <core/Numbers.h>
#include <kelvara/GameInterface.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <dlfcn.h>

namespace tavish {

Module &module()
{
    static Module m;
    return m;
}

QString LibraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&LibraryFolder), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QString();
}

QString LanguageFileName(const QString &language)
{
    // The setting names a library beside this one, never a path elsewhere.
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{1,64}")));
    return plain.match(language).hasMatch() ? language + QStringLiteral(".dll") : QString();
}

void Module::InitModule()
{
    if (Started || !FrameworkRef)
        return;
    Started = true;
    Resources = std::make_unique<CResource>();
    ReadSudokuSettings();
    const QString file = LanguageFileName(Settings.Language);
    if (!file.isEmpty())
        Resources->SetLibraryFilePath(QDir(LibraryFolder()).filePath(file));
    Catalogue = sudoku::colGameType::Standard();
}

void Module::ReadSudokuSettings()
{
    const auto read = [this](const char *section, const char *key) {
        return FrameworkRef->Message(QStringLiteral("getsetting"), QString::fromLatin1(section), QString::fromLatin1(key))
            .toString();
    };
    SudokuSettings s;
    try {
        s.Difficulty = kel::LeadingInt(read("Settings", "Difficulty"));
    } catch (const kel::Error &) {
        s.Difficulty = 0; // past 32 bits: the only difficulty there is
    }
    s.Language = read("Settings", "Language");
    s.SoundOn = kel::StrToBool(read("Settings", "SoundOn"));
    s.ClickPencilledNumbers = kel::StrToBool(read("Settings", "ClickPencilledNumbers"));
    s.HighlightSelectedNumber = kel::StrToBool(read("Settings", "HighlightSelectedNumber"));
    s.NumberFollowsMouse = kel::StrToBool(read("Settings", "NumberFollowsMouse"));
    s.NextNumber = kel::StrToBool(read("Tips", "NextNumber"));
    s.ShowAtStartup = kel::StrToBool(read("Tips", "ShowAtStartup"));
    Settings = s;
}

void Module::Release()
{
    SelfRef.clear();
    CurGameType.reset();
    Catalogue.reset();
    Resources.reset();
    Started = false;
}

QString Module::Text(int id) const
{
    return Resources ? Resources->GetString(int16_t(id), 256) : QString();
}

} // namespace tavish
