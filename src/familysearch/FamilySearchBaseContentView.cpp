/*
 * Covers a nib-loaded view with a progress placeholder while it waits, and builds the scrolling
 * columns of rows that such views fill. Showing the placeholder hides the content; hiding it
 * deletes the placeholder, so the next wait makes a new one. No layout holds the placeholder, so
 * the resize handler keeps it at full size. replaceRows depends on the layout that
 * makeRowsScrollView sets up.
 */
#include "familysearch/FamilySearchBaseContentView.h"

#include "core/familysearch/FamilySearchDocumentManager.h"
#include "familysearch/FamilySearchProgressPlaceholderView.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

FamilySearchBaseContentView::FamilySearchBaseContentView(FamilySearchDocumentManager *manager, QWidget *parent)
    : NibLoadingView(parent)
    , m_familySearchDocumentManager(manager)
{
}

FamilySearchBaseContentView::~FamilySearchBaseContentView() = default;

void FamilySearchBaseContentView::teardown()
{
    m_familySearchDocumentManager = nullptr;
    // The QPointer turns null with the delete, so a second teardown or a later hide skips this
    // block.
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
    // Reached with a new or an existing placeholder, so a repeated call just changes the text and
    // brings it to the front again.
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

QScrollArea *FamilySearchBaseContentView::makeRowsScrollView(QPointer<QWidget> &tableView, int topMargin)
{
    auto *scrollView = new QScrollArea(this);
    scrollView->setObjectName(QStringLiteral("tableViewScrollView"));
    scrollView->setFrameShape(QFrame::NoFrame);
    scrollView->setWidgetResizable(true);
    tableView = new QWidget;
    tableView->setObjectName(QStringLiteral("tableView"));
    auto *layout = new QVBoxLayout(tableView);
    layout->setContentsMargins(12, topMargin, 12, 8);
    layout->setSpacing(6);
    layout->addStretch(1);
    // The scroll area takes ownership of the column here, so the caller's QPointer turns null once
    // the scroller is gone.
    scrollView->setWidget(tableView);
    return scrollView;
}

void FamilySearchBaseContentView::replaceRows(QWidget *tableView, QList<QWidget *> &rows, qsizetype count,
                                              const std::function<QWidget *(qsizetype)> &makeRow)
{
    // Deleting a row widget also takes it out of the layout, which leaves the closing stretch
    // alone.
    qDeleteAll(rows);
    rows.clear();
    auto *layout = static_cast<QVBoxLayout *>(tableView->layout());
    for (qsizetype i = 0; i < count; ++i) {
        QWidget *row = makeRow(i);
        // The last item is the stretch, so each row goes in just before it: with three rows the
        // indexes are 0, 1 and 2, and the stretch ends at 3.
        layout->insertWidget(layout->count() - 1, row);
        row->show();
        rows << row;
    }
}
