/*
 * Fills three labels from the error once, in the constructor, and offers a Done button that ends
 * the page.
 */
#include "MergeFailedView.h"

#include "core/merge/MergeController.h"

#include <QLabel>

MergeFailedView::MergeFailedView(const QRect &frame, MergeController *mergeController, const Error &error,
                                 QWidget *parent)
    : MergeContentView(frame, mergeController, parent)
    , m_error(error)
{
    m_reason = new QLabel(this);
    m_reason->setWordWrap(true);
    m_reason->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    buildStandardLayout(m_reason);
    // The error may bring its own header; without one the general header is used. A missing
    // failure reason just leaves its label empty.
    const QString header = error.userInfo().value(MergeController::FailedHeaderTextKey).toString();
    headerLabel()->setText(header.isEmpty() ? text(QStringLiteral("_Merge_MergeFailedView_HeaderText")) : header);
    descriptionLabel()->setText(error.localizedDescription());
    m_reason->setText(error.userInfo().value(QStringLiteral("NSLocalizedFailureReason")).toString());
}

QList<QPushButton *> MergeFailedView::rightAlignedBottomButtons()
{
    // Created on the first call and kept, so repeated calls return the same button.
    if (!m_doneButton)
        m_doneButton = bottomButtonWithTitle(text(QStringLiteral("_Common_Done")), [this] { done(); });
    return {m_doneButton};
}
