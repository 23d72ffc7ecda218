#pragma once

#include "AquaSelectionContextualViewMixin.h"
#include "AquaSelectionInfoOutlineView.h"

// An outline with a contextual menu for the items of its selected rows and a keyboard delegate
// for the Delete key and typed characters. The menu's objects are the items' Qt::UserRole
// values (rows without one are left out). Delegates are not owned.
class AquaSelectionContextualOutlineView
    : public AquaSelectionContextualViewMixin<AquaSelectionInfoOutlineView>
{
    Q_OBJECT
public:
    static constexpr int ObjectRole = Qt::UserRole;

    explicit AquaSelectionContextualOutlineView(QWidget *parent = nullptr);
    ~AquaSelectionContextualOutlineView() override;

protected:
    // The menu delegate may refuse the clicked item; then no menu opens.
    bool selectRowForContextualMenuAt(const QPoint &pos) override;
    // In the order in which the rows are shown.
    std::optional<QVariantList> selectedObjectsForContextualMenu() const override;
    // Only Delete; Forward Delete keeps its usual meaning in outlines.
    bool isDeleteKey(int key) const override { return key == Qt::Key_Backspace; }
};
