#pragma once

#include "core/edit/EditObjectController.h"
#include "core/edit/EditObjectsListContentController.h"

// The story editor: header, the story's title and author, its sections with their texts and the
// shared cards.
class EditStoryController : public EditObjectController
{
    Q_OBJECT
public:
    explicit EditStoryController(ManagedObjectContext *context, CoreDataPackageController *packageController = nullptr,
                                 QObject *parent = nullptr);
    static EditObjectLayout editLayout();
    static QString localizedTitleForRootObject(BaseObject *root);
    static QString titlePlatformIconForRootObject(BaseObject *) { return QStringLiteral("EditStoryMaskIcon"); }
    static QString managedObjectClassForRootObjects() { return QStringLiteral("Story"); }
    // What reading the story aloud says: its title, then each section's title and text; empty
    // when the story has no text at all.
    static QString stringToSpeakForStory(const BaseObject *story);

    BaseObject *addNewStory();
    // A new empty section at the end of the story shown; one undo step.
    BaseObject *addNewSection();
    void deleteCurrentStory();

protected:
    BaseEditContentControllerPtr makeOwnContentController(const QString &className) override;
    void addFromPlaceholder() override { addNewStory(); }
};

class EditStoryHeaderContentController : public EditObjectHeaderContentController
{
public:
    explicit EditStoryHeaderContentController(BaseEditController *editController);
};

// The sections of the story, each with its title and text.
class EditStorySectionsContentController : public BaseEditFreeformControlsViewContentController
{
public:
    using BaseEditFreeformControlsViewContentController::BaseEditFreeformControlsViewContentController;
    QString className() const override { return QStringLiteral("EditStorySectionsContentController"); }

protected:
    void buildFreeformControlsDescription(FreeformControlsDescription *description) override;
    QSet<BaseObject *> observedObjects() const override;
};

// The person group editor: header, name and description, the group's persons and the shared
// cards.
class EditPersonGroupController : public EditObjectController
{
    Q_OBJECT
public:
    explicit EditPersonGroupController(ManagedObjectContext *context,
                                       CoreDataPackageController *packageController = nullptr,
                                       QObject *parent = nullptr);
    static EditObjectLayout editLayout();
    static QString localizedTitleForRootObject(BaseObject *root);
    static QString titlePlatformIconForRootObject(BaseObject *) { return QStringLiteral("EditPersonGroupMaskIcon"); }
    static QString managedObjectClassForRootObjects() { return QStringLiteral("PersonGroup"); }

    BaseObject *addNewPersonGroup();
    void deleteCurrentPersonGroup();
    // Asks for persons through the picker and adds the chosen ones (one undo step).
    void addPersonsToGroup(QObject *sender = nullptr);

protected:
    BaseEditContentControllerPtr makeOwnContentController(const QString &className) override;
    void addFromPlaceholder() override { addNewPersonGroup(); }
};

class EditPersonGroupPersonsContentController : public EditObjectsListContentController
{
public:
    explicit EditPersonGroupPersonsContentController(BaseEditController *editController);

protected:
    void configureRow(BaseEditListContentControllerRow *row) override;
    void configureCard() override;
};
