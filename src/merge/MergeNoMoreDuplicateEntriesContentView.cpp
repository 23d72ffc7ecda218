/*
 * Fills the standard page layout with a fixed header and description and no content widget of its
 * own, and supplies Done as the single button on the right.
 */
#include "MergeNoMoreDuplicateEntriesContentView.h"

#include "core/merge/MergeController.h"

#include <QLabel>

MergeNoMoreDuplicateEntriesContentView::MergeNoMoreDuplicateEntriesContentView(const QRect &frame,
                                                                               MergeController *mergeController,
                                                                               QWidget *parent)
    : MergeContentView(frame, mergeController, parent)
{
    buildStandardLayout(nullptr);
    headerLabel()->setText(text(QStringLiteral("_Merge_MergeNoMoreDuplicateEntriesContentView_HeaderText")));
    descriptionLabel()->setText(text(QStringLiteral("_Merge_MergeNoMoreDuplicateEntriesContentView_DescriptionText")));
}

QList<QPushButton *> MergeNoMoreDuplicateEntriesContentView::rightAlignedBottomButtons()
{
    // The button is created on the first call and kept, so asking again returns the same one.
    if (!m_doneButton)
        m_doneButton = bottomButtonWithTitle(text(QStringLiteral("_Common_Done")), [this] { done(); });
    return {m_doneButton};
}
