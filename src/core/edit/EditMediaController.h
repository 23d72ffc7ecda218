#pragma once

#include "core/edit/EditObjectController.h"
#include "core/edit/EditObjectsListContentController.h"

// The editor of one medium: header with its thumbnail, its title, date and description, its
// file, the objects it is attached to, and the shared notes and labels cards.
class EditMediaController : public EditObjectController
{
    Q_OBJECT
public:
    explicit EditMediaController(ManagedObjectContext *context, CoreDataPackageController *packageController = nullptr,
                                 QObject *parent = nullptr);
    static EditObjectLayout editLayout();
    static QString localizedTitleForRootObject(BaseObject *root);
    static QString titlePlatformIconForRootObject(BaseObject *) { return QStringLiteral("EditMediaMaskIcon"); }
    static QString managedObjectClassForRootObjects() { return QStringLiteral("BaseMedia"); }
    // The name of the kind of a medium ("Picture", "PDF Document", ...).
    static QString localizedKindOfMedia(const BaseObject *media);

    // Asks the hosts to open the image editor for the picture (the edited one when null);
    // false when it is no picture or nobody takes the request.
    bool askToEditImageInMediaPicture(BaseObject *mediaPicture = nullptr);

protected:
    BaseEditContentControllerPtr makeOwnContentController(const QString &className) override;
};

// The medium's file: its original name, the picture's size in pixels, the pages of a document,
// the length of a recording, or the web address.
class EditMediaFileContentController : public BaseEditFreeformControlsViewContentController
{
public:
    explicit EditMediaFileContentController(BaseEditController *editController);
    QString className() const override { return QStringLiteral("EditMediaFileContentController"); }
    // The lines the card shows, as (title, text) pairs.
    static QList<QPair<QString, QString>> fileInformation(const BaseObject *media);

protected:
    void buildFreeformControlsDescription(FreeformControlsDescription *description) override;
};

// The objects the medium is attached to; opening a row edits the object.
class EditMediaContainersContentController : public EditObjectsListContentController
{
public:
    explicit EditMediaContainersContentController(BaseEditController *editController);
    void rowWasOpened(BaseEditListContentControllerRow *row) override;

protected:
    void configureRow(BaseEditListContentControllerRow *row) override;
    ObjectList additionalObservedObjectsForRow(BaseObject *object) const override;
};
