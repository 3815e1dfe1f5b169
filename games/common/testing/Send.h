#pragma once
// Sends a message word to a game as the host does: Info1 and Info2 are the host's copies.
#include <kelvara/GameArea.h>

namespace kgame::testing {

inline QVariant Send(IGameArea &game, const QString &word, QVariant info1 = 0, QVariant info2 = 0)
{
    return game.Message(word, info1, info2);
}

} // namespace kgame::testing
