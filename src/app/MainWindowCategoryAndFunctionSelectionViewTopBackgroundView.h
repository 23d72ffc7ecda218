#pragma once

#include <QWidget>

// The panel behind the sidebar's category buttons: the background colour at a low alpha (the
// sidebar draws the shadow strip below it).
class MainWindowCategoryAndFunctionSelectionViewTopBackgroundView : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindowCategoryAndFunctionSelectionViewTopBackgroundView(QWidget *parent = nullptr);
    // 0.3 in light appearance, 0.25 in dark.
    static qreal backgroundAlpha();

protected:
    void paintEvent(QPaintEvent *event) override;
};
