#pragma once

#include "core/edit/EditControllerDelegate.h"
#include "editor/widgets/OldestAncestorsWidget.h"
#include "editor/widgets/YoungestDescendantsWidget.h"

#include <QList>
#include <QMargins>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>

class BaseEditController;
class ControlsSpinner;
class ManagedObjectContext;
class Place;
class QLineEdit;
class QPushButton;
class EditControllerView;
class EditControllerViewContentProviderView;
class PlaceholderView;
class QParallelAnimationGroup;

// What the host of an editor view hears. Both operations are optional.
class EditControllerViewDelegate
{
public:
    virtual ~EditControllerViewDelegate() = default;
    virtual void editControllerViewDidChangeScrollPosition(EditControllerView *view)
    {
        Q_UNUSED(view)
    }
    virtual void editControllerViewDidRebuildContentControllerViews(EditControllerView *view)
    {
        Q_UNUSED(view)
    }
};

// The one view that renders any edit controller: it shows the controller's current content
// provider in a content provider view, swaps that view with a short animation whenever the
// controller points at another object, and shows the controller's empty-state placeholder or a
// spinner while there is nothing to show.
//
// Styles: 0 inside a pane (or another embedding), 1 inside a popover, 2 over a map.
class EditControllerView : public QWidget,
                           public EditControllerDelegate,
                           public OldestAncestorsWidgetDelegateProtocol,
                           public YoungestDescendantsWidgetDelegateProtocol
{
    Q_OBJECT
public:
    // How the last swap animated a view (for the checks of the swap rules).
    struct SwapAnimation
    {
        bool animated = false;
        bool hasTransform = false;
        qreal scale = 1.0;
        QPointF translation;
        double opacityDuration = 0;
    };

    EditControllerView(const QRect &frame, BaseEditController *editController, int style = 0,
                       QWidget *parent = nullptr);
    ~EditControllerView() override;

    BaseEditController *editController() const { return m_editController; }
    int style() const { return m_style; }
    EditControllerViewContentProviderView *currentContentProviderView() const
    {
        return m_currentContentProviderView;
    }
    const QList<EditControllerViewContentProviderView *> &
    currentlyOrderingOutContentProviderViews() const
    {
        return m_orderingOut;
    }
    PlaceholderView *currentPlaceholderView() const { return m_placeholderView; }
    ControlsSpinner *emptyProgressIndicator() const { return m_progressIndicator; }
    qint64 currentYScrollPosition() const;

    QMargins contentInsets() const { return m_contentInsets; }
    void setContentInsets(const QMargins &insets);
    bool animateContentControllersOnFrameChange() const { return m_animateOnFrameChange; }
    void setAnimateContentControllersOnFrameChange(bool on) { m_animateOnFrameChange = on; }
    bool viewMightBeMovedAndVisibleRectMayChangeWithoutResizing() const
    {
        return m_mightBeMoved;
    }
    void setViewMightBeMovedAndVisibleRectMayChangeWithoutResizing(bool on) { m_mightBeMoved = on; }
    bool shouldDisplayProgressPlaceholderIfEmpty() const { return m_showProgressIfEmpty; }
    void setShouldDisplayProgressPlaceholderIfEmpty(bool on);
    QWidget *viewToSetAsFirstResponderWhenWantingToResignFirstResponder() const
    {
        return m_resignView;
    }
    void setViewToSetAsFirstResponderWhenWantingToResignFirstResponder(QWidget *view)
    {
        m_resignView = view;
    }
    EditControllerViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(EditControllerViewDelegate *delegate) { m_delegate = delegate; }

    void setInitialYScrollPositionForNextContentProviderView(qint64 position)
    {
        m_initialYScrollPosition = position;
    }
    qint64 initialYScrollPositionForNextContentProviderView() const
    {
        return m_initialYScrollPosition;
    }

    int requiredHeightForAllContentForWidth(int width);
    void makeFirstKeyViewInFirstControllerKey();
    // Ends any editing in a control: the resign view (or none) takes the keyboard focus.
    void resignFirstResponderInWindow();
    // Ends editing in this editor's controls (those of its cards and of the freeform strips
    // beside it) and leaves a focus elsewhere, such as a list's, where it is.
    void commitEditingInControls();
    // Whether the main window is this view's window: the active window.
    bool isInMainWindow() const;

    static double defaultAnimationDuration();
    static bool animationsEnabled();
    // Opens the sheet that moves objects of an entity in and out of the bookmarks, modal for the
    // window. The application, which makes that sheet, sets it when it loads.
    using BookmarksSheetPresenter = std::function<void(ManagedObjectContext *context,
                                                       const QString &entityName, QWidget *window)>;
    static void setBookmarksSheetPresenter(BookmarksSheetPresenter presenter);

    const SwapAnimation &lastOrderOutAnimation() const { return m_lastOrderOut; }
    const SwapAnimation &lastOrderInAnimation() const { return m_lastOrderIn; }

    void teardown();

    // EditControllerDelegate
    void editControllerWantsToCommitAnyOutstandingEditsFromControls(
        BaseEditController *controller) override;
    void editControllerDidAssignNewContentProvider(BaseEditController *controller,
                                                   EditControllerContentProvider *provider) override;
    void editControllerWantsToDisplayPlaceholder(BaseEditController *controller,
                                                 const QString &title, const QString &message,
                                                 const QString &buttonText,
                                                 const std::function<void()> &buttonAction,
                                                 bool disableButtonWhenPressed,
                                                 const QString &platformIconName) override;
    void editControllerWantsToRemovePlaceholderIfDisplayed(BaseEditController *controller) override;

    // Requests that need the user: pickers open at the clicked control, questions as alerts of
    // the window; handlers run only when the user commits.
    bool editControllerWantsUserInterfaceToSelectPerson(BaseEditController *controller,
                                                        const QList<Person *> &excludedPersons,
                                                        QObject *platformViewToAttachTo,
                                                        const PersonHandler &completionHandler) override;
    bool editControllerWantsUserInterfaceToSelectPersons(BaseEditController *controller,
                                                         const QList<Person *> &excludedPersons,
                                                         QObject *platformViewToAttachTo,
                                                         const PersonsHandler &completionHandler) override;
    bool editControllerWantsUserInterfaceToSelectFamily(BaseEditController *controller,
                                                        const QList<Family *> &excludedFamilies,
                                                        QObject *platformViewToAttachTo,
                                                        const FamilyHandler &completionHandler) override;
    bool editControllerWantsUserInterfaceToSelectBaseObjects(
        BaseEditController *controller, QObject *platformViewToAttachTo, const QString &entityName,
        const QStringList &excludedEntityNames, const ObjectsHandler &completionHandler) override;
    bool editControllerWantsUserInterfaceToSelectToDo(BaseEditController *controller,
                                                      QObject *platformViewToAttachTo,
                                                      const ObjectList &excludedToDos,
                                                      const ObjectHandler &completionHandler) override;
    bool editControllerWantsUserInterfaceToSelectSource(BaseEditController *controller,
                                                        QObject *platformViewToAttachTo,
                                                        const ObjectHandler &completionHandler) override;
    bool editControllerWantsUserInterfaceToSelectMedias(BaseEditController *controller,
                                                        const QString &entityNameToFetch,
                                                        QObject *platformViewToAttachTo,
                                                        const ObjectsHandler &completionHandler) override;
    bool editControllerWantsUserInterfaceToSelectPlace(BaseEditController *controller,
                                                       QObject *platformViewToAttachTo,
                                                       const ObjectHandler &completionHandler) override;
    bool editControllerWantsUserInterfaceToShowOldestAncestors(BaseEditController *controller,
                                                               Person *person,
                                                               QObject *platformViewToAttachTo) override;
    bool editControllerWantsUserInterfaceToShowYoungestDescendants(
        BaseEditController *controller, Person *person, QObject *platformViewToAttachTo) override;

    // Sheets of other subsystems, made by class name; one that is not there yet says so.
    bool editControllerWantsUserInterfaceToManageLabels(BaseEditController *controller) override;
    bool editControllerWantsUserInterfaceToManageConclusionTypes(
        BaseEditController *controller, const QString &conclusionClassName) override;
    bool editControllerWantsUserInterfaceToAddMedia(BaseEditController *controller,
                                                    BaseObject *toObject) override;
    bool editControllerWantsUserInterfaceToEditSourceRepositories(BaseEditController *controller) override;
    bool editControllerWantsUserInterfaceToEditSourceTemplates(BaseEditController *controller) override;
    bool editControllerWantsUserInterfaceToEditSourceTemplateKeys(BaseEditController *controller) override;
    bool editControllerWantsUserInterfaceToEditPlaceTemplates(BaseEditController *controller) override;
    bool editControllerWantsUserInterfaceToEditPlaceTemplateKeys(BaseEditController *controller) override;
    bool editControllerWantsUserInterfaceToManagePersonsInPersonGroup(BaseEditController *controller,
                                                                      BaseObject *personGroup) override;
    bool editControllerWantsUserInterfaceToManageBookmarksForEntityName(
        BaseEditController *controller, const QString &entityName) override;
    bool editControllerWantsUserInterfaceToEditEventPlace(BaseEditController *controller,
                                                          BaseObject *event,
                                                          QObject *platformViewToAttachTo) override;
    bool editControllerWantsUserInterfaceToLookupNewPlace(BaseEditController *controller,
                                                          QObject *platformViewToAttachTo) override;
    bool editControllerWantsUserInterfaceToLookupCoordinate(BaseEditController *controller,
                                                            BaseObject *place,
                                                            QObject *platformViewToAttachTo) override;
    bool editControllerWantsUserInterfaceToLookupPlaceDetailCoordinate(
        BaseEditController *controller, BaseObject *placeDetail,
        QObject *platformViewToAttachTo) override;
    bool editControllerWantsUserInterfaceToLookupAndAddPlaceDetails(
        BaseEditController *controller, BaseObject *place,
        const ObjectHandler &completionHandler) override;
    bool editControllerWantsUserInterfaceToManuallyEnterNewPlaceDetail(
        BaseEditController *controller, BaseObject *place, QObject *platformViewToAttachTo,
        const ObjectHandler &completionHandler) override;
    bool editControllerWantsUserInterfaceToDisplayFamilySearchPerson(
        BaseEditController *controller, Person *localPerson,
        const QString &familySearchPersonID) override;
    bool editControllerWantsUserInterfaceToDisplayFamilySearchPerson(
        BaseEditController *controller, FamilySearchPersonStatusHandler *statusHandler) override;
    bool editControllerWantsToDisplaySlideshowWithMedias(BaseEditController *controller,
                                                         const ObjectList &medias) override;
    bool editControllerWantsToEditImageInMediaPicture(BaseEditController *controller,
                                                      BaseObject *mediaPicture) override;
    bool editControllerWantsToDisplayURLOnWikipedia(BaseEditController *controller,
                                                    const QUrl &url,
                                                    QObject *platformViewToAttachTo,
                                                    BaseObject *mediaContainerToAddTo) override;
    bool editControllerWantsToPresentPlaceWebLinksControllerResultImage(
        BaseEditController *controller, const QImage &image,
        QObject *platformViewToAttachTo) override;

    // Questions wait while the document window shows a sheet.
    bool editControllerWantsToAskQuestion(BaseEditController *controller, const Question &question,
                                          const AnswerHandler &completionHandler) override;
    // Open and save panels, window-modal on the document window.
    bool editControllerWantsToSelectFilesOfType(BaseEditController *controller,
                                                const QStringList &filenameExtensions,
                                                const QString &message, bool allowsMultipleFiles,
                                                const URLsHandler &completionHandler) override;
    bool editControllerWantsToSaveFileOfType(BaseEditController *controller,
                                             const QString &filenameExtension,
                                             const QString &message,
                                             const QString &proposedFileName,
                                             const URLHandler &completionHandler) override;
    // The name filters of a panel for filename extensions ("ged", "jpg"): one per extension the
    // MIME database knows, the others skipped; empty when none is known.
    static QStringList nameFiltersForFilenameExtensions(const QStringList &extensions);

    void oldestAncestorsWidgetDidSelectPerson(OldestAncestorsWidget *widget, Person *person) override;
    void youngestDescendantsWidgetDidSelectPerson(YoungestDescendantsWidget *widget,
                                                  Person *person) override;

    // The document window: the root parent window of this view's window.
    QWidget *rootWindow() const;
    // The picker opened last (it lives until the next one opens or the view goes).
    class BaseObjectSelectionWidget *currentPicker() const { return m_picker.get(); }
    // The relatives popover opened last.
    BaseFloatingWidget *currentRelativesWidget() const { return m_relativesWidget.get(); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void swapContentProvider();
    void removeOrderingOutView(EditControllerViewContentProviderView *view);
    void updateProgressIndicator();
    void layoutSubviews();
    void appearanceDidChange();

    // Where a picker opens: the control that asked, else the view itself.
    QWidget *viewToAttachTo(QObject *platformView);
    void showPicker(std::shared_ptr<class BaseObjectSelectionWidget> picker, QObject *platformView);
    void showRelativesWidget(std::shared_ptr<BaseFloatingWidget> widget, QObject *platformView);
    // Opens the sheet of the class on the window; a class that is not there yet shows the
    // "not available" alert and answers false.
    bool openSheetNamed(const QString &className, struct SheetRequest request, QWidget *window);
    QWidget *ownWindow() const;
    QWidget *platformWindow(QObject *platformView) const;

    BaseEditController *m_editController = nullptr;
    std::shared_ptr<class BaseObjectSelectionWidget> m_picker;
    std::shared_ptr<BaseFloatingWidget> m_relativesWidget;
    int m_style = 0;
    QMargins m_contentInsets;
    bool m_animateOnFrameChange = false;
    bool m_mightBeMoved = false;
    bool m_showProgressIfEmpty = false;
    QPointer<QWidget> m_resignView;
    EditControllerViewDelegate *m_delegate = nullptr;
    qint64 m_initialYScrollPosition = -1;
    EditControllerViewContentProviderView *m_currentContentProviderView = nullptr;
    QList<EditControllerViewContentProviderView *> m_orderingOut;
    QList<QPointer<QParallelAnimationGroup>> m_swapGroups;
    PlaceholderView *m_placeholderView = nullptr;
    ControlsSpinner *m_progressIndicator = nullptr;
    bool m_userDefaultsObserversAdded = false;
    SwapAnimation m_lastOrderOut;
    SwapAnimation m_lastOrderIn;
    bool m_tornDown = false;
};

// The small window-modal dialog that asks for the name of a place detail entered by hand.
class EditControllerView_ManualPlaceDetailDialog : public QDialog
{
    Q_OBJECT
public:
    explicit EditControllerView_ManualPlaceDetailDialog(Place *place, QWidget *parent = nullptr);
    QLineEdit *nameField() const { return m_nameField; }
    QPushButton *addButton() const { return m_addButton; }

private:
    QLineEdit *m_nameField = nullptr;
    QPushButton *m_addButton = nullptr;
};
