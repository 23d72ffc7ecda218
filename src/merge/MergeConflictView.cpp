/*
 * Wraps a conflict view as a page: the view fills the page, and its own resolution buttons serve
 * as the page's bottom buttons.
 */
#include "MergeConflictView.h"

#include "merge/ConflictResolutionControllerMacUserInterfaceConflictView.h"

MergeConflictView::MergeConflictView(const QRect &frame, ConflictResolutionControllerConflict *conflict,
                                     MergeController *mergeController, QWidget *parent)
    : MergeContentView(frame, mergeController, parent)
    , m_conflict(conflict)
{
    m_conflictView = new ConflictResolutionControllerMacUserInterfaceConflictView(rect(), conflict, nullptr, false, true, this);
}

MergeConflictView::~MergeConflictView()
{
    MergeConflictView::teardown();
}

QList<QPushButton *> MergeConflictView::rightAlignedBottomButtons()
{
    return m_conflictView ? m_conflictView->conflictResolutionButtons() : QList<QPushButton *>();
}

void MergeConflictView::layoutSubviews()
{
    if (m_conflictView)
        m_conflictView->setGeometry(0, 0, width(), contentHeight());
}

// The base call comes last and sets the flag tested at the top, so the destructor's call after an
// earlier teardown does nothing more.
void MergeConflictView::teardown()
{
    if (isTornDown())
        return;
    if (m_conflictView)
        m_conflictView->teardown();
    m_conflict = nullptr;
    MergeContentView::teardown();
}
