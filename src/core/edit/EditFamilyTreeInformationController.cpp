/*
 * Puts the tree's own information record on a card of the editor. The controller takes the record
 * from the managed object context, makes it the root object and names one content controller
 * class, and its factory method turns that name into an object. The content controller then walks
 * a table of fields and hands each row to an EditFormBuilder, which makes the control and binds it
 * to the record. Title and icon are the same for the controller and the card.
 */
#include "core/edit/EditFamilyTreeInformationController.h"

#include "core/edit/EditFormBuilder.h"
#include "core/model/FamilyTreeInformation.h"
#include "core/model/ManagedObjectContext.h"
#include "platform/L10n.h"

QString EditFamilyTreeInformationController::localizedTitleForRootObject(BaseObject *root)
{
    Q_UNUSED(root)
    return L10n::core(QStringLiteral("_EditFamilyTreeInformation_Title"),
                      QStringLiteral("CoreEdit"));
}

QString EditFamilyTreeInformationController::titlePlatformIconForRootObject(BaseObject *root)
{
    Q_UNUSED(root)
    return QStringLiteral("EditFamilyTreeInformationMaskIcon");
}

bool EditFamilyTreeInformationController::showFamilyTreeInformation(bool enterEditingMode)
{
    // Without a context there is no record to edit, so the caller gets false and the current
    // content stays as it was.
    if (!managedObjectContext())
        return false;
    return setNewContentProviderWithRootObject(managedObjectContext()->familyTreeInformation(), {},
                                               enterEditingMode);
}

QStringList EditFamilyTreeInformationController::defaultContentControllerClassNames() const
{
    return {QStringLiteral("EditFamilyTreeInformationContentController")};
}

BaseEditContentControllerPtr
EditFamilyTreeInformationController::createContentControllerForClassName(const QString &className)
{
    // The text must stay equal to the name given by defaultContentControllerClassNames, or the
    // default card would not be made. Another name yields null.
    if (className == QLatin1String("EditFamilyTreeInformationContentController"))
        return std::make_shared<EditFamilyTreeInformationContentController>(this);
    return nullptr;
}

void EditFamilyTreeInformationContentController::buildFreeformControlsDescription(
    FreeformControlsDescription *description)
{
    BaseObject *info = rootObject();
    // The builder needs a real object to bind to, so without a root object the title, icon and
    // form are left unset.
    if (!info)
        return;
    setTitle(
        L10n::core(QStringLiteral("_EditFamilyTreeInformation_Title"), QStringLiteral("CoreEdit")));
    setPlatformIcon(QStringLiteral("EditFamilyTreeInformationMaskIcon"));
    // The builder may die at the end of this method: the getters and setters it installs capture
    // the controller, object and key, not the builder.
    EditFormBuilder form(editController(), description, isInEditingMode());
    // Key, title, undo action name, long text, section.
    struct Field
    {
        const char *key;
        QString title;
        QString action;
        bool longText;
        const char *section;
    };
    const Field fields[] = {
        {"treeName",
         L10n::core(QStringLiteral("_EditFamilyTreeInformation_TreeName"),
                    QStringLiteral("CoreEdit")),
         L10n::core(QStringLiteral("_EditFamilyTreeInformation_ChangeTreeName"),
                    QStringLiteral("CoreEdit")),
         false, "Tree"},
        {"treeDescription",
         L10n::core(QStringLiteral("_EditFamilyTreeInformation_Description"),
                    QStringLiteral("CoreEdit")),
         L10n::core(QStringLiteral("_EditFamilyTreeInformation_ChangeDescription"),
                    QStringLiteral("CoreEdit")),
         true, "Tree"},
        {"authorName",
         L10n::core(QStringLiteral("_EditFamilyTreeInformation_AuthorName"),
                    QStringLiteral("CoreEdit")),
         L10n::core(QStringLiteral("_EditFamilyTreeInformation_ChangeAuthorName"),
                    QStringLiteral("CoreEdit")),
         false, "Author"},
        {"authorAddress",
         L10n::core(QStringLiteral("_EditFamilyTreeInformation_AuthorAddress"),
                    QStringLiteral("CoreEdit")),
         L10n::core(QStringLiteral("_EditFamilyTreeInformation_ChangeAuthorAddress"),
                    QStringLiteral("CoreEdit")),
         true, "Author"},
        {"authorEmail",
         L10n::core(QStringLiteral("_EditFamilyTreeInformation_AuthorEmail"),
                    QStringLiteral("CoreEdit")),
         L10n::core(QStringLiteral("_EditFamilyTreeInformation_ChangeAuthorEmail"),
                    QStringLiteral("CoreEdit")),
         false, "Author"},
        {"copyright",
         L10n::core(QStringLiteral("_EditFamilyTreeInformation_Copyright"),
                    QStringLiteral("CoreEdit")),
         L10n::core(QStringLiteral("_EditFamilyTreeInformation_ChangeCopyright"),
                    QStringLiteral("CoreEdit")),
         false, "Author"},
    };
    QString section;
    for (const Field &field : fields) {
        // A section opens when the name differs from that of the row before, so the rows give two
        // sections, Tree with two fields and Author with four. Rows of one section must stay next
        // to each other; a Tree row after the Author rows would open a second Tree section.
        if (section != QLatin1String(field.section)) {
            section = QLatin1String(field.section);
            form.beginSection(section);
        }
        const QString key = QLatin1String(field.key);
        // The key serves both as the control's identifier and as the property that is read and
        // written. The long flag matters while editing; while viewing, both calls make a label.
        if (field.longText)
            form.addLongText(key, info, key, field.title, field.action);
        else
            form.addText(key, info, key, field.title, field.action);
    }
}
