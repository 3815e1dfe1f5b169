#pragma once
// For the level tests: the checks every game's installed settings and every level's start
// pass, whatever the game.
#include "testing/FakeFramework.h"
#include "testing/Send.h"

#include <QSize>
#include <gtest/gtest.h>

namespace kgame::testing {

// The game's own folder read: a settings file that names the component and gives `fewest`
// levels or more. `levels` is how many it gives.
inline ::testing::AssertionResult ReadsGameFolder(FakeFramework &framework, const QString &folder,
                                                  const QString &component, int &levels, int fewest = 5)
{
    if (!framework.UseGameFolder(folder))
        return ::testing::AssertionFailure() << "no settings file in " << folder.toStdString();
    levels = framework.Setting("levels").toInt();
    if (levels < fewest)
        return ::testing::AssertionFailure() << levels << " levels, fewer than " << fewest;
    EXPECT_EQ(framework.Setting("component"), component);
    return ::testing::AssertionSuccess();
}

// The area placed as the host places it, at that size, and started at that level; a
// failure quoting the game's error when it showed one.
template <class Area, class Framework>
::testing::AssertionResult StartsWithoutError(Area &game, Framework &framework, QSize size, int level)
{
    PlaceOn(game, framework, size);
    Send(game, "start", level);
    if (!framework.errors.isEmpty())
        return ::testing::AssertionFailure() << framework.errors.join(" ").toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace kgame::testing
