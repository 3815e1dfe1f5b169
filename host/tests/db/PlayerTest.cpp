// Players, their per-game records and the game to play next.
#include "DbFixture.h"

// Adds helpers on top of DbTest: games stored and also listed in gGames, plays made at a moved
// clock, and a direct read of a stored PlayerGame info text.
class PlayerTest : public DbTest {
protected:
    // A stored game appended to gGames; its settings file gives the number of levels.
    std::shared_ptr<CGame> AddGame(const QString &name, qint32 category, int levels = 1)
    {
        // The row is saved first so that its key exists; the entry added to gGames is listed under
        // that key and then gets the same key and category set on it.
        CGame row;
        row.SetName(name);
        row.SetCategory(category);
        row.Save();
        auto game = gGames->Add(name, QString(), KeyedList<CGame>::KeyOf(row.Key()));
        game->SetKey(row.Key());
        game->SetCategory(category);
        // The settings file sits in the test's own folder, so Reset's removal of that folder
        // clears it too.
        const QString ini = Folder() + QLatin1Char('/') + name + QStringLiteral(".ini");
        WriteIni(QStringLiteral("config"), QStringLiteral("levels"), ini, QString::number(levels));
        game->SetIniFile(ini);
        return game;
    }
    void Play(const std::shared_ptr<CPlayer> &player, const std::shared_ptr<CGame> &game, int secondsLater)
    {
        // Moving the fixture clock gives each play its own time; a value of 0 keeps two plays in
        // the same second.
        m_now = m_now.addSecs(secondsLater);
        player->GamesPlayed()->Add(player->Key(), game->Key(), 50, 30, 50, ModePractice, 1, 0);
    }
    QString StoredInfo(qint32 player, qint32 game)
    {
        auto rs = OpenRecordset(QStringLiteral("select * from PlayerGame where PlayerGamePlayer=? and PlayerGameGame=?"),
                                {player, game});
        // A missing row reads as "<no row>", so it can be told apart from a row whose info is
        // empty.
        return rs->AtEnd() ? QStringLiteral("<no row>") : rs->Text(QStringLiteral("PlayerGameInfo"), QString());
    }
};

TEST_F(PlayerTest, AddNamesByCountAndLoadKeepsKeyOrder)
{
    // Three players are added and the second is removed; the next name counts the two left, so it
    // is "Player 3" again, beside the one already there.
    gPlayers->Add();
    auto second = gPlayers->Add();
    gPlayers->Add();
    gPlayers->Remove(second->Key());
    EXPECT_EQ(gPlayers->Add()->Name(), QStringLiteral("Player 3"));

    colPlayer loaded;
    loaded.Load();
    QStringList names;
    for (const auto &p : loaded)
        names << p->Name();
    EXPECT_EQ(names, (QStringList{"Player 1", "Player 3", "Player 3"}));
    EXPECT_THROW(loaded.Item(second->Key()), kel::Error);
}

TEST_F(PlayerTest, NextGameToPlayTakesTheGamesOfACategoryInTurn)
{
    // Category 1 in key order is A, B, C, with D of category 2 between them; after B comes C, and
    // after C the turn wraps back to A.
    auto a = AddGame("A", 1), b = AddGame("B", 1), d = AddGame("D", 2), c = AddGame("C", 1);
    auto player = gPlayers->Add();
    EXPECT_EQ(player->NextGameToPlay(1), a);
    Play(player, b, 10);
    EXPECT_EQ(player->NextGameToPlay(1), c);
    Play(player, c, 10);
    EXPECT_EQ(player->NextGameToPlay(1), a);
    // Plays of another category and of another player do not count.
    Play(player, d, 10);
    auto other = gPlayers->Add();
    Play(other, a, 10);
    EXPECT_EQ(player->NextGameToPlay(1), a);
    // Two plays in the same second: the one saved later is the last played.
    Play(player, a, 10);
    Play(player, b, 0);
    // B was saved after A in the same second, so B counts as the last played and C is next;
    // category 99 has no games, so the result is null.
    EXPECT_EQ(player->NextGameToPlay(1), c);
    EXPECT_EQ(player->NextGameToPlay(99), nullptr);
}

