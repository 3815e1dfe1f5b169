#include "app/Startup.h"

#include "app/Splash.h"

#include "app/AppGlobals.h"
#include "app/frmQuorra.h"
#include "app/HostServices.h"
#include "core/EventGuard.h"
#include "core/Folder.h"
#include "core/Globals.h"
#include "core/db/Database.h"
#include "core/HostPresentation.h"
#include "core/model/DataGlobals.h"
#include "core/QuorraFramework.h"
#include "pages/FaceButton.h"
#include "presentation/AppPath.h"
#include "presentation/CSound.h"
#include "presentation/resource/CResource.h"
#include "presentation/Settings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMessageBox>
#include <thread>

#include <cerrno>

namespace {

HostServices &Services()
{
    static HostServices services;
    return services;
}

// Reads the system's list of fonts, and finds the pages' font in it, on a thread of its own
// (the font database may be used from any thread); waited for before the thread's end is
// left to chance.
class FontListReader {
public:
    FontListReader()
        : m_thread([] {
              QFontDatabase::families();
              // The pages' font is not always installed: what stands in for it is found
              // once, here, and kept for every thread.
              QFontMetrics(HostFont(12, true)).height();
          })
    {
    }
    ~FontListReader() { Wait(); }
    void Wait() const
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    mutable std::thread m_thread;
};
// One copy per database: a second would keep its own view of the standings and overwrite
// the first one's results with it. The claim is on the database file, so a folder whose
// database is a link to another's is the same; a copy that cannot take it goes no further.
bool ClaimDatabase()
{
    const QString path = DatabasePath();
    int error = 0;
    const kel::Claim claim = kel::ClaimFile(path, &error);
    if (claim == kel::Claim::Taken)
        return true;
    QString text;
    if (claim == kel::Claim::HeldElsewhere) {
        const QString real = QDir::toNativeSeparators(QFileInfo(path).canonicalFilePath());
        text = QStringLiteral("The program is already running with the database \"%1\". Only one copy at a time "
                              "may use it: use the copy that is already open.")
                   .arg(real);
    } else {
        const QString why = error == ENOENT ? QStringLiteral("Could not find file '%1'.").arg(path)
                                            : QStringLiteral("The file \"%1\" could not be opened: %2.")
                                                  .arg(QDir::toNativeSeparators(path), qt_error_string(error));
        text = QStringLiteral("Could not open database, program exiting.\n") + why;
    }
    // Asked before the texts and the skin are loaded. Above every other window: a copy
    // started at the same moment shows its own windows after this box.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kelvara"), text, QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    return false;
}

void StartupFailure(int step, const QString &description)
{
    QMessageBox box(QMessageBox::NoIcon, LangText(100).isEmpty() ? QStringLiteral("Kelvara") : LangText(100),
                    QStringLiteral("Error starting program @%1\r\n%2").arg(step).arg(description),
                    QMessageBox::Ok);
    box.exec();
}

} // namespace

int StartKelvara(bool holdSplash)
{
    int step = 1;
    try {
        InitCommonCtls();
        if (!ClaimDatabase())
            return 1;
        step = 3; // gResource exists, unbound, from the start

        static CQuorraFramework framework(&Services());
        gFramework = &framework;
        const auto toErrorBox = [](const QString &message, const QString &detail) {
            gFramework->ShowError(message, detail);
        };
        kel::SetErrorBox(toErrorBox);
        step = 4;
        gSettingsFile = QDir(AppPath()).filePath(QStringLiteral("Settings.ini"));
        step = 5;
        ReadSettings();
        step = 6;
        gResource.SetLibraryFilePath(QDir(AppPath()).filePath(gLanguage + QStringLiteral(".dll")));
        step = 7;
        // The system's list of fonts (which the first text of the main window would wait
        // for) is read while the splash is made; the skins are found and the sound device
        // opened while it is mapped, each on a thread of its own, and each step below takes
        // its result. The sound library with SDL's thirty-odd libraries starts loading only
        // once the splash's picture is decoded: the picture's reader would wait for them.
        const FontListReader fonts;
        auto *splash = new frmSplash;
        hostpres::FindSkinsAhead();
        PrepareDirectSound();
        splash->setAttribute(Qt::WA_DeleteOnClose);
        splash->ShowPainted();
        step = 8;
        hostpres::StartSound(splash);
        step = 10;
        hostpres::LoadSkins();
        // Said once: every option chosen from here on would be lost without a word.
        if (const QString tooLarge = SettingsTooLarge(); !tooLarge.isEmpty())
            kel::ShowError(QStringLiteral("The settings file was not read."), tooLarge);
        step = 12;
        LoadData();
        step = 13;
        fonts.Wait();
        auto *window = new frmQuorra;
        gMainWindow = window;
        PageLinks::SetMainWindow(window);
        window->Init(splash, holdSplash);
        return 0;
    } catch (...) {
        StartupFailure(step, kel::DescribeCurrentError());
        return 1;
    }
}
