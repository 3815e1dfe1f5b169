#pragma once
// A player's record for one game (level reached, awards, per-level information) and the
// collection of one player's records, keyed "K" followed by the game key.
#include "core/model/KeyedList.h"

#include <QString>
#include <memory>

class CPlayerGame {
public:
    qint32 UnspentAwards() const { return m_unspentAwards; }
    void SetUnspentAwards(qint32 n) { m_unspentAwards = n; }
    // Adds n to Awards and to UnspentAwards; does not save.
    void AddAward(qint32 n);
    qint32 Awards() const { return m_awards; }
    void SetAwards(qint32 n) { m_awards = n; }
    qint32 Level() const { return m_level; }
    // Level 0 is stored as 1.
    void SetLevel(qint32 level) { m_level = level == 0 ? 1 : level; }
    // The per-level information text: slots joined by "|", slot L-1 for level L.
    QString GameData() const { return m_info; }
    void SetGameData(const QString &info) { m_info = info; }
    qint32 Game() const { return m_game; }
    void SetGame(qint32 key) { m_game = key; }
    qint32 Player() const { return m_player; }
    void SetPlayer(qint32 key) { m_player = key; }
    // Inserts or updates the row of this player and game; shows "Error saving PlayerGame
    // info." on failure.
    void Save();

private:
    qint32 m_player = 0;
    qint32 m_game = 0;
    QString m_info;
    qint32 m_level = 1;
    qint32 m_awards = 0;
    qint32 m_unspentAwards = 0;
};

class colPlayerGame {
public:
    void SetPlayer(qint32 key) { m_player = key; }
    // Replaces the contents with the player's records. Errors reach the caller.
    void Load();
    // The record of a game; a missing one is created (level 1, no awards), saved and added.
    std::shared_ptr<CPlayerGame> Item(qint32 gameKey);
    int Count() const { return m_items.Count(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    qint32 m_player = 0;
    KeyedList<CPlayerGame> m_items;
};
