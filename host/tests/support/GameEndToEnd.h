#pragma once
// For the tests that play a game in the real host: a temporary copy of the installation
// folder, the answerer of the host's boxes, and the game under test from the catalogue.
#include "HostHarness.h"

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

class CGame;

namespace e2e {

class GameEndToEnd : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(install.Error().isEmpty()) << install.Error().toStdString(); }

    // Writes the keys into the "config" section of the copy's <folder>/GameSettings.ini.
    ::testing::AssertionResult Configure(const QString &folder,
                                         std::initializer_list<std::pair<const char *, const char *>> values) const;
    // Uses the copy, starts the host with a new current player, and finds the game by the
    // name the catalogue shows.
    ::testing::AssertionResult StartHost(const QString &gameName);
    // The game's area in a practice game at that level, started as the player starts one;
    // null after a failure that quotes what the host said.
    QWidget *StartPractice(int level) const { return e2e::StartPractice(game, level, answerer); }
    // A practice start that the game refuses: the host says "Error loading game: <name>" with
    // the reason and not the game's own old box, runs no empty game, goes back to the page and
    // records nothing.
    ::testing::AssertionResult PracticeStartRefused(const QString &gameName, const QString &reason,
                                                    const QString &notSaid) const;
    // Exactly one play recorded: a practice game at that level, with that score.
    ::testing::AssertionResult PracticeRecorded(int score, int level) const;

    const e2e::Installation install;
    e2e::Answerer answerer;
    std::shared_ptr<CGame> game;
};

} // namespace e2e
