#include "familysearch/FamilySearchBaseContentView.h"

#include "core/familysearch/FamilySearchDocumentManager.h"
#include "familysearch/FamilySearchProgressPlaceholderView.h"

FamilySearchBaseContentView::FamilySearchBaseContentView(FamilySearchDocumentManager *manager, QWidget *parent)
    : NibLoadingView(parent)
    , m_familySearchDocumentManager(manager)
{
}

FamilySearchBaseContentView::~FamilySearchBaseContentView() = default;

void FamilySearchBaseContentView::teardown()
{
    m_familySearchDocumentManager = nullptr;
    if (m_progressPlaceholderView) {
        m_progressPlaceholderView->teardown();
        delete m_progressPlaceholderView;
    }
    NibLoadingView::teardown();
}

void FamilySearchBaseContentView::showProgressPlaceholderViewWithMessage(const QString &message)
{
    if (!m_progressPlaceholderView) {
        m_progressPlaceholderView = new FamilySearchProgressPlaceholderView(this);
        m_progressPlaceholderView->setGeometry(rect());
    }
    m_progressPlaceholderView->setMessage(message);
    m_progressPlaceholderView->show();
    m_progressPlaceholderView->raise();
    if (contentView())
        contentView()->hide();
}

void FamilySearchBaseContentView::hideProgressPlaceholderView()
{
    if (m_progressPlaceholderView) {
        m_progressPlaceholderView->teardown();
        delete m_progressPlaceholderView;
    }
    if (contentView())
        contentView()->show();
}

void FamilySearchBaseContentView::resizeEvent(QResizeEvent *event)
{
    NibLoadingView::resizeEvent(event);
    if (m_progressPlaceholderView)
        m_progressPlaceholderView->setGeometry(rect());
}
