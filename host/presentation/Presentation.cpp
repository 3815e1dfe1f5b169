#include "presentation/Presentation.h"

#include "presentation/Settings.h"

std::unique_ptr<colSkin> gSkins;
std::shared_ptr<CSkin> gSkin;
std::unique_ptr<colSound> gSounds;

namespace {
// The skin a start takes for the name the settings file holds: the catalogue's skin of that
// name, else its first; none with an empty catalogue.
std::shared_ptr<CSkin> SkinForSetting(const QString &name)
{
    if (!gSkins || gSkins->Count() == 0)
        return nullptr;
    if (!name.isEmpty() && gSkins->Contains(name))
        return gSkins->Item(name);
    return gSkins->Item(1);
}
} // namespace

void LoadSkin()
{
    if (!gSkins || gSkins->Count() == 0)
        return;
    gSkin = SkinForSetting(ReadSkinSetting());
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
    SaveSettings(gSkin ? gSkin->Name() : QString());
    // Nothing is lost, whatever the writes did, while the file as the next start reads it
    // gives what a save that took would give (a file it cannot read gives the defaults and
    // the first skin).
    return StoredOptionsAreInUse(gSkin ? gSkin->Name() : QString(), [](const QString &stored, const QString &saved) {
        return SkinForSetting(stored) == SkinForSetting(saved);
    });
}
