#pragma once

#include "core/forms/FreeformControlsSectionDescription.h"
#include "core/forms/UserInterfaceLayoutStrategy.h"
#include "platform/DelegateList.h"

#include <functional>
#include <memory>
#include <vector>

class FreeformControlsDescription;

// What a form description tells the forms that show it. Every operation is optional.
class FreeformControlsDescriptionDelegate
{
public:
    virtual ~FreeformControlsDescriptionDelegate() = default;
    virtual void freeformControlsDescriptionDidUpdate(FreeformControlsDescription *description)
    {
        Q_UNUSED(description);
    }
    virtual void
    freeformControlsDescriptionLayoutMayHaveChanged(FreeformControlsDescription *description)
    {
        Q_UNUSED(description);
    }
};

// The description of a whole form: its sections in order and how they are laid out. A core
// controller fills it; every change of a section or control reaches the delegates as an
// update, and forms rebuild what changed.
class FreeformControlsDescription
{
public:
    // Clicks on parts of a form that hold no key view: the form's description and the control
    // description under the pointer (none when the click hit no control).
    using NoKeyViewAction = std::function<void(FreeformControlsDescription *description,
                                               FreeformControlsBaseControlDescription *control)>;

    FreeformControlsDescription();
    virtual ~FreeformControlsDescription();

    FreeformControlsDescription(const FreeformControlsDescription &) = delete;
    FreeformControlsDescription &operator=(const FreeformControlsDescription &) = delete;

    const std::vector<FreeformControlsSectionDescriptionPtr> &sections() const
    {
        return m_sections;
    }
    void setSections(std::vector<FreeformControlsSectionDescriptionPtr> sections);
    void addSection(FreeformControlsSectionDescriptionPtr section);
    void insertSection(FreeformControlsSectionDescriptionPtr section, int index);
    void removeSection(FreeformControlsSectionDescription *section);
    void moveSection(int from, int to);

    UserInterfaceLayoutStrategies sectionsLayoutStrategies() const { return m_strategies; }
    void setSectionsLayoutStrategies(const UserInterfaceLayoutStrategies &strategies);

    // Whether any section has a visible control.
    bool anyNonEmptySectionsPresent() const;
    FreeformControlsBaseControlDescription *
    findControlDescriptionForIdentifier(const QString &identifier) const;

    void addDelegate(FreeformControlsDescriptionDelegate *delegate);
    void removeDelegate(FreeformControlsDescriptionDelegate *delegate);
    const DelegateList<FreeformControlsDescriptionDelegate> &delegates() const
    {
        return m_delegates;
    }

    // Tells the delegates that the description changed.
    void update();
    // Tells the delegates that the form's height may have changed.
    void layoutMayHaveChanged();

    // Brackets of a form's rebuild and layout; a controller may replace them.
    virtual void willBeginRebuildingSectionsAndControls() { ++m_rebuildDepth; }
    virtual void didEndRebuildingSectionsAndControls() { --m_rebuildDepth; }
    virtual void willBeginLayoutingSectionsAndControls() { ++m_layoutDepth; }
    virtual void didEndLayoutingSectionsAndControls() { --m_layoutDepth; }
    bool isRebuildingSectionsAndControls() const { return m_rebuildDepth > 0; }
    bool isLayoutingSectionsAndControls() const { return m_layoutDepth > 0; }

    // The "target" of the no-key-view actions is whoever set them.
    bool targetWhenClickedOnNoKeyView() const { return bool(m_clickAction); }
    const NoKeyViewAction &actionWhenClickedOnNoKeyView() const { return m_clickAction; }
    void setActionWhenClickedOnNoKeyView(NoKeyViewAction action)
    {
        m_clickAction = std::move(action);
    }
    const NoKeyViewAction &actionWhenContextualClickedOnNoKeyView() const
    {
        return m_contextualAction;
    }
    void setActionWhenContextualClickedOnNoKeyView(NoKeyViewAction action)
    {
        m_contextualAction = std::move(action);
    }

    // Called by the sections.
    void sectionDidChange(FreeformControlsSectionDescription *section);

private:
    void adopt(FreeformControlsSectionDescription *section);
    void release(FreeformControlsSectionDescription *section);

    std::vector<FreeformControlsSectionDescriptionPtr> m_sections;
    UserInterfaceLayoutStrategies m_strategies;
    DelegateList<FreeformControlsDescriptionDelegate> m_delegates;
    NoKeyViewAction m_clickAction;
    NoKeyViewAction m_contextualAction;
    int m_rebuildDepth = 0;
    int m_layoutDepth = 0;
};

using FreeformControlsDescriptionPtr = std::shared_ptr<FreeformControlsDescription>;
