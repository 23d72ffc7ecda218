#pragma once

#include <QWidget>

// The document of the filter editor's scroll area; it holds the root compound filter view. A
// click on its empty parts ends any text editing in a component.
class EditFiltersContainerView : public QWidget
{
    Q_OBJECT
public:
    explicit EditFiltersContainerView(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
