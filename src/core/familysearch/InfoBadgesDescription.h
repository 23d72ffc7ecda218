#pragma once

#include "platform/DelegateList.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>

class InfoBadgesDescription;

// One badge: a result a handler reports, with what it looks like and where a click leads.
struct InfoBadgeDescription
{
    QString identifier; // unique within its description
    QString title;
    QString informative;
    bool showSpinningProgressIndicator = false;
    QImage platformIcon;
    qint64 badgeNumber = -1; // -1 for none
    QColor platformBaseColor = QColor(0x5a, 0x8f, 0x29);
    QString guiActionIdentifier;
    // Performed on a click after the view's delegate heard of it (the target and action).
    std::function<void()> action;

    bool reactsToClicks() const { return !guiActionIdentifier.isEmpty() || bool(action); }
};

class InfoBadgesDescriptionDelegate
{
public:
    virtual ~InfoBadgesDescriptionDelegate() = default;
    virtual void infoBadgesDescriptionDidUpdate(InfoBadgesDescription *description) = 0;
};

// The badges a handler wants shown, in order, and the text to show when there are none.
class InfoBadgesDescription
{
public:
    const QList<InfoBadgeDescription> &infoBadgeDescriptionsToDisplay() const { return m_badges; }
    QString placeholderIfNoBadgesPresent() const { return m_placeholder; }
    void setPlaceholderIfNoBadgesPresent(const QString &text) { m_placeholder = text; }
    // Replaces the badges and tells the delegates.
    void setInfoBadgeDescriptions(const QList<InfoBadgeDescription> &badges);
    const InfoBadgeDescription *badgeWithIdentifier(const QString &identifier) const;

    void addDelegate(InfoBadgesDescriptionDelegate *delegate) { m_delegates.addDelegate(delegate); }
    void removeDelegate(InfoBadgesDescriptionDelegate *delegate) { m_delegates.removeDelegate(delegate); }

private:
    QList<InfoBadgeDescription> m_badges;
    QString m_placeholder;
    DelegateList<InfoBadgesDescriptionDelegate> m_delegates;
};
