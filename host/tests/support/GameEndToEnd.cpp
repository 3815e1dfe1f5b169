#include "GameEndToEnd.h"

#include "core/GameSession.h"
#include "core/model/DataGlobals.h"

#include <ini/IniFile.h>

namespace e2e {

::testing::AssertionResult GameEndToEnd::Configure(
    const QString &folder, std::initializer_list<std::pair<const char *, const char *>> values) const
{
    const QString settings = install.Path() + "/" + folder + "/GameSettings.ini";
    for (const auto &[key, value] : values)
        if (!ini::WriteString(settings, "config", key, value))
            return ::testing::AssertionFailure() << "cannot write " << key << " to " << settings.toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult GameEndToEnd::StartHost(const QString &gameName)
{
    install.Use();
    if (::testing::AssertionResult started = e2e::StartHost(answerer); !started)
        return started;
    game = gGames->GameByName(gameName);
    if (!game)
        return ::testing::AssertionFailure() << "no game named \"" << gameName.toStdString() << "\"";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult GameEndToEnd::PracticeRecorded(int score, int level) const
{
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

} // namespace e2e
