#pragma once

#include "core/edit/EditObjectController.h"
#include "core/edit/EditObjectsListContentController.h"

// The source editor: header, the source's values, the objects that cite it and the shared cards.
class EditSourceController : public EditObjectController
{
    Q_OBJECT
public:
    explicit EditSourceController(ManagedObjectContext *context,
                                  CoreDataPackageController *packageController = nullptr,
                                  QObject *parent = nullptr);
    static EditObjectLayout editLayout();
    static QString localizedTitleForRootObject(BaseObject *root);
    static QString titlePlatformIconForRootObject(BaseObject *) { return QStringLiteral("EditSourceMaskIcon"); }
    static QString managedObjectClassForRootObjects() { return QStringLiteral("Source"); }

    // One undo step; shows the new source in editing mode. Null on a read-only database.
    BaseObject *addNewSource();
    // Ask first, naming how many citations go with the source.
    void deleteCurrentSource();
    void deleteSource(BaseObject *source);

protected:
    BaseEditContentControllerPtr makeOwnContentController(const QString &className) override;
    void addFromPlaceholder() override { addNewSource(); }
};

// Title, author and how often the source is cited.
class EditSourceHeaderContentController : public EditObjectHeaderContentController
{
public:
    explicit EditSourceHeaderContentController(BaseEditController *editController);
};

// The objects that cite the source, a row each with the cited page.
class EditSourceCitationsContentController : public EditObjectsListContentController
{
public:
    explicit EditSourceCitationsContentController(BaseEditController *editController);
    // Opens the citing object rather than the citation.
    void rowWasOpened(BaseEditListContentControllerRow *row) override;

protected:
    void configureRow(BaseEditListContentControllerRow *row) override;
    ObjectList additionalObservedObjectsForRow(BaseObject *object) const override;
};
