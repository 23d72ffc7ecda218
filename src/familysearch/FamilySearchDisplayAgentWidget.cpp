/*
 * Places an agent view of fixed size in a floating widget and tears it down when the widget is
 * destroyed.
 */
#include "familysearch/FamilySearchDisplayAgentWidget.h"

#include "familysearch/FamilySearchAgentView.h"

FamilySearchDisplayAgentWidget::FamilySearchDisplayAgentWidget(const QString &familySearchAgentID,
                                                               FamilySearchDocumentManager *manager, QObject *parent)
    : BaseFloatingWidget(parent)
{
    auto *content = new QWidget;
    content->resize(FamilySearchAgentView::ContentSize);
    m_agentView = new FamilySearchAgentView(familySearchAgentID, manager, content);
    m_agentView->setGeometry(QRect(QPoint(0, 0), FamilySearchAgentView::ContentSize));
    setContentView(content);
}

FamilySearchDisplayAgentWidget::~FamilySearchDisplayAgentWidget()
{
    // The content widget is the view's parent and may have deleted it already; the QPointer is
    // then null.
    if (m_agentView)
        m_agentView->teardown();
}
