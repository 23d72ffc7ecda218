#pragma once

#include "core/web/WebSitesController.h"

#include <QListView>
#include <QMargins>
#include <QPointer>
#include <QWidget>

class QTimer;
class SavedWebsite;

// The list of a tree's saved web sites, one row each with the site's icon, its title and when it
// was last exported. Clicking selects the site in the controller, a double click or Return asks
// the controller to edit it; the list follows the controller's list and selection. A row can
// show a turning progress mark while its editor opens. Main thread only.
class WebSitesView : public QWidget, public WebSitesControllerDelegateProtocol
{
    Q_OBJECT
public:
    static constexpr int RowHeight = 56;

    WebSitesView(WebSitesController *controller, QWidget *parent = nullptr);
    ~WebSitesView() override;
    void teardown();

    // Space kept free at the edges (the pane's bars lie over them).
    void setContentEdgeInsets(const QMargins &insets);
    QMargins contentEdgeInsets() const { return m_insets; }
    void showProgressIndicatorForWebSite(SavedWebsite *savedWebsite);
    SavedWebsite *progressIndicatorWebSite() const { return m_progressWebsite; }

    QListView *listView() const { return m_listView; }
    // The row rectangle of a site in the list view's viewport (empty when not listed).
    QRect visualRectOfWebSite(SavedWebsite *savedWebsite) const;
    // The angle of the progress mark (turns while shown).
    int progressAngle() const { return m_progressAngle; }

    void selectionChangedForWebSitesController(WebSitesController *controller, SavedWebsite *previouslySelected) override;
    void websitesChangedForWebSitesController(WebSitesController *controller) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Model;
    class Delegate;
    void syncSelectionFromController();
    void layoutList();

    QPointer<WebSitesController> m_controller;
    QListView *m_listView = nullptr;
    Model *m_model = nullptr;
    QTimer *m_progressTimer = nullptr;
    SavedWebsite *m_progressWebsite = nullptr;
    int m_progressAngle = 0;
    QMargins m_insets;
    bool m_syncing = false;
    bool m_tornDown = false;
};
