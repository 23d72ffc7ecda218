/*
 * Makes each UUID from two 64-bit draws, whose 16 bytes are then stamped with the version and
 * variant bits.
 */
#include "core/model/RandomUuid.h"

#include <QByteArrayView>
#include <QRandomGenerator>

#include <cstring>

namespace {

// xoshiro256**: 256 bits of state, a few instructions a number.
class FastGenerator
{
public:
    FastGenerator()
    {
        // From an all-zero state next() would return zero forever, so such a seed is drawn again.
        do
            QRandomGenerator::system()->fillRange(m_state, 4);
        while (!(m_state[0] | m_state[1] | m_state[2] | m_state[3]));
    }

    quint64 next()
    {
        const quint64 result = rotate(m_state[1] * 5, 7) * 9;
        const quint64 t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = rotate(m_state[3], 45);
        return result;
    }

private:
    // Needs k from 1 to 63, since a shift by 64 is undefined.
    static quint64 rotate(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }
    quint64 m_state[4];
};

} // namespace

QUuid RandomUuid::create()
{
    thread_local FastGenerator generator;
    const quint64 bits[2] = {generator.next(), generator.next()};
    uchar bytes[16];
    std::memcpy(bytes, bits, 16);
    // Six of the 128 bits become fixed here and below: 0xff turns into 0x4f, leaving 122 random
    // bits.
    bytes[6] = uchar((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = uchar((bytes[8] & 0x3f) | 0x80); // the RFC 4122 variant
    return QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char *>(bytes), 16));
}
