/*
 * Gives numbered slots to keys and takes them back by age. A number indexes m_entries and is
 * either in m_free or held by a key in both m_slotByKey and m_order. insert() tries a resident
 * slot, a free one, a new page and last the tail of m_order, while beginFrame() moves the stamp
 * that protects slots already used in the frame.
 */
#include "VirtualTreeTextureAtlas.h"

#include <algorithm>

VirtualTreeTextureAtlas::VirtualTreeTextureAtlas(const QSize &slotSize, qint64 maximumBytes)
    : m_slotSize(slotSize.boundedTo(QSize(PageSize, PageSize)).expandedTo(QSize(1, 1)))
{
    // The slot size was clamped to 1 up to PageSize, so both counts are at least 1. The default
    // budget gives 64 MiB / 16 MiB = 4 pages.
    m_columns = PageSize / m_slotSize.width();
    m_rows = PageSize / m_slotSize.height();
    m_maximumPages = int(std::max<qint64>(1, maximumBytes / BytesPerPage));
}

VirtualTreeTextureAtlas::Slot VirtualTreeTextureAtlas::slotAt(int index) const
{
    const int page = index / slotsPerPage();
    const int inPage = index % slotsPerPage();
    return {page, QRect(QPoint(inPage % m_columns * m_slotSize.width(),
                               inPage / m_columns * m_slotSize.height()),
                        m_slotSize)};
}

void VirtualTreeTextureAtlas::addPage()
{
    const int first = m_pages * slotsPerPage();
    ++m_pages;
    m_entries.resize(size_t(m_pages * slotsPerPage()));
    // Handed out from the front of the page.
    for (int i = first + slotsPerPage(); i-- > first;) {
        m_entries[size_t(i)].slot = slotAt(i);
        m_free.push_back(i);
    }
}

bool VirtualTreeTextureAtlas::find(quint64 key, Slot *slot)
{
    const auto it = m_slotByKey.constFind(key);
    if (it == m_slotByKey.constEnd())
        return false;
    Entry &entry = m_entries[size_t(*it)];
    entry.frame = m_frame;
    // Splicing moves the list node itself, so the iterator kept in the entry stays valid.
    m_order.splice(m_order.begin(), m_order, entry.order);
    if (slot)
        *slot = entry.slot;
    return true;
}

bool VirtualTreeTextureAtlas::insert(quint64 key, Slot *slot)
{
    if (find(key, slot))
        return true;
    if (m_free.empty() && m_pages < m_maximumPages)
        addPage();
    int index = -1;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        if (m_order.empty())
            return false;
        index = m_order.back();
        Entry &victim = m_entries[size_t(index)];
        // The tail is the least recently used; if even that carries this frame's stamp, so do all
        // the others.
        if (victim.frame == m_frame)
            return false;
        m_slotByKey.remove(victim.key);
        m_order.pop_back();
    }
    Entry &entry = m_entries[size_t(index)];
    entry.key = key;
    entry.frame = m_frame;
    m_order.push_front(index);
    entry.order = m_order.begin();
    m_slotByKey.insert(key, index);
    if (slot)
        *slot = entry.slot;
    return true;
}

void VirtualTreeTextureAtlas::clear()
{
    m_slotByKey.clear();
    m_order.clear();
    m_free.clear();
    // Pushed from the last to the first, so slot 0 is handed out first again.
    for (int i = int(m_entries.size()); i-- > 0;) {
        m_free.push_back(i);
    }
}

void VirtualTreeTextureAtlas::reset()
{
    m_slotByKey.clear();
    m_order.clear();
    m_free.clear();
    m_entries.clear();
    m_pages = 0;
}

QRectF VirtualTreeTextureAtlas::textureRect(const Slot &slot)
{
    const QRectF r = QRectF(slot.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    return QRectF(r.x() / PageSize, r.y() / PageSize, r.width() / PageSize, r.height() / PageSize);
}
