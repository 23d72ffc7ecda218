#pragma once

#include "core/familysearch/FamilySearchDocumentManager.h"
#include "panes/BaseFunctionPaneController.h"

#include <QPointer>

#include "familysearch/FamilySearchProgressPlaceholderView.h"

// The base of the FamilySearch panes. The pane's content view holds exactly one front view:
// the pane's own content (containerViewForContent, made by the subclass) or the progress
// placeholder while a handler is busy. The pane listens to its database's document manager
// from the moment it is in the path until it is about to be removed; when the sign-in is lost
// it leaves the path (a pane below others is popped without a history step, a pane alone in a
// window of its own closes that window; the root pane of the main window stays).
class FamilySearchBasePane : public BaseFunctionPaneController, public FamilySearchDocumentManagerDelegate
{
    Q_OBJECT
public:
    explicit FamilySearchBasePane(const FunctionPaneDescriptionPtr &description);
    ~FamilySearchBasePane() override;

    FamilySearchDocumentManager *familySearchDocumentManager() const;

    QWidget *containerViewForContent() const { return m_containerViewForContent; }
    QWidget *currentFrontView() const { return m_currentFrontView; }
    FamilySearchProgressPlaceholderView *progressView() const { return m_progressView; }

    void displayFrontView(QWidget *view);
    void displayContainerViewForContentAsFrontView();
    void displayProgressViewWithMessage(const QString &message);

    void pathPaneContainerControllerDidFinishAddingPane() override;
    void paneWillBeRemoved() override;
    void teardown() override;

    void familySearchDocumentManagerDidChangeLoginInformation(FamilySearchDocumentManager *manager) override;

    // The window that shows the pane (for sheets and alerts).
    QWidget *windowForSheets() const;

protected:
    bool manuallyCreateContentView() override;
    // The pane's own content, made once (the base makes an empty view).
    virtual QWidget *createContainerViewForContent();
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_manuallyCreatedContentView;
    QPointer<QWidget> m_containerViewForContent;
    QPointer<QWidget> m_currentFrontView;
    QPointer<FamilySearchProgressPlaceholderView> m_progressView;
    QPointer<FamilySearchDocumentManager> m_registeredManager;
    bool m_baseTornDown = false;
};
