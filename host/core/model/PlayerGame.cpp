/*
 * Stores a player's per-game records: CPlayerGame writes its row keyed by the player and game
 * pair, and colPlayerGame loads all of one player's rows and creates a missing record the first
 * time a game is asked for.
 */
#include "core/model/PlayerGame.h"

#include "core/db/Database.h"
#include "core/EventGuard.h"

void CPlayerGame::AddAward(qint32 n)
{
    // Example: awards 5 and unspent 2, then AddAward(3), gives 8 and 5.
    m_awards += n;
    m_unspentAwards += n;
}

void CPlayerGame::Save()
{
    try {
        if (m_level == 0)
            m_level = 1;
        // The row is found by player and game together, so each pair has one row.
        SaveRow(QStringLiteral("PlayerGame"), {QStringLiteral("PlayerGamePlayer"), QStringLiteral("PlayerGameGame")},
                {m_player, m_game},
                {{"PlayerGameGame", m_game},
                 {"PlayerGamePlayer", m_player},
                 {"PlayerGameInfo", m_info},
                 {"PlayerGameLevel", m_level},
                 {"PlayerGameAwards", m_awards},
                 {"PlayerGameUnspentAwards", m_unspentAwards}});
    } catch (const kel::Error &e) {
        kel::ShowError(QStringLiteral("Error saving PlayerGame info."), e.description());
    }
}

void colPlayerGame::Load()
{
    auto rs = OpenRecordset(QStringLiteral("select * from PlayerGame where PlayerGamePlayer=?"), {m_player});
    m_items.Clear();
    for (; !rs->AtEnd(); rs->MoveNext()) {
        auto record = std::make_shared<CPlayerGame>();
        record->SetPlayer(m_player);
        record->SetGame(rs->Long(QStringLiteral("PlayerGameGame")));
        // The second argument of each read is its default when the column gives none: empty info,
        // level 1, no awards.
        record->SetGameData(rs->Text(QStringLiteral("PlayerGameInfo"), QString()));
        record->SetLevel(rs->Long(QStringLiteral("PlayerGameLevel"), 1));
        record->SetAwards(rs->Long(QStringLiteral("PlayerGameAwards"), 0));
        record->SetUnspentAwards(rs->Long(QStringLiteral("PlayerGameUnspentAwards"), 0));
        // Filed under the game key, so Item(gameKey) finds it once the index is built.
        m_items.AddLoaded(record, record->Game());
    }
}

std::shared_ptr<CPlayerGame> colPlayerGame::Item(qint32 gameKey)
{
    const QString key = KeyedList<CPlayerGame>::KeyOf(gameKey);
    // Example: Item(7) looks for "K7"; when absent, a level-1 record with no awards is saved and
    // added under "K7".
    if (auto found = m_items.Find(key))
        return found;
    auto record = std::make_shared<CPlayerGame>();
    record->SetPlayer(m_player);
    record->SetGame(gameKey);
    record->Save();
    m_items.Add(record, key);
    return record;
}
