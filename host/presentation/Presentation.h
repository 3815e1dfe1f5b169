#pragma once
// The presentation globals of the host: the skin catalogue, the current skin and the
// host's own sounds. They live from start-up to the end of the program.
#include "presentation/colSkin.h"
#include "presentation/CSkin.h"
#include "presentation/CSound.h"

#include <memory>

extern std::unique_ptr<colSkin> gSkins;
extern std::shared_ptr<CSkin> gSkin;   // null when no skin fits the screen
extern std::unique_ptr<colSound> gSounds;

// Makes the current skin: the catalogue's first, or the one the settings file names. A
// named skin that is not in the catalogue (refused, or too large for the screen) is
// passed over without a word.
void LoadSkin();
// The user picks a skin: it becomes the current one.
void ChooseSkin(const std::shared_ptr<CSkin> &skin);
// Writes the options at the end of the run (SaveSettings with the current skin's name).
// False when an option in use is lost: what the next start would read from the settings
// file (sound, background, the skin it resolves to, the upload's e-mail address) differs
// from what is in use. A file that is read-only, missing or too large to be read loses
// nothing while it already gives the options in use.
bool SaveOptions();
