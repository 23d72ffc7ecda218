#pragma once

#include "panes/NibLoadingView.h"

#include <QPointer>

#include "core/familysearch/FamilySearchDocumentManager.h"
#include "familysearch/FamilySearchProgressPlaceholderView.h"

// The base of the FamilySearch content views built from a nib: each knows its database's
// document manager (the owner keeps it alive) and can lay the progress placeholder over its
// content while it waits.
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

private:
    QPointer<FamilySearchDocumentManager> m_familySearchDocumentManager;
    QPointer<FamilySearchProgressPlaceholderView> m_progressPlaceholderView;
};
