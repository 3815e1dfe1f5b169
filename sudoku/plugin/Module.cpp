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
    // The setting names a library beside this one, never a path elsewhere: a separator, or
    // a NUL (which would cut the name short), leaves it unnamed. With ".dll" after it, a
    // name of dots alone stays in this folder.
    if (language.isEmpty() || language.contains(u'/') || language.contains(u'\\') || language.contains(u'\0'))
        return QString();
    return language + QStringLiteral(".dll");
}

void Module::InitModule()
{
    if (Started || !FrameworkRef)
        return;
    Started = true;
    try {
        Resources = std::make_unique<CResource>();
        ReadSudokuSettings();
        const QString file = LanguageFileName(Settings.Language);
        if (!file.isEmpty())
            Resources->SetLibraryFilePath(QDir(LibraryFolder()).filePath(file));
        Catalogue = sudoku::colGameType::Standard();
    } catch (...) {
        // Not started after all: the next start reads the settings again and reports the
        // same error, rather than finding no catalogue.
        Started = false;
        Resources.reset();
        throw;
    }
}

void Module::ReadSudokuSettings()
{
    const auto read = [this](const char *section, const char *key) {
        return FrameworkRef->Message(QStringLiteral("getsetting"), QString::fromLatin1(section), QString::fromLatin1(key))
            .toString();
    };
    SudokuSettings s;
    s.Difficulty = kel::LeadingInt(read("Settings", "Difficulty")); // past 32 bits: Overflow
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
