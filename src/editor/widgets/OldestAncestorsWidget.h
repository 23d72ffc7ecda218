/*
 * Declares the ancestor variant of the base popover and the protocol its opener implements to
 * learn of a choice, which arrives through tellDelegateDidSelectPerson.
 */
#pragma once

#include "editor/widgets/BaseRelativesEndsWidget.h"

// Needed because the protocol names the widget before its class is defined.
class OldestAncestorsWidget;

class OldestAncestorsWidgetDelegateProtocol
{
public:
    virtual ~OldestAncestorsWidgetDelegateProtocol() = default;
    virtual void oldestAncestorsWidgetDidSelectPerson(OldestAncestorsWidget *widget,
                                                      Person *person) = 0;
};

// The ancestors of a person who have no known parents, oldest-born first in each generation.
class OldestAncestorsWidget : public BaseRelativesEndsWidget
{
    Q_OBJECT
public:
    explicit OldestAncestorsWidget(Person *person, QObject *parent = nullptr);
    ~OldestAncestorsWidget() override;

    OldestAncestorsWidgetDelegateProtocol *oldestAncestorsWidgetDelegate() const
    {
        return m_delegate;
    }
    void setOldestAncestorsWidgetDelegate(OldestAncestorsWidgetDelegateProtocol *delegate)
    {
        m_delegate = delegate;
    }
    void teardown() override;

protected:
    void tellDelegateDidSelectPerson(Person *person) override;
    QString statsKey() const override { return QStringLiteral("OldestAncestorsWidget"); }

private:
    // Not owned: the delegate must outlive the widget or be set back to null before it goes.
    OldestAncestorsWidgetDelegateProtocol *m_delegate = nullptr;
};
