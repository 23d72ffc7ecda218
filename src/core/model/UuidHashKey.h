#pragma once

#include <QHashFunctions>
#include <QUuid>

#include <cstring>

// A UUID as a hash key. Qt's own hash of a UUID folds it to 32 bits, so UUIDs that differ only
// in their first digits (as some programs number them) land in neighbouring buckets, and every
// other key that falls among them has to walk the whole run. This hash mixes all 128 bits.
struct UuidHashKey
{
    QUuid uuid;

    friend bool operator==(const UuidHashKey &a, const UuidHashKey &b) noexcept
    {
        return a.uuid == b.uuid;
    }
    friend size_t qHash(const UuidHashKey &key, size_t seed = 0) noexcept
    {
        static_assert(sizeof(QUuid) == 16);
        quint64 halves[2];
        std::memcpy(halves, &key.uuid, sizeof halves);
        return qHashMulti(seed, halves[0], halves[1]);
    }
};
