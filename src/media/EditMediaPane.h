/*
 * Declares a media pane built from three columns, and the controller that ties them together. The
 * pane owns a MediaContainerListController and implements its delegate interface, so selection
 * changes and list updates arrive at the pane, which also keeps the bar controls, the search field
 * and the current alert. The column classes share one shape: each creates its content view,
 * filters events, answers the delegate calls of its view or controller, and overrides teardown.
 * The column layout rests on two splitter offsets, which static functions limit and turn into
 * positions. A second pane class inherits all of this and adds only its own meta-object.
 */
#pragma once

#include "controls/ButtonBarButton.h"
#include "controls/ButtonBarPopUpButton.h"
#include "core/edit/EditControllerDelegate.h"
#include "core/media/MediaContainerListController.h"
#include "corewidgets/MediaContainerListView.h"
#include "media/MediaListOptionsViews.h"
#include "media/MediaView.h"
#include "panes/BaseFunctionPaneContainerSubViewController.h"
#include "panes/BaseFunctionPaneController.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include <memory>

// Pointers and template arguments are the only uses of these types here, so declarations are
// enough. AlertPresenter and EditMediaController are held in unique_ptr, so a source file that
// destroys one needs the full type.
class AlertPresenter;
class EditControllerView;
class EditMediaController;
class ExternalViewWidget;
class QMenu;

// The list column of the edit media pane: the pane's media list, grouped by object.
class EditMediaPane_MediaListSubView : public BaseFunctionPaneContainerSubViewController,
                                       public MediaContainerListViewDelegate
{
    Q_OBJECT
public:
    explicit EditMediaPane_MediaListSubView(FunctionPaneContainerView *containerView);
    ~EditMediaPane_MediaListSubView() override;

    // Null until a list view has been assigned, and null again once Qt has deleted that view,
    // because the member is a QPointer. Test the result before using it, above all around creation
    // and teardown.
    MediaContainerListView *listView() const { return m_listView; }

    bool showHeaderTab() const override { return false; }
    int backgroundMode() const override { return 10; }
    bool manuallyCreateContentView() override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void layoutMarginsChanged() override;
    void didEndOrderInPaneAnimation() override;
    void appearanceChanged();
    void updateEdgeInsets();
    void teardown() override;

    bool mouseDownOnMediaContainerListViewItemView(MediaContainerListViewItemView *itemView, QMouseEvent *event,
                                                   MediaContainerListView *view) override;
    void mediaContainerListViewWantsDelegateToDeleteMediaItems(MediaContainerListView *view,
                                                               const MediaContainerListItems &items) override;
    // Files dropped on an object's group or medium (or anywhere in the pane of one object)
    // become media of that object.
    bool mediaContainerListViewDidReceiveDroppedFiles(MediaContainerListView *view, const QStringList &filePaths,
                                                      BaseObject *onObject) override;

protected:
    // Qt calls this only for objects on which this column was installed as event filter. Returning
    // true keeps the event from the watched object, so events that are merely observed must be
    // passed on.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Does not own the view: destroying the column's pointer leaves the view alone, and deleting
    // the view sets the pointer to null.
    QPointer<MediaContainerListView> m_listView;
    bool m_observing = false;
    bool m_tornDown = false;
};

// The middle column: the selected media in a media view.
class EditMediaPane_MediaSubView : public BaseFunctionPaneContainerSubViewController, public MediaViewDelegate
{
    Q_OBJECT
public:
    explicit EditMediaPane_MediaSubView(FunctionPaneContainerView *containerView);
    ~EditMediaPane_MediaSubView() override;

    // Can be null in the same way as the list column's view, so the same test is needed.
    MediaView *mediaView() const { return m_mediaView; }

    bool showHeaderTab() const override { return false; }
    int backgroundMode() const override { return 12; }
    bool manuallyCreateContentView() override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void layoutMarginsChanged() override;
    void didEndOrderInPaneAnimation() override;
    void teardown() override;

    bool canMediaViewEditObjectForMediaRelation(MediaView *mediaView, MediaRelation *relation) override;
    void mediaViewRequestsEditObjectForMediaRelation(MediaView *mediaView, MediaRelation *relation) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<MediaView> m_mediaView;
    bool m_observersAdded = false;
    bool m_tornDown = false;
};

