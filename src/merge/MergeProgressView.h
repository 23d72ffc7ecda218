#pragma once

#include "merge/MergeContentView.h"

class QProgressBar;

// The progress of matching: what is merged with what, and how far the merge is.
class MergeProgressView : public MergeContentView
{
    Q_OBJECT
public:
    MergeProgressView(const QRect &frame, MergeController *mergeController, QWidget *parent = nullptr);

    void setHeaderText(const QString &text);
    // A fraction from 0 to 1.
    void setProgress(double fraction);
    void setMergeStatus(const QString &text);
    void setMergeProgress(const QString &text);
    QProgressBar *mergeProgressIndicator() const { return m_indicator; }
    QLabel *headerTextField() const { return headerLabel(); }
    QLabel *mergeStatusTextField() const { return m_status; }
    QLabel *mergeProgressTextField() const { return m_progress; }

private:
    QProgressBar *m_indicator = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_progress = nullptr;
};
