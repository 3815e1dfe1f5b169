#pragma once
// The presentation globals of the host: the skin catalogue, the current skin and the
// host's own sounds. They live from start-up to the end of the program.
#include "presentation/CSkin.h"
#include "presentation/CSound.h"
#include "presentation/colSkin.h"

#include <memory>

extern std::unique_ptr<colSkin> gSkins;
extern std::shared_ptr<CSkin> gSkin;   // null when no skin fits the screen
extern std::unique_ptr<colSound> gSounds;

// Makes the current skin: the catalogue's first, or the one the settings file names.
void LoadSkin();
