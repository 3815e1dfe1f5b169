#include "core/model/Game.h"

#include "core/AppPath.h"
#include "core/ErrorSink.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "core/db/Database.h"
#include "core/model/Category.h"
#include "core/model/DataGlobals.h"
#include "core/model/GamePlayed.h"
#include "core/model/SafeName.h"

#include <QDir>

CGame::CGame()
{
    m_sounds.setSoundOn(gSoundOn);
}

QString CGame::Name() const
{
    const QString local = GetSetting(gLanguage, QStringLiteral("Name"));
    return local.isEmpty() ? m_name : local;
}

QString CGame::LangString(const QString &key) const
{
    const QString local = GetSetting(gLanguage, key);
    return local.isEmpty() ? GetSetting(QStringLiteral("default"), key) : local;
}

void CGame::SetPath(const QString &folder)
{
    m_path = folder;
    m_sounds.setPath(folder);
}

qint32 CGame::Levels()
{
    if (m_levels == 0) {
        const qint32 levels = kel::LeadingInt(GetSetting(QStringLiteral("config"), QStringLiteral("levels")));
        m_levels = levels == 0 ? 1 : levels;
    }
    return m_levels;
}

void CGame::Save()
{
    try {
        if (SaveRow(QStringLiteral("Game"), {QStringLiteral("GameKey")}, {m_key},
                    {{"GameName", m_name},
                     {"GameComponent", m_component},
                     {"GameTimeLimit", m_timeLimit},
                     {"GameCategory", m_category}}))
            m_key = GetConnection().LastInsertKey();
    } catch (const kel::Error &e) {
        ReportError(QStringLiteral("Error saving Game info."), e.description());
    }
}

QString CGame::GetSetting(const QString &section, const QString &key) const
{
    if (m_iniFile.isEmpty())
        return QString();
    return ReadIni(section, key, QString(), m_iniFile);
}

void CGame::SaveSetting(const QString &section, const QString &key, const QString &value) const
{
    if (!m_iniFile.isEmpty())
        WriteIni(section, key, m_iniFile, value);
}

std::shared_ptr<colGamePlayed> CGame::BestTimes(qint32 level, qint32 mode) const
{
    auto plays = std::make_shared<colGamePlayed>();
    plays->SetGame(m_key);
    plays->SetLevel(level);
    plays->SetMode(mode);
    plays->Load();
    return plays;
}

// ---------------------------------------------------------------------------------------

std::shared_ptr<CGame> colGame::Add(const QString &name, const QString &component, const QString &key)
{
    auto game = std::make_shared<CGame>();
    game->SetName(name);
    game->SetComponentName(component);
    m_items.Add(game, key);
    return game;
}

std::shared_ptr<CGame> colGame::GameByName(const QString &name) const
{
    for (const auto &game : m_items)
        if (game->Name() == name)
            return game;
    return nullptr;
}

std::shared_ptr<CGame> colGame::byStoredName(const QString &name) const
{
    for (const auto &game : m_items)
        if (game->m_name == name)
            return game;
    return nullptr;
}

void colGame::readTable()
{
    auto rs = OpenRecordset(QStringLiteral("select * from Game order by GameName"));
    for (; !rs->AtEnd(); rs->MoveNext()) {
        auto game = std::make_shared<CGame>();
        game->SetKey(rs->Long(QStringLiteral("GameKey")));
        game->SetName(rs->Text(QStringLiteral("GameName"), QString()));
        game->SetComponentName(rs->Text(QStringLiteral("GameComponent"), QString()));
        game->SetTimeLimit(rs->Long(QStringLiteral("GameTimeLimit"), 0));
        game->SetCategory(rs->Long(QStringLiteral("GameCategory"), 0));
        m_items.AddLoaded(game, game->Key());
    }
}

void colGame::Load()
{
    try {
        m_items.Clear();
        if (m_category != 0) {
            for (const auto &game : *gGames)
                if (game->Category() == m_category)
                    m_items.AddLoaded(game, game->Key());
            return;
        }
        readTable();
        LoadUpdates();
        // The scan may have added categories.
        gCategories->Load();
        m_items.Clear();
        readTable();
        LoadUpdates();
    } catch (const kel::Error &e) {
        ReportError(QStringLiteral("Error loading Games."), e.description());
    }
}

void colGame::LoadUpdates()
{
    const QString appFolder = AppPath();
    const QStringList entries =
        QDir(appFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    Transaction transaction(GetConnection());
    try {
        for (const QString &entry : entries) {
            const QString folder = appFolder + QLatin1Char('/') + entry + QLatin1Char('/');
            const QString settings = folder + QStringLiteral("GameSettings.ini");
            if (!IsFile(settings))
                continue;
            const QString name = ReadIni(QStringLiteral("config"), QStringLiteral("name"), QString(), settings);
            auto game = byStoredName(name);
            if (!game) {
                game = std::make_shared<CGame>();
                game->SetName(name);
            }
            game->SetIniFile(settings);
            const QString component = game->GetSetting(QStringLiteral("config"), QStringLiteral("component"));
            CheckSafeName(component, QStringLiteral("component"), entry);
            game->SetComponentName(component);
            const QString limit = game->GetSetting(QStringLiteral("config"), QStringLiteral("timelimit"));
            try {
                game->SetTimeLimit(kel::StrictInt(limit));
            } catch (const kel::Error &e) {
                throw kel::Error(e.number(), e.source(),
                                 QStringLiteral("Game folder \"%1\": \"timelimit\" is not a whole number of seconds: "
                                                "\"%2\" (%3)")
                                     .arg(entry, limit, e.description()));
            }
            game->SetPath(folder);
            QString categoryName = game->GetSetting(QStringLiteral("config"), QStringLiteral("category"));
            if (categoryName.isEmpty())
                categoryName = QStringLiteral("zzz");
            CheckSafeName(categoryName, QStringLiteral("category"), entry);
            auto category = gCategories->CategoryByName(categoryName);
            if (!category)
                category = gCategories->Add(categoryName);
            game->SetCategory(category->Key());
            if (game->Key() != 0) {
                game->Save();
            } else {
                game->Save();
                m_items.Add(game, game->Key() ? KeyedList<CGame>::KeyOf(game->Key()) : QString());
            }
        }
    } catch (...) {
        // What the folders before the failing one stored stays stored.
        transaction.Commit();
        throw;
    }
    transaction.Commit();
}
