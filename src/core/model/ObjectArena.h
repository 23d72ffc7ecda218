#pragma once

#include <cstddef>
#include <vector>

// Memory for the objects of one context: handed out in large blocks, given back only when
// the arena goes (a context keeps every object, deleted ones too, until it is torn down).
// Not thread-safe; each loader thread fills an arena of its own, which the context adopts.
class ObjectArena
{
public:
    ObjectArena() = default;
    ~ObjectArena();
    ObjectArena(const ObjectArena &) = delete;
    ObjectArena &operator=(const ObjectArena &) = delete;
    ObjectArena(ObjectArena &&other) noexcept;

    // 16-byte aligned.
    void *allocate(size_t bytes);
    void adopt(ObjectArena &other);
    void clear();
    // Forgets the blocks without giving them back, for a process about to end.
    void abandon();

private:
    static constexpr size_t BlockSize = 1 << 20;
    std::vector<void *> m_blocks;
    char *m_current = nullptr;
    char *m_end = nullptr;
};
