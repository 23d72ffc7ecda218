/*
 * Stores an object's values compactly and keeps both ends of its relationships in step. The
 * attributes of BaseObjectSlots are members; the others are cells packed into one block, and a bit
 * mask tells which exist, so a missing cell is an attribute without a value. Relationships are
 * pointers in a block of their own or, when the caller supplies memory, in front of the cells.
 * Setters check or normalize what they get and write through the primitive functions, which report
 * to the context when asked to record. Change notifications follow once both ends are written.
 */
#include "BaseObject.h"

#include "core/model/BaseMedia.h"
#include "core/model/ManagedObjectContext.h"
#include "core/model/MediaRelation.h"
#include "core/model/ModelSchema.h"
#include "core/model/RandomUuid.h"

#include <QDebug>
#include <QUuid>
#include <QtEndian>
#include <QtAlgorithms>

#include <cstring>

#include <algorithm>

namespace {


// Brings a value to the form rawAttribute() answers, so that the two can be compared directly. An
// invalid result means no value: an empty text, empty data and an invalid date all end there.
// Dates are turned to UTC because the slots hold milliseconds since the epoch and are read back as
// UTC.
QVariant normalized(AttributeType type, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (type) {
    case AttributeType::String: {
        const QString s = value.toString();
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case AttributeType::Integer:
        return QVariant(value.toLongLong());
    case AttributeType::Double:
        return QVariant(value.toDouble());
    case AttributeType::Boolean:
        return QVariant(value.toBool());
    case AttributeType::Date: {
        QDateTime d = value.toDateTime();
        return d.isValid() ? QVariant(d.toUTC()) : QVariant();
    }
    case AttributeType::DayDate: {
        const QDate d = value.toDate();
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case AttributeType::Data: {
        const QByteArray b = value.toByteArray();
        return b.isEmpty() ? QVariant() : QVariant(b);
    }
    }
    return {};
}

// The most common changes give a value of the attribute's own type (a text, a day): it is
// compared with the value in the slot and stored as it is, without a conversion or a generic
// comparison. Empty texts and invalid days are stored as no value, as normalized() does.
enum class SameTypeChange { NotSameType, Unchanged, Cleared, Stored };

bool isEmptyValue(const QString &text) { return text.isEmpty(); }
bool isEmptyValue(const QDate &date) { return !date.isValid(); }

// current: the value the attribute has, null when it has none.
template <typename T>
SameTypeChange sameTypeChange(const T *current, const QVariant &value)
{
    // The type must match exactly, since the variant's memory is read as a T just below. With
    // "Anna" stored, "Anna" gives Unchanged, "" gives Cleared and "Eva" gives Stored; with nothing
    // stored, "" is Unchanged, so no change is reported.
    if (value.metaType() != QMetaType::fromType<T>())
        return SameTypeChange::NotSameType;
    const T &v = *static_cast<const T *>(value.constData());
    if (isEmptyValue(v))
        return current ? SameTypeChange::Cleared : SameTypeChange::Unchanged;
    if (current && *current == v)
        return SameTypeChange::Unchanged;
    return SameTypeChange::Stored;
}

// Takes lists apart to any depth, so a key path through two to-many relationships yields one flat
// list: [[1, 2], [3]] arrives as 1, 2, 3. Invalid values are dropped, so the result can be shorter
// than the number of objects visited.
void appendFlattened(QVariantList &out, const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<ObjectList>()) {
        for (BaseObject *o : v.value<ObjectList>())
            out.append(QVariant::fromValue(o));
    } else if (v.metaType().id() == QMetaType::QVariantList) {
        for (const QVariant &e : v.toList())
            appendFlattened(out, e);
    } else if (v.isValid()) {
        out.append(v);
    }
}

} // namespace

namespace {

// Each cell has one of two widths: texts and data take the wide one, all other types 8 bytes. The
// offset arithmetic below depends on these two sizes, hence the assertions.
constexpr size_t NarrowCell = 8;
constexpr size_t WideCell = sizeof(QString);
static_assert(sizeof(QByteArray) == WideCell && sizeof(qint64) == NarrowCell
              && sizeof(double) == NarrowCell);

// One pointer for each relationship, to-one and to-many alike. A to-many slot points to a list
// that is allocated apart, when the first object is inserted.
size_t relationBlockSize(const EntityDescription *entity)
{
    return size_t(entity->toOneCount() + entity->toManyCount()) * sizeof(void *);
}

// Copies the bytes instead of casting the pointer, because the block is plain char memory. The
// meaning depends on the attribute's type: a number, a flag, milliseconds or a Julian day. A
// double is read by its own copy in rawAttribute().
qint64 narrowCell(const char *cell)
{
    qint64 v;
    std::memcpy(&v, cell, sizeof v);
    return v;
}

// The number of bits set, in a few instructions of the baseline x86-64 (which has no population
// count instruction: the compiler's builtin is a library call there). Every cell access counts
// the cells before it.
constexpr size_t bitCount(quint64 v)
{
    // The counts are built up side by side: each pair of bits, then each group of four, then each
    // byte holds its own number of set bits. The multiplication adds the eight byte counts into
    // the top byte, and the shift by 56 brings it down. 0x8000000000000101 has three bytes with a
    // count of 1, which gives 3.
    v -= (v >> 1) & 0x5555555555555555ULL;
    v = (v & 0x3333333333333333ULL) + ((v >> 2) & 0x3333333333333333ULL);
    v = (v + (v >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
    return size_t((v * 0x0101010101010101ULL) >> 56);
}
static_assert(bitCount(0) == 0 && bitCount(~quint64(0)) == 64 && bitCount(0x8000000000000101ULL) == 3);

// Cells are moved to another place in their block, or to another block, by copying their bytes:
// texts and data are relocatable (their object holds only a pointer to shared data).
static_assert(QTypeInfo<QString>::isRelocatable && QTypeInfo<QByteArray>::isRelocatable);

size_t cellWidth(const EntityDescription *entity, int cell)
{
    return entity->wideCellMask() >> cell & 1 ? WideCell : NarrowCell;
}

// The bytes the cells of cellMask take: 8 a cell and the rest of a text's or data's cell for
// each wide one.
size_t cellBytes(const EntityDescription *entity, quint64 cellMask)
{
    // With 24-byte texts, three cells of which one is a text take 8 * 3 + 16 * 1 = 40 bytes.
    return NarrowCell * bitCount(cellMask) + (WideCell - NarrowCell) * bitCount(cellMask & entity->wideCellMask());
}

// Where a cell starts in a block holding the cells of cellMask: after those before it.
size_t offsetOfCell(const EntityDescription *entity, quint64 cellMask, int cell)
{
    // The cell itself need not be in the mask, which lets insertCell() ask where a new one
    // belongs. For mask 1011 and cell 3 the lower bits are 111, leaving 011: the cell starts after
    // cells 0 and 1.
    return cellBytes(entity, cellMask & ((quint64(1) << cell) - 1));
}

} // namespace

size_t BaseObject::cellBlockSize(const EntityDescription *entity, quint64 cellMask)
{
    return cellBytes(entity, cellMask);
}

// The size of a block for the constructor's slotMemory. The constructor lays it out in the same
// order, relationship pointers first and then the cells, so the memory has to be made for the same
// entity and the same mask.
size_t BaseObject::slotBlockSize(const EntityDescription *entity, quint64 cellMask)
{
    return relationBlockSize(entity) + cellBlockSize(entity, cellMask);
}

// With slotMemory, relationships and cells live in the caller's block, which this object does not
// free. Without it, a block for the relationships is allocated if the entity has any, and cellMask
// is ignored: the object starts without cells and insertCell() makes their block later.
BaseObject::BaseObject(const EntityDescription *entity, void *slotMemory, quint64 cellMask)
    : m_entity(entity)
{
    const size_t toOne = size_t(entity->toOneCount());
    const size_t toMany = size_t(entity->toManyCount());
    const size_t relationBytes = relationBlockSize(entity);
    char *block = static_cast<char *>(slotMemory);
    if (!block && relationBytes) {
        block = static_cast<char *>(::operator new(relationBytes));
        m_slotsOwned = true;
    }
    if (block) {
        m_toOne = reinterpret_cast<BaseObject **>(block);
        std::fill(m_toOne, m_toOne + toOne, nullptr);
        // The to-many pointers begin right after the to-one pointers, so m_toOne is the start of
        // the whole block even for an entity without to-one relationships. The destructor frees
        // the block through it.
        m_toMany = reinterpret_cast<ObjectList **>(m_toOne + toOne);
        std::fill(m_toMany, m_toMany + toMany, nullptr);
    }
    if (slotMemory && cellMask) {
        m_cells = block + relationBytes;
        m_cellMask = cellMask;
        m_cellCapacity = quint16(cellBytes(entity, cellMask));
        char *at = m_cells;
        // Clearing the lowest set bit each round visits the cells in ascending order, which is the
        // order they lie in. Mask 1010 handles cell 1 first and then cell 3, so a running address
        // is enough and no offset has to be worked out.
        for (quint64 bits = cellMask; bits; bits &= bits - 1) {
            const int cell = qCountTrailingZeroBits(bits);
            constructCell(cell, at);
            at += cellWidth(entity, cell);
        }
    }
}

BaseObject::~BaseObject()
{
    // Texts and data must be destroyed while their block still exists. The to-many lists go before
    // the relationship block, because the pointers to them are stored in it. Deleting a list
    // leaves the objects it names alone.
    destroyCells();
    if (m_cellsOwned)
        ::operator delete(m_cells);
    if (m_toMany) {
        for (int i = 0; i < m_entity->toManyCount(); ++i)
            delete m_toMany[i];
    }
    if (m_slotsOwned)
        ::operator delete(m_toOne);
}

// Makes raw bytes into a valid empty value. Texts and data need a constructed object there before
// anything can be assigned to them; for the other types zeroed bytes are enough. Cell numbers
// start after the base slots, hence the added Count.
void BaseObject::constructCell(int cell, char *at)
{
    switch (m_entity->attributes()[size_t(cell + BaseObjectSlots::Count)].type) {
    case AttributeType::String:
        new (at) QString();
        break;
    case AttributeType::Data:
        new (at) QByteArray();
        break;
    default:
        std::memset(at, 0, NarrowCell);
    }
}

// Gives up the shared data a text or data cell refers to; the other types hold nothing to release.
// The bytes are not a valid text afterwards until constructCell() runs on them again.
void BaseObject::destroyCell(int cell, char *at)
{
    switch (m_entity->attributes()[size_t(cell + BaseObjectSlots::Count)].type) {
    case AttributeType::String:
        reinterpret_cast<QString *>(at)->~QString();
        break;
    case AttributeType::Data:
        reinterpret_cast<QByteArray *>(at)->~QByteArray();
        break;
    default:
        break;
    }
}

void BaseObject::destroyCells()
{
    // A block with 8-byte cells alone needs no walk. The mask and the bytes stay as they are, so
    // the cells must not be read after this.
    if (!(m_cellMask & m_entity->wideCellMask()))
        return;
    char *at = m_cells;
    for (quint64 bits = m_cellMask; bits; bits &= bits - 1) {
        const int cell = qCountTrailingZeroBits(bits);
        destroyCell(cell, at);
        at += cellWidth(m_entity, cell);
    }
}

void BaseObject::insertCell(int cell)
{
    // The cells after the new one move up by its width, within the block while it has room;
    // otherwise into a new block with room for more, so that setting an object's attributes one
    // after the other does not take a block for each. The room grows by half of what the cells
    // take (never beyond what all the entity's attributes take): a tree made in memory, by an
    // import or a generator, holds hundreds of thousands of objects, and room for every
    // attribute of each, or for twice its cells, would be tens of megabytes it never uses.
    const size_t width = cellWidth(m_entity, cell);
    // Size and offset are taken from the mask without the new cell, which the callers guarantee is
    // not set yet.
    const size_t used = cellBytes(m_entity, m_cellMask);
    const size_t offset = offsetOfCell(m_entity, m_cellMask, cell);
    if (used + width <= m_cellCapacity) {
        // The old and new places of the moved cells overlap, which memmove allows and memcpy does
        // not.
        std::memmove(m_cells + offset + width, m_cells + offset, used - offset);
    } else {
        // One bit for each attribute beyond the base slots: ten of them give ~0 >> 54, the lowest
        // ten bits. The size test keeps an entity without any from shifting by 64, which C++
        // leaves undefined.
        const quint64 allCells = m_entity->attributes().size() > size_t(BaseObjectSlots::Count)
                                     ? ~quint64(0) >> (64 - (m_entity->attributes().size() - BaseObjectSlots::Count))
                                     : 0;
        const size_t whole = cellBytes(m_entity, allCells);
        // Growth by half is raised to what the new cell needs and capped at the full set. With 40
        // bytes used and a 24-byte cell, 60 is raised to 64; with 80 used and an 8-byte cell it is
        // 120 unless the full set is smaller. The lower bound cannot exceed the upper one, since
        // the new cell belongs to the full set and is not yet in use.
        const size_t capacity = std::clamp(used + used / 2, used + width, whole);
        char *block = static_cast<char *>(::operator new(capacity));
        if (used) {
            // Copies in two parts and leaves a gap of the cell's width between them for
            // constructCell().
            std::memcpy(block, m_cells, offset);
            std::memcpy(block + offset + width, m_cells + offset, used - offset);
        }
        // No destructors run on the old cells: their bytes, and with them their shared data, now
        // belong to the new block. A block that came with the constructor's memory stays with
        // whoever supplied it.
        if (m_cellsOwned)
            ::operator delete(m_cells);
        m_cells = block;
        m_cellsOwned = true;
        m_cellCapacity = quint16(capacity);
    }
    constructCell(cell, m_cells + offset);
    m_cellMask |= quint64(1) << cell;
}

// Expects the cell to exist, as its bytes are destroyed without a test of the mask.
void BaseObject::removeCell(int cell)
{
    // The block keeps its room for the next value.
    const size_t width = cellWidth(m_entity, cell);
    const size_t used = cellBytes(m_entity, m_cellMask);
    const size_t offset = offsetOfCell(m_entity, m_cellMask, cell);
    destroyCell(cell, m_cells + offset);
    // Closes the gap after the value is destroyed. With cells of 8, 24 and 8 bytes, removing the
    // middle one moves 40 - 8 - 24 = 8 bytes down to offset 8.
    std::memmove(m_cells + offset, m_cells + offset + width, used - offset - width);
    m_cellMask &= ~(quint64(1) << cell);
}

// Null when the attribute has no value. The index must be that of a text attribute beyond the base
// slots. The pointer leads into the cell block, so it holds only until a cell is inserted or
// removed, which can move or free the bytes.
const QString *BaseObject::stringCell(int index) const
{
    const int cell = index - BaseObjectSlots::Count;
    if (!(m_cellMask >> cell & 1))
        return nullptr;
    return reinterpret_cast<const QString *>(m_cells + offsetOfCell(m_entity, m_cellMask, cell));
}

// The description is checked against this object's own entity, by index and type, before the
// cell's bytes are taken for a text. Unlike value(), this neither falls back to the default value
// nor works out pending cached values first.
const QString *BaseObject::stringAttribute(const AttributeDescription *attribute) const
{
    if (!attribute || attribute->index < BaseObjectSlots::Count || attribute->type != AttributeType::String
        || attribute->index >= int(m_entity->attributes().size())
        || m_entity->attributes()[size_t(attribute->index)].type != attribute->type)
        return nullptr;
    return stringCell(attribute->index);
}

// Answers the stored milliseconds without building a QDateTime. When it returns false, *msecs is
// left untouched. The creation and change dates are base slots and are refused here.
bool BaseObject::dateAttributeMSecs(const AttributeDescription *attribute, qint64 *msecs) const
{
    if (!attribute || attribute->index < BaseObjectSlots::Count || attribute->type != AttributeType::Date
        || attribute->index >= int(m_entity->attributes().size())
        || m_entity->attributes()[size_t(attribute->index)].type != attribute->type)
        return false;
    const int cell = attribute->index - BaseObjectSlots::Count;
    if (!(m_cellMask >> cell & 1))
        return false;
    *msecs = narrowCell(m_cells + offsetOfCell(m_entity, m_cellMask, cell));
    return true;
}

QDate BaseObject::dayDateAttribute(const AttributeDescription *attribute) const
{
    if (!attribute || attribute->index < BaseObjectSlots::Count || attribute->type != AttributeType::DayDate
        || attribute->index >= int(m_entity->attributes().size())
        || m_entity->attributes()[size_t(attribute->index)].type != attribute->type)
        return {};
    const int cell = attribute->index - BaseObjectSlots::Count;
    if (!(m_cellMask >> cell & 1))
        return {};
    // The cell holds the Julian day number, so no time zone plays a part in a day.
    return QDate::fromJulianDay(narrowCell(m_cells + offsetOfCell(m_entity, m_cellMask, cell)));
}

const ObjectList &BaseObject::emptyObjectList()
{
    // Static, so that functions answering a reference can hand it out for a missing relationship
    // without it going out of scope.
    static const ObjectList empty;
    return empty;
}

// Writes exactly 36 characters to out and no terminating zero, so the caller supplies the room and
// the length.
void BaseObject::uuidChars(const QUuid &uuid, bool lowerCase, char *out)
{
    // The bytes in the order of RFC 4122 (big-endian fields), without making a byte array.
    uchar bytes[16];
    // The shifts are 24, 16, 8 and 0: data1 of 0x12345678 gives the bytes 12, 34, 56, 78.
    for (int i = 0; i < 4; ++i)
        bytes[i] = uchar(uuid.data1 >> (24 - 8 * i));
    bytes[4] = uchar(uuid.data2 >> 8);
    bytes[5] = uchar(uuid.data2);
    bytes[6] = uchar(uuid.data3 >> 8);
    bytes[7] = uchar(uuid.data3);
    memcpy(bytes + 8, uuid.data4, 8);
    const char *digits = lowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 make the groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            *out++ = '-';
        *out++ = digits[uchar(bytes[i]) >> 4];
        *out++ = digits[uchar(bytes[i]) & 0xf];
    }
}

QString BaseObject::uuidText(const QUuid &uuid, bool lowerCase)
{
    char text[36];
    uuidChars(uuid, lowerCase, text);
    return QString::fromLatin1(text, 36);
}

namespace {

// The UUID of 8-4-4-4-12 hex digits whose letters are all small or all capitals; a null one
// for any other text.
template <typename Char>
QUuid canonicalUuid(const Char *text, qsizetype size, bool *lowerCase)
{
    // The length is tested first, since the fixed positions are read without further checks.
    if (size != 36 || text[8] != Char('-') || text[13] != Char('-') || text[18] != Char('-')
        || text[23] != Char('-'))
        return {};
    // Where each byte's two digits start.
    static constexpr int starts[16] = {0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
    // One flag is all that is kept about the letters, so text with both cases is refused:
    // uuidText() could not give it back as it was. A text with digits alone leaves lower false,
    // which does no harm because it reads the same in either case.
    bool lower = false, upper = false;
    auto digit = [&](Char c) {
        if (c >= Char('0') && c <= Char('9'))
            return int(c - Char('0'));
        if (c >= Char('a') && c <= Char('f')) {
            lower = true;
            return int(c - Char('a')) + 10;
        }
        if (c >= Char('A') && c <= Char('F')) {
            upper = true;
            return int(c - Char('A')) + 10;
        }
        return -1;
    };
    uchar bytes[16];
    for (int i = 0; i < 16; ++i) {
        const int high = digit(text[starts[i]]);
        const int low = digit(text[starts[i] + 1]);
        if (high < 0 || low < 0)
            return {};
        // "3f" gives 3 * 16 + 15 = 63.
        bytes[i] = uchar(high * 16 + low);
    }
    if (lower && upper)
        return {};
    if (lowerCase)
        *lowerCase = lower;
    return QUuid(qFromBigEndian<quint32>(bytes), qFromBigEndian<quint16>(bytes + 4),
                 qFromBigEndian<quint16>(bytes + 6), bytes[8], bytes[9], bytes[10], bytes[11],
                 bytes[12], bytes[13], bytes[14], bytes[15]);
}

} // namespace

QUuid BaseObject::uuidOfText(QStringView text, bool *lowerCase)
{
    return canonicalUuid(text.utf16(), text.size(), lowerCase);
}

// Answers what is stored and nothing more: an invalid variant stands for no value, without the
// default that value() puts in its place. The two flags are the exception, as they are plain
// members and have a value at any time.
QVariant BaseObject::rawAttribute(int index) const
{
    switch (index) {
    case BaseObjectSlots::UniqueID:
        if (m_customUniqueID)
            return *m_customUniqueID;
        if (m_uuid.isNull())
            return {};
        return uuidText(m_uuid, m_uuidLowerCase);
    case BaseObjectSlots::CreationDate:
        return m_creationMSecs == NoDate
                   ? QVariant()
                   : QVariant(QDateTime::fromMSecsSinceEpoch(m_creationMSecs, Qt::UTC));
    case BaseObjectSlots::ChangeDate:
        return m_changeMSecs == NoDate
                   ? QVariant()
                   : QVariant(QDateTime::fromMSecsSinceEpoch(m_changeMSecs, Qt::UTC));
    case BaseObjectSlots::IsBookmarked:
        return m_isBookmarked;
    case BaseObjectSlots::IsPrivate:
        return m_isPrivate;
    default:
        break;
    }
    const int cell = index - BaseObjectSlots::Count;
    if (!(m_cellMask >> cell & 1))
        return {};
    const char *at = m_cells + offsetOfCell(m_entity, m_cellMask, cell);
    switch (m_entity->attributes()[size_t(index)].type) {
    case AttributeType::String:
        return *reinterpret_cast<const QString *>(at);
    case AttributeType::Data:
        return *reinterpret_cast<const QByteArray *>(at);
    case AttributeType::Integer:
        return QVariant(narrowCell(at));
    case AttributeType::Boolean:
        return QVariant(narrowCell(at) != 0);
    case AttributeType::Double: {
        double v;
        std::memcpy(&v, at, sizeof v);
        return QVariant(v);
    }
    case AttributeType::Date:
        return QDateTime::fromMSecsSinceEpoch(narrowCell(at), Qt::UTC);
    case AttributeType::DayDate:
        return QDate::fromJulianDay(narrowCell(at));
    }
    return {};
}

// Writes the slot alone. Undo, the context, the index of unique IDs and the change notification
// are left to the callers. An invalid variant means no value, and callers are expected to have
// turned empty texts into one, since a valid empty text would get a cell here.
void BaseObject::setRawAttribute(int index, const QVariant &value)
{
    switch (index) {
    case BaseObjectSlots::UniqueID: {
        const QString text = value.toString();
        bool lowerCase = false;
        // A canonical UUID is kept as 16 bytes and a flag for its letters; any other text is kept
        // whole on the heap. Each branch clears the other form, because readers look at the custom
        // text first and would go on answering an old one.
        const QUuid uuid = uuidOfText(text, &lowerCase);
        if (!uuid.isNull()) {
            m_uuid = uuid;
            m_uuidLowerCase = lowerCase;
            m_customUniqueID.reset();
        } else {
            m_uuid = QUuid();
            m_customUniqueID.reset(text.isEmpty() ? nullptr : new QString(text));
        }
        break;
    }
    case BaseObjectSlots::CreationDate:
        m_creationMSecs = value.isValid() ? value.toDateTime().toMSecsSinceEpoch() : NoDate;
        break;
    case BaseObjectSlots::ChangeDate:
        m_changeMSecs = value.isValid() ? value.toDateTime().toMSecsSinceEpoch() : NoDate;
        break;
    case BaseObjectSlots::IsBookmarked:
        m_isBookmarked = value.toBool();
        break;
    case BaseObjectSlots::IsPrivate:
        m_isPrivate = value.toBool();
        break;
    default: {
        // The value in the attribute's own type; a value that cannot be one leaves no cell.
        const AttributeType type = m_entity->attributes()[size_t(index)].type;
        bool valid = value.isValid();
        qint64 narrow = 0;
        switch (type) {
        case AttributeType::String:
        case AttributeType::Data:
            break;
        case AttributeType::Integer:
        case AttributeType::Boolean:
            narrow = type == AttributeType::Boolean ? qint64(value.toBool()) : value.toLongLong();
            break;
        case AttributeType::Double: {
            // The bits of the double travel in the integer variable, so that one copy at the end
            // writes every 8-byte type.
            const double d = value.toDouble();
            std::memcpy(&narrow, &d, sizeof d);
            break;
        }
        case AttributeType::Date: {
            const QDateTime d = value.toDateTime();
            valid = valid && d.isValid();
            narrow = valid ? d.toMSecsSinceEpoch() : 0;
            break;
        }
        case AttributeType::DayDate:
            narrow = value.toDate().toJulianDay();
            break;
        }
        const int cell = index - BaseObjectSlots::Count;
        const quint64 bit = quint64(1) << cell;
        if (!valid) {
            if (m_cellMask & bit)
                removeCell(cell);
            return;
        }
        // The cell has to exist before its address is worked out, because inserting it can move
        // the whole block.
        if (!(m_cellMask & bit))
            insertCell(cell);
        char *at = m_cells + offsetOfCell(m_entity, m_cellMask, cell);
        if (type == AttributeType::String)
            *reinterpret_cast<QString *>(at) = value.metaType() == QMetaType::fromType<QString>()
                                                   ? *static_cast<const QString *>(value.constData())
                                                   : value.toString();
        else if (type == AttributeType::Data)
            *reinterpret_cast<QByteArray *>(at) = value.toByteArray();
        else
            std::memcpy(at, &narrow, sizeof narrow);
    }
    }
}

// Parses the bytes directly, and makes a QString just for text that is not a canonical UUID. Like
// setRawAttribute() it records and notifies nothing.
void BaseObject::setUniqueIDFromUtf8(const char *text, int length)
{
    bool lower = false;
    const QUuid uuid = canonicalUuid(text, length, &lower);
    if (!uuid.isNull()) {
        m_uuid = uuid;
        m_uuidLowerCase = lower;
        m_customUniqueID.reset();
        return;
    }
    setRawAttribute(BaseObjectSlots::UniqueID, QString::fromUtf8(text, length));
}

ObjectList &BaseObject::mutableToMany(int index)
{
    // A reference to the slot, so that the new list is stored in the object. A relationship
    // without objects costs just a null pointer, which primitiveRemoveAtFromToMany() restores when
    // the last object goes.
    ObjectList *&slot = m_toMany[index];
    if (!slot)
        slot = new ObjectList;
    return *slot;
}

// The key is looked up as an attribute, then a relationship, then a derived property. An empty
// to-one relationship answers an invalid variant, not one holding a null pointer, so isValid()
// tells whether an object is there. An unknown key answers an invalid variant too.
QVariant BaseObject::value(const QString &key) const
{
    if (const AttributeDescription *a = m_entity->attribute(key))
        return value(a);
    if (const RelationshipDescription *r = m_entity->relationship(key)) {
        if (r->toMany)
            return QVariant::fromValue(toMany(r));
        BaseObject *o = toOne(r);
        return o ? QVariant::fromValue(o) : QVariant();
    }
    if (const DerivedPropertyDescription *d = m_entity->derivedProperty(key))
        return d->getter(this);
    return {};
}

QVariant BaseObject::value(const AttributeDescription *attribute) const
{
    // A derived value still waiting for the end of the batch is worked out when read.
    if (m_context && m_context->hasPendingCachedValues())
        m_context->updatePendingCachedValues(this);
    const QVariant v = rawAttribute(attribute->index);
    return v.isValid() ? v : attribute->defaultValue;
}

// True means the key was found and its setter called, not that anything changed: a to-one
// relationship given an object of the wrong kind warns, keeps its old value and still answers
// true. An unknown key or a derived property without a setter answers false.
bool BaseObject::setValue(const QString &key, const QVariant &value)
{
    if (const AttributeDescription *a = m_entity->attribute(key)) {
        setAttributeValue(a->index, value);
        return true;
    }
    if (const RelationshipDescription *r = m_entity->relationship(key)) {
        if (r->toMany)
            setToMany(key, value.value<ObjectList>());
        else
            setToOne(r, value.value<BaseObject *>());
        return true;
    }
    if (const DerivedPropertyDescription *d = m_entity->derivedProperty(key)) {
        if (!d->setter)
            return false;
        d->setter(this, value);
        return true;
    }
    return false;
}

// Takes the first key and passes the rest on to the object it leads to, so "a.b.c" becomes "b.c"
// on the object under "a". A missing object on the way ends with an invalid variant. A to-many
// relationship collects the answers of its objects into one flat list, which is empty when it has
// none.
QVariant BaseObject::valueForKeyPath(const QString &keyPath) const
{
    const qsizetype dot = keyPath.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return value(keyPath);
    const QString first = keyPath.left(dot);
    const QString rest = keyPath.mid(dot + 1);
    const QVariant v = value(first);
    if (v.metaType() == QMetaType::fromType<BaseObject *>()) {
        BaseObject *o = v.value<BaseObject *>();
        return o ? o->valueForKeyPath(rest) : QVariant();
    }
    if (v.metaType() == QMetaType::fromType<ObjectList>()) {
        QVariantList out;
        for (BaseObject *o : v.value<ObjectList>())
            appendFlattened(out, o->valueForKeyPath(rest));
        return out;
    }
    return {};
}

bool BaseObject::setValueForKeyPath(const QString &keyPath, const QVariant &value)
{
    const qsizetype dot = keyPath.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return setValue(keyPath, value);
    // Splits at the last dot: for "a.b.c" the object under "a.b" gets the value for "c". The front
    // part must lead to a single object; a path through a to-many relationship gives a list, which
    // converts to null, and the call answers false.
    BaseObject *target = valueForKeyPath(keyPath.left(dot)).value<BaseObject *>();
    return target ? target->setValue(keyPath.mid(dot + 1), value) : false;
}

// Does nothing when the value stays the same, so setting it again makes neither an undo record nor
// a notification. Texts and days of the exact type take the short way; base slots, other types and
// values needing conversion go through normalized().
void BaseObject::setAttributeValue(int index, const QVariant &value)
{
    const AttributeDescription &a = m_entity->attributes()[size_t(index)];
    if (index >= BaseObjectSlots::Count) {
        SameTypeChange change = SameTypeChange::NotSameType;
        if (a.type == AttributeType::String) {
            change = sameTypeChange<QString>(stringCell(index), value);
        } else if (a.type == AttributeType::DayDate) {
            // Held in a variable because sameTypeChange() gets a pointer into it.
            const QVariant current = rawAttribute(index);
            change = sameTypeChange<QDate>(current.isValid() ? static_cast<const QDate *>(current.constData())
                                                             : nullptr,
                                           value);
        }
        if (change == SameTypeChange::Unchanged)
            return;
        if (change != SameTypeChange::NotSameType) {
            primitiveSetAttribute(index, change == SameTypeChange::Cleared ? QVariant() : value,
                                  true);
            didChangeValueForKey(a.name);
            return;
        }
    }
    const QVariant v = normalized(a.type, value);
    // Both sides have the stored form here, so the text "5" set on an integer attribute that holds
    // 5 counts as no change.
    if (v == rawAttribute(index))
        return;
    primitiveSetAttribute(index, v, true);
    didChangeValueForKey(a.name);
}

// Lays the original's stored values over this object's. An attribute the original has no value for
// keeps the value it has here. Both must be of the same entity, because values are matched by
// attribute index.
void BaseObject::copyStoredValuesOf(const BaseObject *original)
{
    if (!original || original == this || original->m_entity != m_entity)
        return;
    // Decides whether values may be written straight into the slots. That takes an object inserted
    // in the running batch, no undo being kept or applied, and no value observers, so that nobody
    // needs the single changes.
    const bool quiet = m_context && !m_deleted && m_batchState == ManagedObjectContext::BatchInserted
                       && !m_context->m_undoEnabled && !m_context->m_applyingUndo
                       && m_context->m_valueObservers.isEmpty();
    for (const AttributeDescription &a : m_entity->attributes()) {
        // Leaving out the unique ID keeps this object's own identity. Cached values are left out
        // too, as they are derived from others.
        if (a.cached || a.index == BaseObjectSlots::UniqueID)
            continue;
        if (quiet) {
            switch (a.index) {
            case BaseObjectSlots::CreationDate:
                if (original->m_creationMSecs != NoDate)
                    m_creationMSecs = original->m_creationMSecs;
                continue;
            case BaseObjectSlots::ChangeDate:
                if (original->m_changeMSecs != NoDate)
                    m_changeMSecs = original->m_changeMSecs;
                continue;
            default:
                break;
            }
        }
        const QVariant value = original->rawAttribute(a.index);
        if (!value.isValid())
            continue;
        if (!quiet) {
            setAttributeValue(a.index, value);
            continue;
        }
        setRawAttribute(a.index, value);
        didChangeValueForKey(a.name);
    }
    if (quiet) {
        // The direct writes bypassed recordAttributeChange(), so the row is marked for saving
        // here, and the context learns once that it holds changes undo knows nothing about.
        m_rowDirty = true;
        m_context->m_changesNotRecordedForUndo = true;
    }
}

BaseObject *BaseObject::toOne(const QString &key) const
{
    const RelationshipDescription *r = m_entity->relationship(key);
    // Answers null for an unknown key or a to-many one as well as for an empty relationship;
    // setToOne() with the same key warns instead.
    return r && !r->toMany ? toOne(r) : nullptr;
}

void BaseObject::setToOne(const QString &key, BaseObject *object)
{
    const RelationshipDescription *r = m_entity->relationship(key);
    if (!r || r->toMany) {
        qWarning() << "No to-one relationship" << key << "in" << entityName();
        return;
    }
    setToOne(r, object);
}

void BaseObject::loadObjectsOnDemand(const RelationshipDescription *rel) const
{
    if (m_context)
        m_context->loadObjectsOnDemandOf(this, rel);
}

void BaseObject::loadAllObjectsOnDemand(bool firstPartOnly) const
{
    if (!m_context)
        return;
    if (firstPartOnly)
        m_context->loadFirstPartOnDemand();
    else
        m_context->loadObjectsOnDemand();
}

// Keeps both ends in step, also when the new object was already taken. Say A is linked one-to-one
// with x and B with y, and A gets y: x loses A, B loses y, and A and y point to each other. Each
// relationship needs its inverse for this.
void BaseObject::setToOne(const RelationshipDescription *rel, BaseObject *object)
{
    // Comes before the old object is read, so that the comparison and the unlinking work on the
    // loaded state.
    loadObjectsOnDemandBeforeChanging(rel);
    BaseObject *old = m_toOne[rel->index];
    if (old == object)
        return;
    // Tested before the first write, so a refused object leaves both ends as they were.
    if (object && !object->entity()->isKindOf(rel->target)) {
        qWarning() << "Cannot set" << object->entityName() << "as" << rel->name << "of"
                   << entityName();
        return;
    }
    const RelationshipDescription *inv = rel->inverse;
    if (old) {
        if (inv->toMany)
            old->primitiveRemoveFromToMany(inv, this, true);
        else
            old->primitiveSetToOne(inv, nullptr, true);
    }
    BaseObject *displaced = nullptr;
    if (object) {
        if (inv->toMany) {
            object->primitiveInsertToMany(inv, this, -1, true);
        } else {
            // Applies when the inverse is to-one as well: the object can have one partner, so the
            // one it had must let go of it first.
            displaced = object->m_toOne[inv->index];
            if (displaced)
                displaced->primitiveSetToOne(rel, nullptr, true);
            object->primitiveSetToOne(inv, this, true);
        }
    }
    primitiveSetToOne(rel, object, true);
    // Notifications wait until every end is written. Code reacting to one of them then finds no
    // half-made link.
    didChangeValueForKey(rel->name);
    if (old)
        old->didChangeValueForKey(inv->name);
    if (object)
        object->didChangeValueForKey(inv->name);
    if (displaced)
        displaced->didChangeValueForKey(rel->name);
}

const ObjectList &BaseObject::toMany(const QString &key) const
{
    const RelationshipDescription *r = m_entity->relationship(key);
    return r && r->toMany ? toMany(r) : emptyObjectList();
}

void BaseObject::addToMany(const QString &key, BaseObject *object, int position)
{
    const RelationshipDescription *r = m_entity->relationship(key);
    if (!r || !r->toMany) {
        qWarning() << "No to-many relationship" << key << "in" << entityName();
        return;
    }
    addToMany(r, object, position);
}

// Adds the object at position, or at the end for -1, and updates its inverse. An object that is
// already in the list stays where it is, whatever position says; moveInToMany() changes the order.
void BaseObject::addToMany(const RelationshipDescription *rel, BaseObject *object, int position)
{
    if (!object)
        return;
    loadObjectsOnDemandBeforeChanging(rel);
    if (!object->entity()->isKindOf(rel->target)) {
        qWarning() << "Cannot add" << object->entityName() << "to" << rel->name << "of"
                   << entityName();
        return;
    }
    const RelationshipDescription *inv = rel->inverse;
    BaseObject *previousOwner = nullptr;
    if (!inv->toMany) {
        // With a to-one inverse, the object's pointer tells at once whether it is already here. An
        // object with another owner moves: it leaves that owner's list before it enters this one.
        previousOwner = object->m_toOne[inv->index];
        if (previousOwner == this)
            return;
        if (previousOwner)
            previousOwner->primitiveRemoveFromToMany(rel, object, true);
        object->primitiveSetToOne(inv, this, true);
    } else {
        const ObjectList &mine = toMany(rel);
        const ObjectList &theirs = object->toMany(inv);
        // Both ends hold a many-to-many link, so searching the shorter list is enough: with 50,000
        // objects on one label and two labels on the object, two entries are looked at. The search
        // runs from the back because links are appended unless a position is given.
        const bool contained = mine.size() <= theirs.size()
                                   ? std::find(mine.rbegin(), mine.rend(), object) != mine.rend()
                                   : std::find(theirs.rbegin(), theirs.rend(), this)
                                         != theirs.rend();
        if (contained)
            return;
        object->primitiveInsertToMany(inv, this, -1, true);
    }
    primitiveInsertToMany(rel, object, position, true);
    didChangeValueForKey(rel->name);
    object->didChangeValueForKey(inv->name);
    if (previousOwner)
        previousOwner->didChangeValueForKey(rel->name);
}

void BaseObject::removeFromToMany(const QString &key, BaseObject *object)
{
    const RelationshipDescription *r = m_entity->relationship(key);
    if (r && r->toMany)
        removeFromToMany(r, object);
}

// The object's side decides whether the two are linked at all. If they are not, the function
// returns before either end is touched, so no change is recorded or notified.
void BaseObject::removeFromToMany(const RelationshipDescription *rel, BaseObject *object)
{
    if (!object)
        return;
    loadObjectsOnDemandBeforeChanging(rel);
    const RelationshipDescription *inv = rel->inverse;
    if (!inv->toMany) {
        if (object->m_toOne[inv->index] != this)
            return;
        object->primitiveSetToOne(inv, nullptr, true);
    } else {
        if (object->primitiveRemoveFromToMany(inv, this, true) < 0)
            return;
    }
    primitiveRemoveFromToMany(rel, object, true);
    didChangeValueForKey(rel->name);
    object->didChangeValueForKey(inv->name);
}

// Changes the order on this side alone; the inverse stays as it is, since the same objects remain
// linked. Positions outside the list are ignored.
void BaseObject::moveInToMany(const QString &key, int from, int to)
{
    const RelationshipDescription *r = m_entity->relationship(key);
    if (!r || !r->toMany)
        return;
    const ObjectList &list = toMany(r);
    if (from < 0 || to < 0 || from >= int(list.size()) || to >= int(list.size()) || from == to)
        return;
    BaseObject *o = list[size_t(from)];
    primitiveRemoveAtFromToMany(r, from, true);
    // The target counts in the list without the moved object: [a, b, c, d] from 0 to 2 becomes [b,
    // c, d] and then [b, c, a, d]. As from and to differ, the list has at least two entries and is
    // not deleted in between.
    primitiveInsertToMany(r, o, to, true);
    didChangeValueForKey(r->name);
}

// Reaches the given list by single steps: objects not in it are removed, missing ones added, and
// then the order is corrected. Objects in both lists keep their links, so they cause no removal
// and insertion.
void BaseObject::setToMany(const QString &key, const ObjectList &objects)
{
    const RelationshipDescription *r = m_entity->relationship(key);
    if (!r || !r->toMany)
        return;
    // A copy, because removeFromToMany() changes the list, or deletes it, while the loop runs.
    const ObjectList current = toMany(r);
    for (BaseObject *o : current) {
        if (std::find(objects.begin(), objects.end(), o) == objects.end())
            removeFromToMany(r, o);
    }
    for (BaseObject *o : objects)
        addToMany(r, o);
    // Bring the order in line with the given list.
    if (r->ordered) {
        // Each round puts one object in its place and leaves those before it alone. From [a, b, c]
        // to [c, a, b], the first round moves c from 2 to 0 and the others then fit. An object
        // that addToMany() refused is not found, which gives the list's size as its position, and
        // is passed over.
        for (int i = 0; i < int(objects.size()); ++i) {
            const ObjectList &list = toMany(r);
            const auto it = std::find(list.begin(), list.end(), objects[size_t(i)]);
            const int at = int(it - list.begin());
            if (at != i && at < int(list.size()))
                moveInToMany(key, at, i);
        }
    }
}

QString BaseObject::uniqueID() const
{
    if (m_customUniqueID)
        return *m_customUniqueID;
    return m_uuid.isNull() ? QString() : uuidText(m_uuid, m_uuidLowerCase);
}

QDateTime BaseObject::creationDate() const
{
    return rawAttribute(BaseObjectSlots::CreationDate).toDateTime();
}

QDateTime BaseObject::changeDate() const
{
    return rawAttribute(BaseObjectSlots::ChangeDate).toDateTime();
}

bool BaseObject::isBookmarked() const
{
    return m_isBookmarked;
}

void BaseObject::setIsBookmarked(bool on)
{
    setAttributeValue(BaseObjectSlots::IsBookmarked, on);
}

bool BaseObject::isPrivate() const
{
    return m_isPrivate;
}

void BaseObject::setIsPrivate(bool on)
{
    setAttributeValue(BaseObjectSlots::IsPrivate, on);
}

// Tells whether a base slot may be written directly. It may without a context or on a deleted
// object, and otherwise when undo is off, the index of unique IDs is not built and nobody observes
// values, since each of these relies on the recorded change.
bool BaseObject::baseSlotNeedsNoRecord() const
{
    return !m_context || m_deleted
           || (!m_context->m_undoEnabled && !m_context->m_uniqueIDIndexBuilt
               && m_context->m_valueObservers.isEmpty());
}

// Does what remains after a direct write: the row is marked for saving, the context learns of the
// update, and the notification goes out as it does after a recorded change.
void BaseObject::didSetBaseSlot(int index)
{
    if (m_context && !m_deleted) {
        m_rowDirty = true;
        m_context->markUpdated(this);
    }
    didChangeValueForKey(m_entity->attributes()[size_t(index)].name);
}

// Stores the UUID without going through text when nothing has to be recorded. Both ways keep it
// with capital letters, so the resulting ID does not depend on which one was taken.
void BaseObject::setUniqueUuid(const QUuid &uuid)
{
    if (uuid.isNull() || !baseSlotNeedsNoRecord()) {
        setAttributeValue(BaseObjectSlots::UniqueID,
                          uuid.isNull() ? QVariant()
                                        : QVariant(uuid.toString(QUuid::WithoutBraces).toUpper()));
        return;
    }
    // The same UUID stored with small letters still counts as a change, because its text differs.
    if (m_uuid == uuid && !m_uuidLowerCase && !m_customUniqueID)
        return;
    m_uuid = uuid;
    m_uuidLowerCase = false;
    m_customUniqueID.reset();
    didSetBaseSlot(BaseObjectSlots::UniqueID);
}

void BaseObject::setCreationDateMSecs(qint64 msecs)
{
    setBaseDateMSecs(BaseObjectSlots::CreationDate, msecs);
}

void BaseObject::setChangeDateMSecs(qint64 msecs)
{
    setBaseDateMSecs(BaseObjectSlots::ChangeDate, msecs);
}

void BaseObject::setBaseDateMSecs(int index, qint64 msecs)
{
    if (!baseSlotNeedsNoRecord()) {
        setAttributeValue(index, QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC));
        return;
    }
    // The index picks the member, and any index but CreationDate means the change date, so only
    // these two may be passed.
    qint64 &slot = index == BaseObjectSlots::CreationDate ? m_creationMSecs : m_changeMSecs;
    if (slot == msecs)
        return;
    slot = msecs;
    didSetBaseSlot(index);
}

const ObjectList &BaseObject::assignedLabels() const
{
    return toMany(QStringLiteral("assignedLabels"));
}

void BaseObject::assignLabel(BaseObject *label)
{
    addToMany(QStringLiteral("assignedLabels"), label);
}

void BaseObject::removeLabel(BaseObject *label)
{
    removeFromToMany(QStringLiteral("assignedLabels"), label);
}

const ObjectList &BaseObject::notes() const
{
    return toMany(QStringLiteral("notes"));
}

const ObjectList &BaseObject::mediaRelations() const
{
    return toMany(QStringLiteral("mediaRelations"));
}

BaseObject *BaseObject::createNote()
{
    // An object outside a context has nowhere to insert the note and answers null.
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return nullptr;
    BaseObject *note = context->insertNewObject(QStringLiteral("Note"));
    addToMany(QStringLiteral("notes"), note);
    return note;
}

BaseObject *BaseObject::createNewMediaURLWithURLString(const QString &urlString)
{
    ManagedObjectContext *context = managedObjectContext();
    // The address is checked before anything is inserted, so a refused one leaves no media object
    // behind. What is stored is the normalized address, not the text as typed.
    const QString url = BaseMedia::validateWebSiteURLFromString(urlString);
    if (!context || url.isEmpty())
        return nullptr;
    BaseObject *media = context->insertNewObject(QStringLiteral("MediaURL"));
    media->setValue(QStringLiteral("url"), url);
    MediaRelation::createMediaRelation(this, media);
    return media;
}

const ObjectList &BaseObject::sourceRelations() const
{
    return toMany(QStringLiteral("sourceRelations"));
}

QString BaseObject::objectDescription() const
{
    // A record without a class of its own reads as its own text; a record that only links two
    // others (a medium to its container, a person to an associate) reads as what it links to.
    // The kind of record is no description: a record with nothing to show answers empty, and
    // the views write their "no name" text for it.
    const EntityDescription *description = entity();
    if (!description)
        return {};
    auto text = [this, description](const QString &key) {
        // Limits the lookup to attributes, so that a relationship or a derived property of the
        // same name is not taken for a text.
        if (!description->attribute(key))
            return QString();
        const QString value = this->value(key).toString();
        // A long text (a note's, a story section's) is described by its first line.
        return value.section(u'\n', 0, 0).simplified();
    };
    // The order is a ranking: the first attribute with a text wins, so a record with both a name
    // and a title reads as its name.
    static const QStringList ownTexts = {
        QStringLiteral("name"),      QStringLiteral("title"), QStringLiteral("localName"),
        QStringLiteral("value"),     QStringLiteral("text"),  QStringLiteral("objectDescriptionText"),
        QStringLiteral("testType"),  QStringLiteral("key")};
    for (const QString &key : ownTexts)
        if (const QString own = text(key); !own.isEmpty())
            return own;
    // A name kept in its parts.
    const QString parts =
        QStringList{text(QStringLiteral("firstName")), text(QStringLiteral("lastName"))}
            .join(u' ')
            .trimmed();
    // Trimming removes the joining space when a part is missing: "Anna" without a last name gives
    // "Anna ", then "Anna".
    if (!parts.isEmpty())
        return parts;
    static const QStringList links = {
        QStringLiteral("baseMedia"),        QStringLiteral("associatePerson"),
        QStringLiteral("mediaRelation"),    QStringLiteral("source"),
        QStringLiteral("placeTemplateKey"), QStringLiteral("sourceTemplateKey")};
    for (const QString &key : links) {
        if (!description->relationship(key) || !description->relationship(key)->isToOne())
            continue;
        // A record linked to itself would otherwise ask itself for its description without end. A
        // deleted or empty target lets the next link have its turn.
        if (const BaseObject *linked = toOne(key); linked && linked != this && !linked->isDeleted())
            if (const QString own = linked->objectDescription(); !own.isEmpty())
                return own;
    }
    return {};
}

QString BaseObject::objectIcon() const
{
    return entityName() + QStringLiteral("Icon");
}

// Gives a new object its identity and dates. An ID set beforehand is kept, so an object can be
// inserted under a known one. The members are written directly, without a notification.
void BaseObject::awakeFromInsert()
{
    // Part of the insertion itself: undoing the insertion takes the object away as a whole,
    // so these values need no undo records of their own.
    if (m_uuid.isNull() && !m_customUniqueID) {
        m_uuid = RandomUuid::create();
        m_uuidLowerCase = false;
        // The index is extended only if it exists already.
        if (m_context && m_context->m_uniqueIDIndexBuilt)
            m_context->indexUniqueID(this);
    }
    // One reading of the clock serves both dates, so a new object's creation and change dates are
    // equal.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    m_creationMSecs = now;
    m_changeMSecs = now;
    m_rowDirty = true;
}

// Empty here. The setters call it after the values are written, once for each object whose value
// or relationship end changed.
void BaseObject::didChangeValueForKey(const QString &) {}

void BaseObject::updateCachedValues() {}

// Writes one attribute and, with record set, reports it to the context. Comparing, normalizing and
// notifying are the caller's part. The old value has to be read before the write, which overwrites
// it.
void BaseObject::primitiveSetAttribute(int index, const QVariant &value, bool record)
{
    if (record && m_context && !m_deleted) {
        // The value it had matters to undo, to the change listener (which reports only what
        // undo records or undoes) and to the index of unique IDs; a bulk change without undo
        // (an import) does not make it.
        const bool oldValueUsed = m_context->m_undoEnabled || m_context->m_applyingUndo
                                  || index == BaseObjectSlots::UniqueID;
        const QVariant old = oldValueUsed ? rawAttribute(index) : QVariant();
        setRawAttribute(index, value);
        m_context->recordAttributeChange(this, index, old, value);
    } else {
        setRawAttribute(index, value);
    }
}

// Writes this end of the link alone; the caller has to write the other one. The old object is kept
// for the record before the slot is overwritten.
void BaseObject::primitiveSetToOne(const RelationshipDescription *rel, BaseObject *object,
                                   bool record)
{
    BaseObject *&slot = m_toOne[rel->index];
    BaseObject *old = slot;
    slot = object;
    if (record && m_context && !m_deleted)
        m_context->recordToOneChange(this, rel, old);
}

void BaseObject::primitiveInsertToMany(const RelationshipDescription *rel, BaseObject *object,
                                       int position, bool record)
{
    ObjectList &list = mutableToMany(rel->index);
    // Done before the change is recorded, so the record names the real position: -1 on a list of
    // three objects is recorded as 3.
    if (position < 0 || position > int(list.size()))
        position = int(list.size());
    list.insert(list.begin() + position, object);
    if (record && m_context && !m_deleted)
        m_context->recordToManyChange(this, rel, object, position, true);
}

// Answers the position the object had, or -1 when it was not there, which removeFromToMany() uses
// as its test for a link.
int BaseObject::primitiveRemoveFromToMany(const RelationshipDescription *rel, BaseObject *object,
                                          bool record)
{
    if (!m_toMany[rel->index])
        return -1;
    ObjectList &list = *m_toMany[rel->index];
    const auto it = std::find(list.rbegin(), list.rend(), object);
    if (it == list.rend())
        return -1;
    // Turns the reverse iterator into an index from the front: in a list of four with the match at
    // index 1, rend() - it is 2, and 2 - 1 gives 1.
    const int position = int(list.rend() - it) - 1;
    primitiveRemoveAtFromToMany(rel, position, record);
    return position;
}

// The position must lie within the list, as it is used without a test.
void BaseObject::primitiveRemoveAtFromToMany(const RelationshipDescription *rel, int position,
                                             bool record)
{
    ObjectList &list = mutableToMany(rel->index);
    // Fetched before the erase, because the record needs the object after its entry is gone.
    BaseObject *object = list[size_t(position)];
    list.erase(list.begin() + position);
    // An empty list is given back and the slot is null again. From here on the reference to the
    // list may be dangling, so the code below uses just the object and the position.
    if (list.empty()) {
        delete m_toMany[rel->index];
        m_toMany[rel->index] = nullptr;
    }
    if (record && m_context && !m_deleted)
        m_context->recordToManyChange(this, rel, object, position, false);
}
