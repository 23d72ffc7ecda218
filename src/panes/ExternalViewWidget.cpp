/*
 * Hands a caller's view to the base floating widget, applies the spacing unless it is negative,
 * and tears the widget down on destruction so the view is returned.
 */
#include "ExternalViewWidget.h"

ExternalViewWidget::ExternalViewWidget(QWidget *contentView, QObject *, int contentViewSpacing)
{
    setContentView(contentView, false);
    if (contentViewSpacing >= 0)
        setContentViewSpacing(contentViewSpacing);
}

ExternalViewWidget::ExternalViewWidget(QWidget *contentView, QObject *functionPane)
    : ExternalViewWidget(contentView, functionPane, -1)
{
}

ExternalViewWidget::ExternalViewWidget(QWidget *contentView)
    : ExternalViewWidget(contentView, nullptr, -1)
{
}

ExternalViewWidget::~ExternalViewWidget()
{
    teardown();
}
