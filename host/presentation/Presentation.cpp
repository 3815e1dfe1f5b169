#include "presentation/Presentation.h"

#include "presentation/Settings.h"

std::unique_ptr<colSkin> gSkins;
std::shared_ptr<CSkin> gSkin;
std::unique_ptr<colSound> gSounds;
QString gSkinChoice;

void LoadSkin()
{
    if (!gSkins || gSkins->Count() == 0)
        return;
    gSkin = gSkins->Item(1);
    const QString name = ReadSkinSetting();
    gSkinChoice = name;
    if (!name.isEmpty() && gSkins->Contains(name))
        gSkin = gSkins->Item(name);
}

void ChooseSkin(const std::shared_ptr<CSkin> &skin)
{
    if (!skin)
        return;
    // Confirming the skin already standing in is no new choice.
    if (skin != gSkin)
        gSkinChoice = skin->Name();
    gSkin = skin;
}

QString SkinToSave()
{
    if (!gSkinChoice.isEmpty())
        return gSkinChoice;
    return gSkin ? gSkin->Name() : QString();
}
