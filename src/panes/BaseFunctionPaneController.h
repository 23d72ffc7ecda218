#pragma once

#include "core/panes/FunctionPaneDescription.h"
#include "panes/NibLoadingPaneController.h"
#include "panes/PaneShortcutActions.h"
#include "panes/PaneSpeech.h"
#include "panes/ViewForPrintingProtocol.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QRect>

#include <functional>

class FunctionPaneContainerView;
class FunctionPaneContainerViewSplitterView;
class FunctionPaneDescriptionsContainer;
class BaseFunctionPaneContainerSubViewController;
class ButtonBarBaseTopBottomView;
class QMimeData;
class ButtonBarButton;
class ButtonBarPopUpButton;
class ButtonBar;
class PathPaneContainerController;
class PathPaneContainerControllerOuterPaneView;
class QEvent;
class QLineEdit;
class QUndoStack;

// The base of every pane a document window shows. A pane is made by class name from a
// description (register the class with ALR_REGISTER_FUNCTION_PANE, see FunctionPaneRegistration.h),
// wrapped by the path-pane container in an outer view with background, optional scroll area and
// bottom bar, and answers the container's questions; every answer has a default most panes keep.
//
// Class-level answers are static members that a subclass hides with its own (same name and
// signature); the registration picks up the subclass's version.
//
//   class PersonListPane : public BaseFunctionPaneController
//   {
//       Q_OBJECT
//   public:
//       using BaseFunctionPaneController::BaseFunctionPaneController;
//       static QString displayNameWithDescription(const FunctionPaneDescription &);
//       QStringList subViewControllerClassNames() const override; // columns, if any
//   protected:
//       bool manuallyCreateContentView() override; // setContentView(new ...); return true;
//   };
//   ALR_REGISTER_FUNCTION_PANE(PersonListPane)   // in PersonListPane.cpp
//
// and it opens with
//   container->modifyFunctionPaneDescriptionsToPresentFunctionPaneDescription(
//       FunctionPaneDescription::create("PersonListPane", context));
//
// Every pane also has the charts-and-reports shortcuts (paneShortcutActions(); the bottom-bar
// button appears when hasBottomBarButtonForChartsAndViews() answers true), a speak button
// (when supportsSpeech() answers true) and answers the window's print questions
// (ViewForPrintingProtocol; nothing to print by default).
class BaseFunctionPaneController : public NibLoadingPaneController,
                                   public ViewForPrintingProtocol,
                                   public PaneShortcutActionsHost,
                                   public PaneSpeechHost
{
    Q_OBJECT
public:
    // The user-defaults key of the person additional-name preference; a change reloads the pane.
    static inline const QString PersonAdditionalNamePreferenceKey =
        QStringLiteral("personAdditionalNamePreferenceConfiguration");
    // The keys the path-pane container observes on the current pane.
    static inline const QString TopBorderViewKey =
        QStringLiteral("topBorderViewBelowNavigationBarWithCurrentView");
    static inline const QString BottomBorderViewKey =
        QStringLiteral("bottomBorderViewAboveButtonBarWithCurrentView");
    static inline const QString RightLayoutMarginForBarsKey =
        QStringLiteral("rightLayoutMarginForBars");
    static inline const QString TopBarBackgroundIsVisibleKey =
        QStringLiteral("topBarBackgroundIsVisible");
    static inline const QString NeedsOpaqueTopAndBottomBarKey =
        QStringLiteral("needsOpaqueTopAndBottomBar");

    explicit BaseFunctionPaneController(const FunctionPaneDescriptionPtr &description);
    ~BaseFunctionPaneController() override;

    // Class-level answers (hide them in a subclass).
    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    static void modifyFunctionPaneDescriptionContainerPriorToRebuilding(
        FunctionPaneDescriptionsContainer *container);
    static bool isPaneValidForFunctionPaneDescription(const FunctionPaneDescription &description);
    static bool recoverFunctionPaneDescriptionPriorToRebuildingFromInvalidState(
        FunctionPaneDescription *description);
    static bool displayLoadingScreenPriorToOpen() { return false; }
    static bool canBeDeferedFromMainWindow() { return true; }
    static int paneUnderCategoryBarLayoutMode() { return 0; }
    static QVariant paneClassDefaultValueForKey(const QString &key);

    // A pane made by class name for the description, or null (logged) when there is no class.
    static BaseFunctionPaneController *
    createPaneForDescription(const FunctionPaneDescriptionPtr &description);
    // A standard search field for bars: height 22, the given width.
    static QLineEdit *standardSearchFieldForBarWithWidth(int width);
    // How the help button opens the manual, and how the change-log button shows its widget.
    static void setHelpHandler(std::function<void(const QString &section)> handler);
    static void setChangeLogPresenter(std::function<void(BaseFunctionPaneController *pane,
                                                         QWidget *sender, const QVariant &object)>
                                          presenter);
    // Whether the change-log button can show anything: only once a presenter was set.
    static bool canShowChangeLogWidget();

    const class FunctionPaneClass *paneClass() const;
    FunctionPaneDescriptionPtr functionPaneDescription() const { return m_description; }
    PathPaneContainerController *pathPaneContainerController() const;
    void setPathPaneContainerController(PathPaneContainerController *controller);
    PathPaneContainerControllerOuterPaneView *pathPaneContainerControllerOuterPaneView() const;
    void
    setPathPaneContainerControllerOuterPaneView(PathPaneContainerControllerOuterPaneView *view);
    ManagedObjectContext *managedObjectContext() const;
    bool isInReadOnlyMode() const;
    bool isVisibleInMainWindow() const;
    FunctionPaneContainerView *functionPaneContainerView() const;

    virtual int topLayoutMargin() const;
    virtual int bottomLayoutMargin() const;
    int leftLayoutMargin() const;
    int rightLayoutMarginForBars() const;
    bool isCurrentlyDraggingSplitters() const;
    bool isCurrentlyAnimatingSplitters() const;

    void startBottomButtonBarPopulate();
    ButtonBarButton *helpButtonIfAvailable();
    void openHelp();
    ButtonBarButton *changeLogButtonForBottomBar();
    void addChangeLogButtonToBottomBar(ButtonBar *bar);
    void showChangeLogWidget(QWidget *sender);

    // Charts and reports: the twelve actions that open a pane about the pane's person or
    // family (each stays disabled while its pane class is not registered), and the bar button
    // that lists them.
    PaneShortcutActions *paneShortcutActions() const { return m_shortcutActions; }
    virtual bool hasBottomBarButtonForChartsAndViews() const { return false; }
    ButtonBarPopUpButton *bottomBarButtonForChartsAndReports();
    void addChartsAndReportsButtonToBottomBar(ButtonBar *bar);
    QString functionPaneNameOfOwnDescription() const override;
    QVariant startPersonOfTree() const override;
    bool isFunctionPaneAvailable(const QString &functionPaneName) const override;
    void presentFunctionPane(const QString &functionPaneName,
                             const QVariantMap &attributes) override;

    // Printing (ViewForPrintingProtocol): nothing to print unless a pane opts in.
    bool hasObjectForPrinting() const override { return false; }
    QObject *objectForPrinting() const override { return nullptr; }

    // Speech (PaneSpeechHost answers supportsSpeech, stringToSpeak, hasStringToSpeak and
    // speechLocale).
    PaneSpeech *paneSpeech() const { return m_speech; }
    ButtonBarButton *speakButtonBarButton();
    void startStopSpeak();
    void stopSpeak();
    // A pane whose text changed calls this: speaking stops and the button follows the text.
    void stringToSpeakChanged();
    void teardownSpeech();

    void teardown() override;
    QVariant classDefaultValueForKey(const QString &key) const override;

    // Life of the pane (forwarded to a content view that answers them).
    virtual void performContentViewInitialization();
    virtual void performContentViewPostInitialization();
    virtual void pathPaneContainerControllerDidFinishAddingPane();
    // transition: 0 unanimated, 10/11 another category, 12 a shallower pane, 13 a deeper pane.
    virtual void didBeginOrderInPaneAnimation(int transition);
    virtual void didEndOrderInPaneAnimation();
    virtual void didBeginOrderOutPaneAnimation();
    virtual void didEndOrderOutPaneAnimation();
    virtual void layoutMarginsChanged();
    // Stops speaking (subclasses call the base).
    virtual void paneWillBeRemoved();
    virtual void didAssignPathPaneContainerController() {}

    // Bars and layout.
    virtual void populateBottomButtonBar(ButtonBar *bar) { (void)bar; }
    virtual QList<QWidget *> additionalViewsForNavigationButtonBarLeftToStandardButtons();
    virtual QList<QWidget *> additionalViewsForNavigationButtonBarRightToStandardButtons();
    virtual ButtonBarBaseTopBottomView *
    topBorderViewBelowNavigationBarWithCurrentView(ButtonBarBaseTopBottomView *current)
    {
        (void)current;
        return nullptr;
    }
    virtual ButtonBarBaseTopBottomView *
    bottomBorderViewAboveButtonBarWithCurrentView(ButtonBarBaseTopBottomView *current)
    {
        (void)current;
        return nullptr;
    }
    virtual void bottomButtonBarWantsToLayoutAdditionalViews(ButtonBar *, const QList<QWidget *> &,
                                                             const QRect &)
    {
    }
    virtual int pathPaneBackgroundMode() const { return 0; }
    virtual bool topBarBackgroundIsVisible() const { return true; }
    virtual bool needsOpaqueTopAndBottomBar() const { return false; }
    virtual bool outerScrollViewForPane() const { return false; }
    virtual void contentsViewDidChangeBackingProperties() {}

    // Columns and splitters (carried out by FunctionPaneContainerView).
    virtual QStringList subViewControllerClassNames() const { return {}; }
    virtual QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column,
                                          const QRect &bounds, FunctionPaneContainerView *view);
    virtual int functionPaneContainerViewStyle() const { return 0; }
    virtual bool visibilityOfSubViewControllerCanBeToggled(const QString &) const { return true; }
    virtual QList<FunctionPaneContainerViewSplitterView *>
    subViewControllerSplittersForBounds(const QRect &)
    {
        return {};
    }
    virtual int positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay,
                                   int &maximumRay, const QRect &bounds,
                                   FunctionPaneContainerView *view);
    virtual void splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *, int,
                                               const QRect &)
    {
    }

    // Changes of the path.
    virtual void breakPaneDisappearWithUpdatedFunctionPaneDescriptionsContainer(
        FunctionPaneDescriptionsContainer *container, std::function<void()> completionHandler);
    virtual bool canUpdateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &) const
    {
        return false;
    }
    virtual void updateWithFunctionPaneDescription(const FunctionPaneDescriptionPtr &description);
    virtual FunctionPaneDescriptionPtr functionPaneDescriptionForDeferredWindow() const;

    // The window.
    virtual bool unhandledEventReceivedInWindows(QEvent *event)
    {
        (void)event;
        return false;
    }
    virtual QUndoStack *undoManagerToUseWhenPaneIsVisible() const { return nullptr; }
    virtual bool undoAndRedoAreCurrentlyForbidden() const { return false; }
    virtual bool implementsToggleEditMode() const { return false; }
    // Scanned or pasted documents (the clipboard's formats, then its data): panes whose object
    // keeps media answer them; the base takes nothing.
    virtual bool isDocumentScanValidRequestorForSendType(const QStringList &types) const
    {
        (void)types;
        return false;
    }
    virtual bool scanDocumentFromNSPasteboard(const QMimeData *data)
    {
        (void)data;
        return false;
    }
    virtual void toggleEditMode(QObject *sender) { (void)sender; }
    virtual QWidget *firstResponderAfterNibDidLoad() const { return nullptr; }
    virtual QString sectionIdentifierForHelp() const { return className(); }
    virtual bool shouldShowChangeLogButtonInBottomBar() const { return false; }
    virtual QVariant objectForChangeLog() const { return {}; }

protected:
    void contentViewDidAddToSuperView() override;

private:
    FunctionPaneDescriptionPtr m_description;
    QPointer<PathPaneContainerController> m_container;
    QPointer<PathPaneContainerControllerOuterPaneView> m_outerView;
    QPointer<ButtonBarButton> m_helpButton;
    QPointer<ButtonBarButton> m_changeLogButton;
    QPointer<PaneShortcutActions> m_shortcutActions;
    QPointer<PaneSpeech> m_speech;
    bool m_didAddObservers = false;
    bool m_paneTornDown = false;
};
