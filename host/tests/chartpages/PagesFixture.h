#pragma once
// A program folder with a fresh database, categories, games and players for the progress
// page, the options dialog and the upload dialog.
#include "DbFixture.h"

#include <QSettings>

class PagesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        gSettingsFile = Folder() + QStringLiteral("/Settings.ini");
    }
    void TearDown() override
    {
        gSettingsFile.clear();
        DbTest::TearDown();
    }
    // A category whose name in the current language is `local`.
    std::shared_ptr<CCategory> Category(const QString &name, const QString &local)
    {
        QDir(Folder()).mkpath(QStringLiteral("Categories"));
        WriteIni(gLanguage, QStringLiteral("Name"), Folder() + "/Categories/" + name + ".ini", local);
        return gCategories->Add(name);
    }
    // A game of the catalogue in a category, under its own key.
    std::shared_ptr<CGame> Game(qint32 key, const QString &name, qint32 category)
    {
        auto game = gGames->Add(name, QStringLiteral("Vostic"), KeyedList<CGame>::KeyOf(key));
        game->SetKey(key);
        game->SetCategory(category);
        return game;
    }
    std::shared_ptr<CPlayer> Player(const QString &name)
    {
        auto player = gPlayers->Add();
        player->SetName(name);
        player->Save();
        return player;
    }
    // A workout on that day with the points of each game played in it (0: not played).
    std::shared_ptr<CWorkout> Workout(CPlayer &player, const QDate &day, const std::vector<std::pair<qint32, qint32>> &plays)
    {
        m_now = QDateTime(day, QTime(8, 0));
        auto workout = player.Workouts()->Add(ModeWorkout);
        for (auto [game, points] : plays)
            workout->GamesPlayed()->Add(player.Key(), game, 80, 30, points, ModeWorkout, 1, 0);
        return workout;
    }
    QVariant Setting(const QString &key) { return QSettings(gSettingsFile, QSettings::IniFormat).value("Settings/" + key); }
};
