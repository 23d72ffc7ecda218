#pragma once

#include <QList>
#include <QRect>

class ButtonBar;
class QWidget;

// What a ButtonBar asks of its owner; every operation is optional.
class ButtonBarDelegate
{
public:
    virtual ~ButtonBarDelegate() = default;
    // The owner places the custom views; bounds are the bar's bounds.
    virtual void buttonBarWantsToLayoutCustomViews(ButtonBar *bar, const QList<QWidget *> &views,
                                                   const QRect &bounds)
    {
        (void)bar;
        (void)views;
        (void)bounds;
    }
    // The bar's required height may have changed; the owner should resize it.
    virtual void buttonBarChangedRequiredHeight(ButtonBar *bar) { (void)bar; }
};
