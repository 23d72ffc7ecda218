#pragma once

#include "core/edit/BaseEditController.h"

// A FamilySearch person beside the interactive tree. No FamilySearch account can be used here
// yet, so it only shows that FamilySearch is not available.
class InteractiveTreeEditFamilySearchPersonController : public BaseEditController
{
    Q_OBJECT
public:
    using BaseEditController::BaseEditController;
    QString className() const override
    {
        return QStringLiteral("InteractiveTreeEditFamilySearchPersonController");
    }

protected:
    BaseEditContentControllerPtr createContentControllerForClassName(const QString &) override
    {
        return nullptr;
    }
    QString placeholderTitle() const override;
    QString placeholderMessage() const override;
    QString placeholderIconName() const override { return QStringLiteral("FamilySearchMaskIcon"); }
};
