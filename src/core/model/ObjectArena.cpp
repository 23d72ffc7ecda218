#include "ObjectArena.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>

ObjectArena::~ObjectArena()
{
    clear();
}

ObjectArena::ObjectArena(ObjectArena &&other) noexcept
    : m_blocks(std::move(other.m_blocks))
    , m_current(std::exchange(other.m_current, nullptr))
    , m_end(std::exchange(other.m_end, nullptr))
{
    other.m_blocks.clear();
}

void *ObjectArena::allocate(size_t bytes)
{
    bytes = (bytes + 15) & ~size_t(15);
    if (bytes > BlockSize / 4) {
        // Large pieces get a block of their own, in front of the current one.
        void *block = std::malloc(bytes);
        if (!block)
            throw std::bad_alloc();
        m_blocks.insert(m_blocks.begin(), block);
        return block;
    }
    if (size_t(m_end - m_current) < bytes) {
        void *block = std::malloc(BlockSize);
        if (!block)
            throw std::bad_alloc();
        m_blocks.push_back(block);
        m_current = static_cast<char *>(block);
        m_end = m_current + BlockSize;
    }
    void *result = m_current;
    m_current += bytes;
    return result;
}

void ObjectArena::adopt(ObjectArena &other)
{
    // The other arena's free tail is given up; blocks stay valid.
    m_blocks.insert(m_blocks.begin(), other.m_blocks.begin(), other.m_blocks.end());
    other.m_blocks.clear();
    other.m_current = other.m_end = nullptr;
}

void ObjectArena::abandon()
{
    // Kept where the process can still reach them, so that a leak checker sees memory left to
    // the end on purpose, not memory lost.
    static std::mutex mutex;
    static auto *leftToProcessEnd = new std::vector<void *>;
    {
        std::lock_guard<std::mutex> lock(mutex);
        leftToProcessEnd->insert(leftToProcessEnd->end(), m_blocks.begin(), m_blocks.end());
    }
    m_blocks.clear();
    m_current = m_end = nullptr;
}

void ObjectArena::clear()
{
    for (void *block : m_blocks)
        std::free(block);
    m_blocks.clear();
    m_current = m_end = nullptr;
}
