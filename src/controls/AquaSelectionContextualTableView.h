#pragma once

#include "AquaSelectionContextualViewMixin.h"
#include "AquaSelectionInfoTableView.h"

// A table with a contextual menu for its selected objects (right click) and a keyboard delegate
// for the delete keys and typed characters. Delegates are not owned.
class AquaSelectionContextualTableView
    : public AquaSelectionContextualViewMixin<AquaSelectionInfoTableView>
{
    Q_OBJECT
public:
    explicit AquaSelectionContextualTableView(QWidget *parent = nullptr);
    ~AquaSelectionContextualTableView() override;

protected:
    bool selectRowForContextualMenuAt(const QPoint &pos) override;
    // As the menu delegate gives them.
    std::optional<QVariantList> selectedObjectsForContextualMenu() const override;
    bool isDeleteKey(int key) const override
    {
        return key == Qt::Key_Backspace || key == Qt::Key_Delete;
    }
};