// The right column: the core's media editor.
class EditMediaPane_EditMediaControllerSubView : public BaseFunctionPaneContainerSubViewController,
                                                 public EditControllerDelegate
{
    Q_OBJECT
public:
    // This text is the key itself, so changing it would leave a value stored under the old text
    // unread.
    static inline const QString SizeModeDefaultsKey = QStringLiteral("editMediaEditControllerSizeMode");

    explicit EditMediaPane_EditMediaControllerSubView(FunctionPaneContainerView *containerView);
    // Has to be defined where EditMediaController is a complete type, because it destroys the
    // unique_ptr below. Defaulting it in the header would not compile with only the forward
    // declaration.
    ~EditMediaPane_EditMediaControllerSubView() override;

    // The column keeps ownership. Callers must not delete the controller or hold the pointer
    // longer than the column lives.
    EditMediaController *editMediaController() const { return m_controller.get(); }
    // Held less firmly than the controller: the view can be deleted by Qt and read as null here
    // while the controller still exists.
    EditControllerView *editControllerView() const { return m_editControllerView; }

    bool showHeaderTab() const override { return false; }
    int backgroundMode() const override { return 11; }
    bool manuallyCreateContentView() override;
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void layoutMarginsChanged() override;
    void updateEditControllerSizeMode();
    void teardown() override;

    void editControllerWantsToCommitAnyOutstandingEditsFromControls(BaseEditController *controller) override;
    bool editControllerRequestsEditForObject(BaseEditController *controller, BaseObject *object,
                                             bool forceEnterEditingMode, const QString &contentControllerClassName,
                                             const QVariantMap &usageInformation) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Members are destroyed before the base class part, so the controller is already gone when the
    // base destructor runs. Nothing that is cleaned up there may still call it.
    std::unique_ptr<EditMediaController> m_controller;
    QPointer<EditControllerView> m_editControllerView;
    bool m_userDefaultsObserversAdded = false;
    bool m_tornDown = false;
};

