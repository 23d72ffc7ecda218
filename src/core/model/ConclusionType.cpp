/*
 * Seeds a context with the standard types and gives a type its display name, icon, default flag,
 * edit form and place in an ordered list. The data lives in the object's key values; the edit form
 * alone is a member, cached until it is handed back. An icon picture travels in two steps: a
 * static reader decodes it small, then the image setter scales it to its final size and stores PNG
 * bytes. Changing the default or the order can touch several objects, so each is wrapped in one
 * undo group.
 */
#include "ConclusionType.h"

#include "core/media/RasterImageReader.h"

#include "core/model/Template.h"

#include "core/model/ManagedObjectContext.h"
#include "core/model/StandardConclusionTypes.h"
#include "core/forms/FreeformControlsSectionDescription.h"
#include "core/forms/FreeformControlsTextFieldControlDescription.h"
#include "core/forms/FreeformControlsToggleControlDescription.h"
#include "core/store/CoreDataPackageController.h"
#include "platform/L10n.h"
#include "platform/TQDrawing_ImagesHelper.h"

#include <QBuffer>
#include <QCollator>
#include <QImageReader>
#include <QRegularExpression>

namespace {

// Shared by the file and the data route. The size is checked before any pixels are decoded: a side
// of 10000 passes, 10001 gives a null image, and so does a reader that cannot tell the size.
QImage readIconSource(QImageReader &reader)
{
    reader.setAutoTransform(true);
    reader.setAllocationLimit(ConclusionType::AllocationLimitMegabytes);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > ConclusionType::MaximumImageSide
        || size.height() > ConclusionType::MaximumImageSide)
        return {};
    // Large pictures are decoded at a small size straight away.
    const int decodeSide = ConclusionType::IconSide * 4;
    // The decode side is 32 * 4 = 128, so a 4000 x 3000 picture is read as 128 x 96. That leaves
    // the smooth scaling down to IconSide enough pixels to work with.
    if (size.width() > decodeSide || size.height() > decodeSide)
        reader.setScaledSize(size.scaled(decodeSide, decodeSide, Qt::KeepAspectRatio));
    return reader.read();
}

// Splits the entities for the two supports... methods: these three have a default type and no
// placeholder setting. The match is on the exact entity name.
bool toDoEntity(const QString &entity)
{
    return entity == QLatin1String("ConclusionToDoPriorityType")
           || entity == QLatin1String("ConclusionToDoStatusType")
           || entity == QLatin1String("ConclusionToDoTypeType");
}

} // namespace

void ConclusionType::addOrUpdateStandardConclusionTypesInCoreDataPackageController(
    CoreDataPackageController *controller, bool force, const QString &limitToConclusionType)
{
    if (controller)
        addOrUpdateStandardConclusionTypes(controller->managedObjectContext(), force,
                                           limitToConclusionType);
}

// Existing types are looked up by identifier, so a repeated run adds only what is absent. Without
// force a type that is already there keeps all its values, including a changed tag or order.
void ConclusionType::addOrUpdateStandardConclusionTypes(ManagedObjectContext *context, bool force,
                                                        const QString &limit)
{
    if (!context || context->isReadOnly())
        return;
    int order = 0;
    for (const StandardConclusionTypeDescription &t : StandardConclusionTypes::all()) {
        // Counted before the limit is applied, so a type's order is its place in the whole table.
        // The fifth entry gets 5 even when a limited run skips the four before it.
        ++order;
        const QString entity = QString::fromLatin1(t.entityName);
        if (!limit.isEmpty() && entity != limit)
            continue;
        const QString identifier = QString::fromLatin1(t.identifier);
        BaseObject *type = context->findConclusionTypeForIdentifier(identifier);
        const bool added = !type;
        if (added) {
            type = context->insertNewObject(entity);
            type->setValue(QStringLiteral("identifier"), identifier);
        }
        if (added || force) {
            type->setValue(QStringLiteral("gedcomTag"), QString::fromLatin1(t.gedcomTag));
            type->setValue(QStringLiteral("order"), order);
            // An empty name makes localizedTypeNameStringForDisplay fall back to the table's name
            // again. The icon is dropped too, so a forced run discards a user's own name and
            // picture for these types.
            if (force) {
                type->setValue(QStringLiteral("name"), QString());
                type->setValue(QStringLiteral("iconPNGData"), QVariant());
            }
        }
    }
}

// Tries three sources in turn: the stored name, the standard table's English name, then the bare
// identifier. A type with no name that is not in the table therefore shows its identifier.
QString ConclusionType::localizedTypeNameStringForDisplay() const
{
    const QString own = name();
    if (!own.isEmpty())
        return own;
    if (const auto *d = StandardConclusionTypes::descriptionForIdentifier(identifier()))
        return QString::fromUtf8(d->englishName);
    return identifier();
}

bool ConclusionType::supportsIsDefault() const
{
    return toDoEntity(entityName());
}

