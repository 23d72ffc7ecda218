#pragma once

#include "core/edit/BaseEditController.h"
#include "core/edit/BaseEditFreeformControlsViewContentController.h"

class FamilyTreeInformation;

// The editor of the tree's own information: name, description, author and copyright.
class EditFamilyTreeInformationController : public BaseEditController
{
    Q_OBJECT
public:
    using BaseEditController::BaseEditController;

    QString className() const override
    {
        return QStringLiteral("EditFamilyTreeInformationController");
    }

    static QString localizedTitleForRootObject(BaseObject *root);
    static QString titlePlatformIconForRootObject(BaseObject *root);
    static QString managedObjectClassForRootObjects()
    {
        return QStringLiteral("FamilyTreeInformation");
    }

    // Shows the tree information of the context (made when missing).
    bool showFamilyTreeInformation(bool enterEditingMode = false);

protected:
    BaseEditContentControllerPtr
    createContentControllerForClassName(const QString &className) override;
    QStringList defaultContentControllerClassNames() const override;
};

// The card with the tree information fields.
class EditFamilyTreeInformationContentController
    : public BaseEditFreeformControlsViewContentController
{
public:
    using BaseEditFreeformControlsViewContentController::
        BaseEditFreeformControlsViewContentController;
    QString className() const override
    {
        return QStringLiteral("EditFamilyTreeInformationContentController");
    }

protected:
    void buildFreeformControlsDescription(FreeformControlsDescription *description) override;
};
