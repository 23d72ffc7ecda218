/*
 * Picks the edit pane for a model object by the object's entity and hands the pane its objects as
 * attributes of a new description. An associate relation is resolved by running the same search on
 * its person, family tree information, media relations and media are handled one by one, and the
 * remaining entities go through a table scanned from the top. The first match ends the search, so
 * the order of tests and rows decides when an object is of several kinds.
 */
#include "core/panes/ObjectEditFunctionPaneDescription.h"

#include "core/model/BaseObject.h"

namespace {

const QString kRootObject = QStringLiteral("rootObject");

// The stored type is BaseObject *, without const, so that is the type to ask the variant for. A
// null object gives an invalid variant, not a valid one holding a null pointer.
QVariant objectValue(const BaseObject *object)
{
    return object ? QVariant::fromValue(const_cast<BaseObject *>(object)) : QVariant();
}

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

FunctionPaneDescriptionPtr objectEditFunctionPaneDescription(const BaseObject *object)
{
    if (!object)
        return nullptr;
    // A relation without a person ends at the null test above in the nested call.
    if (object->isKindOfEntity(QStringLiteral("AssociateRelation")))
        return objectEditFunctionPaneDescription(object->toOne(QStringLiteral("associatePerson")));
    if (object->isKindOfEntity(QStringLiteral("FamilyTreeInformation")))
        return FunctionPaneDescription::create(QStringLiteral("EditFamilyTreeInformationPane"),
                                               object->managedObjectContext());
    if (object->isKindOfEntity(QStringLiteral("MediaRelation"))) {
        auto description = FunctionPaneDescription::create(QStringLiteral("EditMediaRelationPane"),
                                                           object->managedObjectContext());
        description->setAttribute(QStringLiteral("mediaContainer"),
                                  objectValue(object->toOne(QStringLiteral("mediaContainer"))));
        description->setAttribute(QStringLiteral("mediaRelation"), objectValue(object));
        return description;
    }
    if (object->isKindOfEntity(QStringLiteral("BaseMedia"))) {
        // A medium is edited through the first relation in its list, even when several objects use
        // it.
        const ObjectList &relations = object->toMany(QStringLiteral("mediaContainerRelations"));
        if (relations.empty() || !relations.front())
            return nullptr;
        auto description = FunctionPaneDescription::create(QStringLiteral("EditMediaRelationPane"),
                                                           object->managedObjectContext());
        description->setAttribute(QStringLiteral("baseMedia"), objectValue(object));
        description->setAttribute(QStringLiteral("mediaRelation"), objectValue(relations.front()));
        return description;
    }
    for (const DirectEditPane &row : kDirectEditPanes) {
        if (!object->isKindOfEntity(QLatin1String(row.entity)))
            continue;
        const BaseObject *root = object;
        if (row.rootKey) {
            // A SourceRelation, for example, opens EditSourcePane with its source as root. Without
            // a source the answer is null at once; later rows are not tried.
            root = object->toOne(QLatin1String(row.rootKey));
            if (!root)
                return nullptr;
        }
        auto description = FunctionPaneDescription::create(QLatin1String(row.paneName),
                                                           object->managedObjectContext());
        description->setAttribute(kRootObject, objectValue(root));
        return description;
    }
    return nullptr;
}
