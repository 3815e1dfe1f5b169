#include "core/model/Game.h"

#include "core/db/Database.h"
#include "core/EventGuard.h"
#include "core/model/GamePlayed.h"
#include "core/model/SafeName.h"
#include "core/Numbers.h"
#include "presentation/AppPath.h"
#include "presentation/Settings.h"

#include "ini/IniFile.h"

#include <QDir>

#include <algorithm>
#include <functional>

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

double CGame::ClaimedLevels(const QString &levels)
{
    // Read as a double: a count too large for 32 bits is still a count, a negative one none.
    const double n = kel::RoundHalfEven(kel::LeadingNumber(levels));
    return n >= 1 ? n : 1;
}

qint32 CGame::Levels()
{
    if (m_levels == 0) {
        const double claimed = ClaimedLevels(GetSetting(QStringLiteral("config"), QStringLiteral("levels")));
        m_levels = claimed > MaxLevels ? MaxLevels : qint32(claimed);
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
        kel::ShowError(QStringLiteral("Error saving Game info."), e.description());
    }
}

QString CGame::GetSetting(const QString &section, const QString &key) const
{
    if (m_iniFile.isEmpty())
        return QString();
    if (m_holds == 0)
        return ReadIni(section, key, QString(), m_iniFile);
    // Read as ReadIni reads it; with no default there is nothing to write back.
    if (!m_held)
        m_held = ini::ReadWholeFile(m_iniFile);
    return *m_held ? ini::ReadStringFromData(**m_held, section, key) : QString();
}

void CGame::SaveSetting(const QString &section, const QString &key, const QString &value) const
{
    m_held.reset();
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

namespace {

// A list the catalogue did not lend is an unset object, as a missing collection always was.
template <class T>
std::shared_ptr<T> Need(std::shared_ptr<T> list)
{
    if (!list)
        throw kel::Error::NotSet(QStringLiteral("colGame"));
    return list;
}

} // namespace

void colGame::Load()
{
    try {
        m_items.Clear();
        if (m_category != 0) {
            for (const auto &game : *Need(m_master.lock()))
                if (game->Category() == m_category)
                    m_items.AddLoaded(game, game->Key());
            return;
        }
        readTable();
        // Held for this load only, however it is left.
        m_scanned = std::make_unique<ScannedFolder>();
        struct Release {
            std::unique_ptr<ScannedFolder> &held;
            ~Release() { held.reset(); }
        } const scanned{m_scanned};
        LoadUpdates(true);
        // The scan may have added categories. A bad folder was reported by the first scan.
        Need(m_categories)->ReloadCategories();
        m_items.Clear();
        readTable();
        LoadUpdates(false);
    } catch (const kel::Error &e) {
        kel::ShowError(QStringLiteral("Error loading Games."), e.description());
    }
}

namespace {

// A setting's text as an error quotes it: a value of a thousand characters is no help.
QString Excerpt(const QString &value)
{
    constexpr int MaxChars = 40;
    return value.size() > MaxChars ? value.left(MaxChars) + QStringLiteral("...") : value;
}

// The checks a game folder's settings must pass before the game is listed; an error names
// the folder and the setting.
void CheckGameSettings(CGame &game, const QString &entry, const std::function<QString(const char *)> &setting)
{
    const QString limit = setting("timelimit");
    try {
        game.SetTimeLimit(kel::StrictInt(limit));
    } catch (const kel::Error &e) {
        throw kel::Error(e.number(), e.source(),
                         QStringLiteral("Game folder \"%1\": \"timelimit\" is not a whole number of seconds: "
                                        "\"%2\" (%3)")
                             .arg(entry, Excerpt(limit), e.description()));
    }
    const QString levels = setting("levels");
    // Anything below one level (a word, 0, a negative count) is one level; only a count past
    // what a player can be given buttons and slots for is refused.
    if (!(CGame::ClaimedLevels(levels) <= CGame::MaxLevels))
        throw kel::Error(kel::Error::InvalidArgument, QStringLiteral("LoadUpdates"),
                         QStringLiteral("Game folder \"%1\": \"levels\" is more than %2: \"%3\"")
                             .arg(entry)
                             .arg(CGame::MaxLevels)
                             .arg(Excerpt(levels)));
}

} // namespace

void colGame::LoadUpdates(bool reportErrors)
{
    const QString appFolder = AppPath();
    // The second scan of a load takes what the first one read.
    ScannedFolder *scanned = m_scanned.get();
    const QStringList entries =
        scanned && scanned->listed
            ? scanned->entries
            : QDir(appFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    if (scanned && !scanned->listed) {
        scanned->entries = entries;
        scanned->listed = true;
    }
    Transaction transaction(GetConnection());
    for (const QString &entry : entries) {
        const QString folder = appFolder + QLatin1Char('/') + entry + QLatin1Char('/');
        const QString settings = folder + QStringLiteral("GameSettings.ini");
        const auto held = scanned ? scanned->settings.constFind(entry) : QHash<QString, ScannedFolder::Settings>::const_iterator();
        const bool wasRead = scanned && held != scanned->settings.constEnd();
        const bool isFile = wasRead ? held->isFile : IsFile(settings);
        if (!isFile) {
            if (scanned && !wasRead)
                scanned->settings.insert(entry, {});
            continue;
        }
        // A bad folder is reported and left out; the folders after it are still read.
        try {
            // Read once for the keys below, by the rules each key's own read would follow.
            const std::optional<QByteArray> data = wasRead ? held->data : ini::ReadWholeFile(settings);
            if (scanned && !wasRead)
                scanned->settings.insert(entry, {true, data});
            const auto setting = [&data](const char *key) {
                return data ? ini::ReadStringFromData(*data, QStringLiteral("config"), QString::fromLatin1(key))
                            : QString();
            };
            const QString name = setting("name");
            auto game = byStoredName(name);
            const bool isNew = !game;
            // Checked on a fresh object, so a failure leaves a listed game as it was.
            auto checked = std::make_shared<CGame>();
            checked->SetIniFile(settings);
            const QString component = setting("component");
            CheckSafeName(component, QStringLiteral("component"), entry);
            CheckGameSettings(*checked, entry, setting);
            QString categoryName = setting("category");
            if (categoryName.isEmpty())
                categoryName = QStringLiteral("zzz");
            CheckSafeName(categoryName, QStringLiteral("category"), entry);
            if (isNew) {
                game = std::make_shared<CGame>();
                game->SetName(name);
            }
            game->SetIniFile(settings);
            game->SetComponentName(component);
            game->SetTimeLimit(checked->TimeLimit());
            game->SetPath(folder);
            game->SetCategory(Need(m_categories)->CategoryKeyOf(categoryName));
            game->Save();
            if (isNew)
                m_items.Add(game, game->Key() ? KeyedList<CGame>::KeyOf(game->Key()) : QString());
        } catch (const kel::Error &e) {
            if (reportErrors)
                kel::ShowError(QStringLiteral("Error loading Games."), e.description());
        }
    }
    transaction.Commit();
}
