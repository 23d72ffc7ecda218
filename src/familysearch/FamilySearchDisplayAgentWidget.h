/*
 * Declares a floating widget that wraps one agent view for a given agent ID.
 */
#pragma once

#include "panes/BaseFloatingWidget.h"

#include <QPointer>

#include "familysearch/FamilySearchAgentView.h"
class FamilySearchDocumentManager;

// A popover with the contact card of a FamilySearch user.
class FamilySearchDisplayAgentWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    FamilySearchDisplayAgentWidget(const QString &familySearchAgentID, FamilySearchDocumentManager *manager,
                                   QObject *parent = nullptr);
    ~FamilySearchDisplayAgentWidget() override;

    FamilySearchAgentView *agentView() const { return m_agentView; }

private:
    // The view belongs to its parent widget, not to this class, so this pointer and agentView()
    // can become null.
    QPointer<FamilySearchAgentView> m_agentView;
};
