#pragma once
// The checks our own level files pass beyond what the game needs to load them: columns
// listed in order, every code a colour letter optionally followed by F or by T and a
// partner, partners next to each other, rotation centres apart, and every scrambled cell
// one the player can turn.
#include <string>
#include <vector>

namespace karnow {

// Every problem of the level file's text; empty for a good level.
std::vector<std::string> CheckLevelText(const std::string &text);

} // namespace karnow
