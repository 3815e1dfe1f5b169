#pragma once
// The game catalogue: one CGame per row of Game, with its folder and settings file when its
// folder was found, and colGame, the master list (gGames) or one category's games.
#include "core/model/KeyedList.h"
#include "presentation/CSound.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class colGamePlayed;

// The category list as the game scan reaches it; the catalogue's collections (DataGlobals)
// lend it to the master list.
class CategoryIndex {
public:
    virtual ~CategoryIndex() = default;
    // The key of the first category with that stored name; a category is added when none has it.
    virtual qint32 CategoryKeyOf(const QString &name) = 0;
    // Reads the category list from the database again.
    virtual void ReloadCategories() = 0;
};

class CGame {
public:
    // The sound collection starts muted exactly when the host's sound setting is off.
    CGame();

    // Path of the game's settings file ("GameSettings.ini"); empty when no folder was found.
    QString IniFile() const { return m_iniFile; }
    void SetIniFile(const QString &path) { m_iniFile = path; }
    QString ComponentName() const { return m_component; }
    void SetComponentName(const QString &name) { m_component = name; }
    // The game's name in the current language, else the stored name.
    QString Name() const;
    // Sets the stored name (the one in the database).
    void SetName(const QString &name) { m_name = name; }
    // A text of the game in the current language, else from section "default", else empty.
    QString LangString(const QString &key) const;
    // The game folder, ending in "/"; also the folder of the game's sound collection.
    QString Path() const { return m_path; }
    void SetPath(const QString &folder);
    qint32 Key() const { return m_key; }
    void SetKey(qint32 key) { m_key = key; }
    // Seconds allowed in a workout.
    qint32 TimeLimit() const { return m_timeLimit; }
    void SetTimeLimit(qint32 seconds) { m_timeLimit = seconds; }
    // The most levels a game folder may claim: every level gets a button and a stored slot.
    static constexpr qint32 MaxLevels = 50;
    // The number of levels a "levels" text claims: its leading number rounded (halves to
    // even), 1 when that is below 1 (missing, not a number, 0 or negative); may be past
    // MaxLevels, or infinite.
    static double ClaimedLevels(const QString &levels);
    // Number of levels from [config] levels, read once; never more than MaxLevels.
    qint32 Levels();
    qint32 Category() const { return m_category; }
    void SetCategory(qint32 key) { m_category = key; }
    // The game's own sound collection: the "sounds" folder of the game folder.
    colSound &Sounds() { return m_sounds; }
    // Inserts or updates the Game row; shows "Error saving Game info." on failure.
    void Save();
    // A value of the settings file; empty when missing or when the game has no file.
    QString GetSetting(const QString &section, const QString &key) const;
    void SaveSetting(const QString &section, const QString &key, const QString &value) const;
    // While one is held, the settings file is read once and every GetSetting, Name and
    // LangString reads those bytes; a SaveSetting in between is read again.
    class HeldSettings {
    public:
        explicit HeldSettings(const CGame &game) : m_game(game) { ++m_game.m_holds; }
        ~HeldSettings()
        {
            if (--m_game.m_holds == 0)
                m_game.m_held.reset();
        }
        HeldSettings(const HeldSettings &) = delete;
        HeldSettings &operator=(const HeldSettings &) = delete;

    private:
        const CGame &m_game;
    };
    // This game's plays at that level and mode, best first; a fresh list on every call.
    std::shared_ptr<colGamePlayed> BestTimes(qint32 level, qint32 mode) const;

private:
    friend class colGame;
    qint32 m_key = 0;
    QString m_name;
    QString m_component;
    QString m_iniFile;
    QString m_path;
    qint32 m_timeLimit = 0;
    qint32 m_category = 0;
    qint32 m_levels = 0;
    mutable int m_holds = 0;
    mutable std::optional<std::optional<QByteArray>> m_held;   // read while held
    colSound m_sounds;
};

class colGame {
public:
    // The category whose games the next Load takes from the master list; 0 for the master list.
    void SetCat(qint32 categoryKey) { m_category = categoryKey; }
    // What a list reads besides its own table: a category's list its games from the master
    // list; the master list the categories its scan finds or adds.
    void SetMasterList(std::weak_ptr<const colGame> master) { m_master = std::move(master); }
    void SetCategories(std::shared_ptr<CategoryIndex> categories) { m_categories = std::move(categories); }
    // A new unsaved game, added under the collection key (or with none when it is empty).
    std::shared_ptr<CGame> Add(const QString &name, const QString &component, const QString &key);
    // The game of that key; absent is an error.
    std::shared_ptr<CGame> Item(qint32 gameKey) const { return m_items.Item(KeyedList<CGame>::KeyOf(gameKey)); }
    std::shared_ptr<CGame> ByPosition(int position) const { return m_items.At(position); }
    int Count() const { return m_items.Count(); }
    void Remove(int position) { m_items.RemoveAt(position); }
    void Remove(const QString &key) { m_items.Remove(key); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    // The master list: every row of Game by name, matched with the game folders (scanned
    // twice, around a reload of the categories). A category's list: its games of gGames.
    // Shows "Error loading Games." on failure, keeping what was loaded.
    void Load();
    // The first game whose Name equals name exactly, else nothing.
    std::shared_ptr<CGame> GameByName(const QString &name) const;
    // Scans the program folder for game folders and stores what their settings files say.
    // A bad folder is left out and, with reportErrors, reported; the others are still read.
    void LoadUpdates(bool reportErrors = true);

private:
    // The program folder's entries and each settings file's bytes as the first scan of a
    // load read them: the second scan, a moment later, reads them from here.
    struct ScannedFolder {
        bool listed = false;
        QStringList entries;
        struct Settings {
            bool isFile = false;
            std::optional<QByteArray> data;   // as ini::ReadWholeFile gave it
        };
        QHash<QString, Settings> settings;   // by entry
    };
    void readTable();
    // The first game whose stored name equals name exactly: the scan matches folders to
    // rows by what the database holds, never by a translated name.
    std::shared_ptr<CGame> byStoredName(const QString &name) const;
    KeyedList<CGame> m_items;
    qint32 m_category = 0;
    std::weak_ptr<const colGame> m_master;
    std::shared_ptr<CategoryIndex> m_categories;
    std::unique_ptr<ScannedFolder> m_scanned;   // held during Load
};