TEST_F(PlayerTest, GameInfoSlots)
{
    auto game = AddGame("G", 1, 4);
    auto player = gPlayers->Add();
    player->GameData()->Item(game->Key())->SetGameData(QStringLiteral("a|b|c"));
    struct Get {
        int index;
        const char *expected;
    };
    // With "a|b|c", index 2 gives "b", index 5 has no slot and gives empty, and 0 or -1 give the
    // whole text.
    for (const Get &g : {Get{2, "b"}, Get{5, ""}, Get{0, "a|b|c"}, Get{-1, "a|b|c"}})
        EXPECT_EQ(player->GameInfo(game->Key(), g.index), QString::fromLatin1(g.expected)) << g.index;

    struct Set {
        int levels;
        const char *before;
        int index;
        const char *after;
    };
    const Set cases[] = {
        {4, "", 2, "|v||"},          // sized to the levels, saved
        {3, "a|b|c|d|e", 1, "v|b|c"}, // surplus slots dropped
        {3, "a|b|c", 3, "a|b|v"},
    };
    for (const Set &s : cases) {
        // The name is built from levels and index (L42, L31, L33), so each case gets a game of its
        // own.
        auto g = AddGame(QStringLiteral("L%1%2").arg(s.levels).arg(s.index), 1, s.levels);
        player->GameData()->Item(g->Key())->SetGameData(QString::fromLatin1(s.before));
        player->SetGameInfo(g->Key(), s.index, QStringLiteral("v"));
        EXPECT_EQ(StoredInfo(player->Key(), g->Key()), QString::fromLatin1(s.after)) << s.before;
        EXPECT_EQ(player->GameInfo(g->Key(), 0), QString::fromLatin1(s.after));
    }
    EXPECT_TRUE(m_errors.isEmpty());

    // Index 0 replaces the text in memory only.
    player->SetGameInfo(game->Key(), 0, QStringLiteral("whole"));
    EXPECT_EQ(player->GameInfo(game->Key(), 0), QStringLiteral("whole"));
    // The row exists with empty info because the record was stored when it was first asked for
    // above.
    EXPECT_EQ(StoredInfo(player->Key(), game->Key()), QString());

    // Out of range: the message, and nothing saved.
    for (int index : {-1, 5}) {
        m_errors.clear();
        player->SetGameInfo(game->Key(), index, QStringLiteral("x"));
        EXPECT_EQ(m_errors, QStringList{QStringLiteral("Error setting player/game info.")}) << index;
        EXPECT_EQ(StoredInfo(player->Key(), game->Key()), QString());
    }
}

TEST_F(PlayerTest, RecordsAreCreatedAndStoredOnFirstAsk)
{
    auto a = AddGame("A", 1), b = AddGame("B", 1);
    AddGame("X", 2);
    auto player = gPlayers->Add();
    gPlayer = player;
    auto record = player->GameData()->Item(a->Key());
    record->AddAward(2);
    // A level of 0 reads back as 1.
    record->SetLevel(0);
    EXPECT_EQ(record->Level(), 1);
    record->Save();

    CCategory category;
    category.SetKey(1);
    category.SetMasterList(gGames);
    // Asking for the category's awards also stores a row for B; X is in category 2 and gets none,
    // so the count is 2.
    EXPECT_EQ(player->Awards(category), 2);
    // Every game of the category now has its row, with the starting values.
    EXPECT_EQ(Count(QStringLiteral("PlayerGame")), 2);
    colPlayerGame reloaded;
    reloaded.SetPlayer(player->Key());
    reloaded.Load();
    ASSERT_EQ(reloaded.Count(), 2);
    auto fresh = reloaded.Item(b->Key());
    EXPECT_EQ(fresh->Level(), 1);
    EXPECT_EQ(fresh->Awards(), 0);
    EXPECT_EQ(fresh->UnspentAwards(), 0);
    EXPECT_EQ(fresh->GameData(), QString());
    EXPECT_EQ(reloaded.Item(a->Key())->UnspentAwards(), 2);
}
