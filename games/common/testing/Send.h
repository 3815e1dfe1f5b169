#pragma once
// Sends a message word to a game as the host does: Info1 and Info2 are the host's copies.
#include <kelvara/GameInterface.h>

#include <QSize>

namespace kgame::testing {

inline QVariant Send(IGameArea &game, const QString &word, QVariant info1 = 0, QVariant info2 = 0)
{
    return game.Message(word, info1, info2);
}

// Sizes the area and hands it the framework, in the host's order.
template <class Area>
void PlaceOn(Area &game, IQuorraFramework &framework, QSize size)
{
    game.resize(size);
    game.setQuorraFrameWork(&framework);
}

} // namespace kgame::testing
