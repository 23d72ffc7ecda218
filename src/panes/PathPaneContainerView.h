#pragma once

#include <QWidget>

// The view that holds the outer pane views of a path-pane container; it paints the
// predominant background and keeps every outer view as large as itself.
class PathPaneContainerView : public QWidget
{
    Q_OBJECT
public:
    explicit PathPaneContainerView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
