#pragma once
// Categories of games: one CCategory per row of Category, and colCategory (gCategories).
#include "core/model/Game.h"
#include "core/model/KeyedList.h"

#include <QString>
#include <memory>

class CCategory {
public:
    // The category's games, from the master list, made and loaded on first use.
    std::shared_ptr<colGame> Games();
    // The master list its games are taken from (its collection sets it).
    void SetMasterList(std::weak_ptr<const colGame> master) { m_master = std::move(master); }
    // The name as the games' settings files write it.
    QString Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    // The name in the current language from "Categories/<name>.ini", read once.
    QString LocalName();
    qint32 Key() const { return m_key; }
    void SetKey(qint32 key) { m_key = key; }
    // Inserts or updates the Category row; shows "Error saving Category info." on failure.
    void Save();

private:
    qint32 m_key = 0;
    QString m_name;
    QString m_localName;
    std::shared_ptr<colGame> m_games;
    std::weak_ptr<const colGame> m_master;
};

class colCategory {
public:
    // A new category of that name, saved and added under its new key.
    std::shared_ptr<CCategory> Add(const QString &name);
    // By position from 1, or by collection key ("K" & key, which callers form themselves).
    std::shared_ptr<CCategory> Item(int position) const { return m_items.At(position); }
    std::shared_ptr<CCategory> Item(const QString &key) const { return m_items.Item(key); }
    int Count() const { return m_items.Count(); }
    void Remove(int position) { m_items.RemoveAt(position); }
    void Remove(const QString &key) { m_items.Remove(key); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }
    // Every row of Category by name. Shows "Error loading categories." on failure.
    void Load();
    // The first category whose stored name equals name exactly, else nothing.
    std::shared_ptr<CCategory> CategoryByName(const QString &name) const;
    // The master list whose games its categories list.
    void SetMasterList(std::weak_ptr<const colGame> master) { m_master = std::move(master); }

private:
    KeyedList<CCategory> m_items;
    std::weak_ptr<const colGame> m_master;
};
