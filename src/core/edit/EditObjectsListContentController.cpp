#include "core/edit/EditObjectsListContentController.h"

#include "core/edit/BaseEditController.h"
#include "platform/L10n.h"
#include "platform/UserDefaults.h"

QString coreEditText(const QString &key)
{
    return L10n::core(key, QStringLiteral("CoreEdit"));
}

EditObjectsListContentController::EditObjectsListContentController(
    BaseEditController *editController, const QString &className, const QString &toManyKey,
    const QString &title, const QString &iconName)
    : BaseEditListContentController(editController)
    , m_className(className)
    , m_key(toManyKey)
    , m_cardTitle(title)
    , m_iconName(iconName)
{
}

ObjectList EditObjectsListContentController::objectsForRows() const
{
    BaseObject *root = rootObject();
    return root ? root->toMany(m_key) : ObjectList();
}

void EditObjectsListContentController::configureRow(BaseEditListContentControllerRow *row)
{
    row->setTexts(row->object()->objectDescription(), QString(), QString());
    row->setPlatformIcon(row->object()->objectIcon());
}

void EditObjectsListContentController::setCountForRows(int count)
{
    const bool show = !isInEditingMode() || UserDefaults::standardUserDefaults().boolForKey(
                                                QStringLiteral("ShowCountsInEditMode"));
    setCountToDisplayAfterTitle(show ? count : -1);
}

void EditObjectsListContentController::configureCard()
{
    setTitle(m_cardTitle);
    setPlatformIcon(m_iconName);
    setCountForRows(int(objectsForRows().size()));
}

EditNotesContentController::EditNotesContentController(BaseEditController *c)
    : EditObjectsListContentController(
          c, QStringLiteral("EditNotesContentController"), QStringLiteral("notes"),
          coreEditText(QStringLiteral("_EditCard_Notes")), QStringLiteral("EditCategoryMaskIcon"))
{
}

EditSourceRelationsContentController::EditSourceRelationsContentController(BaseEditController *c)
    : EditObjectsListContentController(c, QStringLiteral("EditSourceRelationsContentController"),
                                       QStringLiteral("sourceRelations"),
                                       coreEditText(QStringLiteral("_EditCard_Sources")),
                                       QStringLiteral("EditSourceMaskIcon"))
{
}

EditMediaContentController::EditMediaContentController(BaseEditController *c)
    : EditObjectsListContentController(
          c, QStringLiteral("EditMediaContentController"), QStringLiteral("mediaRelations"),
          coreEditText(QStringLiteral("_EditCard_Media")), QStringLiteral("EditMediaMaskIcon"))
{
}

EditLabelsContentController::EditLabelsContentController(BaseEditController *c)
    : EditObjectsListContentController(
          c, QStringLiteral("EditLabelsContentController"), QStringLiteral("assignedLabels"),
          coreEditText(QStringLiteral("_EditCard_Labels")), QStringLiteral("EditCategoryMaskIcon"))
{
}

EditToDosContentController::EditToDosContentController(BaseEditController *c)
    : EditObjectsListContentController(
          c, QStringLiteral("EditToDosContentController"), QStringLiteral("toDos"),
          coreEditText(QStringLiteral("_EditCard_ToDos")), QStringLiteral("EditToDoMaskIcon"))
{
}

EditPersonGroupsContentController::EditPersonGroupsContentController(BaseEditController *c)
    : EditObjectsListContentController(c, QStringLiteral("EditPersonGroupsContentController"),
                                       QStringLiteral("personGroups"),
                                       coreEditText(QStringLiteral("_EditCard_PersonGroups")),
                                       QStringLiteral("EditPersonGroupMaskIcon"))
{
}

BaseEditContentControllerPtr createSharedEditContentController(BaseEditController *c,
                                                               const QString &name)
{
    if (name == QLatin1String("EditNotesContentController"))
        return std::make_shared<EditNotesContentController>(c);
    if (name == QLatin1String("EditSourceRelationsContentController"))
        return std::make_shared<EditSourceRelationsContentController>(c);
    if (name == QLatin1String("EditMediaContentController"))
        return std::make_shared<EditMediaContentController>(c);
    if (name == QLatin1String("EditLabelsContentController"))
        return std::make_shared<EditLabelsContentController>(c);
    if (name == QLatin1String("EditToDosContentController"))
        return std::make_shared<EditToDosContentController>(c);
    if (name == QLatin1String("EditPersonGroupsContentController"))
        return std::make_shared<EditPersonGroupsContentController>(c);
    return nullptr;
}
