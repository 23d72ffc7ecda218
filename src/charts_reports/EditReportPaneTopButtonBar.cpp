/*
 * A button bar that keeps a guarded link to its editor pane and drops it in teardown, which the
 * destructor runs again if it was already called.
 */
#include "EditReportPaneTopButtonBar.h"

#include "charts_reports/EditReportPane.h"

EditReportPaneTopButtonBar::EditReportPaneTopButtonBar(const QRect &frame, EditReportPane *editReportPane,
                                                       QWidget *parent)
    : ButtonBar(frame, parent)
    , m_editReportPane(editReportPane)
{
}

EditReportPaneTopButtonBar::~EditReportPaneTopButtonBar()
{
    teardown();
}

EditReportPane *EditReportPaneTopButtonBar::editReportPane() const
{
    // Null once the pane is destroyed or the bar is torn down.
    return qobject_cast<EditReportPane *>(m_editReportPane.data());
}

void EditReportPaneTopButtonBar::teardown()
{
    m_editReportPane = nullptr;
    ButtonBar::teardown();
}
