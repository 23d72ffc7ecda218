/*
 * Declares the descendants variant of the relatives options, which leaves the behaviour to
 * PersonRelativesSelectionView and overrides just the nib name and the mode-specific values.
 */
#pragma once

#include "PersonRelativesSelectionView.h"

// The relatives options for the descendants of a person.
class PersonRelativesDescendantsSelectionView : public PersonRelativesSelectionView
{
    Q_OBJECT
public:
    PersonRelativesDescendantsSelectionView(const QRect &frame, Person *person,
                                            PersonRelativesSelectionSheet *sheet);
    QString nibName() const override
    {
        return QStringLiteral("PersonRelativesDescendantsSelectionView");
    }

protected:
    TwinValues twinValues() const override;
};
