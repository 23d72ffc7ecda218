/*
 * Sets up the shared object editor for sources. The layout names the cards, and the factory method
 * builds those that belong to sources alone: header, value form and citations. Header, citations
 * card and delete question all read the source's sourceContainerRelations, so the number shown,
 * the rows and the number in the warning come from the same relation. Each entry there is a
 * citation that leads on to the citing object through sourceContainer, and that object is what a
 * citation row displays and opens.
 */
#include "core/edit/EditSourceController.h"

#include "core/edit/BaseEditController.h"
#include "platform/L10nCount.h"
#include "core/model/ManagedObjectContext.h"

namespace {

// Follows a citation to the object holding it. The result is null for a null relation or an unset
// sourceContainer, so callers need a fallback.
BaseObject *citingObject(BaseObject *relation)
{
    return relation ? relation->toOne(QStringLiteral("sourceContainer")) : nullptr;
}

} // namespace

// The header, form and citations names here must match the strings compared in
// makeOwnContentController(), which returns null for a name it doesn't know.
EditObjectLayout EditSourceController::editLayout()
{
    return makeEditObjectLayout(
        "EditSourceController", "Source", "_EditSource_EditorTitle", "EditSourceMaskIcon",
        "EditSourceHeaderContentController",
        {QStringLiteral("EditSourceContentController"), QStringLiteral("EditSourceCitationsContentController")},
        {QStringLiteral("EditNotesContentController"), QStringLiteral("EditMediaContentController"),
         QStringLiteral("EditLabelsContentController"), QStringLiteral("EditToDosContentController")},
        {QStringLiteral("EditSourceCitationsContentController"), QStringLiteral("EditLabelsContentController"),
         QStringLiteral("EditToDosContentController")},
        "_EditSource");
}

EditSourceController::EditSourceController(ManagedObjectContext *context, CoreDataPackageController *packageController,
                                           QObject *parent)
    : EditObjectController(editLayout(), context, packageController, parent)
{
}

QString EditSourceController::localizedTitleForRootObject(BaseObject *root)
{
    // A null root, an object of another entity and a source with an empty description all end up
    // with the generic editor title.
    const QString title = root && root->isKindOfEntity(QStringLiteral("Source")) ? root->objectDescription() : QString();
    return title.isEmpty() ? coreEditText(QStringLiteral("_EditSource_EditorTitle")) : title;
}

BaseEditContentControllerPtr EditSourceController::makeOwnContentController(const QString &className)
{
    if (className == QLatin1String("EditSourceHeaderContentController"))
        return std::make_shared<EditSourceHeaderContentController>(this);
    if (className == QLatin1String("EditSourceCitationsContentController"))
        return std::make_shared<EditSourceCitationsContentController>(this);
    // The form is driven by this table: property key, label and the text for the change. The
    // repository entry also gives the entity its value belongs to, while the template entry has
    // neither key nor label because it doesn't stand for one fixed property.
    if (className == QLatin1String("EditSourceContentController"))
        return std::make_shared<EditObjectFormContentController>(
            this, className, QStringLiteral("_EditSource_Card"), layout().iconName,
            QList<EditObjectFormField>{
                {"title", "_EditSource_Title", "_EditSource_ChangeTitle"},
                {"author", "_EditSource_Author", "_EditSource_ChangeAuthor"},
                {"abbreviation", "_EditSource_Abbreviation", "_EditSource_ChangeAbbreviation"},
                {"publicationInfo", "_EditSource_PublicationInfo", "_EditSource_ChangePublicationInfo"},
                {"callNumber", "_EditSource_CallNumber", "_EditSource_ChangeCallNumber"},
                {"repository", "_EditSource_Repository", "_EditSource_ChangeRepository",
                 EditObjectFormField::ConclusionType, "SourceRepository"},
                {"", nullptr, "_EditSource_ChangeTemplateKeyValueFormat", EditObjectFormField::TemplateKeyValues},
                {"sourceText", "_EditSource_Text", "_EditSource_ChangeText", EditObjectFormField::LongText},
            });
    // Cards such as notes, media, labels and to-dos are in the layout but aren't built here, so
    // their names get null.
    return nullptr;
}

