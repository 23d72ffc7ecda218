/*
 * Declares the pane that shows the media list and lays a viewer over it. The pane owns the list
 * controller and is the delegate of both that controller and the list view, so selection changes,
 * list updates, scrolling and mouse clicks come back to it as callbacks. The viewer works through
 * the same controller: its previous, next and close buttons change the selection there, and the
 * pane learns of it through the selection callback. Widgets are held in QPointers, so a pointer to
 * a destroyed widget reads as null.
 */
#pragma once

#include "core/media/MediaContainerListController.h"
#include "controls/ButtonBarButton.h"
#include "controls/ErrorBadgeLayer.h"
#include "corewidgets/MediaContainerListView.h"
#include "media/MediaGalleryPaneOverlayMediaView.h"
#include "media/MediaListOptionsViews.h"
#include "panes/BaseFunctionPaneController.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>

#include <memory>


// View › Media Gallery: every medium of the tree as a large thumbnail, grouped by the objects
// it belongs to. A selected medium opens in a viewer over the gallery; a slideshow mode picks
// pictures and starts a slideshow of them.
class MediaGalleryPane : public BaseFunctionPaneController,
                         public MediaContainerListControllerDelegate,
                         public MediaContainerListViewDelegate
{
    Q_OBJECT
public:
    // An inline static member can be defined right here: the source files that include the header
    // share one object.
    static inline const QString ScrollingOffsetKey = QStringLiteral("mediaListScrollingOffset");
    // The fade that runs before an object editor opens does not use this value: the viewer sets
    // that one itself, to 200 milliseconds.
    static constexpr int OverlayFadeMilliseconds = 300;

    explicit MediaGalleryPane(const FunctionPaneDescriptionPtr &description);
    ~MediaGalleryPane() override;

    static QString displayNameWithDescription(const FunctionPaneDescription &description);
    static QImage displayIconWithDescription(const FunctionPaneDescription &description);
    static QVariant paneClassDefaultValueForKey(const QString &key);

    // Lends the controller out. The unique_ptr keeps the ownership, so a caller must not delete
    // it, and the result is null while no controller is set.
    MediaContainerListController *mediaContainerListController() const { return m_listController.get(); }
    // Reads a QPointer, as the other widget getters here do: null before the widget is made and
    // again once it is destroyed.
    MediaContainerListView *mediaContainerListView() const { return m_listView; }
    MediaGalleryPaneOverlayMediaView *overlayMediaView() const { return m_overlay; }
    ErrorBadgeLayer *errorBadgeLayer() const { return m_badge; }
    bool isInSlideshowConfigurationMode() const { return m_slideshowMode; }
    void setIsInSlideshowConfigurationMode(bool mode);

    ButtonBarButton *selectMediaTypesButton() const { return m_selectMediaTypesButton; }
    ButtonBarButton *selectSortingAndGroupingButton() const { return m_selectSortingAndGroupingButton; }
    ButtonBarButton *configureSlideshowButton() const { return m_configureSlideshowButton; }
    ButtonBarButton *startSlideshowButton() const { return m_startSlideshowButton; }
    ButtonBarButton *cancelConfigureSlideshowButton() const { return m_cancelConfigureSlideshowButton; }
    ButtonBarButton *selectAllButton() const { return m_selectAllButton; }
    ButtonBarButton *deselectAllButton() const { return m_deselectAllButton; }
    QComboBox *sizePopupButton() const { return m_sizePopupButton; }
    QLabel *selectMediaHintLabel() const { return m_hintLabel; }
    MediaListMediaTypesView *selectMediaTypesWidgetView() const;
    MediaListSortingAndGroupingView *selectSortingAndGroupingWidgetView() const;

    // Actions.
    void selectMediaTypes(QWidget *sender);
    void selectSortingAndGrouping(QWidget *sender);
    void sizePopupDidChange();
    void startConfiguringSlideshow();
    void cancelConfiguringSlideshow();
    void startSlideshow();
    void selectAll();
    void deselectAll();

    void updateMediaListController();
    // The sorting view's own refresh() leaves its sorting box alone, and the sortings on offer
    // depend on the grouping. The box therefore has to be refilled through that view's
    // updateSortingPopupButton, with both modes, when the grouping changes.
    void updateSortingPopupButton();
    void updateSizePopupButton();
    void updateBottomBarButtonStates();
    void updateOverlayMediaView();
    // The viewer places its media view and buttons again in its own resizeEvent, so a new size for
    // the viewer is enough to move them.
    void layoutOverlayMediaView();
    void appearanceChanged();

    // Pane hooks.
    int pathPaneBackgroundMode() const override { return 11; }
    void pathPaneContainerControllerDidFinishAddingPane() override;
    void paneWillBeRemoved() override;
    void didEndOrderInPaneAnimation() override;
    void layoutMarginsChanged() override;
    void populateBottomButtonBar(ButtonBar *bar) override;
    bool unhandledEventReceivedInWindows(QEvent *event) override;
    void preferenceValueForKeyHasBeenChanged(const QString &key) override;
    void teardown() override;

    // MediaContainerListControllerDelegate
    void mediaContainerListControllerDidChangeSelectedItemsTo(MediaContainerListController *controller,
                                                              const MediaContainerListItems &selected,
                                                              const MediaContainerListItems &oldSelected) override;
    void mediaContainerListControllerDidUpdate(MediaContainerListController *controller,
                                               const MediaContainerListItems &added,
                                               const MediaContainerListItems &removed,
                                               const MediaContainerListItems &contentUpdated,
                                               const MediaContainerListItems &geometryUpdated) override;
    // MediaContainerListViewDelegate
    void mediaContainerListViewDidScroll(MediaContainerListView *view) override;
    bool mouseDownOnMediaContainerListViewItemView(MediaContainerListViewItemView *itemView, QMouseEvent *event,
                                                   MediaContainerListView *view) override;
    bool mouseUpOnMediaContainerListViewItemView(MediaContainerListViewItemView *itemView, QMouseEvent *event,
                                                 MediaContainerListView *view) override;

protected:
    bool manuallyCreateContentView() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showOptionsWidget(QWidget *sender, QWidget *content);
    // The viewer's closeOverlay just empties the selection. It neither hides nor deletes the
    // widget, so taking the widget away is left to the pane.
    void removeOverlay(bool animated);
    void updateBadge();

    // Declared first and so destroyed last among these members, but still before the base classes.
    // The viewer keeps a QPointer to the controller, which turns null at that moment, so its
    // buttons then do nothing.
    std::unique_ptr<MediaContainerListController> m_listController;
    QPointer<QWidget> m_content;
    QPointer<MediaContainerListView> m_listView;
    // The viewer points back to the pane through a QPointer too, so neither keeps the other alive
    // or is left with a dangling pointer.
    QPointer<MediaGalleryPaneOverlayMediaView> m_overlay;
    QPointer<ErrorBadgeLayer> m_badge;
    bool m_slideshowMode = false;
    QPointer<ButtonBarButton> m_selectMediaTypesButton;
    QPointer<ButtonBarButton> m_selectSortingAndGroupingButton;
    QPointer<ButtonBarButton> m_configureSlideshowButton;
    QPointer<ButtonBarButton> m_startSlideshowButton;
    QPointer<ButtonBarButton> m_cancelConfigureSlideshowButton;
    QPointer<ButtonBarButton> m_selectAllButton;
    QPointer<ButtonBarButton> m_deselectAllButton;
    QPointer<QComboBox> m_sizePopupButton;
    QPointer<QLabel> m_hintLabel;
    // The option views may go away before the pane does, so test these two pointers before
    // refreshing the views.
    QPointer<MediaListMediaTypesView> m_mediaTypesView;
    QPointer<MediaListSortingAndGroupingView> m_sortingView;
    bool m_observing = false;
    bool m_restoringScroll = false;
    bool m_galleryTornDown = false;
};
