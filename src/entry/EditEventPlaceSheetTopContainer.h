#pragma once

#include <QWidget>

// The tinted band at the top of the event place sheet.
class EditEventPlaceSheetTopContainer : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};
