#pragma once

#include "merge/MergeContentView.h"

#include "platform/Error.h"

// A merge that could not be done, with the error's own texts; Done closes the sheet.
class MergeFailedView : public MergeContentView
{
    Q_OBJECT
public:
    MergeFailedView(const QRect &frame, MergeController *mergeController, const Error &error,
                    QWidget *parent = nullptr);

    bool shouldAddCancelButton() const override { return false; }
    QList<QPushButton *> rightAlignedBottomButtons() override;
    QLabel *headerTextField() const { return headerLabel(); }
    QLabel *localizedErrorDescriptionTextField() const { return descriptionLabel(); }
    QLabel *localizedErrorFailureReasonTextField() const { return m_reason; }

private:
    Error m_error;
    QLabel *m_reason = nullptr;
    QPushButton *m_doneButton = nullptr;
};
