#include "presentation/Presentation.h"

#include "presentation/Settings.h"

#include <QFileInfo>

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
    // Decoded beside the data load and the building of the window, which need it not.
    gSkin->PreloadFrame();
}

void ChooseSkin(const std::shared_ptr<CSkin> &skin)
{
    if (skin)
        gSkin = skin;
}

bool SaveOptions()
{
    const QString skin = gSkin ? gSkin->Name() : QString();
    if (SaveSettings(skin))
        return true;
    // A file the next start cannot read gives it the defaults and the first skin: while those
    // are in use, nothing is lost.
    const bool unread = !QFileInfo::exists(gSettingsFile) || !SettingsTooLarge().isEmpty();
    const bool firstSkin = !gSkins || gSkins->Count() == 0 || gSkins->Item(1) == gSkin;
    return unread && OptionsAreDefaults() && firstSkin;
}
