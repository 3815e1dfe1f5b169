/*
 * Builds the skin catalogue once, in the constructor. LoadSkins walks the skins folder by name,
 * makes a CSkin for each sub-folder and keeps those that are usable and fit the screen; for each
 * unusable one it records why in m_refused. Lookups by name go through IndexOf and ignore case.
 * Positions are 1-based, and a missing position or name raises error 5 through NotFound.
 */
#include "presentation/colSkin.h"

#include "core/Error.h"
#include "core/EventGuard.h"
#include "presentation/AppPath.h"

#include <QDir>
#include <QFileInfo>

namespace {
[[noreturn]] void NotFound()
{
    throw kel::Error(5, QStringLiteral("colSkin"), QStringLiteral("Invalid procedure call or argument"));
}
} // namespace

colSkin::colSkin() { LoadSkins(QDir(AppPath()).filePath(QStringLiteral("skins")), std::nullopt); }

colSkin::colSkin(const QString &skinsFolder, std::optional<QSizeF> screenPixels)
{
    LoadSkins(skinsFolder, screenPixels);
}

void colSkin::LoadSkins(const QString &skinsFolder, std::optional<QSizeF> screenPixels)
{
    // Sorted by name, so the first skin (the fallback) is the same on every machine.
    const QDir dir(skinsFolder);
    QStringList entries = dir.entryList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                                        QDir::Name | QDir::IgnoreCase);
    for (const QString &entry : entries) {
        // Only folders count, although the listing asks for files too; a name that starts with a
        // dot is skipped.
        if (entry.startsWith(QLatin1Char('.')) || !QFileInfo(dir.filePath(entry)).isDir())
            continue;
        // Only accepted skins are checked here, so a later folder still gets its own try when a
        // folder of the same name was refused.
        if (Contains(entry))
            continue; // a second folder of the same name in other letter case
        // A skin that cannot be used is left out without a word; why is kept.
        QString reason;
        try {
            auto skin = std::make_shared<CSkin>();
            skin->setName(entry);
            reason = skin->Unusable();
            // Without a screen size, the skin's own check is used. A skin with no reason that is
            // too large for the screen is dropped without an entry in m_refused.
            const bool fits = screenPixels ? skin->CanBeUsedOn(*screenPixels) : skin->CanBeUsed();
            if (reason.isEmpty() && fits)
                m_skins.append(skin);
        } catch (...) {
            // An exception while reading the skin becomes its reason, so the folder is refused
            // like any other.
            reason = kel::DescribeCurrentError();
        }
        if (!reason.isEmpty())
            m_refused.append({entry, reason});
    }
}

int colSkin::IndexOf(const QString &name) const
{
    for (int i = 0; i < m_skins.size(); ++i)
        if (m_skins[i]->Name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool colSkin::Contains(const QString &name) const { return IndexOf(name) >= 0; }

std::shared_ptr<CSkin> colSkin::Item(int position) const
{
    if (position < 1 || position > m_skins.size())
        NotFound();
    // Position 1 is m_skins[0]; positions 0 and Count() + 1 raise error 5.
    return m_skins[position - 1];
}

std::shared_ptr<CSkin> colSkin::Item(const QString &name) const
{
    const int i = IndexOf(name);
    if (i < 0)
        NotFound();
    return m_skins[i];
}

void colSkin::Remove(int position)
{
    if (position < 1 || position > m_skins.size())
        NotFound();
    m_skins.removeAt(position - 1);
}

void colSkin::Remove(const QString &name)
{
    const int i = IndexOf(name);
    if (i < 0)
        NotFound();
    m_skins.removeAt(i);
}
