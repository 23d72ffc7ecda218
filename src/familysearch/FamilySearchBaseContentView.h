#pragma once

#include "panes/NibLoadingView.h"

#include <QList>
#include <QPointer>

#include <functional>

#include "core/familysearch/FamilySearchDocumentManager.h"
#include "familysearch/FamilySearchProgressPlaceholderView.h"

// The base of the FamilySearch content views built from a nib: each knows its database's
// document manager (the owner keeps it alive) and can lay the progress placeholder over its
// content while it waits.
class QScrollArea;

class FamilySearchBaseContentView : public NibLoadingView
{
    Q_OBJECT
public:
    explicit FamilySearchBaseContentView(FamilySearchDocumentManager *manager, QWidget *parent = nullptr);
    ~FamilySearchBaseContentView() override;
    void teardown() override;

    FamilySearchDocumentManager *familySearchDocumentManager() const { return m_familySearchDocumentManager; }
    FamilySearchProgressPlaceholderView *progressPlaceholderView() const { return m_progressPlaceholderView; }
    void showProgressPlaceholderViewWithMessage(const QString &message);
    void hideProgressPlaceholderView();

protected:
    void resizeEvent(QResizeEvent *event) override;

    // A frameless scroller over a column of rows ("tableViewScrollView" over "tableView"), the
    // rows kept above a closing stretch; `tableView` receives the column.
    QScrollArea *makeRowsScrollView(QPointer<QWidget> &tableView, int topMargin = 8);
    // Replaces the rows of such a column by `count` new ones, each shown at once rather than
    // when the layout gets round to it.
    static void replaceRows(QWidget *tableView, QList<QWidget *> &rows, qsizetype count,
                            const std::function<QWidget *(qsizetype)> &makeRow);

private:
    QPointer<FamilySearchDocumentManager> m_familySearchDocumentManager;
    QPointer<FamilySearchProgressPlaceholderView> m_progressPlaceholderView;
};
