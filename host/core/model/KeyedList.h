#pragma once
// An ordered collection of shared objects, each under an optional text key ("K" followed by
// the record's key). Members are shared with whoever fetched them. Positions count from 1.
#include "core/Error.h"

#include <QHash>
#include <QString>
#include <limits>
#include <memory>
#include <vector>

template <class T>
class KeyedList {
public:
    using Ptr = std::shared_ptr<T>;

    // The text key of a record key.
    static QString KeyOf(qint64 key) { return QLatin1Char('K') + QString::number(key); }

    // Adds at the end; an empty key adds the member with no key. A key already present is
    // an error.
    void Add(Ptr item, const QString &key = QString())
    {
        if (!key.isEmpty()) {
            index();
            if (m_index.contains(key))
                throw kel::Error(457, QStringLiteral("Collection"),
                                 QStringLiteral("This key is already associated with an element of this collection"));
            m_index.insert(key, int(m_items.size()));
        }
        m_items.push_back(std::move(item));
        m_keys.push_back(key);
    }
    // Adds a row of a load under "K" & recordKey, which the database keeps unique. The
    // key texts and their index are made when a lookup first needs them, so long
    // histories load without them.
    void AddLoaded(Ptr item, qint64 recordKey)
    {
        m_items.push_back(std::move(item));
        m_keys.emplace_back();
        m_recordKeys.resize(m_items.size(), NoRecordKey);
        m_recordKeys.back() = recordKey;
        m_indexed = false;
    }

    // The member under the key, or nothing.
    Ptr Find(const QString &key) const
    {
        index();
        const auto it = m_index.constFind(key);
        return it == m_index.constEnd() ? Ptr() : m_items[size_t(it.value())];
    }
    // The member under the key; an absent key is an error.
    Ptr Item(const QString &key) const
    {
        Ptr p = Find(key);
        if (!p)
            throw kel::Error(5, QStringLiteral("Collection"), QStringLiteral("Invalid procedure call or argument"));
        return p;
    }
    // The member at a position from 1; outside the list is an error.
    Ptr At(int position) const
    {
        if (position < 1 || position > Count())
            throw kel::Error(9, QStringLiteral("Collection"), QStringLiteral("Subscript out of range"));
        return m_items[size_t(position - 1)];
    }

    int Count() const { return int(m_items.size()); }

    void Remove(const QString &key)
    {
        index();
        const auto it = m_index.constFind(key);
        if (it == m_index.constEnd())
            throw kel::Error(5, QStringLiteral("Collection"), QStringLiteral("Invalid procedure call or argument"));
        RemoveAt(it.value() + 1);
    }
    void RemoveAt(int position)
    {
        if (position < 1 || position > Count())
            throw kel::Error(9, QStringLiteral("Collection"), QStringLiteral("Subscript out of range"));
        index();
        m_items.erase(m_items.begin() + (position - 1));
        m_keys.erase(m_keys.begin() + (position - 1));
        m_indexed = false;
    }

    void Clear()
    {
        m_items.clear();
        m_keys.clear();
        m_recordKeys.clear();
        m_index.clear();
        m_indexed = true;
    }

    // Enumeration in list order.
    typename std::vector<Ptr>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<Ptr>::const_iterator end() const { return m_items.end(); }

private:
    void index() const
    {
        if (m_indexed)
            return;
        for (size_t i = 0; i < m_recordKeys.size(); ++i)
            if (m_recordKeys[i] != NoRecordKey)
                m_keys[i] = KeyOf(m_recordKeys[i]);
        m_recordKeys.clear();
        m_index.clear();
        m_index.reserve(qsizetype(m_keys.size()));
        // The first member of a key wins.
        for (size_t i = 0; i < m_keys.size(); ++i)
            if (!m_keys[i].isEmpty())
                if (!m_index.contains(m_keys[i]))
                    m_index.insert(m_keys[i], int(i));
        m_indexed = true;
    }

    static constexpr qint64 NoRecordKey = std::numeric_limits<qint64>::min();

    std::vector<Ptr> m_items;
    mutable std::vector<QString> m_keys;
    // Record keys of loaded members whose key text is not made yet (NoRecordKey: none).
    mutable std::vector<qint64> m_recordKeys;
    mutable QHash<QString, int> m_index;
    mutable bool m_indexed = true;
};

// A collection an object makes on first use: set up by `setUp`, loaded, then kept in
// `slot` for the object's lifetime. A load that fails leaves the slot empty.
template <class Collection, class SetUp>
std::shared_ptr<Collection> LoadOnce(std::shared_ptr<Collection> &slot, SetUp setUp)
{
    if (!slot) {
        auto made = std::make_shared<Collection>();
        setUp(*made);
        made->Load();
        slot = made;
    }
    return slot;
}
