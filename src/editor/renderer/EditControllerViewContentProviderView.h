#pragma once

#include "core/edit/EditControllerDelegate.h"
#include "core/forms/UserInterfaceLayouter.h"

#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class BaseEditContentController;
class BaseEditContentControllerView;
class EditControllerContentProvider;
class EditControllerView;
class EditControllerViewContentProviderView;
class QMimeData;
class ViewAnimator;

// The editor's scroll view. Toolbar gestures have no counterpart here, so it is a plain scroll
// area without frame or background.
class ToolbarPreventingNSScrollView : public QScrollArea
{
    Q_OBJECT
public:
    explicit ToolbarPreventingNSScrollView(QWidget *parent = nullptr);
};

// The scroll area's document: the parent of the content-controller views. It paints the
// rounded page background behind them and the shadows of the cards.
class EditControllerViewContentProviderViewScrollViewDocumentView : public QWidget
{
    Q_OBJECT
public:
    explicit EditControllerViewContentProviderViewScrollViewDocumentView(
        EditControllerViewContentProviderView *owner);
    ~EditControllerViewContentProviderViewScrollViewDocumentView() override;

    void updatePageBackground();
    void layoutPageBackgroundAnimated(bool animated);
    bool showsPageBackground() const { return m_showsPageBackground; }
    QColor pageBackgroundColor() const { return m_pageBackgroundColor; }
    QRectF pageBackgroundRect() const { return m_pageBackgroundRect; }
    qreal pageBackgroundCornerRadius() const { return m_cornerRadius; }
    // Where the content starts below the document's top (the part of the top inset that is not
    // covered by the overlapping top bars).
    int contentTopOffset() const { return m_contentTopOffset; }
    void setContentTopOffset(int offset) { m_contentTopOffset = offset; }

    void teardown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<EditControllerViewContentProviderView> m_owner;
    bool m_showsPageBackground = false;
    QColor m_pageBackgroundColor;
    QRectF m_pageBackgroundRect;
    qreal m_cornerRadius = 20;
    int m_contentTopOffset = 0;
    bool m_tornDown = false;
};

// Shows one content provider inside an editor view: a vertical scroll area whose document
// stacks one view per content controller, grouped into sections laid out one below the other,
// each by its own layouter. It keeps the views in step with the provider, lays them out (glided
// or at once), keeps the insets in step with the overlapping top bars, restores and reports
// scroll positions, hands the keyboard focus to the control the core names and forwards drags
// to the cards that take them.
class EditControllerViewContentProviderView : public QWidget, public EditControllerDelegate
{
    Q_OBJECT
public:
    EditControllerViewContentProviderView(const QRect &frame, EditControllerView *editControllerView,
                                          EditControllerContentProvider *contentProvider);
    ~EditControllerViewContentProviderView() override;

    EditControllerContentProvider *contentProvider() const { return m_provider; }
    EditControllerView *editControllerView() const { return m_editControllerView; }
    const std::vector<BaseEditContentControllerView *> &contentControllerViews() const
    {
        return m_views;
    }
    QStringList sectionIdentifiers() const;
    std::vector<BaseEditContentControllerView *> viewsOfSection(const QString &identifier) const;
    bool hasLayouterForSection(const QString &identifier) const
    {
        return m_layouters.contains(identifier);
    }
    ToolbarPreventingNSScrollView *scrollView() const { return m_scrollView; }
    EditControllerViewContentProviderViewScrollViewDocumentView *scrollViewDocumentView() const
    {
        return m_documentView;
    }
    bool hasBeenLayoutedBefore() const { return m_hasBeenLayoutedBefore; }
    QStringList registeredDragTypes() const { return m_dragTypes; }
    // The animator of the layout pass that is running, when it is animated.
    ViewAnimator *layoutAnimator() const { return m_layoutAnimator.get(); }
    int layoutAnimationsStartedCount() const { return m_layoutAnimationsStartedCount; }

    void rebuildContentControllerViews();
    void layoutContentAnimated(bool animated);
    int requiredHeightForAllContentForWidth(int width);
    int layoutAndReturnHeightAndReallySetFrames(bool reallySetFrames, bool animated, int width);
    void updateContentInsets();
    void updateLayoutStrategiesIfNecessary();

    qint64 currentYScrollPosition() const;
    void setCurrentYScrollPosition(qint64 position);
    bool isScrolledToTopExcludingTopOverlap() const;
    void visibleRectMightHaveBeenChanged();
    bool makeFirstKeyViewInFirstControllerKey();
    void assignKeyViewsInContentControllersAfterLayout();
    // Scrolls so that the rectangle (in the coordinates of the view) is visible, moving as little
    // as possible.
    void scrollRectToVisible(QWidget *view, const QRect &rect, bool animated);
    // The part of the view that the scroll area shows, in the view's coordinates (empty when
    // nothing of it is shown).
    QRect visibleRectOfView(const QWidget *view) const;

    void willBeginOrderOutAnimation();
    void willBeginOrderInAnimation();
    void didEndOrderInAnimation();
    // How often the view heard that its order-in ended.
    int orderInAnimationsEnded() const { return m_orderInAnimationsEnded; }

    BaseEditContentControllerView *
    findEditContentControllerViewForEditContentController(const BaseEditContentController *c) const;
    BaseEditContentControllerView *
    createContentControllerViewForEditContentController(const std::shared_ptr<BaseEditContentController> &c);
    void removeEditContentControllerView(BaseEditContentControllerView *view);

    void teardown();

    // EditControllerDelegate
    void editControllerWantsToCommitAnyOutstandingEditsFromControls(
        BaseEditController *controller) override;
    void editControllerDidUpdateContentProvider(BaseEditController *controller,
                                                EditControllerContentProvider *provider) override;
    void editControllerDidChangeControlSizeMode(BaseEditController *controller) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    BaseEditController *editController() const;
    int topBarOverlap() const;
    int contentWidthReduction() const;
    void place(int measuredHeight, bool animated, int width);
    void scrollViewDidChange();
    void updateDragTypes();
    std::vector<BaseEditContentController *> controllersForDrag(const QMimeData *data) const;

    QPointer<EditControllerView> m_editControllerView;
    BaseEditController *m_editController = nullptr;
    EditControllerContentProvider *m_provider = nullptr;
    std::vector<BaseEditContentControllerView *> m_views;
    QHash<QString, std::vector<BaseEditContentControllerView *>> m_sectionViews;
    QHash<QString, std::shared_ptr<UserInterfaceLayouter>> m_layouters;
    QHash<QString, int> m_sectionHeights;
    int m_layouterSizeMode = -1;
    int m_layoutAnimationsStartedCount = 0;
    bool m_hasBeenLayoutedBefore = false;
    bool m_keyViewWaitsForShowing = false;
    ToolbarPreventingNSScrollView *m_scrollView = nullptr;
    EditControllerViewContentProviderViewScrollViewDocumentView *m_documentView = nullptr;
    qint64 m_yScrollOffsetToAssignWhenLayouting = -1;
    QStringList m_dragTypes;
    std::unique_ptr<ViewAnimator> m_layoutAnimator;
    int m_orderInAnimationsEnded = 0;
    bool m_tornDown = false;
};
