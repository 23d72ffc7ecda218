/*
 * Holds what a linked object's line shows and the callback behind its button. The three displayed
 * values go through setContentMember, whereas the action is only stored, so replacing it reports
 * no change. performEdit hands the description itself to the action, letting one callback serve
 * several descriptions.
 */
#pragma once

#include "core/forms/FreeformControlsBaseControlDescription.h"

#include <QImage>
#include <QString>
#include <functional>

// A linked object shown as one line: icon, name and a reveal button that runs the edit action.
class FreeformControlsBaseObjectControlDescription : public FreeformControlsBaseControlDescription
{
    FREEFORM_DESCRIPTION_CLASS(FreeformControlsBaseObjectControlDescription)

public:
    using EditAction =
        std::function<void(FreeformControlsBaseObjectControlDescription *description)>;

    using FreeformControlsBaseControlDescription::FreeformControlsBaseControlDescription;

    QString nameToDisplay() const { return m_nameToDisplay; }
    void setNameToDisplay(const QString &value) { setContentMember(m_nameToDisplay, value); }
    QImage platformIconToDisplay() const { return m_platformIconToDisplay; }
    void setPlatformIconToDisplay(const QImage &value)
    {
        setContentMember(m_platformIconToDisplay, value);
    }
    bool editButtonVisible() const { return m_editButtonVisible; }
    // Independent of the action: the flag can be true with no action set, and performEdit then
    // does nothing.
    void setEditButtonVisible(bool value) { setContentMember(m_editButtonVisible, value); }
    const EditAction &editAction() const { return m_editAction; }
    void setEditAction(EditAction value) { m_editAction = std::move(value); }

    bool hasEditTargetAndAction() const { return bool(m_editAction); }
    void performEdit()
    {
        if (m_editAction)
            m_editAction(this);
    }

private:
    QString m_nameToDisplay;
    QImage m_platformIconToDisplay;
    bool m_editButtonVisible = true;
    EditAction m_editAction;
};
