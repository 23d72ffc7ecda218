#pragma once

#include "ConfigurationUserInterfaceNode.h"

#include <QString>

#include <memory>

class ConfigurationUserInterface;

// A major group: one tab of an options panel.
class MajorGroupConfigurationUserInterfaceControlConfiguration
    : public ConfigurationUserInterfaceNode
{
public:
    // The group that properties without a major group land in.
    static inline const QString GeneralMajorGroupIdentifier = QStringLiteral("General");

    // A group of that identifier titled by the core's text for it ("General" for the default
    // group, else the identifier itself).
    static std::shared_ptr<MajorGroupConfigurationUserInterfaceControlConfiguration>
    newMajorGroupControlConfigurationForMajorGroupIdentifier(
        const QString &majorGroupIdentifier, ConfigurationUserInterface *configurationObject);

    const QString &majorGroupIdentifier() const { return m_majorGroupIdentifier; }
    void setMajorGroupIdentifier(const QString &identifier) { m_majorGroupIdentifier = identifier; }
    const QString &title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

private:
    QString m_majorGroupIdentifier;
    QString m_title;
};
