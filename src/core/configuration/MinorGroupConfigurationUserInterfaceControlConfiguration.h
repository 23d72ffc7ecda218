/*
 * Holds the identifier, texts and layout preference of one minor group as plain values, with its
 * place among its siblings coming from the base node's sortOrder. An options object hands it out
 * by identifier through ConfigurationUserInterface, whose default answer is null.
 */
#pragma once

#include "ConfigurationUserInterfaceNode.h"

#include <QString>

// A minor group: a titled box, or in inspector columns a titled section, with optional help.
class MinorGroupConfigurationUserInterfaceControlConfiguration
    : public ConfigurationUserInterfaceNode
{
public:
    const QString &minorGroupIdentifier() const { return m_minorGroupIdentifier; }
    void setMinorGroupIdentifier(const QString &identifier) { m_minorGroupIdentifier = identifier; }
    const QString &title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    const QString &helpString() const { return m_helpString; }
    void setHelpString(const QString &helpString) { m_helpString = helpString; }
    bool preferresTwoColumnLayout() const { return m_preferresTwoColumnLayout; }
    // Only records a preference; nothing in this class arranges the controls.
    void setPreferresTwoColumnLayout(bool prefers) { m_preferresTwoColumnLayout = prefers; }

private:
    QString m_minorGroupIdentifier;
    QString m_title;
    QString m_helpString;
    bool m_preferresTwoColumnLayout = false;
};
