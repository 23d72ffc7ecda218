#pragma once

#include "merge/MergeContentView.h"

class QTableWidget;

// The end of a database merge: per kind of object, how many were merged, added and left out.
class MergeFinishedView : public MergeContentView
{
    Q_OBJECT
public:
    MergeFinishedView(const QRect &frame, MergeController *mergeController, QWidget *parent = nullptr);

    bool shouldAddCancelButton() const override { return false; }
    QList<QPushButton *> rightAlignedBottomButtons() override;
    QTableWidget *tableView() const { return m_table; }

private:
    QTableWidget *m_table = nullptr;
    QPushButton *m_doneButton = nullptr;
};
