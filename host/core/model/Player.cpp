/*
 * Implements players and the roster on top of KeyedList and the database helpers. Each player
 * keeps three collections (game records, workouts, plays) that LoadOnce fills on first use and
 * then keeps, while AdoptWorkouts and AddPlay let callers avoid a load. Save and the game-info
 * methods catch kel::Error and show it, while Delete, Remove and Load let it reach the caller. The
 * roster stores each player under KeyOf of its key, so colPlayer::Item and Remove find a player
 * only once it has a nonzero key.
 */
#include "core/model/Player.h"

#include "core/db/Database.h"
#include "core/EventGuard.h"
#include "core/model/Category.h"
#include "core/model/DataGlobals.h"
#include "core/model/Game.h"
#include "core/model/GamePlayed.h"
#include "core/model/PlayerGame.h"
#include "core/model/Workout.h"

#include <QStringList>

qint32 CPlayer::Awards(CCategory &category)
{
    qint32 total = 0;
    // Fetched once before the loop. Item creates and saves a record for any game the player has no
    // record of, so such a game adds 0.
    auto records = GameData();
    for (const auto &game : *category.Games())
        total += records->Item(game->Key())->Awards();
    return total;
}

std::shared_ptr<colPlayerGame> CPlayer::GameData()
{
    // The lambda runs only while m_games is empty and before Load, so the query uses this player's
    // key; a Load that throws leaves m_games empty for the next call to retry.
    return LoadOnce(m_games, [this](colPlayerGame &c) { c.SetPlayer(m_key); });
}

std::shared_ptr<colWorkout> CPlayer::Workouts()
{
    return LoadOnce(m_workouts, [this](colWorkout &c) { c.SetPlayerKey(m_key); });
}

std::shared_ptr<colWorkout> CPlayer::AdoptWorkouts(std::shared_ptr<colWorkout> workouts)
{
    // An already kept list wins and the given one is dropped, so callers must use the returned
    // list.
    if (!m_workouts)
        m_workouts = std::move(workouts);
    return m_workouts;
}

std::shared_ptr<colGamePlayed> CPlayer::GamesPlayed()
{
    return LoadOnce(m_plays, [this](colGamePlayed &c) { c.SetPlayer(m_key); });
}

std::shared_ptr<CGamePlayed> CPlayer::AddPlay(qint32 game, qint32 score, qint32 time, qint32 points, qint32 mode,
                                              qint32 level, qint32 award)
{
    // Loaded plays get the new play through their own Add, so the kept list stays current.
    if (m_plays)
        return m_plays->Add(m_key, game, score, time, points, mode, level, award);
    // A throwaway collection set to this player does the add; it goes out of scope on return and
    // only the returned play remains.
    colGamePlayed unloaded;
    unloaded.SetPlayer(m_key);
    return unloaded.Add(m_key, game, score, time, points, mode, level, award);
}

void CPlayer::Save()
{
    try {
        // A row written as new takes its key from the connection, so a player made by
        // colPlayer::Add has a key before the roster files it.
        if (SaveRow(QStringLiteral("Player"), {QStringLiteral("PlayerKey")}, {m_key}, {{"PlayerName", m_name}}))
            m_key = GetConnection().LastInsertKey();
    } catch (const kel::Error &e) {
        kel::ShowError(QStringLiteral("Error saving player info."), e.description());
    }
}

void CPlayer::Delete()
{
    // Only the row goes; this object and its collections are left as they are.
    OpenRecordset(QStringLiteral("delete from Player where PlayerKey=?"), {m_key});
}

QString CPlayer::GameInfo(qint32 gameKey, qint32 index)
{
    try {
        const QString info = GameData()->Item(gameKey)->GameData();
        // Example: with info "a|b|c", index 2 gives "b", index 5 gives an empty text and index 0
        // gives "a|b|c".
        if (index <= 0)
            return info;
        const QStringList parts = info.split(QLatin1Char('|'));
        return index <= parts.size() ? parts.at(index - 1) : QString();
    } catch (const kel::Error &e) {
        kel::ShowError(QStringLiteral("Error getting player/game info."), e.description());
        return QString();
    }
}

