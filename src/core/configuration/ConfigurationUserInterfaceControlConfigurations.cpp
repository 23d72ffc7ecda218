// The small operations of the control and group descriptions.
#include "ActionItemConfigurationUserInterfaceControlConfiguration.h"
#include "BaseConfigurationUserInterfaceControlConfiguration.h"
#include "ConfigurationUserInterface.h"
#include "MajorGroupConfigurationUserInterfaceControlConfiguration.h"
#include "MidGroupConfigurationUserInterfaceControlConfiguration.h"
#include "MinorGroupConfigurationUserInterfaceControlConfiguration.h"
#include "MultipleChoiceListGroupConfigurationUserInterfaceControlConfiguration.h"
#include "NumberConfigurationUserInterfaceControlConfiguration.h"
#include "ReorderableObjectsListConfigurationUserInterfaceControlConfiguration.h"
#include "ThumbnailSelectionConfigurationUserInterfaceControlConfiguration.h"
#include "platform/L10n.h"

#include <cmath>

// The default answer is null, so an object without its own major groups need not override this,
// and callers must cope with null.
std::shared_ptr<MajorGroupConfigurationUserInterfaceControlConfiguration>
ConfigurationUserInterface::userInterfaceMajorGroupConfigurationForMajorGroupIdentifier(
    const QString &)
{
    return {};
}

std::shared_ptr<MidGroupConfigurationUserInterfaceControlConfiguration>
ConfigurationUserInterface::userInterfaceMidGroupConfigurationForMidGroupIdentifier(const QString &)
{
    return {};
}

std::shared_ptr<MinorGroupConfigurationUserInterfaceControlConfiguration>
ConfigurationUserInterface::userInterfaceMinorGroupConfigurationForMinorGroupIdentifier(
    const QString &)
{
    return {};
}

BaseConfigurationUserInterfaceControlConfiguration::
    ~BaseConfigurationUserInterfaceControlConfiguration() = default;

// Delegates are told on every call, even when the flag keeps its value, so one that cares must
// compare fromValue with toValue. The flag is stored before the loop, so a delegate that looks
// back at this object finds the new state.
void BaseConfigurationUserInterfaceControlConfiguration::setEnabled(bool enabled)
{
    const bool old = m_enabled;
    m_enabled = enabled;
    m_delegates.forEach([&](ConfigurationDelegate *d) {
        d->didChangeValueForPropertyName(QStringLiteral("enabled"), old, enabled, this);
    });
}

// After this, setEnabled still stores the flag but reaches no delegate until one is added again.
void BaseConfigurationUserInterfaceControlConfiguration::teardown()
{
    m_delegates.clear();
    m_configurationObject = nullptr;
}

