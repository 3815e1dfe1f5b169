/*
 * Keeps the game categories: each CCategory matches a row of the Category table, and colCategory
 * loads every row ordered by name and adds new ones. Save and Load catch database errors and show
 * them instead of passing them on. A category's games come from the master list its collection
 * hands it, and its shown name is read from that category's ini file in the current language.
 */
#include "core/model/Category.h"

#include "core/db/Database.h"
#include "core/EventGuard.h"
#include "core/model/SafeName.h"
#include "presentation/AppPath.h"
#include "presentation/Settings.h"

std::shared_ptr<colGame> CCategory::Games()
{
    // The setup gives the new game list this category's key and the master list it takes games
    // from.
    return LoadOnce(m_games, [this](colGame &c) {
        c.SetCat(m_key);
        c.SetMasterList(m_master);
    });
}

QString CCategory::LocalName()
{
    // A name that would lead outside the folder "Categories" is shown as it is.
    if (m_localName.isEmpty() && !IsSafeName(m_name))
        return m_name;
    // An empty result is not cached, so the ini file is read again on the next call.
    if (m_localName.isEmpty())
        m_localName = ReadIni(gLanguage, QStringLiteral("Name"), m_name,
                              AppPath() + QStringLiteral("/Categories/") + m_name + QStringLiteral(".ini"));
    return m_localName;
}

void CCategory::Save()
{
    try {
        // A new category has key 0, so SaveRow inserts it and the database's new key is stored.
        if (SaveRow(QStringLiteral("Category"), {QStringLiteral("CategoryKey")}, {m_key},
                    {{"CategoryName", m_name}}))
            m_key = GetConnection().LastInsertKey();
    } catch (const kel::Error &e) {
        kel::ShowError(QStringLiteral("Error saving Category info."), e.description());
    }
}

std::shared_ptr<CCategory> colCategory::Add(const QString &name)
{
    auto category = std::make_shared<CCategory>();
    category->SetName(name);
    category->SetMasterList(m_master);
    category->Save();
    // When the save failed, the key stays 0 and the category is added without a collection key.
    m_items.Add(category, category->Key() ? KeyedList<CCategory>::KeyOf(category->Key()) : QString());
    return category;
}

void colCategory::Load()
{
    try {
        auto rs = OpenRecordset(QStringLiteral("select * from Category order by CategoryName"));
        // Cleared only after the query opens, so a statement that cannot run leaves the old items
        // in place.
        m_items.Clear();
        for (; !rs->AtEnd(); rs->MoveNext()) {
            auto category = std::make_shared<CCategory>();
            category->SetMasterList(m_master);
            category->SetKey(rs->Long(QStringLiteral("CategoryKey")));
            category->SetName(rs->Text(QStringLiteral("CategoryName"), QString()));
            m_items.AddLoaded(category, category->Key());
        }
    } catch (const kel::Error &e) {
        kel::ShowError(QStringLiteral("Error loading categories."), e.description());
    }
}

std::shared_ptr<CCategory> colCategory::CategoryByName(const QString &name) const
{
    // Matching is exact and case-sensitive.
    for (const auto &category : m_items)
        if (category->Name() == name)
            return category;
    return nullptr;
}