// Associate relations support neither this nor a default, so their form has just the name and the
// tag.
bool ConclusionType::supportsShowPlaceholder() const
{
    return !toDoEntity(entityName()) && entityName() != QLatin1String("ConclusionAssociateRelationType");
}

void ConclusionType::setIsDefault(bool isDefault)
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context || context->isReadOnly())
        return;
    // One group covers the old default losing the flag and this type gaining it, so a single undo
    // restores both. Only types of the same entity are visited, and only those with the flag set
    // are written. Passing false clears this type alone and leaves the list without a default.
    context->beginUndoGrouping();
    if (isDefault)
        for (BaseObject *other : context->allObjectsOfEntity(entityName()))
            if (other != this && other->value(QStringLiteral("isDefault")).toBool())
                other->setValue(QStringLiteral("isDefault"), false);
    setValue(QStringLiteral("isDefault"), isDefault);
    context->endUndoGrouping();
}

void ConclusionType::setIconPNGData(const QByteArray &data)
{
    // Setting the bytes already stored opens no undo group and writes nothing. A null and an empty
    // QByteArray compare equal, so clearing an absent icon also ends here.
    if (iconPNGData() == data)
        return;
    ManagedObjectContext *context = managedObjectContext();
    if (context)
        context->beginUndoGrouping();
    // No icon is stored as an invalid value rather than as empty bytes; the getter reads both as
    // an empty array.
    setValue(QStringLiteral("iconPNGData"), data.isEmpty() ? QVariant() : QVariant(data));
    if (context)
        context->endUndoGrouping();
}

bool ConclusionType::setIconPNGDataFromPlatformImageAndScaleIfNecessary(const QImage &image)
{
    if (image.isNull())
        return false;
    QImage scaled = image;
    // Pictures are only ever made smaller: 100 x 50 becomes 32 x 16, while 20 x 20 is kept as it
    // is.
    if (image.width() > IconSide || image.height() > IconSide)
        scaled = image.scaled(IconSide, IconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The PNG is written to memory first, so a failed encoding returns before the stored icon is
    // touched.
    if (!scaled.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
        return false;
    setIconPNGData(png);
    return true;
}

// Stored bytes that do not decode as PNG give a null image, the same answer as having no icon.
QImage ConclusionType::platformIconAsTemplate() const
{
    const QByteArray data = iconPNGData();
    if (data.isEmpty())
        return {};
    const QImage image = QImage::fromData(data, "PNG");
    return image.isNull() ? image : TQDrawing_ImagesHelper::imageConfiguredAsTemplate(image, true);
}

// A path that cannot be opened or is no picture yields no valid size, so readIconSource returns a
// null image.
QImage ConclusionType::iconSourceImageFromFile(const QString &path)
{
    QImageReader reader(path);
    return readIconSource(reader);
}

QImage ConclusionType::iconSourceImageFromData(const QByteArray &data)
{
    // Pasted or dropped bytes: raster pictures only, never a drawing that refers to files.
    RasterImageReader raster(data);
    return raster.isValid() ? readIconSource(raster.reader()) : QImage();
}

// Adds up the to-many relationships without building a list. The sum equals the size of
// associatedObjects(), where an object reached through two relationships appears twice.
int ConclusionType::countOfAssociatedObjects() const
{
    int count = 0;
    for (const RelationshipDescription &relationship : entity()->relationships())
        if (relationship.toMany)
            count += int(toMany(&relationship).size());
    return count;
}

ObjectList ConclusionType::associatedObjects() const
{
    ObjectList objects;
    for (const RelationshipDescription &relationship : entity()->relationships())
        if (relationship.toMany) {
            const ObjectList &list = toMany(&relationship);
            objects.insert(objects.end(), list.begin(), list.end());
        }
    return objects;
}

bool ConclusionType::isValidGedcomTag(const QString &tag)
{
    // The leading :: picks the free function; without it the member would call itself without end.
    return ::isValidGedcomTag(tag);
}

// Builds the form once and hands out the same one until it is returned. The controls and their
// lambdas keep a plain pointer to this type, so it has to outlive the form.
FreeformControlsDescriptionPtr ConclusionType::freeformControlsDescriptionForEdit()
{
    if (m_editDescription)
        return m_editDescription;
    // Read once while building: a form already handed out keeps its editable state if the
    // context's read-only state changes later.
    const bool writable = managedObjectContext() && !managedObjectContext()->isReadOnly();
    auto section = std::make_shared<FreeformControlsSectionDescription>(QStringLiteral("ConclusionType"));

    auto name = std::make_shared<FreeformControlsTextFieldControlDescription>(QStringLiteral("name"));
    name->setTitleLabel(L10n::core("_ConclusionType_Form_Name", "CoreEdit"));
    name->setObjectForValue(this);
    name->setValueKeyInObject(QStringLiteral("name"));
    name->setValueNormalizer([](const QVariant &value) { return QVariant(value.toString().trimmed()); });
    name->setEditable(writable);
    section->addControlDescription(name);

    auto tag = std::make_shared<FreeformControlsTextFieldControlDescription>(QStringLiteral("gedcomTag"));
    tag->setTitleLabel(L10n::core("_ConclusionType_Form_GedcomTag", "CoreEdit"));
    tag->setObjectForValue(this);
    tag->setValueKeyInObject(QStringLiteral("gedcomTag"));
    // A tag that breaks the rule keeps the one stored.
    tag->setValueNormalizer([this](const QVariant &value) {
        // Trimmed and upper-cased before the check, so " birt " is stored as "BIRT". Empty text is
        // let through and clears the tag.
        const QString text = value.toString().trimmed().toUpper();
        return QVariant(text.isEmpty() || isValidGedcomTag(text) ? text : gedcomTag());
    });
    tag->setEditable(writable);
    section->addControlDescription(tag);

    if (supportsShowPlaceholder()) {
        auto placeholder = std::make_shared<FreeformControlsToggleControlDescription>(
            QStringLiteral("showPlaceholder"));
        placeholder->setTitle(L10n::core("_ConclusionType_Form_ShowPlaceholder", "CoreEdit"));
        placeholder->setObjectForValue(this);
        placeholder->setValueKeyInObject(QStringLiteral("showPlaceholder"));
        placeholder->setEditable(writable);
        section->addControlDescription(placeholder);
    }
    if (supportsIsDefault()) {
        auto isDefault = std::make_shared<FreeformControlsToggleControlDescription>(
            QStringLiteral("isDefault"));
        isDefault->setTitle(L10n::core("_ConclusionType_Form_IsDefault", "CoreEdit"));
        // Goes through setIsDefault instead of the plain key, because writing the key directly
        // would leave the previous default marked as well. The this-> is needed since the local
        // control has the same name as the getter.
        isDefault->setValueGetter([this] { return QVariant(this->isDefault()); });
        isDefault->setValueSetter([this](const QVariant &value) { setIsDefault(value.toBool()); });
        isDefault->setEditable(writable);
        section->addControlDescription(isDefault);
    }
    section->setControlsLayoutStrategies(
        {UserInterfaceLayoutStrategy::verticalStack(8, QMargins(12, 12, 12, 12))});
    m_editDescription = std::make_shared<FreeformControlsDescription>();
    m_editDescription->addSection(section);
    return m_editDescription;
}

// Only the cached form is released; an older or foreign description leaves the current one in
// place. The next edit then builds a new form with fresh editable flags.
void ConclusionType::returnFreeformControlsDescriptionAfterEditing(
    const FreeformControlsDescriptionPtr &description)
{
    // The controls write through as they change; what is left is to let the form go.
    if (description && description == m_editDescription)
        m_editDescription.reset();
}

// The result includes this type itself. Equal orders are settled by display name, and the stable
// sort keeps the context's sequence when that ties too. The casts rely on every object of the
// entity being a ConclusionType.
ObjectList OrderedConclusionType::orderedSiblings() const
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context)
        return {};
    ObjectList types = context->allObjectsOfEntity(entityName());
    std::stable_sort(types.begin(), types.end(), [](BaseObject *a, BaseObject *b) {
        const int orderA = a->value(QStringLiteral("order")).toInt();
        const int orderB = b->value(QStringLiteral("order")).toInt();
        if (orderA != orderB)
            return orderA < orderB;
        return static_cast<ConclusionType *>(a)->localizedTypeNameStringForDisplay()
               < static_cast<ConclusionType *>(b)->localizedTypeNameStringForDisplay();
    });
    return types;
}

