#pragma once

#include "core/familysearch/FamilySearchSourceDescription.h"
#include "core/familysearch/FamilySearchSourceReference.h"
#include "panes/BaseFloatingWidget.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

#include <optional>

// A popover to choose what a FamilySearch source reference supports (name, gender, birth, ...):
// one check box per tag over a copy of the reference; Done commits the copy.
class FamilySearchEditSourceReferenceTagsWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    FamilySearchEditSourceReferenceTagsWidget(const FamilySearchSourceReference &sourceReference,
                                              const std::optional<FamilySearchSourceDescription> &sourceDescription,
                                              QObject *parent = nullptr);

    FamilySearchSourceReference sourceReferenceCopy() const { return m_copy; }
    std::optional<FamilySearchSourceDescription> sourceDescription() const { return m_description; }
    QCheckBox *checkBoxForTag(const QString &tag) const;
    QPushButton *doneButton() const { return m_doneButton; }

private:
    FamilySearchSourceReference m_copy;
    std::optional<FamilySearchSourceDescription> m_description;
    QList<QPointer<QCheckBox>> m_checkBoxes;
    QPointer<QPushButton> m_doneButton;
};
