#pragma once

#include "merge/MergeContentView.h"

// The end of a duplicate search that found nothing more to merge; Done closes the sheet.
class MergeNoMoreDuplicateEntriesContentView : public MergeContentView
{
    Q_OBJECT
public:
    MergeNoMoreDuplicateEntriesContentView(const QRect &frame, MergeController *mergeController,
                                           QWidget *parent = nullptr);

    bool shouldAddCancelButton() const override { return false; }
    QList<QPushButton *> rightAlignedBottomButtons() override;

private:
    QPushButton *m_doneButton = nullptr;
};
