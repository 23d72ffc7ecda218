/*
 * Describes an empty slot by a text and a role. The person relations builder sets both, then
 * attaches an action and a menu provider if its callbacks offer them.
 */
#pragma once

#include "core/forms/FreeformControlsBaseControlDescription.h"
#include "core/forms/FreeformControlsDescriptionAction.h"
#include "core/forms/FreeformControlsMenuItemsProvider.h"

#include <QString>

#include <functional>

// Where a person box could stand but no person is (an unknown father, "Add child").
class FreeformControlsPersonPlaceholderBoxControlDescription
    : public FreeformControlsBaseControlDescription,
      public FreeformControlsDescriptionAction<
          FreeformControlsPersonPlaceholderBoxControlDescription>,
      public FreeformControlsMenuItemsProvider
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsPersonPlaceholderBoxControlDescription)

public:
    using FreeformControlsBaseControlDescription::FreeformControlsBaseControlDescription;

    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString &text) { setContentMember(m_placeholder, text); }
    int role() const { return m_role; }
    void setRole(int role) { setContentMember(m_role, role); }

private:
    QString m_placeholder;
    // Same scale as the role of a person box: the builder passes 2 for a child and 0 otherwise.
    int m_role = 0;
};
