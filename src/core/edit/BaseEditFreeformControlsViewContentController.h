#pragma once

#include "core/edit/BaseEditContentController.h"
#include "core/forms/FreeformControlsDescription.h"

#include <QVariant>

// A card that shows a form. Subclasses fill a fresh description in
// buildFreeformControlsDescription; when the new form has the same controls as the shown one, the
// shown description stays and only the controls whose values differ are told, so a view redraws
// just those.
class BaseEditFreeformControlsViewContentController : public BaseEditContentController
{
public:
    using BaseEditContentController::BaseEditContentController;

    Kind kind() const override { return FreeformControlsKind; }
    FreeformControlsDescription *freeformControlsDescription() const { return m_description.get(); }
    FreeformControlsDescriptionPtr freeformControlsDescriptionPointer() const
    {
        return m_description;
    }

    void teardown() override;

protected:
    virtual void buildFreeformControlsDescription(FreeformControlsDescription *description) = 0;
    Fingerprint rebuildContent() override;

private:
    FreeformControlsDescriptionPtr m_description;
    QList<QVariant> m_shownValues;
    QString m_shownStructure;
};
