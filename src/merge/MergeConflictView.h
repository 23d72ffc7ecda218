#pragma once

#include "merge/MergeContentView.h"

class ConflictResolutionControllerConflict;
class ConflictResolutionControllerMacUserInterfaceConflictView;

// The merge sheets' page for a conflict between objects being merged: the conflict view over the
// whole page, its Resolve, Use Right Version and Use Left Version in the sheet's bottom bar.
class MergeConflictView : public MergeContentView
{
    Q_OBJECT
public:
    MergeConflictView(const QRect &frame, ConflictResolutionControllerConflict *conflict, MergeController *mergeController,
                      QWidget *parent = nullptr);
    ~MergeConflictView() override;

    ConflictResolutionControllerConflict *conflict() const { return m_conflict; }
    ConflictResolutionControllerMacUserInterfaceConflictView *conflictView() const { return m_conflictView; }
    QList<QPushButton *> rightAlignedBottomButtons() override;
    bool shouldShowStatusMessage() const override { return true; }
    void teardown() override;

protected:
    void layoutSubviews() override;

private:
    ConflictResolutionControllerConflict *m_conflict;
    ConflictResolutionControllerMacUserInterfaceConflictView *m_conflictView = nullptr;
};
