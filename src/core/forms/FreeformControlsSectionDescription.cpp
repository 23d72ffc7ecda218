/*
 * Keeps a section's list of controls and tells the form when something in it changed. Each control
 * in the list points back to the section, so a change travels from the control to the section,
 * which takes a new update number and passes the news to its form if it has one. Edits of the list
 * go through adopt and release, which keep those back pointers in step with it.
 */
#include "FreeformControlsSectionDescription.h"

#include "core/forms/FreeformControlsDescription.h"
#include "core/forms/FreeformControlsMagicNumber.h"

#include <algorithm>

// Even an empty section takes a fresh number, so it differs from that of a section it replaces.
FreeformControlsSectionDescription::FreeformControlsSectionDescription(const QString &identifier)
    : m_identifier(identifier)
    , m_updateMagicNumber(FreeformControlsMagicNumber::next())
{
}

// The controls are shared and may outlive the section, so their back pointers are cleared; a
// control that another section has adopted since is left alone.
FreeformControlsSectionDescription::~FreeformControlsSectionDescription()
{
    for (const auto &d : m_controlDescriptions)
        if (d && d->sectionDescription() == this)
            d->setSectionDescription(nullptr);
}

void FreeformControlsSectionDescription::adopt(FreeformControlsBaseControlDescription *description)
{
    if (description)
        description->setSectionDescription(this);
}

void FreeformControlsSectionDescription::release(
    FreeformControlsBaseControlDescription *description)
{
    if (description && description->sectionDescription() == this)
        description->setSectionDescription(nullptr);
}

void FreeformControlsSectionDescription::setControlDescriptions(
    std::vector<FreeformControlsBaseControlDescriptionPtr> descriptions)
{
    // Compares pointers in order, so passing the same list again does not move the number.
    if (descriptions == m_controlDescriptions)
        return;
    // All old controls are released before the new ones are adopted; the other way round, a
    // control in both lists would lose its back pointer.
    for (const auto &d : m_controlDescriptions)
        release(d.get());
    // Lookup and the visibility test dereference entries unchecked, so no null may enter the list.
    descriptions.erase(std::remove(descriptions.begin(), descriptions.end(), nullptr),
                       descriptions.end());
    m_controlDescriptions = std::move(descriptions);
    for (const auto &d : m_controlDescriptions)
        adopt(d.get());
    noteChanged();
}

void FreeformControlsSectionDescription::addControlDescription(
    FreeformControlsBaseControlDescriptionPtr description)
{
    insertControlDescription(std::move(description), int(m_controlDescriptions.size()));
}

void FreeformControlsSectionDescription::insertControlDescription(
    FreeformControlsBaseControlDescriptionPtr description, int index)
{
    if (!description)
        return;
    // With 3 controls, index -5 becomes 0 and 9 becomes 3, which is the end.
    index = std::clamp(index, 0, int(m_controlDescriptions.size()));
    // Has to precede the insert, which moves the pointer out of description.
    adopt(description.get());
    m_controlDescriptions.insert(m_controlDescriptions.begin() + index, std::move(description));
    noteChanged();
}

void FreeformControlsSectionDescription::removeControlDescription(
    FreeformControlsBaseControlDescription *description)
{
    auto it = std::find_if(m_controlDescriptions.begin(), m_controlDescriptions.end(),
                           [&](const auto &d) { return d.get() == description; });
    if (it == m_controlDescriptions.end())
        return;
    // Released before the erase, which may drop the last reference and destroy the control.
    release(description);
    m_controlDescriptions.erase(it);
    noteChanged();
}

FreeformControlsBaseControlDescription *
FreeformControlsSectionDescription::findControlDescriptionForIdentifier(
    const QString &identifier) const
{
    for (const auto &d : m_controlDescriptions)
        if (d->identifier() == identifier)
            return d.get();
    return nullptr;
}

void FreeformControlsSectionDescription::setControlsLayoutStrategies(
    const UserInterfaceLayoutStrategies &strategies)
{
    if (m_strategies == strategies)
        return;
    m_strategies = strategies;
    noteChanged();
}

// False for an empty section as well as for one whose controls are all hidden.
bool FreeformControlsSectionDescription::anyVisibleControlDescriptionPresent() const
{
    return std::any_of(m_controlDescriptions.begin(), m_controlDescriptions.end(),
                       [](const auto &d) { return !d->hidden(); });
}

void FreeformControlsSectionDescription::setBackground(int background)
{
    if (m_background == background)
        return;
    m_background = background;
    noteChanged();
}

void FreeformControlsSectionDescription::controlDescriptionDidChange(
    FreeformControlsBaseControlDescription *)
{
    noteChanged();
}

// Passes the hint on without taking a new number, so the section does not count as changed.
void FreeformControlsSectionDescription::controlDescriptionLayoutMayHaveChanged(
    FreeformControlsBaseControlDescription *)
{
    if (m_form)
        m_form->layoutMayHaveChanged();
}

void FreeformControlsSectionDescription::noteChanged()
{
    // The number moves before the form is told, so the form already reads the new one. While the
    // section is in no form, only the number moves.
    m_updateMagicNumber = FreeformControlsMagicNumber::next();
    if (m_form)
        m_form->sectionDidChange(this);
}