// Edit › Media: the media of the tree grouped by the objects they belong to (or the media of
// one object), the selected media shown in the middle and the selected medium's editor on the
// right, with search, adding, removing, export and opening in the default viewer.
class EditMediaPane : public BaseFunctionPaneController,
                      public MediaContainerListControllerDelegate,
                      public ButtonBarPopUpButtonDelegateProtocol
{
    Q_OBJECT
public:
    // The three column names repeat the class names of the columns letter for letter. They are
    // plain strings, so renaming a class does not change them and the compiler does not report a
    // mismatch.
    static inline const QString ListColumnName = QStringLiteral("EditMediaPane_MediaListSubView");
    static inline const QString MediaColumnName = QStringLiteral("EditMediaPane_MediaSubView");
    static inline const QString EditorColumnName = QStringLiteral("EditMediaPane_EditMediaControllerSubView");
    static inline const QString MediaListSplitterIdentifier = QStringLiteral("mediaListSplitter");
    static inline const QString MediaViewSplitterIdentifier = QStringLiteral("mediaViewSplitter");
    // More selected media than this are not shown together.
    static constexpr int MaximumDisplayedMedia = 31;

    explicit EditMediaPane(const FunctionPaneDescriptionPtr &description);
    // Defined in a source file for the same reason as the editor column's destructor:
    // AlertPresenter is only declared here, and m_alert needs the full type to delete it.
    ~EditMediaPane() override;

    // The static functions from here on work from a description or a key, so they can be called
    // before a pane exists. They are not virtual: a call through EditMediaRelationPane reaches
    // these same functions.
    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    static bool isPaneValidForFunctionPaneDescription(const FunctionPaneDescription &description);
    static QVariant paneClassDefaultValueForKey(const QString &key);

    // The split layout (for the pane and its tests): positions from the pane width and the
    // splitters' offsets, and the limits of the offsets.
    static int mediaViewSplitterPosition(int width, int viewOffset);
    // Takes both offsets, while mediaViewSplitterPosition takes only the view offset. Moving the
    // view splitter can therefore shift the list splitter too, but a change of the list offset
    // cannot move the view splitter.
    static int mediaListSplitterPosition(int width, int listOffset, int viewOffset);
    // Both ends are allowed values: 450 becomes 300, -120 becomes -100, and 40 stays 40.
    static int limitedListOffset(int offset) { return std::clamp(offset, -100, 300); }
    // A narrower range that reaches further down than up: 80 becomes 50 and -200 becomes -150.
    static int limitedViewOffset(int offset) { return std::clamp(offset, -150, 50); }

    MediaContainerListController *mediaContainerListController() const { return m_listController.get(); }
    EditMediaPane_MediaListSubView *mediaListSubView() const;
    EditMediaPane_MediaSubView *mediaSubView() const;
    EditMediaPane_EditMediaControllerSubView *editMediaControllerSubView() const;
    // The database is open read-only, or its objects may not be changed.
    bool isReadOnly() const;
    // Asks the controller on each call, so the answer follows its current containers. The
    // controller must exist, since the pointer is used without a test.
    bool showsMediaOfContainers() const { return !m_listController->mediaContainersToRepresent().empty(); }

    // Bar controls (made on the first population).
    ButtonBarButton *selectMediaTypesButton() const { return m_selectMediaTypesButton; }
    // Like the other bar control getters, returns null before the control is made and after Qt has
    // deleted it.
    ButtonBarButton *selectSortingAndGroupingButton() const { return m_selectSortingAndGroupingButton; }
    ButtonBarButton *addButton() const { return m_addButton; }
    ButtonBarButton *removeButton() const { return m_removeButton; }
    ButtonBarPopUpButton *furtherActionsButton() const { return m_furtherActionsButton; }
    QComboBox *zoomPopupButton() const { return m_zoomPopupButton; }
    QLineEdit *searchField() const { return m_searchField; }
    MediaListMediaTypesView *selectMediaTypesWidgetView() const;
    MediaListSortingAndGroupingView *selectSortingAndGroupingWidgetView() const;
    // Null while the pane holds no alert. The pane owns the object, so the pointer is valid only
    // until the alert is replaced or reset.
    AlertPresenter *currentAlert() const { return m_alert.get(); }

    // Actions.
    void selectMediaTypes(QWidget *sender);
    void selectSortingAndGrouping(QWidget *sender);
    void addMedia();
    void deleteMedia();
    // Works on the items handed in instead of reading the selection, which suits callers that
    // already name their items, as the list view's delete request does.
    void deleteMediaItems(const MediaContainerListItems &items);
    // Selects the list items of the relations once the list has taken them in.
    void didAddMedia(const ObjectList &relations);
    // The question for a target goes through the runner set with setExportPanelRunner. That setter
    // is static, so a replaced runner applies to the other panes as well; its folder argument says
    // which kind of target is wanted.
    void exportMedia();
    void openInPreview();
    void editMedia();
    void zoomPopupButtonChanged();
    // Called when an export ends: the files written, or the error shown.
    using ExportPanelRunner = std::function<QString(EditMediaPane *pane, bool folder, const QString &proposedName,
                                                     const QString &suffix)>;
    // How export asks for a file or folder (tests answer without a dialog); empty: cancelled.
    static void setExportPanelRunner(ExportPanelRunner runner);
    // Returns a copy, so a list the caller keeps is not changed by a later export.
    QStringList lastExportedPaths() const { return m_lastExportedPaths; }

    void updateMediaListController();
    void updateSortingPopupButton();
    void updateZoomButton();
    void updatePlaceholders();
    void updateBottomButtons();
    QMenu *menuForButtonBarPopUpButton(ButtonBarPopUpButton *button) override;
    bool canExportSelection() const;
    bool canOpenSelectionInPreview() const;
    bool canEditImageOfSelection() const;
    // Static, so the answer cannot depend on the selection or on isReadOnly. Those conditions
    // belong to a particular pane and have to be tested separately.
    static bool isAddMediaAvailable();
    static bool isImageEditingAvailable();

    // Pane hooks.
    QStringList subViewControllerClassNames() const override;
    // The rectangles must come from the same splitter positions that positionOfSplitter returns,
    // otherwise a splitter would lie beside the column edge it moves.
    QRect rectOfSubViewController(BaseFunctionPaneContainerSubViewController *column, const QRect &bounds,
                                  FunctionPaneContainerView *view) override;
    QList<FunctionPaneContainerViewSplitterView *> subViewControllerSplittersForBounds(const QRect &bounds) override;
    // Hands back three values: the position as the result and the two limits through the
    // references, which need a value on every path.
    int positionOfSplitter(FunctionPaneContainerViewSplitterView *splitter, int &minimumRay, int &maximumRay,
                           const QRect &bounds, FunctionPaneContainerView *view) override;
    // The delta is a change, not a position. If 50 were added to a list offset of 280,
    // limitedListOffset would bring the 330 back to 300.
    void splitterHasBeenDraggedByDelta(FunctionPaneContainerViewSplitterView *splitter, int delta,
                                       const QRect &bounds) override;
    int pathPaneBackgroundMode() const override { return 1000; }
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void populateBottomButtonBar(ButtonBar *bar) override;
    // Only the key is passed, so the new value has to be read separately.
    void preferenceValueForKeyHasBeenChanged(const QString &key) override;
    bool unhandledEventReceivedInWindows(QEvent *event) override;
    QUndoStack *undoManagerToUseWhenPaneIsVisible() const override;
    void teardown() override;

    // MediaContainerListControllerDelegate
    void mediaContainerListControllerDidChangeSelectedItemsTo(MediaContainerListController *controller,
                                                              const MediaContainerListItems &selected,
                                                              const MediaContainerListItems &oldSelected) override;
    // One update is split into four lists, which lets a handler tell items whose content changed
    // from items that only moved or changed size.
    void mediaContainerListControllerDidUpdate(MediaContainerListController *controller,
                                               const MediaContainerListItems &added,
                                               const MediaContainerListItems &removed,
                                               const MediaContainerListItems &contentUpdated,
                                               const MediaContainerListItems &geometryUpdated) override;
    // The item comes as the base type, so check its concrete kind before casting it to a media
    // relation item.
    bool isSelectedItemValidInMediaContainerListController(MediaContainerListControllerBaseItem *item,
                                                           MediaContainerListController *controller) override;

protected:
    bool manuallyCreateContentView() override;

private:
    // The raw pointers do not keep the items alive. Fetch the list when it is needed instead of
    // storing it across list updates.
    QList<MediaContainerListControllerMediaRelationItem *> selectedMediaItems() const;
    int storedOffset(const QString &identifier) const;
    void showOptionsWidget(QWidget *sender, QWidget *content);

    // Declared first among the members and so destroyed last. A delegate call made from the
    // controller's destructor would find the members below already destroyed.
    std::unique_ptr<MediaContainerListController> m_listController;
    // The bar controls are QPointers, so a control deleted together with its bar reads as null
    // here instead of dangling.
    QPointer<ButtonBarButton> m_selectMediaTypesButton;
    QPointer<ButtonBarButton> m_selectSortingAndGroupingButton;
    QPointer<ButtonBarButton> m_addButton;
    QPointer<ButtonBarButton> m_removeButton;
    QPointer<ButtonBarPopUpButton> m_furtherActionsButton;
    QPointer<QComboBox> m_zoomPopupButton;
    QPointer<QLineEdit> m_searchField;
    QPointer<MediaListMediaTypesView> m_mediaTypesView;
    QPointer<MediaListSortingAndGroupingView> m_sortingView;
    // Assigning a new presenter destroys the previous one.
    std::unique_ptr<AlertPresenter> m_alert;
    QStringList m_lastExportedPaths;
    // EditMediaRelationPane adds no teardown of its own, so this one flag serves both classes.
    bool m_editMediaPaneTornDown = false;
};

// The same pane opened for one medium or one link of a medium; it keeps its settings under its
// own name.
class EditMediaRelationPane : public EditMediaPane
{
    Q_OBJECT
public:
    using EditMediaPane::EditMediaPane;
};