void CPlayer::SetGameInfo(qint32 gameKey, qint32 index, const QString &value)
{
    try {
        auto record = GameData()->Item(gameKey);
        if (index == 0) {
            record->SetGameData(value);
            return;
        }
        // The extra separator gives one slot more than the text holds: an empty text gives
        // two empty parts, which the resize below trims or extends.
        QStringList parts = (record->GameData() + QLatin1Char('|')).split(QLatin1Char('|'));
        const qint32 levels = gGames->Item(gameKey)->Levels();
        // Index 0 returned above, so only 1 to levels passes here; a negative index or one past
        // the game's levels saves nothing.
        if (index < 0 || index > levels)
            throw kel::Error(9, QStringLiteral("CPlayer.GameInfo"), QStringLiteral("Subscript out of range"));
        // Example: text "a|b" with 3 levels splits into a, b, "" thanks to the extra separator;
        // setting index 3 to v saves "a|b|v". With 1 level the same text is cut to one slot,
        // dropping b.
        parts.resize(levels);
        parts[index - 1] = value;
        record->SetGameData(parts.join(QLatin1Char('|')));
        record->Save();
    } catch (const kel::Error &e) {
        kel::ShowError(QStringLiteral("Error setting player/game info."), e.description());
    }
}

std::shared_ptr<CGame> CPlayer::NextGameToPlay(qint32 categoryKey)
{
    // Left at 0 and true when the query finds no play in the category, so the loop returns the
    // category's first game.
    qint32 lastGame = 0;
    bool taking = true;
    {
        auto rs = OpenRecordset(QStringLiteral("select * from qryGamePlayed where GameCategory=? and GamePlayedPlayer=?"),
                                {categoryKey, m_key});
        if (!rs->AtEnd()) {
            // The first row the query yields is taken as the game to follow.
            lastGame = rs->Long(QStringLiteral("GameKey"));
            taking = false;
        }
    }
    std::shared_ptr<CGame> first;
    for (const auto &game : *gGames) {
        if (game->Category() != categoryKey)
            continue;
        // Reached for the game after lastGame in catalogue order.
        if (taking)
            return game;
        if (!first)
            first = game;
        if (game->Key() == lastGame)
            taking = true;
    }
    // lastGame was the category's last game or was not found, so play wraps to its first; empty
    // when the category has no games.
    return first;
}

std::shared_ptr<CPlayer> colPlayer::Add()
{
    // Example: with three players listed, the new one is named "Player 4".
    return Add(QStringLiteral("Player ") + QString::number(Count() + 1));
}

std::shared_ptr<CPlayer> colPlayer::Add(const QString &name)
{
    auto player = std::make_shared<CPlayer>();
    player->SetName(name);
    player->Save();
    // A failed save leaves key 0, and such a player is added with no key: counted and enumerated,
    // but never found by key.
    m_items.Add(player, player->Key() ? KeyedList<CPlayer>::KeyOf(player->Key()) : QString());
    return player;
}

void colPlayer::Remove(qint32 key)
{
    const QString textKey = KeyedList<CPlayer>::KeyOf(key);
    // Item throws for an absent key before anything is deleted; the row goes before the list
    // entry, so a failed delete leaves the roster unchanged.
    m_items.Item(textKey)->Delete();
    m_items.Remove(textKey);
}

void colPlayer::Load()
{
    // Key order, so the roster lists players in the order they were made.
    auto rs = OpenRecordset(QStringLiteral("select * from Player order by PlayerKey"));
    // Cleared only after the query opens, so if opening throws the old roster stays.
    m_items.Clear();
    for (; !rs->AtEnd(); rs->MoveNext()) {
        auto player = std::make_shared<CPlayer>();
        player->SetKey(rs->Long(QStringLiteral("PlayerKey")));
        player->SetName(rs->Text(QStringLiteral("PlayerName")));
        // AddLoaded defers the key text; the first Item or Remove builds the index.
        m_items.AddLoaded(player, player->Key());
    }
}
