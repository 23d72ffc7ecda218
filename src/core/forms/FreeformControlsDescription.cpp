/*
 * Keeps a form's ordered sections and tells its delegates when they change. Sections are shared,
 * but each points back to one form, so adopt and release keep that pointer in step with
 * m_sections. Changes to the list and reports from sections end in update(), changes to the layout
 * strategies in layoutMayHaveChanged(). m_sections never holds null, which lets the loops use its
 * entries unchecked.
 */
#include "FreeformControlsDescription.h"

#include <algorithm>

FreeformControlsDescription::FreeformControlsDescription() = default;

FreeformControlsDescription::~FreeformControlsDescription()
{
    // Sections are shared and may outlive the form, so their back pointers must not be left
    // dangling.
    for (const auto &s : m_sections)
        release(s.get());
}

void FreeformControlsDescription::adopt(FreeformControlsSectionDescription *section)
{
    if (section)
        section->setFreeformControlsDescription(this);
}

void FreeformControlsDescription::release(FreeformControlsSectionDescription *section)
{
    // Another form may have adopted the section since; its pointer must then stay.
    if (section && section->freeformControlsDescription() == this)
        section->setFreeformControlsDescription(nullptr);
}

void FreeformControlsDescription::setSections(
    std::vector<FreeformControlsSectionDescriptionPtr> sections)
{
    if (sections == m_sections)
        return;
    // Old sections are released before the new ones are adopted; the other way round, a section in
    // both lists would end up with no form.
    for (const auto &s : m_sections)
        release(s.get());
    sections.erase(std::remove(sections.begin(), sections.end(), nullptr), sections.end());
    m_sections = std::move(sections);
    for (const auto &s : m_sections)
        adopt(s.get());
    update();
}

void FreeformControlsDescription::addSection(FreeformControlsSectionDescriptionPtr section)
{
    insertSection(std::move(section), int(m_sections.size()));
}

void FreeformControlsDescription::insertSection(FreeformControlsSectionDescriptionPtr section,
                                                int index)
{
    if (!section)
        return;
    index = std::clamp(index, 0, int(m_sections.size()));
    // Comes before the insert, because the move leaves section null.
    adopt(section.get());
    m_sections.insert(m_sections.begin() + index, std::move(section));
    update();
}

void FreeformControlsDescription::removeSection(FreeformControlsSectionDescription *section)
{
    auto it = std::find_if(m_sections.begin(), m_sections.end(),
                           [&](const auto &s) { return s.get() == section; });
    if (it == m_sections.end())
        return;
    // Must precede the erase, which may drop the last reference and destroy the section.
    release(section);
    m_sections.erase(it);
    update();
}

void FreeformControlsDescription::moveSection(int from, int to)
{
    const int count = int(m_sections.size());
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    FreeformControlsSectionDescriptionPtr moved = m_sections[from];
    m_sections.erase(m_sections.begin() + from);
    // The target index counts positions after the removal: moving 0 to 2 in A B C D leaves B C D,
    // then gives B C A D.
    m_sections.insert(m_sections.begin() + to, std::move(moved));
    update();
}

void FreeformControlsDescription::setSectionsLayoutStrategies(
    const UserInterfaceLayoutStrategies &strategies)
{
    if (m_strategies == strategies)
        return;
    m_strategies = strategies;
    layoutMayHaveChanged();
}

bool FreeformControlsDescription::anyNonEmptySectionsPresent() const
{
    return std::any_of(m_sections.begin(), m_sections.end(),
                       [](const auto &s) { return s->anyVisibleControlDescriptionPresent(); });
}

FreeformControlsBaseControlDescription *
FreeformControlsDescription::findControlDescriptionForIdentifier(const QString &identifier) const
{
    // The first section with a match wins.
    for (const auto &s : m_sections)
        if (FreeformControlsBaseControlDescription *d =
                s->findControlDescriptionForIdentifier(identifier))
            return d;
    return nullptr;
}

void FreeformControlsDescription::addDelegate(FreeformControlsDescriptionDelegate *delegate)
{
    m_delegates.addDelegate(delegate);
}

void FreeformControlsDescription::removeDelegate(FreeformControlsDescriptionDelegate *delegate)
{
    m_delegates.removeDelegate(delegate);
}

void FreeformControlsDescription::update()
{
    m_delegates.forEach([this](FreeformControlsDescriptionDelegate *d) {
        d->freeformControlsDescriptionDidUpdate(this);
    });
}

void FreeformControlsDescription::layoutMayHaveChanged()
{
    m_delegates.forEach([this](FreeformControlsDescriptionDelegate *d) {
        d->freeformControlsDescriptionLayoutMayHaveChanged(this);
    });
}

// Which section changed is not passed on; delegates learn only that the form did.
void FreeformControlsDescription::sectionDidChange(FreeformControlsSectionDescription *)
{
    update();
}
