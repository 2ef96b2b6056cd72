#pragma once

#include "kit/text/text_engine_p.h"

#include <QCache>
#include <QMutex>

#include <memory>

namespace kit {

// A bounded least-recently-used cache of immutable layouts, emptied when the set of fonts changes (a
// registered file can change what a name resolves to). Thread-safe; a layout is made outside the lock.
template <typename Key, typename Value> class LayoutCache
{
public:
    explicit LayoutCache(int size)
        : m_cache(size)
    {
    }

    template <typename Make> std::shared_ptr<const Value> get(const Key &key, Make make)
    {
        const quint64 generation = TextEngine::instance().generation();
        {
            QMutexLocker lock(&m_mutex);
            if (generation != m_generation) {
                m_cache.clear();
                m_generation = generation;
            }
            if (const auto *cached = m_cache.object(key))
                return *cached;
        }
        std::shared_ptr<const Value> value = make();
        QMutexLocker lock(&m_mutex);
        if (generation == m_generation)
            m_cache.insert(key, new std::shared_ptr<const Value>(value));
        return value;
    }

    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_cache.clear();
    }

    qsizetype size()
    {
        QMutexLocker lock(&m_mutex);
        return m_cache.size();
    }

private:
    QMutex m_mutex;
    quint64 m_generation = 0;
    QCache<Key, std::shared_ptr<const Value>> m_cache;
};

} // namespace kit