BaseObject *EditSourceController::addNewSource()
{
    return addNewObject(QStringLiteral("_EditSource_AddSourceAction"),
                        [this] { return managedObjectContext()->createNewSourceAndAssignDefaultTemplate(true); });
}

void EditSourceController::deleteCurrentSource()
{
    // A null edited object needs no check here, as deleteSource() returns on null before asking
    // anything.
    deleteSource(editedObject());
}

void EditSourceController::deleteSource(BaseObject *source)
{
    // Must come before the question is put together, because the count below dereferences the
    // source.
    if (!source || !source->isKindOfEntity(QStringLiteral("Source")))
        return;
    // The citation count goes in twice: coreCount() gets it along with the text key, and arg()
    // puts it into the text that comes back. With 3 citations both receive 3.
    deleteObjectAfterAsking(source, QStringLiteral("_EditSourceController_DeleteSourceQuestion"),
                            L10n::coreCount(QStringLiteral("_EditSourceController_DeleteSourceInformative"),
                                            qint64(source->toMany(QStringLiteral("sourceContainerRelations")).size()),
                                            QStringLiteral("CoreEdit"))
                                .arg(source->toMany(QStringLiteral("sourceContainerRelations")).size()),
                            QStringLiteral("_EditSource_DeleteSourceAction"));
}

EditSourceHeaderContentController::EditSourceHeaderContentController(BaseEditController *c)
    : EditObjectHeaderContentController(
          c, QStringLiteral("EditSourceHeaderContentController"),
          [](BaseObject *root) -> Texts {
              // One citation takes a fixed text, 5 put the number into the format, and 0 gives an
              // empty string. The root must not be null, since it is dereferenced directly.
              const int citations = int(root->toMany(QStringLiteral("sourceContainerRelations")).size());
              return {EditSourceController::localizedTitleForRootObject(root),
                      {root->value(QStringLiteral("author")).toString(),
                       citations == 1 ? coreEditText(QStringLiteral("_EditSource_CitedOnce"))
                       : citations  ? coreEditText(QStringLiteral("_EditSource_CitationsCountFormat")).arg(citations)
                                    : QString()}};
          },
          [](BaseObject *root) {
              // Gathers the citation relations rather than the citing objects, as the header
              // depends on their number and not on who cites.
              QSet<BaseObject *> related;
              for (BaseObject *relation : root->toMany(QStringLiteral("sourceContainerRelations")))
                  related.insert(relation);
              return related;
          })
{
}

// Rows stand for the relations, not for the citing objects, which is why the methods below go
// through citingObject() first.
EditSourceCitationsContentController::EditSourceCitationsContentController(BaseEditController *c)
    : EditObjectsListContentController(c, QStringLiteral("EditSourceCitationsContentController"),
                                       QStringLiteral("sourceContainerRelations"),
                                       coreEditText(QStringLiteral("_EditCard_Citations")),
                                       QStringLiteral("EditSourceMaskIcon"))
{
}

void EditSourceCitationsContentController::configureRow(BaseEditListContentControllerRow *row)
{
    BaseObject *citing = citingObject(row->object());
    // Without a citing object the relation supplies description and icon itself. The page is read
    // from the relation in both cases, because it belongs to the citation.
    row->setTexts(citing ? citing->objectDescription() : row->object()->objectDescription(),
                  row->object()->value(QStringLiteral("page")).toString(), QString());
    row->setPlatformIcon(citing ? citing->objectIcon() : row->object()->objectIcon());
}

ObjectList EditSourceCitationsContentController::additionalObservedObjectsForRow(BaseObject *object) const
{
    // The row's text and icon come from an object other than its own, so that one has to be
    // observed too for the row to follow a rename.
    BaseObject *citing = citingObject(object);
    return citing ? ObjectList{citing} : ObjectList{};
}

void EditSourceCitationsContentController::rowWasOpened(BaseEditListContentControllerRow *row)
{
    // A null row, or a citation without a citing object, opens nothing.
    BaseObject *citing = row ? citingObject(row->object()) : nullptr;
    if (citing && editController())
        editController()->requestEditForObject(citing, false);
}
