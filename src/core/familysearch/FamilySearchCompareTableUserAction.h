#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

// Something the user can do with a compared value or row: a small icon button that runs a
// callback, opens a list of further actions, or both. The handler that built the comparison
// makes the actions and does the work; the compare table only shows them.
class FamilySearchCompareTableUserAction
{
public:
    enum Size { RegularSize = 0, SmallSize = 1 };

    FamilySearchCompareTableUserAction() = default;
    FamilySearchCompareTableUserAction(const QString &identifier, const QString &title, const QImage &platformIcon,
                                       std::function<void()> didClick = {})
        : m_identifier(identifier), m_title(title), m_platformIcon(platformIcon), m_didClick(std::move(didClick))
    {
    }

    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString &identifier) { m_identifier = identifier; }
    QImage platformIcon() const { return m_platformIcon; }
    void setPlatformIcon(const QImage &icon) { m_platformIcon = icon; }
    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    QString informative() const { return m_informative; }
    void setInformative(const QString &informative) { m_informative = informative; }
    int size() const { return m_size; }
    void setSize(int size) { m_size = size; }
    const std::function<void()> &didClick() const { return m_didClick; }
    void setDidClick(std::function<void()> didClick) { m_didClick = std::move(didClick); }
    const QList<std::shared_ptr<FamilySearchCompareTableUserAction>> &subUserActions() const { return m_subUserActions; }
    void setSubUserActions(const QList<std::shared_ptr<FamilySearchCompareTableUserAction>> &actions)
    {
        m_subUserActions = actions;
    }
    // A disabled action shows its button dimmed and does nothing; its title says why.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool shouldBePositionedInnermost() const { return m_shouldBePositionedInnermost; }
    void setShouldBePositionedInnermost(bool innermost) { m_shouldBePositionedInnermost = innermost; }

private:
    QString m_identifier;
    QString m_title;
    QString m_informative;
    QImage m_platformIcon;
    int m_size = RegularSize;
    std::function<void()> m_didClick;
    QList<std::shared_ptr<FamilySearchCompareTableUserAction>> m_subUserActions;
    bool m_shouldBePositionedInnermost = false;
    bool m_enabled = true;
};

using FamilySearchCompareTableUserActionPtr = std::shared_ptr<FamilySearchCompareTableUserAction>;
