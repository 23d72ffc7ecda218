#pragma once

#include <QHash>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <list>
#include <vector>

// The bookkeeping of a texture atlas for card pictures: square pages of equal slots, made one at
// a time as pictures come, within a byte budget; when the budget is spent, the slot used least
// recently goes to the next picture. Slots used in the current frame are never taken, so a frame
// that wants more pictures than fit draws the rest without one. Holds no pixels: the renderer
// uploads into the slots it is given.
class VirtualTreeTextureAtlas
{
public:
    static constexpr int PageSize = 2048;
    static constexpr qint64 BytesPerPage = qint64(PageSize) * PageSize * 4;
    static constexpr qint64 DefaultMaximumBytes = 64ll * 1024 * 1024;

    struct Slot
    {
        int page = -1;
        QRect rect; // pixels in the page
    };

    explicit VirtualTreeTextureAtlas(const QSize &slotSize, qint64 maximumBytes = DefaultMaximumBytes);

    QSize slotSize() const { return m_slotSize; }
    int slotsPerPage() const { return m_columns * m_rows; }
    int maximumPages() const { return m_maximumPages; }
    int capacity() const { return slotsPerPage() * m_maximumPages; }
    int pageCount() const { return m_pages; }
    qint64 byteSize() const { return qint64(m_pages) * BytesPerPage; }
    int residentCount() const { return int(m_slotByKey.size()); }

    // Starts a frame: from now on the slots found or inserted are the frame's.
    void beginFrame() { ++m_frame; }
    // The slot holding the key's picture, marked as used (false when it is not resident).
    bool find(quint64 key, Slot *slot);
    bool contains(quint64 key) const { return m_slotByKey.contains(key); }
    // A slot for a new picture of the key: a free one, a new page's, or the least recently used
    // one's. False when every slot is in use in this frame.
    bool insert(quint64 key, Slot *slot);
    // Forgets every picture (the pages stay allocated).
    void clear();
    // Forgets the pages too (after the textures were lost with their context).
    void reset();

    // A slot's rectangle in texture coordinates (0…1), inset by half a pixel against bleeding.
    static QRectF textureRect(const Slot &slot);

private:
    struct Entry
    {
        quint64 key = 0;
        quint64 frame = 0;
        Slot slot;
        std::list<int>::iterator order;
    };
    void addPage();
    Slot slotAt(int index) const;

    QSize m_slotSize;
    int m_columns = 1;
    int m_rows = 1;
    int m_maximumPages = 1;
    int m_pages = 0;
    quint64 m_frame = 1;
    std::vector<Entry> m_entries;
    std::vector<int> m_free;
    std::list<int> m_order; // most recently used first
    QHash<quint64, int> m_slotByKey;
};