QImage
BaseConfigurationUserInterfaceControlConfiguration::scaleIconImageToAppropriateSizeForMenuItem(
    const QImage &icon)
{
    // QImage::scaled prints a warning for a null image, so an absent icon goes back untouched.
    if (icon.isNull())
        return icon;
    // The icon is fitted inside the size without distortion, so one side may end up shorter than
    // the box. Smaller icons are enlarged too.
    return icon.scaled(MenuItemIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

std::shared_ptr<MajorGroupConfigurationUserInterfaceControlConfiguration>
MajorGroupConfigurationUserInterfaceControlConfiguration::
    newMajorGroupControlConfigurationForMajorGroupIdentifier(const QString &majorGroupIdentifier,
                                                             ConfigurationUserInterface *)
{
    auto group = std::make_shared<MajorGroupConfigurationUserInterfaceControlConfiguration>();
    group->setMajorGroupIdentifier(majorGroupIdentifier);
    // The comparison is case-sensitive: "General" gets the localized title, while "general" would
    // be shown as it stands.
    group->setTitle(majorGroupIdentifier == GeneralMajorGroupIdentifier
                        ? L10n::core(QStringLiteral("_ConfigurationView_GeneralMajorGroupTitle"),
                                     QStringLiteral("CoreConfiguration"))
                        : majorGroupIdentifier);
    return group;
}

double NumberConfigurationUserInterfaceControlConfiguration::roundDouble(double value,
                                                                         int fractionDigits)
{
    // NaN and the infinities have no decimals to round and pass through.
    if (!std::isfinite(value))
        return value;
    // With 2 digits the factor is 100, so 3.14159 becomes 314.159, then 314, then 3.14. Digits
    // outside the range are clamped: -1 counts as 0 and 20 as 15.
    const double factor = std::pow(10.0, std::clamp(fractionDigits, 0, 15));
    const double scaled = value * factor;
    // For example, 1e300 with 15 digits overflows to infinity here, and dividing that back would
    // lose the value.
    if (!std::isfinite(scaled))
        return value; // too large to carry that many decimals: already exact enough
    return std::round(scaled) / factor;
}

// True means that the action was called, not that it achieved anything.
bool ActionItemConfigurationUserInterfaceControlConfiguration::performWithSender(
    Sender sender) const
{
    if (!canPerform())
        return false;
    m_action(m_target, sender);
    return true;
}

// The first match wins when two items represent equal values. The result points into
// m_thumbnailItems, so don't keep it past a change to that list or the life of this description.
const ThumbnailItemConfigurationUserInterfaceControlConfiguration *
ThumbnailSelectionConfigurationUserInterfaceControlConfiguration::
    thumbnailItemWithRepresentedObject(const QVariant &value) const
{
    for (const auto &item : m_thumbnailItems)
        if (item.representedObject() == value)
            return &item;
    return nullptr;
}

// Walks the tree depth first in display order and keeps duplicates. Item A, a group holding B and
// an item without an object, then item C give A, B, C.
QVariantList
MultipleChoiceListGroupConfigurationUserInterfaceControlConfiguration::allRepresentedObjects() const
{
    QVariantList all;
    for (const Child &child : m_items) {
        if (const auto *item = std::get_if<ItemPointer>(&child)) {
            if (*item && (*item)->representedObject().isValid())
                all.append((*item)->representedObject());
        } else if (const auto group = std::get<GroupPointer>(child)) {
            // This is the list overload of append: the subgroup's objects are added one by one,
            // not as a nested list.
            all.append(group->allRepresentedObjects());
        }
    }
    return all;
}

// Stops at the first icon found. Icons of subgroups count as well, but the icon of the group it is
// called on does not.
bool MultipleChoiceListGroupConfigurationUserInterfaceControlConfiguration::
    isAnyIconPresentInAnyItem() const
{
    for (const Child &child : m_items) {
        if (const auto *item = std::get_if<ItemPointer>(&child)) {
            if (*item && !(*item)->platformIcon().isNull())
                return true;
        } else if (const auto group = std::get<GroupPointer>(child)) {
            if (!group->platformIcon().isNull() || group->isAnyIconPresentInAnyItem())
                return true;
        }
    }
    return false;
}

using Reorderable = ReorderableObjectsListConfigurationUserInterfaceControlConfiguration;

QList<Reorderable::GroupDictionary> Reorderable::buildGroupDictionaries() const
{
    return m_groupsBuilder ? m_groupsBuilder() : QList<GroupDictionary>();
}

// Turns the groups into one list in which a header row precedes each named group's objects. "A"
// with x and y, then an unnamed group with z, give header A, x, y, z; with no header of its own, z
// then counts as part of A when rows are moved. Object rows are shared pointers to the same maps,
// not copies.
Reorderable::RowList
Reorderable::flatObjectsAndGroupListFromGroupDictionaries(const QList<GroupDictionary> &groups)
{
    RowList flat;
    for (const GroupDictionary &group : groups) {
        if (!group.groupName.isEmpty())
            flat.append(
                std::make_shared<QVariantMap>(QVariantMap{{GroupNameKey, group.groupName}}));
        for (const Row &row : group.objects)
            if (row)
                flat.append(row);
    }
    return flat;
}

// Drops the headers and keeps the current order of the objects. The QVariant holds a RowList, so
// readers must ask for that type.
QVariant Reorderable::buildObjectsArrayFromFlatObjectsAndGroupsList(const RowList &flatList)
{
    RowList objects;
    for (const Row &row : flatList)
        if (!isGroupObject(row))
            objects.append(row);
    return QVariant::fromValue(objects);
}

// The presence of the key alone marks a header, whatever its value, so an object's map must never
// contain GroupNameKey.
bool Reorderable::isGroupObject(const Row &row)
{
    return row && row->contains(GroupNameKey);
}

bool Reorderable::canBeginToReorderRowAtIndex(int rowIndex, const RowList &flatList)
{
    return rowIndex >= 0 && rowIndex < flatList.size() && !isGroupObject(flatList.at(rowIndex));
}

namespace {
// The index of the group header above the row, or -1.
int headerAbove(int index, const Reorderable::RowList &flatList)
{
    // The search starts at the index itself, and an index past the end is pulled back to the last
    // row. Rows before the first header all give -1 and so count as one group.
    for (int i = std::min(index, int(flatList.size()) - 1); i >= 0; --i)
        if (Reorderable::isGroupObject(flatList.at(i)))
            return i;
    return -1;
}
} // namespace

// toIndex is a gap in the list before the row is taken out, from 0 to the size. In H1, a, b, H2,
// c, row a (index 1) may go to gap 3, behind b, but not to gap 4, which lies under H2, nor to gap
// 0, above H1.
bool Reorderable::canReorderRowFromIndex(int fromIndex, int toIndex, const RowList &flatList) const
{
    if (!canBeginToReorderRowAtIndex(fromIndex, flatList) || toIndex < 0 ||
        toIndex > flatList.size())
        return false;
    // The gaps just before and just after the row would both leave it where it is.
    if (toIndex == fromIndex || toIndex == fromIndex + 1)
        return false;
    // Dropping above a header puts the row at the end of the group before it.
    return headerAbove(fromIndex, flatList) == headerAbove(toIndex - 1, flatList);
}

// Works on a copy; a refused move returns the list as it was.
Reorderable::RowList Reorderable::reorderRowFromIndex(int fromIndex, int toIndex,
                                                      const RowList &flatList) const
{
    if (!canReorderRowFromIndex(fromIndex, toIndex, flatList))
        return flatList;
    RowList moved = flatList;
    const Row row = moved.takeAt(fromIndex);
    // Taking the row out shifts the later rows down by one. Moving a from 1 to 3 in H1, a, b, H2,
    // c leaves H1, b, H2, c, and inserting at 2 gives H1, b, a, H2, c.
    moved.insert(toIndex > fromIndex ? toIndex - 1 : toIndex, row);
    return moved;
}
