/*
 * A button bar that keeps a guarded reference to the pane it serves and drops it on teardown,
 * which the destructor also runs.
 */
#include "EditChartPaneTopButtonBar.h"

#include "charts_reports/EditChartPane.h"

EditChartPaneTopButtonBar::EditChartPaneTopButtonBar(const QRect &frame, EditChartPane *editChartPane,
                                                     QWidget *parent)
    : ButtonBar(frame, parent)
    , m_editChartPane(editChartPane)
{
}

EditChartPaneTopButtonBar::~EditChartPaneTopButtonBar()
{
    teardown();
}

EditChartPane *EditChartPaneTopButtonBar::editChartPane() const
{
    // Null after teardown or once the pane is destroyed, so callers have to check.
    return qobject_cast<EditChartPane *>(m_editChartPane.data());
}

void EditChartPaneTopButtonBar::teardown()
{
    m_editChartPane = nullptr;
    ButtonBar::teardown();
}
