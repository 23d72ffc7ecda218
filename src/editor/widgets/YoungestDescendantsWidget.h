/*
 * Declares the descendants variant of the relatives popover and the delegate that hears which
 * person was chosen; the base class calls back through the overridden hooks.
 */
#pragma once

#include "editor/widgets/BaseRelativesEndsWidget.h"

class YoungestDescendantsWidget;

class YoungestDescendantsWidgetDelegateProtocol
{
public:
    // Virtual, so an implementation can be deleted through this interface; the widget itself does
    // not delete its delegate.
    virtual ~YoungestDescendantsWidgetDelegateProtocol() = default;
    virtual void youngestDescendantsWidgetDidSelectPerson(YoungestDescendantsWidget *widget,
                                                      Person *person) = 0;
};

// The descendants of a person who have no known children, youngest-born first in each generation.
class YoungestDescendantsWidget : public BaseRelativesEndsWidget
{
    Q_OBJECT
public:
    explicit YoungestDescendantsWidget(Person *person, QObject *parent = nullptr);
    ~YoungestDescendantsWidget() override;

    YoungestDescendantsWidgetDelegateProtocol *youngestDescendantsWidgetDelegate() const
    {
        return m_delegate;
    }
    void setYoungestDescendantsWidgetDelegate(YoungestDescendantsWidgetDelegateProtocol *delegate)
    {
        // Kept as a plain pointer, so the delegate must outlive the widget or be reset to null
        // first; null is allowed.
        m_delegate = delegate;
    }
    void teardown() override;

protected:
    void tellDelegateDidSelectPerson(Person *person) override;
    QString statsKey() const override { return QStringLiteral("YoungestDescendantsWidget"); }

private:
    YoungestDescendantsWidgetDelegateProtocol *m_delegate = nullptr;
};
