#pragma once

#include "FamilySearchBaseAction.h"

#include <QMetaType>
#include <QString>

// A FamilySearch user (a contributor, or the signed-in user) as the service describes them.
struct FamilySearchAgent
{
    QString displayName;
    QString displayAccount;
    QString displayPhone;
    QString displayAddressWithoutLineBreaks;
    QString displayEmailAddress;

    // The agent's part of the service's answer ({"agents": [...]}).
    static FamilySearchAgent fromJson(const QByteArray &body);
};
Q_DECLARE_METATYPE(FamilySearchAgent)

// Reads one agent; the result's FamilySearchAgentReadAction_Agent_ResultPropertyKey holds it.
class FamilySearchAgentReadAction : public FamilySearchBaseAction
{
    Q_OBJECT
public:
    static inline const QString AgentResultPropertyKey = QStringLiteral("FamilySearchAgentReadAction_Agent_ResultPropertyKey");

    using FamilySearchBaseAction::FamilySearchBaseAction;

    QString agentID() const { return m_agentID; }
    void setAgentID(const QString &agentID) { m_agentID = agentID; }
    void start() override;

private:
    QString m_agentID;
};
