// Feeds arbitrary bytes as a game folder's GameSettings.ini and, after the first "@CAT@",
// as the file of the category it names: the catalogue scans the folder as at start-up
// (name, component, time limit, levels, category; kept or reported) over a fresh database,
// and every game's and category's shown values are read. No crash or hang, and a game that
// is listed has a level count a player can choose from.
#include "core/db/Database.h"
#include "core/EventGuard.h"
#include "core/model/DataGlobals.h"
#include "core/model/SafeName.h"
#include "ini/IniFile.h"
#include "presentation/AppPath.h"
#include "presentation/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <sqlite3.h>

namespace {
QTemporaryDir *gFolder = nullptr;
QByteArray gEmptyDatabase;

void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    gFolder = new QTemporaryDir(QStringLiteral("/dev/shm/kelvara-catalogue-fuzz-XXXXXX"));
    SetAppPath(gFolder->path());
    kel::SetErrorBox([](const QString &, const QString &) {});
    kel::SetPlainBox([](const QString &, const QString &, QMessageBox::Icon) {});
    gLanguage = QStringLiteral("0");
    QFile schema(QStringLiteral(KELVARA_SOURCE_DIR "/host/core/db/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        std::abort();
    const QString made = gFolder->filePath(QStringLiteral("empty.db"));
    sqlite3 *db = nullptr;
    if (sqlite3_open(made.toUtf8().constData(), &db) != SQLITE_OK ||
        sqlite3_exec(db, schema.readAll().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
    sqlite3_close(db);
    QFile file(made);
    file.open(QIODevice::ReadOnly);
    gEmptyDatabase = file.readAll();
    QFile::remove(made);
    QDir(gFolder->path()).mkpath(QStringLiteral("Game"));
    QDir(gFolder->path()).mkpath(QStringLiteral("Categories"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype mark = bytes.indexOf("@CAT@");
    const QByteArray settings = mark < 0 ? bytes : bytes.left(mark);
    const QByteArray category = mark < 0 ? QByteArray() : bytes.mid(mark + 5);

    CloseConnection();
    const QDir folder(gFolder->path());
    QFile::remove(folder.filePath(QStringLiteral("Kelvara.db-wal")));
    QFile::remove(folder.filePath(QStringLiteral("Kelvara.db-shm")));
    Write(folder.filePath(QStringLiteral("Kelvara.db")), gEmptyDatabase);
    QDir(folder.filePath(QStringLiteral("Categories"))).removeRecursively();
    folder.mkpath(QStringLiteral("Categories"));
    Write(folder.filePath(QStringLiteral("Game/GameSettings.ini")), settings);
    const QString categoryName = ini::ReadStringFromData(settings, QStringLiteral("config"), QStringLiteral("category"));
    if (IsSafeName(categoryName))
        Write(folder.filePath(QStringLiteral("Categories/") + categoryName + QStringLiteral(".ini")), category);

    LoadData();
    for (const auto &game : *gGames) {
        if (game->Levels() < 1 || game->Levels() > CGame::MaxLevels)
            std::abort();
        (void)game->Name();
        (void)game->LangString(QStringLiteral("Name"));
    }
    for (const auto &cat : *gCategories) {
        (void)cat->LocalName();
        (void)cat->Games();
    }
    gGames.reset();
    gCategories.reset();
    gPlayers.reset();
    return 0;
}
