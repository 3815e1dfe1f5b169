/*
 * Carries out the fixture's checks for a game played in the real host. Configure writes settings
 * into the installation copy before the host starts. StartHost points the program at the copy and
 * looks the game up. The practice checks then compare what the host said and did with what the
 * copy's database recorded. Each method returns a GoogleTest assertion result with a message, so a
 * test wraps it in ASSERT_TRUE or EXPECT_TRUE. StartHost must run before PracticeStartRefused,
 * which passes the game it found to StartGame.
 */
#include "GameEndToEnd.h"

#include "app/AppGlobals.h"
#include "app/frmQuorra.h"
#include "core/GameSession.h"
#include "core/model/DataGlobals.h"

#include <ini/IniFile.h>

namespace e2e {

::testing::AssertionResult GameEndToEnd::Configure(
    const QString &folder, std::initializer_list<std::pair<const char *, const char *>> values) const
{
    // For folder "Games/Maze" the file is "<copy>/Games/Maze/GameSettings.ini".
    const QString settings = install.Path() + "/" + folder + "/GameSettings.ini";
    // Stops at the first key that cannot be written; the keys before it stay written.
    for (const auto &[key, value] : values)
        if (!ini::WriteString(settings, "config", key, value))
            return ::testing::AssertionFailure() << "cannot write " << key << " to " << settings.toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult GameEndToEnd::StartHost(const QString &gameName)
{
    // Must come first, so the host started next reads the copy's folder and registry.
    install.Use();
    if (::testing::AssertionResult started = e2e::StartHost(answerer); !started)
        return started;
    // When no game matches, `game` is left null and the check fails.
    game = gGames->GameByName(gameName);
    if (!game)
        return ::testing::AssertionFailure() << "no game named \"" << gameName.toStdString() << "\"";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult GameEndToEnd::PracticeRecorded(int score, int level) const
{
    // Each row holds score, mode and level in the select's order, hence the indexes 0, 1 and 2.
    const QList<QVariantList> rows = e2e::Plays(install.Database());
    if (rows.size() != 1)
        return ::testing::AssertionFailure() << rows.size() << " plays recorded, not one";
    const int gotScore = rows[0][0].toInt(), gotMode = rows[0][1].toInt(), gotLevel = rows[0][2].toInt();
    if (gotScore != score || gotMode != session::ModePractice || gotLevel != level)
        return ::testing::AssertionFailure() << "recorded score " << gotScore << ", mode " << gotMode << ", level "
                                             << gotLevel << "; expected " << score << ", practice ("
                                             << session::ModePractice << "), " << level;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult GameEndToEnd::PracticeStartRefused(const QString &gameName, const QString &reason,
                                                             const QString &notSaid) const
{
    gMainWindow->MenuClick(QStringLiteral("practice"));
    bool ok = true;
    // ok starts true, the opposite of the expected outcome, so only a StartGame that sets it false
    // counts as a refusal.
    gMainWindow->StartGame(game, 1, ok);
    if (ok)
        return ::testing::AssertionFailure() << "the start succeeded";
    // Messages arrive only when the answerer's timer fires, so the event loop must run until one
    // is caught.
    if (!e2e::WaitFor([&] { return !answerer.messages.isEmpty(); }))
        return ::testing::AssertionFailure() << "the host said nothing";
    const QString said = answerer.messages.join("\n");
    // All three must hold: the game's name and the reason are said, and notSaid is not.
    if (!said.contains("Error loading game: " + gameName) || !said.contains(reason) || said.contains(notSaid))
        return ::testing::AssertionFailure() << "the host said: " << said.toStdString();
    if (gMainWindow->GameControl() != nullptr)
        return ::testing::AssertionFailure() << "an empty game runs";
    if (gMainWindow->State() != session::PracticeList)
        return ::testing::AssertionFailure() << "not back on the practice page";
    if (const int plays = e2e::Plays(install.Database()).size(); plays != 0)
        return ::testing::AssertionFailure() << plays << " plays recorded";
    return ::testing::AssertionSuccess();
}

} // namespace e2e
