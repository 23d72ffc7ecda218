/*
 * Declares the ancestors variant of the relatives options, which leaves the behaviour to
 * PersonRelativesSelectionView and overrides just the nib name and the mode-specific values.
 */
#pragma once

#include "PersonRelativesSelectionView.h"

// The relatives options for the ancestors of a person.
class PersonRelativesAncestorsSelectionView : public PersonRelativesSelectionView
{
    Q_OBJECT
public:
    PersonRelativesAncestorsSelectionView(const QRect &frame, Person *person,
                                          PersonRelativesSelectionSheet *sheet);
    QString nibName() const override
    {
        return QStringLiteral("PersonRelativesAncestorsSelectionView");
    }

protected:
    TwinValues twinValues() const override;
};
