#pragma once

#include "BaseFloatingWidget.h"

// A floating widget for a view that the caller made (help texts, option panels of panes, scope
// and sorting choosers). The caller keeps the view: while shown the widget's container holds it,
// and when the widget is torn down the view goes back, hidden, to the parent it had before.
class ExternalViewWidget : public BaseFloatingWidget
{
    Q_OBJECT
public:
    // A spacing of 0 or more replaces the default 8; a negative one keeps it. The pane is
    // accepted for the callers' convenience and not used.
    ExternalViewWidget(QWidget *contentView, QObject *functionPane, int contentViewSpacing);
    ExternalViewWidget(QWidget *contentView, QObject *functionPane);
    explicit ExternalViewWidget(QWidget *contentView);
    ~ExternalViewWidget() override;
};
