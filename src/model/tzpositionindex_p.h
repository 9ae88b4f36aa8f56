#pragma once

#include <QHash>
#include <QVector>
#include <QtGlobal>

#include <algorithm>
#include <type_traits>

// The position of the first occurrence of every key of a list, so that a
// lookup answers in constant time exactly what a search from the front would.
//
// The owner reports its own appends with appended(). A list changed in any
// other way (its length or its storage moved), or a change of the stamp the
// owner passes (bumped when a key of a listed element changes), makes the
// next lookup rebuild the table from the list.
//
// Integer keys below DenseLimit (every id an item model index can carry) sit
// in a plain array; other keys in a hash.
template <typename Key>
class TzPositionIndex
{
public:
    static constexpr int DenseLimit = 0x10000;

    template <typename List, typename KeyOf>
    int position(const List &list, const Key &key, KeyOf keyOf, quint64 stamp = 0) const
    {
        if (Q_UNLIKELY(!inStep(list, stamp)))
            rebuild(list, keyOf, stamp);
        return find(key);
    }

    template <typename List, typename KeyOf>
    bool contains(const List &list, const Key &key, KeyOf keyOf, quint64 stamp = 0) const
    {
        return position(list, key, keyOf, stamp) != -1;
    }

    // Brings the table in step with list; the result changes whenever the
    // table had to change, so callers can keep answers derived from it.
    template <typename List, typename KeyOf>
    quint64 generation(const List &list, KeyOf keyOf, quint64 stamp = 0) const
    {
        if (Q_UNLIKELY(!inStep(list, stamp)))
            rebuild(list, keyOf, stamp);
        return m_generation;
    }

    // Call right after one element was appended to list.
    template <typename List, typename KeyOf>
    void appended(const List &list, KeyOf keyOf, quint64 stamp = 0)
    {
        const qsizetype last = list.size() - 1;
        if (!m_valid || m_stamp != stamp || m_size != last) {
            m_valid = false;
            return;
        }
        const Key key = keyOf(list.at(last));
        if (find(key) == -1) {
            insert(key, int(last));
            ++m_generation;
        }
        remember(list, stamp);
    }

    void invalidate() { m_valid = false; }

private:
    static constexpr bool HasDenseKeys = std::is_integral<Key>::value;

    static bool isDense(const Key &key)
    {
        if constexpr (HasDenseKeys)
            return key >= 0 && key < DenseLimit;
        else
            return false;
    }

    int find(const Key &key) const
    {
        if constexpr (HasDenseKeys) {
            if (isDense(key))
                return int(key) < m_dense.size() ? m_dense.at(int(key)) : -1;
        }
        return m_positions.value(key, -1);
    }

    // Overwrites: callers insert each key once, or from the back.
    void insert(const Key &key, int position) const
    {
        if constexpr (HasDenseKeys) {
            if (isDense(key)) {
                const int oldSize = int(m_dense.size());
                if (int(key) >= oldSize) {
                    m_dense.resize(int(key) + 1);
                    std::fill(m_dense.begin() + oldSize, m_dense.end(), -1);
                }
                m_dense[int(key)] = position;
                return;
            }
        }
        m_positions.insert(key, position);
    }

    template <typename List>
    static const void *storageOf(const List &list)
    {
        return list.isEmpty() ? nullptr : static_cast<const void *>(&list.constFirst());
    }

    template <typename List>
    bool inStep(const List &list, quint64 stamp) const
    {
        return m_valid && m_stamp == stamp && m_size == list.size() && m_storage == storageOf(list);
    }

    template <typename List>
    void remember(const List &list, quint64 stamp) const
    {
        m_valid = true;
        m_stamp = stamp;
        m_size = list.size();
        m_storage = storageOf(list);
    }

    // Out of line, so that a lookup in step stays a few compares.
    template <typename List, typename KeyOf>
    Q_NEVER_INLINE void rebuild(const List &list, KeyOf keyOf, quint64 stamp) const
    {
        m_positions.clear();
        m_dense.clear();
        if constexpr (!HasDenseKeys)
            m_positions.reserve(int(list.size()));
        // Walking backwards leaves each key at its first position.
        for (qsizetype i = list.size() - 1; i >= 0; --i)
            insert(keyOf(list.at(i)), int(i));
        ++m_generation;
        remember(list, stamp);
    }

    mutable QHash<Key, int> m_positions;
    mutable QVector<int> m_dense;
    mutable const void *m_storage = nullptr; // not owned; only compared
    mutable qsizetype m_size = 0;
    mutable quint64 m_stamp = 0;
    mutable quint64 m_generation = 0;
    mutable bool m_valid = false;
};
