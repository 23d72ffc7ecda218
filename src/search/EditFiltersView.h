#pragma once

#include "core/query/EditFiltersControllerDelegateProtocol.h"
#include "panes/CustomSaveSheetController.h"
#include "search/EditCompoundFilterView.h"
#include "search/EditDropPlaceholderFilterView.h"
#include "search/EditFiltersContainerView.h"

#include <QHash>
#include <QMargins>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class EditBaseFilterView;
class EditFiltersController;
class QMimeData;
class QVariantAnimation;
class EditFiltersViewDelegateProtocol;
class ManagedObjectContext;
class QScrollArea;
class QueryObjectsControllerBaseFilter;
class QueryObjectsControllerFiltersContainer;
class Scope;
class ViewAnimator;

// The filter editor: shows one filters container as a tree of filter views and hands every
// edit to its EditFiltersController, whose reports bring the views in line with the model.
// One view is kept per filter and reused across update passes; animated layout requests are
// coalesced over 0.01 s and run as one 0.3 s animation group.
class EditFiltersView : public QWidget,
                        public EditFiltersControllerDelegateProtocol,
                        public CustomSaveSheetControllerDelegate
{
    Q_OBJECT
public:
    using SaveCompletionHandler = std::function<void(Scope *scope, QObject *unused, bool cancelled)>;
    using NewScopeCompletionHandler =
        std::function<void(std::shared_ptr<QueryObjectsControllerFiltersContainer> container, QObject *unused)>;

    static constexpr int LayoutCoalescingMilliseconds = 10;
    static constexpr double LayoutAnimationDuration = 0.3;

    EditFiltersView(const QRect &frame, ManagedObjectContext *context, QWidget *parent = nullptr);
    ~EditFiltersView() override;
    void teardown();

    EditFiltersController *editFiltersController() const { return m_editFiltersController.get(); }
    ManagedObjectContext *managedObjectContext() const;
    QScrollArea *scrollView() const { return m_scrollView; }
    EditFiltersContainerView *editFiltersContainerView() const { return m_editFiltersContainerView; }
    EditCompoundFilterView *rootCompoundFilterView() const { return m_rootCompoundFilterView; }

    void setFiltersContainer(std::shared_ptr<QueryObjectsControllerFiltersContainer> container);
    std::shared_ptr<QueryObjectsControllerFiltersContainer> filtersContainer() const;
    bool filtersContainerIsModified() const;

    void saveFiltersContainerToScopeWithCompletionHandler(SaveCompletionHandler completionHandler);
    void resetFiltersContainerWithCompletionHandler(const std::function<void()> &completionHandler);
    void newScopeWithEmptyFiltersContainerForEntityName(const QString &entityName,
                                                        const NewScopeCompletionHandler &completionHandler);

    void setDelegate(EditFiltersViewDelegateProtocol *delegate) { m_delegate = delegate; }
    EditFiltersViewDelegateProtocol *delegate() const { return m_delegate; }

    // Heights of bars covering the top and bottom of the editor; the content scrolls under them.
    void setContentInsets(const QMargins &insets);
    QMargins contentInsets() const { return m_contentInsets; }
    // Margins of the root filter view inside the container (10 on every side by default).
    void setEditFiltersContainerViewInsets(const QMargins &insets);
    QMargins editFiltersContainerViewInsets() const { return m_containerInsets; }

    void layoutAnimated(bool animated);
    bool isLayoutPending() const { return m_layoutTimer.isActive(); }

    // --- Used by the filter views --------------------------------------------------------------
    EditBaseFilterView *getOrCreateFilterViewForFilter(const std::shared_ptr<QueryObjectsControllerBaseFilter> &filter);
    EditBaseFilterView *filterViewForFilter(const QueryObjectsControllerBaseFilter *filter) const;
    static bool filterViewClassIsCompoundForFilter(const QueryObjectsControllerBaseFilter *filter);
    void removeFilterViewForFilter(const QueryObjectsControllerBaseFilter *filter);
    void updateFilterViews();
    void updateKeyViewLoop();
    // The animator of the layout pass under way; null outside a pass.
    ViewAnimator *animator() const { return m_animator; }
    // Places a view through the current pass's animator, or directly outside a pass.
    void moveView(QWidget *view, const QRect &frame);
    void fadeView(QWidget *view, qreal alpha);

    // The save sheet of a new search, while it is open.
    CustomSaveSheetController *saveSheetController() const { return m_saveSheet.get(); }
    void saveNewScopeWithName(const QString &name, const SaveCompletionHandler &completionHandler);

    // EditFiltersControllerDelegateProtocol
    void filtersContainerChangedForEditFiltersController(EditFiltersController *controller) override;
    void filtersContainerWasResetForEditFiltersController(EditFiltersController *controller) override;
    void filtersContainerWasModifiedForEditFiltersController(EditFiltersController *controller) override;

    // CustomSaveSheetControllerDelegate
    void saveChanges(CustomSaveSheetController *sheet) override;
    void cancelChanges(CustomSaveSheetController *sheet) override;

    // --- Dragging a filter by its grip ---------------------------------------------------------
    // A drag starts after more than this many points of movement with a grip under the pointer.
    static constexpr float DragStartDistance = 2.0f;
    static bool isDraggingFilterViewAllowed(EditBaseFilterView *view);
    // The view whose grip lies under the point (editor coordinates); the offset is the point in
    // that view's coordinates.
    EditBaseFilterView *filterViewToBeDraggedForLocation(const QPoint &location, QPoint *dragOffset) const;
    void prepareDraggingFilterView();
    void draggedFilterViewToLocation(EditBaseFilterView *view, const QPoint &location);
    void commitDraggingFilterView(EditBaseFilterView *view);
    void moveDropPlaceholderFilterViewToCompoundFilterViewForDragLocation(const QPoint &location);
    void moveFilterViewToCompoundFilterViewAtIndex(EditBaseFilterView *view, EditCompoundFilterView *target, int index);
    bool isCurrentlyDragging() const { return m_isCurrentlyDragging; }
    EditBaseFilterView *currentlyDraggedFilterView() const { return m_currentlyDraggedFilterView; }
    EditDropPlaceholderFilterView *dropPlaceholderFilterView() const { return m_dropPlaceholderFilterView; }

    // --- Filters from the add-filter menu ------------------------------------------------------
    // Moves the slot to where a filter dropped at the point (editor coordinates) would land.
    void updateForDroppingFilterItemAtLocation(const QPoint &location);
    // The item carried by a drag, checked against this editor's database and entity; empty when
    // the data is refused.
    QVariantMap acceptedFilterItemFromMimeData(const QMimeData *mimeData) const;
    bool acceptsFilterItem(const QVariantMap &item) const;
    // Adds the item's filter where the slot stands; false when there is no slot or the item is
    // refused.
    bool performDropOfFilterItem(const QVariantMap &item);
    void removeDropPlaceholder();
    // Appends the item's filter to the root group.
    bool appendFilterItemToRoot(const QVariantMap &item);
    // 0 shows the normal background, 1 the highlight of a drag from the menu.
    qreal dragHighlightProgress() const { return m_highlightProgress; }
    bool isDragHighlighted() const { return m_dragHighlighted; }

    // How many layout passes ran and whether the last was animated, for checks of the
    // coalescing.
    int layoutPassCount() const { return m_layoutPassCount; }
    bool lastLayoutPassWasAnimated() const { return m_lastLayoutPassWasAnimated; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void delayedLayoutAnimated(bool animated);
    void beginUpdatingFilterViews();
    void endUpdatingFilterViews();
    void appearanceDidChange();
    void setupExternalDragAndDrop();
    void animateDragHighlight(bool highlighted);

    std::unique_ptr<EditFiltersController> m_editFiltersController;
    QScrollArea *m_scrollView = nullptr;
    QPointer<EditFiltersContainerView> m_editFiltersContainerView;
    QMargins m_containerInsets{10, 10, 10, 10};
    QMargins m_contentInsets;
    QPointer<EditCompoundFilterView> m_rootCompoundFilterView;
    QHash<const QueryObjectsControllerBaseFilter *, EditBaseFilterView *> m_filterToFilterViewMapTable;
    QList<EditBaseFilterView *> m_unusedFilterViews;
    bool m_updating = false;
    QTimer m_layoutTimer;
    bool m_pendingAnimated = false;
    ViewAnimator *m_animator = nullptr;
    EditFiltersViewDelegateProtocol *m_delegate = nullptr;
    std::shared_ptr<CustomSaveSheetController> m_saveSheet;
    SaveCompletionHandler m_pendingSaveHandler;
    int m_appearanceObserver = 0;
    int m_layoutPassCount = 0;
    bool m_lastLayoutPassWasAnimated = false;
    bool m_tornDown = false;

    QPoint m_mouseDownLocation;
    bool m_mouseIsDown = false;
    bool m_isCurrentlyDragging = false;
    QPointer<EditBaseFilterView> m_currentlyDraggedFilterView;
    QPoint m_dragOffsetInCurrentlyDraggedFilterView;
    QPointer<EditDropPlaceholderFilterView> m_dropPlaceholderFilterView;
    QVariantAnimation *m_highlightAnimation = nullptr;
    qreal m_highlightProgress = 0;
    bool m_dragHighlighted = false;
};
