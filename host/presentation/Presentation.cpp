#include "presentation/Presentation.h"

#include "core/Settings.h"

std::unique_ptr<colSkin> gSkins;
std::shared_ptr<CSkin> gSkin;
std::unique_ptr<colSound> gSounds;

void LoadSkin()
{
    if (!gSkins || gSkins->Count() == 0)
        return;
    gSkin = gSkins->Item(1);
    const QString name = ReadSkinSetting();
    if (!name.isEmpty() && gSkins->Contains(name))
        gSkin = gSkins->Item(name);
}
