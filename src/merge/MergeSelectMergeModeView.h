#pragma once

#include "merge/MergeContentView.h"

// The first page of a database merge: what to merge, a database package (0), a GEDCOM file (1)
// or a database of the user's list (2).
class MergeSelectMergeModeView : public MergeContentView
{
    Q_OBJECT
public:
    MergeSelectMergeModeView(const QRect &frame, MergeController *mergeController, QWidget *parent = nullptr);
    QPushButton *buttonForMode(int mode) const;
    void selectedMergeMode(int mode);

private:
    QList<QPushButton *> m_modeButtons;
};
