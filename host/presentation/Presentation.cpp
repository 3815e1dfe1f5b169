#include "presentation/Presentation.h"

#include "core/EventGuard.h"
#include "presentation/Settings.h"

#include <QStringList>

std::unique_ptr<colSkin> gSkins;
std::shared_ptr<CSkin> gSkin;
std::unique_ptr<colSound> gSounds;
QString gSkinChoice;

namespace {

// Skins left out of the catalogue are named with the file and key at fault, so the user
// learns why a skin is missing (or why another one is shown).
void ReportRefusedSkins(const QString &saved)
{
    if (!gSkins || gSkins->Refused().isEmpty())
        return;
    QStringList lines;
    bool savedRefused = false;
    for (const colSkin::Refusal &r : gSkins->Refused()) {
        lines << QStringLiteral("The skin \"%1\" cannot be used:\n%2").arg(r.skin, r.reason);
        savedRefused = savedRefused || r.skin.compare(saved, Qt::CaseInsensitive) == 0;
    }
    if (!gSkin)
        lines << QStringLiteral("No skin can be used: the plain frame is shown.");
    else
        lines << (savedRefused ? QStringLiteral("The skin \"%1\" is used instead.") : QStringLiteral("The skin \"%1\" is used."))
                     .arg(gSkin->Name());
    kel::ShowError(QStringLiteral("Error loading skins."), lines.join(QLatin1Char('\n')));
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
        // Decoded while little else is held, so its passing full-size copy adds least to
        // the program's peak memory.
        gSkin->PreloadFrame();
    }
    ReportRefusedSkins(name);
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
