#pragma once

#include <QWidget>

// The tinted band behind the lookup view's query form.
class PlaceLookupViewQueryParametersContainerView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};
