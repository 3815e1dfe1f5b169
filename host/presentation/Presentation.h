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

// The skin the user chose, as the settings file names it. A saved skin that does not fit
// this screen stays the choice while another stands in for it, so a larger screen next
// time gets it back.
extern QString gSkinChoice;

// Makes the current skin: the catalogue's first, or the one the settings file names; when
// that one was refused, an error box says why and which skin stands in.
void LoadSkin();
// The user picks a skin: it becomes the current one and the choice to save.
void ChooseSkin(const std::shared_ptr<CSkin> &skin);
// The skin name to write at exit: the user's choice, else the skin in use.
QString SkinToSave();
