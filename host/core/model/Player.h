#pragma once
// Players and the roster of all players, keyed "K" followed by the player key.
#include "core/model/KeyedList.h"

#include <QString>
#include <memory>

class CCategory;
class CGame;
class CGamePlayed;
class colGamePlayed;
class colPlayerGame;
class colWorkout;

class CPlayer {
public:
    // Sum of the awards of this player's records over the category's games; a game never
    // played gets its record (stored) on the way.
    qint32 Awards(CCategory &category);
    // The player's per-game records, loaded on first use and then kept.
    std::shared_ptr<colPlayerGame> GameData();
    // The player's workouts, oldest day first, loaded on first use and then kept.
    std::shared_ptr<colWorkout> Workouts();
    // The workouts when loaded already, else nothing.
    std::shared_ptr<colWorkout> LoadedWorkouts() const { return m_workouts; }
    // Takes the player's workouts loaded elsewhere (a piece at a time, say) unless they are
    // loaded already; gives the list kept.
    std::shared_ptr<colWorkout> AdoptWorkouts(std::shared_ptr<colWorkout> workouts);
    qint32 Key() const { return m_key; }
    void SetKey(qint32 key) { m_key = key; }
    QString Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    // Inserts or updates the Player row; shows "Error saving player info." on failure.
    void Save();
    // Deletes the Player row only. Errors reach the caller.
    void Delete();
    // One slot of the per-level information of a game: index 0 or less gives the whole
    // text, index L the slot of level L (empty when there is none). Shows "Error getting
    // player/game info." on failure.
    QString GameInfo(qint32 gameKey, qint32 index);
    // Index 0 replaces the whole text without saving; index 1..levels sets that slot, sizes
    // the slots to the game's levels and saves. Shows "Error setting player/game info." for
    // an index out of range or any other failure, saving nothing.
    void SetGameInfo(qint32 gameKey, qint32 index, const QString &value);
    // The game of the category to play next in a workout: the one after the last played,
    // in catalogue order, wrapping to the first; nothing for a category without games.
    std::shared_ptr<CGame> NextGameToPlay(qint32 categoryKey);
    // All of the player's plays, oldest first, loaded on first use and then kept.
    std::shared_ptr<colGamePlayed> GamesPlayed();
    // Records a new play of this player (as colGamePlayed::Add) without loading the
    // player's plays, which run to tens of thousands in years of use; when they were
    // loaded already, the play joins them.
    std::shared_ptr<CGamePlayed> AddPlay(qint32 game, qint32 score, qint32 time, qint32 points, qint32 mode,
                                         qint32 level, qint32 award);

private:
    QString m_name;
    qint32 m_key = 0;
    std::shared_ptr<colPlayerGame> m_games;
    std::shared_ptr<colWorkout> m_workouts;
    std::shared_ptr<colGamePlayed> m_plays;
};

class colPlayer {
public:
    // A new player named "Player " followed by Count() + 1, saved and added.
    std::shared_ptr<CPlayer> Add();
    // A new player of that name, stored with it in one row.
    std::shared_ptr<CPlayer> Add(const QString &name);
    // The player of that key; absent is an error.
    std::shared_ptr<CPlayer> Item(qint32 key) const { return m_items.Item(KeyedList<CPlayer>::KeyOf(key)); }
    std::shared_ptr<CPlayer> Item(const QString &key) const { return m_items.Item(QStringLiteral("K") + key); }
    int Count() const { return m_items.Count(); }
    // Deletes the player's row, then takes it out of the roster. Errors reach the caller.
    void Remove(qint32 key);
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    // Replaces the contents with every player, in key order. Errors reach the caller.
    void Load();

private:
    KeyedList<CPlayer> m_items;
};