void OrderedConclusionType::orderToBack()
{
    ObjectList types = orderedSiblings();
    types.erase(std::remove(types.begin(), types.end(), this), types.end());
    // The list no longer holds this type, so size + 1 lies past any row. With three types and this
    // one first, 2 + 1 = 3 is lowered to 2 in orderToIndex, which is the end of the remaining two.
    orderToIndex(int(types.size()) + 1);
}

void OrderedConclusionType::orderToIndex(int index)
{
    ManagedObjectContext *context = managedObjectContext();
    if (!context || context->isReadOnly())
        return;
    ObjectList types = orderedSiblings();
    const auto it = std::find(types.begin(), types.end(), this);
    const int from = it == types.end() ? -1 : int(it - types.begin());
    if (from >= 0) {
        types.erase(it);
        // The index counts rows with this type still in the list, so removing it from above the
        // target shifts the target up by one. Moving A before D in A B C D: index 3 becomes 2, and
        // B C D turns into B C A D.
        if (from < index)
            --index;
    }
    // Clamped after the removal, so a negative index means the front and one that is too large
    // means the end.
    index = std::clamp(index, 0, int(types.size()));
    types.insert(types.begin() + index, this);
    context->beginUndoGrouping();
    // Renumbers the list from 1 without gaps, which also resolves duplicate orders. Only changed
    // numbers are written, so dropping a type on its own place in a tidy list changes nothing.
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i]->value(QStringLiteral("order")).toInt() != int(i) + 1)
            types[i]->setValue(QStringLiteral("order"), int(i) + 1);
    context->endUndoGrouping();
}
