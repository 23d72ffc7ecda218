#include "core/panes/ObjectEditFunctionPaneDescription.h"

#include "core/panes/EditPaneModelObject.h"

namespace {

const QString kRootObject = QStringLiteral("rootObject");

struct DirectEditPane
{
    const char *entity;
    const char *paneName;
    const char *rootKey; // the related object that becomes the root; null: the object itself
};

// Most specific entities first, so a subclass finds its own row before its parent's.
constexpr DirectEditPane kDirectEditPanes[] = {
    {"Person", "EditPersonPane", nullptr},
    {"Family", "EditFamilyPane", nullptr},
    {"PersonEvent", "EditPersonEventPane", nullptr},
    {"FamilyEvent", "EditFamilyEventPane", nullptr},
    {"PersonFact", "EditPersonFactPane", nullptr},
    {"PlaceDetail", "EditPlacePane", "place"},
    {"Place", "EditPlacePane", nullptr},
    {"SourceRelation", "EditSourcePane", "source"},
    {"Source", "EditSourcePane", nullptr},
    {"StorySection", "EditStoryPane", "story"},
    {"Story", "EditStoryPane", nullptr},
    {"ToDo", "EditToDoPane", nullptr},
    {"PersonGroup", "EditPersonGroupPane", nullptr},
    {"DNATestResult", "EditDNATestResultPane", nullptr},
};

} // namespace

FunctionPaneDescriptionPtr objectEditFunctionPaneDescription(const EditPaneModelObject *object)
{
    if (!object)
        return nullptr;
    if (object->isKindOfEntity(QStringLiteral("AssociateRelation")))
        return objectEditFunctionPaneDescription(
            object->relatedObject(QStringLiteral("associatedPerson")));
    if (object->isKindOfEntity(QStringLiteral("FamilyTreeInformation")))
        return FunctionPaneDescription::create(QStringLiteral("EditFamilyTreeInformationPane"),
                                               object->managedObjectContext());
    if (object->isKindOfEntity(QStringLiteral("MediaRelation"))) {
        auto description = FunctionPaneDescription::create(QStringLiteral("EditMediaRelationPane"),
                                                           object->managedObjectContext());
        const EditPaneModelObject *container = object->relatedObject(QStringLiteral("mediaContainer"));
        description->setAttribute(QStringLiteral("mediaContainer"),
                                  container ? container->attributeValue() : QVariant());
        description->setAttribute(QStringLiteral("mediaRelation"), object->attributeValue());
        return description;
    }
    if (object->isKindOfEntity(QStringLiteral("BaseMedia"))) {
        const QList<const EditPaneModelObject *> relations
            = object->relatedObjects(QStringLiteral("mediaContainerRelations"));
        if (relations.isEmpty() || !relations.first())
            return nullptr;
        auto description = FunctionPaneDescription::create(QStringLiteral("EditMediaRelationPane"),
                                                           object->managedObjectContext());
        description->setAttribute(QStringLiteral("baseMedia"), object->attributeValue());
        description->setAttribute(QStringLiteral("mediaRelation"),
                                  relations.first()->attributeValue());
        return description;
    }
    for (const DirectEditPane &row : kDirectEditPanes) {
        if (!object->isKindOfEntity(QLatin1String(row.entity)))
            continue;
        const EditPaneModelObject *root = object;
        if (row.rootKey) {
            root = object->relatedObject(QLatin1String(row.rootKey));
            if (!root)
                return nullptr;
        }
        auto description = FunctionPaneDescription::create(QLatin1String(row.paneName),
                                                           object->managedObjectContext());
        description->setAttribute(kRootObject, root->attributeValue());
        return description;
    }
    return nullptr;
}
