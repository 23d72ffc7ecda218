#pragma once

#include "core/edit/BaseEditController.h"

// What a story section is about, in a popover: a card per related entry with a button that
// unlinks it (the entry itself stays), and a button that relates further entries chosen by the
// user.
class EditStorySectionRelationsInPopoverController : public BaseEditInPopoverController
{
    Q_OBJECT
public:
    using BaseEditInPopoverController::BaseEditInPopoverController;
    QString className() const override
    {
        return QStringLiteral("EditStorySectionRelationsInPopoverController");
    }
    int preferredWidth() const override { return 380; }

    // Asks the user for entries; they are related once chosen.
    void chooseObjectsToRelate(QObject *sender = nullptr);
    // Relates the entries not yet related to the section, as one undo step; how many were added.
    int addReferencedObjects(const ObjectList &objects);
    // Unlinks one entry from the section, as one undo step.
    bool removeReferencedObject(BaseObject *object);

    // The entity names a section cannot be about: stories and their sections.
    static QStringList excludedEntityNames();

protected:
    ObjectList objectsForContentControllers() const override;
    BaseEditContentControllerPtr createContentControllerForObject(BaseObject *object) override;
    BaseEditContentControllerPtr createContentControllerForClassName(const QString &name) override;
    QStringList defaultContentControllerClassNames() const override;
};
