/*
 * Lets one pane object act as screen, command target and delegate of the WebSitesController. Its
 * life runs from construction, which creates the controller without starting it, through the
 * container's report that the pane was added, which starts it, to teardown. Commands go out
 * through the public methods and results come back through the delegate overrides, so the button
 * state follows the controller's selection.
 */
#pragma once

#include "controls/ButtonBarButton.h"
#include "controls/PlaceholderView.h"
#include "core/web/WebSitesController.h"
#include "corewidgets/WebSitesView.h"
#include "panes/BaseFunctionPaneController.h"

#include <QPointer>

// The Publish pane of the tree's saved web sites: the list, Add, Edit, Duplicate and Delete,
// and the empty state; editing pushes the web site's editor. Managing trees on the web service
// is not available here, so its button says so.
class WebSiteExportWebSitesPane : public BaseFunctionPaneController, public WebSitesControllerDelegateProtocol
{
    Q_OBJECT
public:
    // Used both to test whether the editor is available and to create its description, so the name
    // must match the one the editor is registered under.
    static inline const QString EditPaneName = QStringLiteral("WebSiteExportEditWebSitePane");
    // The value under this key is a BaseObject pointer, not a SavedWebsite pointer.
    static inline const QString SavedWebsiteAttributeKey = QStringLiteral("savedWebsite");

    explicit WebSiteExportWebSitesPane(const FunctionPaneDescriptionPtr &description);
    ~WebSiteExportWebSitesPane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    static bool canBeDeferedFromMainWindow() { return false; }
    int pathPaneBackgroundMode() const override { return 500; }

    void pathPaneContainerControllerDidFinishAddingPane() override;
    void populateBottomButtonBar(ButtonBar *bar) override;
    void layoutMarginsChanged() override;
    // May be called repeatedly, and the destructor calls it too; the pane's own part runs once.
    void teardown() override;

    // This and the accessors below can return null: before the object is made, and after it is
    // destroyed.
    WebSitesController *webSitesController() const { return m_webSitesController; }
    WebSitesView *webSitesView() const { return m_webSitesView; }
    PlaceholderView *placeholderView() const { return m_placeholderView; }
    ButtonBarButton *addWebSiteButton() const { return m_addWebSiteButton; }
    ButtonBarButton *editWebSiteButton() const { return m_editWebSiteButton; }
    ButtonBarButton *duplicateWebSiteButton() const { return m_duplicateWebSiteButton; }
    ButtonBarButton *deleteWebSiteButton() const { return m_deleteWebSiteButton; }
    ButtonBarButton *manageTreesOnArborloreWebButton() const { return m_manageTreesOnArborloreWebButton; }
    // How often a placeholder was faded in (one per newly made placeholder).
    int placeholderFadeInCount() const { return m_placeholderFadeIns; }

    void updateBottomBarButtons();
    void addNewWebSite();
    void editWebSite();
    void duplicateWebSite();
    void deleteWebSite();
    void manageTreesOnArborloreWeb();

    // The previously selected web site is ignored; the buttons are set from the current selection.
    void selectionChangedForWebSitesController(WebSitesController *controller, SavedWebsite *previouslySelected) override;
    bool webSitesControllerRequestsToEditSavedWebsite(WebSitesController *controller, SavedWebsite *savedWebsite) override;
    bool webSitesControllerWantsToPresentQuestion(WebSitesController *controller, const Question &question,
                                                  const std::function<void(int answer)> &completion) override;
    // A null title removes the placeholder. An empty action leaves the placeholder without a
    // button title.
    void webSitesControllerWantsToDisplayPlaceholder(WebSitesController *controller, const QString &title,
                                                     const QString &informative, const QString &actionButtonTitle,
                                                     const std::function<void()> &action) override;

protected:
    bool manuallyCreateContentView() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isReadOnly() const;
    void layout();

    // Created as a QObject child of the pane, so it is not deleted by hand; teardown detaches it
    // earlier.
    QPointer<WebSitesController> m_webSitesController;
    QPointer<WebSitesView> m_webSitesView;
    QPointer<PlaceholderView> m_placeholderView;
    // Kept between populations of the bar, so that the same buttons can be added again.
    QPointer<ButtonBarButton> m_addWebSiteButton, m_editWebSiteButton, m_duplicateWebSiteButton,
        m_deleteWebSiteButton, m_manageTreesOnArborloreWebButton;
    int m_placeholderFadeIns = 0;
    // Stays true after the first start, teardown included, so the controller is not started twice.
    bool m_started = false;
    bool m_tornDown = false;
};
