#pragma once
// A game area on the fake framework with a scripted random source, as the games' widget
// tests set one up: the test scripts the draws and the settings, then Attach() hands the
// game its random source and the framework, in that order.
#include "testing/FakeFramework.h"
#include "testing/ScriptedRandom.h"
#include "testing/Send.h"

#include <QPointer>
#include <memory>

namespace kgame::testing {

template <class Area>
struct ScriptedGame {
    FakeFramework framework;
    ScriptedRandom *random = new ScriptedRandom; // the game's once attached
    QPointer<Area> game = new Area;              // null once a test deleted it

    ScriptedGame() = default;
    ScriptedGame(const ScriptedGame &) = delete;
    ScriptedGame &operator=(const ScriptedGame &) = delete;
    ~ScriptedGame() { delete game; }

    void Attach()
    {
        game->SetRandomSource(std::unique_ptr<RandomSource>(random));
        game->setQuorraFrameWork(&framework);
    }

    // The host's end of game, run inside "gameover": it asks for the score (kept in
    // `score`), unloads and destroys the control. Anything the game did afterwards would
    // touch freed memory.
    void EndAsTheHostDoes(QVariant &score)
    {
        framework.onGameOver = [this, &score] {
            score = Send(*game, "score");
            Send(*game, "unload");
            delete game;
        };
    }
};

} // namespace kgame::testing
