#include "presentation/Presentation.h"

#include "core/EventGuard.h"
#include "presentation/Settings.h"

std::unique_ptr<colSkin> gSkins;
std::shared_ptr<CSkin> gSkin;
std::unique_ptr<colSound> gSounds;
QString gSkinChoice;

namespace {

// Other skins that cannot be used are left out without a word; only the skin the player
// chose is worth a box when it is refused, saying why and which skin shows instead.
void ReportRefusedChoice(const QString &chosen)
{
    if (!gSkins || chosen.isEmpty() || gSkins->Contains(chosen))
        return;
    for (const colSkin::Refusal &r : gSkins->Refused()) {
        if (r.skin.compare(chosen, Qt::CaseInsensitive) != 0)
            continue;
        const QString instead = gSkin ? QStringLiteral("The skin \"%1\" is used instead.").arg(gSkin->Name())
                                      : QStringLiteral("No skin can be used: the plain frame is shown.");
        kel::ShowError(QStringLiteral("Error loading skins."),
                       QStringLiteral("The skin \"%1\" cannot be used:\n%2\n%3").arg(r.skin, r.reason, instead));
        return;
    }
}

} // namespace

void LoadSkin()
{
    if (!gSkins)
        return;
    const QString name = ReadSkinSetting();
    if (gSkins->Count() > 0) {
        gSkin = gSkins->Item(1);
        gSkinChoice = name;
        if (!name.isEmpty() && gSkins->Contains(name))
            gSkin = gSkins->Item(name);
        // Decoded beside the data load and the building of the window, which need it not.
        gSkin->PreloadFrame();
    }
    ReportRefusedChoice(name);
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
