#pragma once

#include "core/forms/FreeformControlsBaseControlDescription.h"
#include "core/forms/UserInterfaceLayoutStrategy.h"

#include <QString>

#include <memory>
#include <vector>

class FreeformControlsDescription;

// One section of a form: its control descriptions in order, how they are laid out and the
// background drawn behind them. The update number moves when a control of the section changed
// or the list of controls changed; the form rebuilds exactly the sections whose number moved.
class FreeformControlsSectionDescription
{
public:
    enum Background { NoBackground = 0, NeutralBackground = 1, TintedBackground = 2 };

    explicit FreeformControlsSectionDescription(const QString &identifier = {});
    ~FreeformControlsSectionDescription();

    FreeformControlsSectionDescription(const FreeformControlsSectionDescription &) = delete;
    FreeformControlsSectionDescription &
    operator=(const FreeformControlsSectionDescription &) = delete;

    QString identifier() const { return m_identifier; }

    const std::vector<FreeformControlsBaseControlDescriptionPtr> &controlDescriptions() const
    {
        return m_controlDescriptions;
    }
    void
    setControlDescriptions(std::vector<FreeformControlsBaseControlDescriptionPtr> descriptions);
    void addControlDescription(FreeformControlsBaseControlDescriptionPtr description);
    void insertControlDescription(FreeformControlsBaseControlDescriptionPtr description, int index);
    void removeControlDescription(FreeformControlsBaseControlDescription *description);
    FreeformControlsBaseControlDescription *
    findControlDescriptionForIdentifier(const QString &identifier) const;

    UserInterfaceLayoutStrategies controlsLayoutStrategies() const { return m_strategies; }
    void setControlsLayoutStrategies(const UserInterfaceLayoutStrategies &strategies);

    quint64 updateMagicNumber() const { return m_updateMagicNumber; }
    bool anyVisibleControlDescriptionPresent() const;

    int background() const { return m_background; }
    void setBackground(int background);

    // The form that lists this section; set by the form.
    FreeformControlsDescription *freeformControlsDescription() const { return m_form; }
    void setFreeformControlsDescription(FreeformControlsDescription *form) { m_form = form; }

    // Called by the section's control descriptions.
    void controlDescriptionDidChange(FreeformControlsBaseControlDescription *description);
    void
    controlDescriptionLayoutMayHaveChanged(FreeformControlsBaseControlDescription *description);

    // A new update number, and the form is told.
    void noteChanged();

private:
    void adopt(FreeformControlsBaseControlDescription *description);
    void release(FreeformControlsBaseControlDescription *description);

    QString m_identifier;
    std::vector<FreeformControlsBaseControlDescriptionPtr> m_controlDescriptions;
    UserInterfaceLayoutStrategies m_strategies;
    quint64 m_updateMagicNumber;
    int m_background = NoBackground;
    FreeformControlsDescription *m_form = nullptr;
};

using FreeformControlsSectionDescriptionPtr = std::shared_ptr<FreeformControlsSectionDescription>;
